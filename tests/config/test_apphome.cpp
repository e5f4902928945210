#include "config/AppHome.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(AppHome, TempHomeBecomesTheProgramFolderWithTrailingSlash)
{
    TempHome home;
    EXPECT_TRUE(AppHome::dir().endsWith('/'));
    EXPECT_EQ(AppHome::path("Kovalix.Ini"), home.dir() + "Kovalix.Ini");
}

#include "config/EException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TEST(AppHome, PackageInstallIsDecidedByWhereTheProgramLives)
{
    struct C {
        const char *dir;
        bool package;
    };
    const C cases[] = {{"/usr/bin", true},        {"/usr/local/bin", true}, {"/usr/bin/../lib/x", true},
                       {"/opt/kovalix", false},   {"/home/desk/build/src/app", false},
                       {"/usr", false},           {"/usrx/bin", false},     {"/tmp/../usr/bin", true}};
    for (const C &c : cases)
        EXPECT_EQ(AppHome::isPackageInstall(c.dir), c.package) << c.dir;
    EXPECT_EQ(AppHome::builtInFolder("/usr/bin"), "/usr/share/kovalix");
}

TEST(AppHome, UserFolderFollowsXdgDataHome)
{
    EXPECT_EQ(AppHome::userFolder("/data/x", "/home/a"), "/data/x/kovalix");
    EXPECT_EQ(AppHome::userFolder("", "/home/a"), "/home/a/.local/share/kovalix");
    // A relative value is invalid and ignored.
    EXPECT_EQ(AppHome::userFolder("rel/dir", "/home/a"), "/home/a/.local/share/kovalix");
}

TEST(AppHome, FirstStartCopiesTheBuiltInFilesWithoutOverwriting)
{
    QTemporaryDir root;
    const QString builtIn = root.filePath("share/kovalix"), folder = root.filePath("xdg/new/kovalix");
    QDir().mkpath(builtIn + "/Forms");
    QDir().mkpath(builtIn + "/icons");
    auto write = [](const QString &p, const QByteArray &b) {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    write(builtIn + "/Forms/RegCard.html", "built-in card");
    write(builtIn + "/Forms/RegList.html", "built-in list");
    write(builtIn + "/icons/kovalix.svg", "<svg/>");

    AppHome::prepareUserFolder(folder, builtIn);  // the missing XDG_DATA_HOME is made too
    EXPECT_EQ(readFileBytes(folder + "/Forms/RegCard.html"), "built-in card");
    EXPECT_FALSE(QFileInfo::exists(folder + "/icons"));

    // The desk's own edits survive the next start; a file deleted by hand comes back.
    write(folder + "/Forms/RegCard.html", "edited card");
    QFile::remove(folder + "/Forms/RegList.html");
    AppHome::prepareUserFolder(folder, builtIn);
    EXPECT_EQ(readFileBytes(folder + "/Forms/RegCard.html"), "edited card");
    EXPECT_EQ(readFileBytes(folder + "/Forms/RegList.html"), "built-in list");
    EXPECT_EQ(QDir(folder + "/Forms").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(AppHome, UnusableUserFolderIsNamedInTurkish)
{
    QTemporaryDir root;
    QFile file(root.filePath("afile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct C {
        QString folder;
        const char *message;
    };
    const C cases[] = {
        {AppHome::userFolder(root.filePath("afile"), "/home/x"), "XDG_DATA_HOME"},  // XDG_DATA_HOME is a file
        {root.filePath("afile/deeper/kovalix"), "bir klasör değil"},
        {root.filePath("afile"), "yerinde bir dosya var"},
    };
    for (const C &c : cases) {
        try {
            AppHome::prepareUserFolder(c.folder, QString());
            ADD_FAILURE() << "no error for " << c.folder.toStdString();
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(root.path())) << e.message().toStdString();
        }
    }
}
