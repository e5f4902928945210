#include "config/AppHome.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(AppHome, TempHomeBecomesTheProgramFolderWithTrailingSlash)
{
    TempHome home;
    EXPECT_TRUE(AppHome::dir().endsWith('/'));
    EXPECT_EQ(AppHome::path("Kovalix.Ini"), home.dir() + "Kovalix.Ini");
}
