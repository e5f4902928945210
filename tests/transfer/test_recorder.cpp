// The key sequence recorder: keys pressed anywhere on the desktop become the typist's key
// names, letters and digits stay out, placeholders go in between.
#include "XvfbServer.h"

#include "platform/KeyboardTracking.h"
#include "support/TestSupport.h"
#include "transfer/recorder/KeySequenceRecorder.h"
#include "transfer/ui/TFTusDizini.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(KeySequenceRecorder, KeysBecomeKeyNamesAndFieldsPlaceholders)
{
    KeySequenceRecorder r;
    for (int code : {9, 9})
        r.key(code);
    r.addField(QStringLiteral("ADI"));
    r.key(9);
    r.key('a');
    r.key('7');
    r.addField(QStringLiteral("SOYADI"));
    r.key(13);
    r.key(8);
    r.key(32);
    r.key(0);
    EXPECT_EQ(r.text(), QStringLiteral("{TAB}{TAB}[ADI]{TAB}[SOYADI]{ENTER}{BKSP}{SPACE}"));
    EXPECT_EQ(r.otherKeys(), QStringLiteral("a7"));
    EXPECT_EQ(r.keyCount(), 9);
    r.clear();
    EXPECT_EQ(r.text(), QString());
    EXPECT_EQ(KeySequenceRecorder::startMessage(KeyboardTracker::StartResult::AlreadyStarted),
              QStringLiteral("Tuş takibi zaten başlatılmış"));
}

class RecorderOnX : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_xvfb = new XvfbServer; }
    static void TearDownTestSuite()
    {
        delete s_xvfb;
        s_xvfb = nullptr;
    }
    void SetUp() override
    {
        if (s_xvfb->display().isEmpty())
            GTEST_SKIP() << "Xvfb did not start";
        m_oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", s_xvfb->display().toUtf8());
    }
    void TearDown() override { qputenv("DISPLAY", m_oldDisplay); }

    // xdotool presses the keys through XTest, as a person at the keyboard would.
    static void press(const QStringList &keys)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), s_xvfb->display());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")} + keys);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Lets the tracker's notifier run until `done` or a generous limit.
    static void pump(const std::function<bool()> &done, int limitMs = 10000)
    {
        QDeadlineTimer limit(limitMs);
        while (!done() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static XvfbServer *s_xvfb;
    QByteArray m_oldDisplay;
};
XvfbServer *RecorderOnX::s_xvfb = nullptr;

TEST_F(RecorderOnX, TrackerSeesKeysTypedAnywhere)
{
    std::unique_ptr<KeyboardTracker> tracker = CreateKeyboardTracker();
    ASSERT_TRUE(tracker);
    QList<int> codes;
    ASSERT_EQ(tracker->start([&](int c) { codes << c; }), KeyboardTracker::StartResult::Started);
    EXPECT_EQ(tracker->start([&](int c) { codes << c; }), KeyboardTracker::StartResult::AlreadyStarted);
    press({"Tab", "a", "shift+b", "1", "Return", "BackSpace", "space", "ISO_Left_Tab"});
    pump([&] { return codes.size() >= 8; });
    EXPECT_EQ(codes, (QList<int>{9, 'a', 'B', '1', 13, 8, 32, 9}));
    tracker->stop();
    codes.clear();
    press({"Tab"});
    pump([] { return false; }, 500);
    EXPECT_TRUE(codes.isEmpty()) << "a stopped tracker still reports keys";
}

TEST_F(RecorderOnX, DialogBuildsTheSequence)
{
    TFTusDizini dialog([] { return CreateKeyboardTracker(); });
    dialog.show();
    // "Başlat" says the tracking started; the message box is answered as the operator would.
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(shown, QStringLiteral("Tuş takibi başlatıldı"));

    auto add = [&](const QString &column) {
        dialog.columns()->setCurrentText(column);
        dialog.findChild<QPushButton *>(QStringLiteral("Button4"))->click();
    };
    press({"Tab", "Tab"});
    pump([&] { return dialog.recorder().keyCount() >= 2; });
    add(QStringLiteral("ADI"));
    press({"Tab", "x", "y"});
    pump([&] { return dialog.recorder().keyCount() >= 5; });
    add(QStringLiteral("SOYADI"));
    press({"Return"});
    pump([&] { return dialog.recorder().keyCount() >= 6; });
    EXPECT_EQ(dialog.memo2()->toPlainText(), QStringLiteral("{TAB}{TAB}[ADI]{TAB}[SOYADI]{ENTER}"));

    dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    EXPECT_EQ(dialog.memo2()->toPlainText(), QString());
}

}  // namespace
