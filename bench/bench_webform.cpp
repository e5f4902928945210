// A whole record into a web form through the DevTools endpoint of a running headless Chromium
// (script build, page lookup, evaluation), and the recorder's cost per key event.
#include "Chromium.h"

#include "config/AppHome.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "transfer/recorder/KeySequenceRecorder.h"
#include "transfer/web/WebFormTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

void BM_WebFormByDevTools(benchmark::State &state)
{
    QTemporaryDir home;
    AppHome::setDir(home.path());
    QDir().mkpath(home.filePath(QStringLiteral("Config")));
    IdentityForm form;
    IniFile cfg;
    cfg.setValue(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1"), QStringLiteral("0"));
    QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Hiz</title></head><body><form>";
    for (const int i : form.labelled()) {
        const QString name = form.at(i).name.toLower();
        form.setText(i, QStringLiteral("ÇİĞDEM ÖZLEM %1").arg(i));
        cfg.setValue(QStringLiteral("Web Formundaki Editlerin Adlari"), form.at(i).name, name);
        html += "<input name=\"" + name.toUtf8() + "\">";
    }
    html += "</form></body></html>";
    cfg.save(home.filePath(QStringLiteral("Config/WebAktarim.cfg")));
    QFile page(home.filePath(QStringLiteral("form.html")));
    page.open(QIODevice::WriteOnly);
    page.write(html);
    page.close();

    Chromium browser(QUrl::fromLocalFile(page.fileName()).toString());
    if (!browser.running() || !browser.waitForPage(QStringLiteral("Hiz"))) {
        state.SkipWithError("chromium did not start");
        return;
    }
    CurrentSettings().devToolsPort = QString::number(browser.port());
    const WebFormTarget target{QStringLiteral("Hiz - Chromium"), nullptr};
    for (auto _ : state)
        TransferToWebForm(form, target);
    state.counters["fields"] = form.labelled().size();
}
BENCHMARK(BM_WebFormByDevTools)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RecorderKey(benchmark::State &state)
{
    KeySequenceRecorder r;
    int code = 0;
    for (auto _ : state) {
        r.key((code++ % 4 == 0) ? 9 : 'a');
        if (r.text().size() > 4096)
            r.clear();
    }
}
BENCHMARK(BM_RecorderKey);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
