// Transfer speed into a real Qt form on a private desktop: characters per second of typed
// deliveries (key sequence and control-by-control typing) at pause 0 and 20 ms, and the time
// of the control-by-control set-text and insert deliveries for a whole record.
#include "transfer/DesktopSession.h"

#include "config/AppHome.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "platform/TransferBackends.h"
#include "recognition/IdentityForm.h"
#include "transfer/ControlPath.h"
#include "transfer/TransferDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

DesktopTransferBackends &backends()
{
    static DesktopTransferBackends b = CreateTransferBackends();
    return b;
}

struct Target {
    Target() : program(QStringLiteral(KOVALIX_TEST_FORM), {QStringLiteral("Hiz Formu")})
    {
        program.waitForWindow(QStringLiteral("Hiz Formu"));
        const QJsonObject centres = program.readJson();
        for (const TopWindow &w : backends().windows->topLevelWindows())
            if (w.caption == QLatin1String("Hiz Formu"))
                window = w;
        for (auto it = centres.begin(); it != centres.end(); ++it) {
            const QStringList xy = it.value().toString().split(QLatin1Char(','));
            QString path;
            for (int i = 0; i < 50 && path.isEmpty(); ++i) {
                backends().controls->atPoint(window, QPoint(xy.value(0).toInt(), xy.value(1).toInt()), &path);
                if (path.isEmpty())
                    QThread::msleep(50);
            }
            paths.insert(it.key(), path);
        }
    }
    TargetProgram program;
    TopWindow window;
    QHash<QString, QString> paths;
};

struct Desk {
    Desk()
    {
        AppHome::setDir(dir.path());
        LoadSettings();
        QDir().mkpath(dir.path() + "/Config");
        QFile map(dir.path() + "/Config/KimlikAktar1.cfg");
        map.open(QIODevice::WriteOnly);
        for (const char *f : {"ADI:adi", "SOYADI:soyadi", "DOGUMYERI:dogumyeri", "PASS_UYRUK:uyruk", "TCNO:tcno",
                              "DOGUMTARIHI:dogumtarihi"}) {
            const QStringList kv = QString::fromLatin1(f).split(':');
            map.write((kv[0] + "=text " + target.paths.value(kv[1]) + "\n").toUtf8());
        }
        map.close();
        Settings &s = CurrentSettings();
        s.formClass = target.window.instance;
        s.formCaption = target.window.caption;
        s.capsLockAfterSequence = false;
        s.capsLockOffBefore = false;
        record.setText("EDIT_ADI", QStringLiteral("ÇİĞDEM ÖZLEM"));
        record.setText("EDIT_SOYADI", QStringLiteral("ŞİMŞEK"));
        record.setText("EDIT_DOGUMYERI", QStringLiteral("IĞDIR"));
        record.setText("EDIT_PASS_UYRUK", QStringLiteral("TUR"));
        record.setText("EDIT_TCNO", QStringLiteral("12345678901"));
        record.setText("EDIT_DOGUMTARIHI", QStringLiteral("05.03.1980"));
    }
    int characters() const
    {
        int n = 0;
        for (const char *f : {"EDIT_ADI", "EDIT_SOYADI", "EDIT_DOGUMYERI", "EDIT_PASS_UYRUK", "EDIT_TCNO"})
            n += int(record.text(f).size());
        return n + 8;
    }
    QTemporaryDir dir;
    SilentOperator op;
    Target target;
    IdentityForm record;
};

Desk &desk()
{
    static Desk d;
    return d;
}

void run(benchmark::State &state, const char *method, bool perChar)
{
    if (!DesktopSession::instance().up()) {
        state.SkipWithError("no desktop");
        return;
    }
    Desk &d = desk();
    Settings &s = CurrentSettings();
    s.transferMethod = QString::fromLatin1(method);
    s.pauseAfterKey = state.range(0) > 0;
    s.keyPauseMs = int(state.range(0));
    s.keySequence = QStringLiteral("^A{DEL}[ADI]{TAB}^A{DEL}[SOYADI]{TAB}^A{DEL}[DOGUMYERI]{TAB}^A{DEL}[PASS_UYRUK]{TAB}^A{DEL}[TCNO]{TAB}{TAB}{TAB}");
    TransferDriver driver(d.record, backends().view());
    driver.mapping().load(d.dir.path() + "/Config/KimlikAktar1.cfg");
    for (auto _ : state) {
        if (driver.transferRecord(false) != TransferOutcome::Delivered)
            state.SkipWithError("not delivered");
    }
    if (perChar)
        state.counters["chars/s"] = benchmark::Counter(double(d.characters()) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

void KeySequence(benchmark::State &state) { run(state, "5", true); }
void TypedControls(benchmark::State &state) { run(state, "3", true); }
void SetTextControls(benchmark::State &state) { run(state, "2", false); }
void InsertControls(benchmark::State &state) { run(state, "4", false); }

BENCHMARK(KeySequence)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(TypedControls)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(SetTextControls)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(InsertControls)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DesktopSession::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DesktopSession::instance().stop();
    return 0;
}
