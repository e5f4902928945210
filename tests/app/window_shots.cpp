// Renders the main window after reading a generated identity card (front, then back), the
// settings window, the definition editor and the open-picture dialog, into PNG files for the
// README: kovalix-window-shots OUTDIR
#include "DocGen.h"
#include "acquisition/ui/TFImageAyar.h"
#include "app/MainWindow.h"
#include "app/QtTurkish.h"
#include "config/AppHome.h"
#include "config/SettingsFile.h"
#include "config/ui/TFKimlikTanim.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace fixtures;

namespace {

bool save(QWidget &w, const QString &file, QStringList &written)
{
    QCoreApplication::processEvents();
    if (!w.grab().save(file))
        return false;
    written << file;
    return true;
}

// Lets a window settle: its posted work and the file model's loading (bounded).
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: kovalix-window-shots OUTDIR\n", stderr);
        return 2;
    }
    InstallQtTurkish(app);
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

    QStringList written;
    MainWindow w;
    w.resize(1280, 800);
    w.show();
    app.processEvents();
    w.scanAndRead(front);
    if (!save(w, out + "/window-front.png", written))
        return 1;
    w.scanAndRead(back);
    if (!save(w, out + "/window-back.png", written))
        return 1;

    // The settings window, its scanner list read.
    {
        TFImageAyar settings(w.station().scanning(), &w);
        settings.show();
        settle(300);
        if (!save(settings, out + "/settings.png", written))
            return 1;
    }

    // The definition editor with two definitions, one chosen.
    QDir().mkpath(home.filePath("Config"));
    QFile defs(home.filePath("Config/BarkodluKimlikTanim.cfg"));
    if (defs.open(QIODevice::WriteOnly)) {
        defs.write("[Kimlik Ref Alanlari]\nALMAN KIMLIK=IDD<<\nFRANSIZ KIMLIK=IDFRA\n"
                   "[ALMAN KIMLIK Alan Tanimlari]\nSOYADAD SatirNo,Baslangic,Bitis=3,1,30\n"
                   "NO SatirNo,Baslangic,Bitis=1,6,14\nDOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
                   "[ALMAN KIMLIK DEFAULTS]\nUYRUK=DEU\nBELGE TIPI=KIMLIK\n"
                   "[ALMAN KIMLIK Patterns]\nLine1=IDD<<\n");
        defs.close();
    }
    {
        TFKimlikTanim editor(&w);
        editor.show();
        editor.selectName(QStringLiteral("ALMAN KIMLIK"));
        if (!save(editor, out + "/definition-editor.png", written))
            return 1;
    }

    // The open-picture dialog on a folder of scans.
    for (const char *name : {"pasaport-0112.jpg", "kimlik-on-0113.jpg", "kimlik-arka-0113.jpg"})
        QFile::copy(front, home.filePath(QString::fromLatin1(name)));
    {
        QFileDialog dialog(&w, QStringLiteral("Resim Seç"), home.path(),
                           QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);;Tüm Dosyalar (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        settle(800);
        if (!save(dialog, out + "/file-dialog.png", written))
            return 1;
    }
    for (const QString &f : written)
        std::printf("%s\n", qPrintable(f));
    return 0;
}
