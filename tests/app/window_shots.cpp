// Renders the main window after reading a generated identity card (front, then back) into
// PNG files for the README: kovalix-window-shots OUTDIR
#include "DocGen.h"
#include "app/MainWindow.h"
#include "config/AppHome.h"
#include "config/SettingsFile.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace fixtures;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: kovalix-window-shots OUTDIR\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir home;
    AppHome::setDir(home.path());

    const quint64 seed = 7;
    RenderOptions o;
    o.seed = seed;
    o.degrade = *degradationPreset("mild", seed);
    const QString front = home.filePath("front.jpg"), back = home.filePath("back.jpg");
    writeImage(front, renderDocument(randomTruth(seed, DocKind::CardFront), DocKind::CardFront, o), 92);
    writeImage(back, renderDocument(randomTruth(seed, DocKind::CardBack), DocKind::CardBack, o), 92);

    MainWindow w;
    w.resize(1280, 800);
    w.show();
    app.processEvents();
    w.scanAndRead(front);
    app.processEvents();
    if (!w.grab().save(out + "/window-front.png"))
        return 1;
    w.scanAndRead(back);
    app.processEvents();
    if (!w.grab().save(out + "/window-back.png"))
        return 1;
    std::printf("%s\n%s\n", qPrintable(out + "/window-front.png"), qPrintable(out + "/window-back.png"));
    return 0;
}
