// The window keeps data where it belongs: settings reach the archive at once, a crop never
// burns the copy label into the file, reads wait while a question box is open, hand-overs
// during start-up wait for the window, and a delete refreshes the list and its count.
#include "app/FieldEdits.h"
#include "app/ImageView.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "app/RecordGrid.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"
#include "store/StoreContext.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

void setting(const TempHome &home, const QString &section, const QString &key, const QString &value)
{
    WriteSetting(home.path("Kovalix.Ini"), section, key, value);
}

// Lets events through until `done` or a generous bound.
template <typename F>
bool waitFor(F done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QImage page()
{
    QImage img(900, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(5, 5, 889, 589);  // a frame: the border crop keeps the whole page
    return img;
}

int redPixels(const QImage &img)
{
    int n = 0;
    const QImage c = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const QRgb p = c.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100)
                ++n;
        }
    return n;
}

}  // namespace

TEST(WindowSafety, SettingsFromTheSettingsWindowReachArchiveAndStoreAtOnce)
{
    TempHome home;
    qputenv("SANE_CONFIG_DIR", home.path("sane").toUtf8());  // no scanners to look for
    MainWindow w;
    ScriptedOperator op;
    StoreContext &st = w.station().store();
    ASSERT_EQ(st.archive.config().saveMode, 1);
    setting(home, "Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", "2");
    setting(home, "Common", "Tarih Ayiraci", "/");
    setting(home, "OCR", "Hatali Okunanlari Renkli Goster", "0");
    setting(home, "Resim", "Kac Dakika Sonrasinda Gorulemez", "60");
    QTimer::singleShot(0, [] {
        QWidget *m = QApplication::activeModalWidget();
        ASSERT_TRUE(m);
        m->findChild<QPushButton *>("btnKaydet")->click();
    });
    w.action("SBAyar")->trigger();
    EXPECT_EQ(st.archive.config().saveMode, 2);
    EXPECT_EQ(st.store.dateSeparator, "/");
    EXPECT_FALSE(st.store.markErrors);
    EXPECT_EQ(st.store.imageAgeLimitMinutes, 60);
    // An image written now is in the encrypted form.
    const QString name = st.archive.saveArchiveImage(page());
    EXPECT_FALSE(readFileBytes(name).startsWith("\xFF\xD8\xFF"));
    EXPECT_FALSE(st.archive.loadArchiveImage(name).isNull());
}

TEST(WindowSafety, CropWritesTheUnlabelledImage)
{
    TempHome home;
    MainWindow w;
    ScriptedOperator op;
    w.show();
    op.kindAnswers = {QString("TANIMSIZ")};
    const QString file = home.path("sayfa.png");
    ASSERT_TRUE(page().save(file));
    w.scanAndRead(file);
    const QString archived = w.edit("EDIT_ONYUZ")->text();
    ASSERT_FALSE(archived.isEmpty());
    ASSERT_GT(redPixels(w.frontView()->image()), 0);  // the view shows the labelled copy
    w.pages()->setCurrentIndex(0);
    const QSize shown = w.frontView()->image().size();
    w.frontView()->setSelection(QRect(QPoint(0, 0), shown - QSize(20, 20)));
    w.action("sbCrop")->trigger();
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join('|').toStdString();
    const QImage stored = w.station().store().archive.loadArchiveImage(archived);
    ASSERT_EQ(stored.size(), shown - QSize(20, 20));
    EXPECT_EQ(redPixels(stored), 0);
    EXPECT_GT(redPixels(w.frontView()->image()), 0);  // labelled anew on screen
}

// A hotkey read while a question box is open waits for it, then runs.
TEST(WindowSafety, HotkeyReadsWaitWhileAModalWindowIsOpen)
{
    TempHome home;
    MainWindow w;
    ScriptedOperator op;
    w.show();
    const QString file = home.path("sayfa.png");
    ASSERT_TRUE(page().save(file));
    w.action("BBDosyadanSec")->setChecked(true);
    op.fileAnswers = {file};
    op.kindAnswers = {QString("TANIMSIZ")};
    bool readDuringQuestion = true;
    QDialog question(&w);
    QTimer::singleShot(0, &w, [&] {
        w.onHotkey(1);  // the scan key
        QCoreApplication::processEvents();
        readDuringQuestion = op.fileAnswers.empty();
        question.reject();
    });
    question.exec();
    EXPECT_FALSE(readDuringQuestion);
    EXPECT_TRUE(waitFor([&] { return op.fileAnswers.empty() && !w.isReading(); }));
    EXPECT_TRUE(waitFor([&] { return !w.edit("EDIT_KIMLIKID")->text().isEmpty(); }));
}

TEST(WindowSafety, DeleteRefreshesTheListAndItsCount)
{
    TempHome home;
    MainWindow w;
    ScriptedOperator op;
    w.show();
    w.action("bbSilinenler")->setChecked(false);  // deleted records leave the list
    IdentityForm &form = w.station().form();
    for (const char *name : {"BİR", "İKİ"}) {
        form.clear();
        form.setText("EDIT_ADI", QString::fromUtf8(name));
        w.action("SBKaydet")->trigger();
    }
    ASSERT_TRUE(w.statusPanel()->text().contains("Kayıt Sayısı:2")) << w.statusPanel()->text().toStdString();
    op.yesNoAnswers = {true};
    w.action("mnuKaydiSil")->trigger();
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join('|').toStdString();
    EXPECT_TRUE(w.statusPanel()->text().contains("Kayıt Sayısı:1")) << w.statusPanel()->text().toStdString();
    EXPECT_EQ(w.station().store().listing.count(), 1);
}

// A hand-over that arrives before the window can read waits, with its sender, until it can.
TEST(WindowSafety, HandOverBeforeTheWindowIsReadyWaitsForIt)
{
    TempHome home;
    // A channel name of this test's own.
    qputenv("DISPLAY", QByteArray(":kovalix-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen());
    std::atomic<bool> answered{false};
    std::atomic<bool> taken{false};
    std::thread sender([&] {
        taken = InstanceChannel::sendToRunning(":ON:/yol/kart.png", 5000);
        answered = true;
    });
    EXPECT_TRUE(waitFor([&] { return channel.waiting() == 1; }, 20000));
    QStringList handled;
    bool ready = false;
    channel.setHandler([&](const QString &p) { handled << p; }, [&] { return ready; });
    waitFor([] { return false; }, 300);  // busy for a while: still waiting
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_FALSE(answered);
    ready = true;
    EXPECT_TRUE(waitFor([&] { return answered.load(); }, 20000));
    sender.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(handled, QStringList{":ON:/yol/kart.png"});
}
