#include "UpgradeTestKit.h"

#include "app/AutoUpgradeUi.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "services/upgrade/Upgrader.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Lets the window's events run until `done` holds (at most 30 s).
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int infoRequests(const UpgradeServer &s) { return int(s.requests().filter("kovalix.inf").size()); }

}  // namespace

TEST(AutoUpgradeWindow, WithoutInformationFileThereIsNoUpgraderAndNoTimer)
{
    TempHome home;
    CurrentSettings().upgradeInfoFile.clear();
    QWidget window;
    EXPECT_EQ(AutoUpgradeUi::prepare(&window), nullptr);
    EXPECT_TRUE(window.findChildren<QTimer *>().isEmpty());
    EXPECT_TRUE(window.findChildren<Upgrader *>().isEmpty());
}

// The window's own folder is the test program's: only a published version that is not newer is
// served, so nothing is ever replaced here.
TEST(AutoUpgradeWindow, SilentFirstCheckThenThreeMinuteChecksThatAsk)
{
    TempHome home;
    ScriptedOperator op;
    UpgradeServer server;
    ASSERT_TRUE(server.ok());
    TestKey key;
    server.put("kovalix.inf", signedInfo(infoBody(KOVALIX_VERSION, server.url("kovalix.tar.gz"), "x"), key));
    WriteSetting("Kovalix", "AutoUpgrade", "Otomatik guncelleme dosyasi", server.url("kovalix.inf"));
    WriteSetting("Kovalix", "AutoUpgrade", "Imza Acik Anahtari", key.publicBase64());
    CurrentSettings().upgradeInfoFile = server.url("kovalix.inf");

    QWidget window;
    AutoUpgradeUi *ui = AutoUpgradeUi::prepare(&window);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->upgrader()->askFirst());
    EXPECT_FALSE(ui->timer()->isActive());
    ASSERT_TRUE(waitFor([&] { return ui->timer()->isActive(); }));
    EXPECT_EQ(infoRequests(server), 1);
    EXPECT_EQ(ui->timer()->interval(), AutoUpgradeUi::kPeriodMs);
    EXPECT_EQ(AutoUpgradeUi::kPeriodMs, 180000);
    EXPECT_TRUE(op.questions.isEmpty());

    // A tick switches asking on and checks again.
    ui->timer()->start(5);
    ASSERT_TRUE(waitFor([&] { return infoRequests(server) >= 2; }));
    EXPECT_TRUE(ui->upgrader()->askFirst());
    ui->timer()->stop();

    // The timer rests while an upgrade runs and comes back when it is postponed or aborted.
    ui->timer()->start(AutoUpgradeUi::kPeriodMs);
    Q_EMIT ui->upgrader()->began();
    EXPECT_FALSE(ui->timer()->isActive());
    Q_EMIT ui->upgrader()->postponed();
    EXPECT_TRUE(ui->timer()->isActive());
    Q_EMIT ui->upgrader()->began();
    EXPECT_FALSE(ui->timer()->isActive());
    Q_EMIT ui->upgrader()->aborted(QStringLiteral("sunucu yok"));
    EXPECT_TRUE(ui->timer()->isActive());
}
