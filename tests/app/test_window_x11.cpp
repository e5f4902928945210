#include "DocGen.h"
#include "XvfbServer.h"
#include "app/FieldEdits.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "platform/HotkeyService.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace fixtures;

namespace {

QString cardImage(const TempHome &home, quint64 seed, TruthRecord &truth)
{
    RenderOptions o;
    o.seed = seed;
    o.degrade = *degradationPreset("mild", seed);
    truth = randomTruth(seed, DocKind::CardFront);
    const QString path = home.path(QString("card%1.png").arg(seed));
    EXPECT_TRUE(writeImage(path, renderDocument(truth, DocKind::CardFront, o)));
    return path;
}

void pressKey(Display *d, KeySym sym, KeySym modifier = NoSymbol)
{
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), False, 0);
    XFlush(d);
}

// Lets the event loop run until `done` holds; gives up after a generous safety limit.
template <typename F>
bool waitFor(F done, int limitMs = 180000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

class X11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        m_xvfb = std::make_unique<XvfbServer>();
        if (m_xvfb->display().isEmpty())
            GTEST_SKIP() << "Xvfb did not start";
        m_oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", m_xvfb->display().toLatin1());
    }
    void TearDown() override
    {
        if (m_xvfb)
            qputenv("DISPLAY", m_oldDisplay);
        m_xvfb.reset();
    }
    std::unique_ptr<XvfbServer> m_xvfb;
    QByteArray m_oldDisplay;
};

}  // namespace

TEST_F(X11Test, HotkeysPressedWithXTestReachTheWindow)
{
    TempHome home;
    TruthRecord truth;
    const QString card = cardImage(home, 21, truth);

    // Another program holds Ctrl+W: grabbing it fails quietly.
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XGrabKey(other, XKeysymToKeycode(other, XK_w), ControlMask, DefaultRootWindow(other), False,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    {
        std::unique_ptr<HotkeyService> probe = CreateHotkeyService();
        ASSERT_NE(probe, nullptr);
        EXPECT_FALSE(probe->grab(9, "w", HotkeyService::Control));
        EXPECT_TRUE(probe->grab(9, "Scroll_Lock", HotkeyService::Shift));
    }

    std::unique_ptr<HotkeyService> hotkeys = CreateHotkeyService();
    WindowBackends b;
    b.hotkeys = hotkeys.get();
    MainWindow w(b);
    w.show();
    ScriptedOperator op;
    op.fileAnswers = {card};
    w.action("BBDosyadanSec")->setChecked(true);

    pressKey(other, XK_Print);
    EXPECT_TRUE(waitFor([&] { return !w.edit("EDIT_TCNO")->text().isEmpty() && !w.isReading(); }));
    EXPECT_EQ(w.edit("EDIT_TCNO")->text(), truth.tcNo);

    pressKey(other, XK_Scroll_Lock, XK_Shift_L);
    // A transfer ran: with no target form and no hotel database it says so (to the operator
    // this test answers for).
    EXPECT_TRUE(waitFor([&] { return op.statuses.contains("Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"); }, 10000));
    XCloseDisplay(other);
}

TEST_F(X11Test, SecondProcessHandsItsImageToTheFirstAndWaits)
{
    TempHome files;
    TruthRecord truth;
    const QString card = cardImage(files, 31, truth);
    const QString home = files.path("desk");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_xvfb->display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(KOVALIX_BIN, {"--home", home});
    ASSERT_TRUE(first.waitForStarted());
    // The first instance answers on its name once its window is up.
    ASSERT_TRUE(waitFor([&] {
        QLocalSocket s;
        s.connectToServer(InstanceChannel::serverName());
        return s.waitForConnected(200);
    }, 60000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(KOVALIX_BIN, {"--home", home, "ONYUZ", card});
    ASSERT_TRUE(second.waitForFinished(300000));
    EXPECT_EQ(second.exitCode(), 0);

    // The hand-over returned only after the first instance had read and stored the card.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "handover-check");
        db.setDatabaseName(home + "/DB/KIMLIK.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT TCNO FROM KIMLIK"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), truth.tcNo);
        EXPECT_FALSE(q.next());
    }
    QSqlDatabase::removeDatabase("handover-check");
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
    first.waitForFinished();
}
