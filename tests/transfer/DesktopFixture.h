#pragma once
#include "support/TestSupport.h"
#include "transfer/DesktopSession.h"

#include "config/SettingsLoad.h"

#include <QDir>
#include <gtest/gtest.h>

// A test on the shared desktop with a fresh program folder; no key may stay down after it.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DesktopSession::instance().up()) << "Xvfb or the session bus did not start";
        DesktopTransferBackends &b = DesktopSession::instance().backends();
        ASSERT_TRUE(b.windows && b.keys && b.controls);
        QDir().mkpath(home.path(QStringLiteral("Config")));
        LoadSettings();
    }
    void TearDown() override { EXPECT_TRUE(DesktopSession::instance().noKeyDown()) << "a key was left down"; }
    TempHome home;
};
