#include "UpgradeTestKit.h"

#include "config/EException.h"
#include "services/upgrade/UpgradeInfo.h"
#include "services/upgrade/Upgrader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kOldProgram = "#!/bin/sh\necho 3.1.0.1\n";
const QByteArray kNewProgram = "#!/bin/sh\necho 3.1.0.2\n";

// A portable program folder with the programs and the desk's own data beside them.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        QFile::remove(server.root() + "/requests.log");
        put("kovalix-cli", kOldProgram);
        QFile::setPermissions(folder("kovalix-cli"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        put("Kovalix.Ini", "[AutoUpgrade]\nOtomatik guncelleme dosyasi=x\n");
        put("DB/KIMLIK.db", "register");
        put("Archive/2026/a.jpg", "image");
        package = makeTarGz({{"kovalix-cli", kNewProgram, 0755},
                             {"share/", {}, 0755, TarEntry::Dir},
                             {"share/notes.txt", "Yeni sürüm\n"}});
        server.put("kovalix.tar.gz", package);
        publish(infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package));
    }

    QString folder(const QString &name) const { return program.filePath(name); }
    void put(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(folder(name)).absolutePath());
        QFile f(folder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void publish(const QByteArray &body, const TestKey *by = nullptr)
    {
        server.put("kovalix.inf", signedInfo(body, by ? *by : key));
    }
    UpgradeSettings settings() const
    {
        UpgradeSettings s;
        s.infoFile = server.url("kovalix.inf");
        s.publicKey = key.publicBase64();
        s.currentVersion = "3.1.0.1";
        s.programDir = program.path();
        s.limits.connectSeconds = 5;
        s.limits.stallSeconds = 2;
        return s;
    }
    bool packageRequested() const
    {
        for (const QString &r : server.requests())
            if (r.endsWith("kovalix.tar.gz"))
                return true;
        return false;
    }

    UpgradeServer server;
    TestKey key;
    QTemporaryDir program;
    QByteArray package;
    ScriptedOperator op;
};

struct Events {
    QStringList seen;
    explicit Events(Upgrader &u)
    {
        QObject::connect(&u, &Upgrader::began, [this] { seen << "began"; });
        QObject::connect(&u, &Upgrader::postponed, [this] { seen << "postponed"; });
        QObject::connect(&u, &Upgrader::aborted, [this] { seen << "aborted"; });
        QObject::connect(&u, &Upgrader::installed, [this](const QString &v) { seen << "installed " + v; });
    }
};

}  // namespace

TEST(UpgradeVersion, ComparesByNumberFourParts)
{
    struct C {
        const char *a, *b;
        int sign;
    };
    const C cases[] = {{"3.1.0.10", "3.1.0.9", 1}, {"3.1", "3.1.0.0", 0}, {"3.01.0.0", "3.1", 0},
                       {"10.0.0.0", "9.9.9.9", 1}, {"3.1.0.1", "3.1.1.0", -1}};
    for (const C &c : cases) {
        const int r = UpgradeVersion::compare(*UpgradeVersion::parse(c.a), *UpgradeVersion::parse(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    for (const char *bad : {"", "3.1.a", "1.2.3.4.5", "-1", "3..1", " 3.1 x"})
        EXPECT_FALSE(UpgradeVersion::parse(bad)) << bad;
}

TEST(UpgradeVersion, ProgressTextPutsThePercentSignBeforeTheNumber)
{
    EXPECT_EQ(Upgrader::progressText(40), "Otomatik Güncelleniyor: %40 Lütfen tamamlanana kadar bekleyiniz...");
}

TEST_F(UpgradeTest, GoodSignedUpgradeReplacesTheProgramsInPlaceAndKeepsTheDeskData)
{
    const auto before = folderSnapshot(program.path());
    Upgrader up(settings());
    Events ev(up);
    ASSERT_EQ(up.check(), UpgradeResult::Installed) << up.lastMessage().toStdString();

    EXPECT_EQ(readFileBytes(folder("kovalix-cli")), kNewProgram);
    EXPECT_TRUE(QFileInfo(folder("kovalix-cli")).isExecutable());
    EXPECT_EQ(readFileBytes(folder("share/notes.txt")), "Yeni sürüm\n");
    for (const char *desk : {"Kovalix.Ini", "DB/KIMLIK.db", "Archive/2026/a.jpg"})
        EXPECT_EQ(readFileBytes(folder(desk)), before.value(desk)) << desk;
    // Nothing of the work is left behind.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(".kovalix"),
              QStringList());
    EXPECT_EQ(ev.seen, (QStringList{"began", "installed 3.1.0.2"}));
    EXPECT_TRUE(op.questions.isEmpty());  // the silent first check does not ask
    EXPECT_TRUE(op.statuses.contains(Upgrader::progressText(0)));
    EXPECT_TRUE(op.statuses.contains(Upgrader::progressText(100)));

    // The folder now holds the published version: the next check finds nothing to do.
    EXPECT_EQ(up.currentVersion(), "3.1.0.2");
    EXPECT_EQ(up.check(), UpgradeResult::UpToDate);
}

TEST_F(UpgradeTest, EveryFaultLeavesTheInstalledProgramUntouched)
{
    TestKey stranger;
    struct C {
        const char *name;
        std::function<void()> prepare;
        const char *message;
        bool downloads;
    };
    const C cases[] = {
        {"signature of another key", [&] { publish(infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package), &stranger); },
         "imzası doğrulanamadı", false},
        {"body changed after signing",
         [&] {
             QByteArray f = signedInfo(infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package), key);
             f.replace("version=3.1.0.2", "version=3.1.0.3");
             server.put("kovalix.inf", f);
         },
         "imzası doğrulanamadı", false},
        {"no signature", [&] { server.put("kovalix.inf", infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package)); },
         "imza satırı yok", false},
        {"garbage information file", [&] { server.put("kovalix.inf", QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 17)); },
         "geçersiz", false},
        {"wrong digest",
         [&] { publish(infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package + "x").replace("size=", "sizeX=")); },
         "SHA-256", true},
        {"truncated download", [&] { publish(infoBody("3.1.0.2", server.url("truncated/kovalix.tar.gz"), package)); },
         "yarıda kesildi", true},
        {"stalling server", [&] { publish(infoBody("3.1.0.2", server.url("stall/kovalix.tar.gz"), package)); },
         "zaman aşımı", true},
        {"missing package", [&] { publish(infoBody("3.1.0.2", server.url("nothing.tar.gz"), package)); }, "HTTP 404",
         false},
        {"information file missing", [&] { QFile::remove(server.root() + "/kovalix.inf"); }, "HTTP 404", false},
        {"path out of the folder",
         [&] {
             const QByteArray evil = makeTarGz({{"kovalix-cli", kNewProgram, 0755}, {"../escaped", "x"}});
             server.put("evil.tar.gz", evil);
             publish(infoBody("3.1.0.2", server.url("evil.tar.gz"), evil));
         },
         "klasör dışına", false},
        {"symbolic link",
         [&] {
             const QByteArray evil =
                 makeTarGz({{"kovalix-cli", kNewProgram, 0755}, {"lib", {}, 0777, TarEntry::Symlink, "/etc"}});
             server.put("evil.tar.gz", evil);
             publish(infoBody("3.1.0.2", server.url("evil.tar.gz"), evil));
         },
         "düz dosya olmayan", false},
        {"overwrites the settings",
         [&] {
             const QByteArray evil = makeTarGz({{"kovalix-cli", kNewProgram, 0755}, {"Kovalix.Ini", "[x]\n"}});
             server.put("evil.tar.gz", evil);
             publish(infoBody("3.1.0.2", server.url("evil.tar.gz"), evil));
         },
         "masanın kendi verisine", false},
        {"not an archive",
         [&] {
             server.put("evil.tar.gz", "plain text, no archive");
             publish(infoBody("3.1.0.2", server.url("evil.tar.gz"), "plain text, no archive"));
         },
         "kullanılamaz", false},
    };
    const auto before = folderSnapshot(program.path());
    for (const C &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        Upgrader up(settings());
        EXPECT_EQ(up.check(), UpgradeResult::Failed);
        EXPECT_TRUE(up.lastMessage().contains(QString::fromUtf8(c.message))) << up.lastMessage().toStdString();
        EXPECT_EQ(folderSnapshot(program.path()), before);
        EXPECT_EQ(packageRequested(), c.downloads);
    }
    EXPECT_FALSE(QFileInfo::exists(program.path() + "/../escaped"));
}

TEST_F(UpgradeTest, OlderOrSameVersionIsNotDownloaded)
{
    for (const char *published : {"3.1.0.1", "3.0.9.99", "2"}) {
        publish(infoBody(published, server.url("kovalix.tar.gz"), package));
        Upgrader up(settings());
        EXPECT_EQ(up.check(), UpgradeResult::UpToDate) << published;
    }
    EXPECT_FALSE(packageRequested());
    EXPECT_EQ(readFileBytes(folder("kovalix-cli")), kOldProgram);
}

TEST_F(UpgradeTest, AskingOperatorCanPostponeAndLaterAccept)
{
    Upgrader up(settings());
    up.setAskFirst(true);
    Events ev(up);
    op.yesNoAnswers = {false};
    EXPECT_EQ(up.check(), UpgradeResult::Postponed);
    EXPECT_FALSE(packageRequested());
    EXPECT_EQ(readFileBytes(folder("kovalix-cli")), kOldProgram);
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions[0].contains("3.1.0.2"));

    op.yesNoAnswers = {true};
    EXPECT_EQ(up.check(), UpgradeResult::Installed);
    EXPECT_EQ(readFileBytes(folder("kovalix-cli")), kNewProgram);
    EXPECT_EQ(ev.seen, (QStringList{"began", "postponed", "began", "installed 3.1.0.2"}));
}

TEST_F(UpgradeTest, CancelledDownloadIsAnAbort)
{
    publish(infoBody("3.1.0.2", server.url("stall/kovalix.tar.gz"), package));
    Upgrader up(settings());
    Events ev(up);
    // The operator cancels once the download has begun.
    QObject::connect(&up, &Upgrader::began, [&up] { up.keepAlive = [&up] { up.cancel(); }; });
    EXPECT_EQ(up.check(), UpgradeResult::Failed);
    EXPECT_TRUE(up.lastMessage().contains("iptal")) << up.lastMessage().toStdString();
    EXPECT_EQ(ev.seen, (QStringList{"began", "aborted"}));
    EXPECT_EQ(readFileBytes(folder("kovalix-cli")), kOldProgram);
}

TEST_F(UpgradeTest, PackageInstallIsNeverReplacedButToldWhereToGetTheNewVersion)
{
    QByteArray body = infoBody("3.1.0.2", server.url("kovalix.tar.gz"), package);
    body += "page=https://kovalix.example/indir\n";
    publish(body);
    UpgradeSettings s = settings();
    s.programDir = "/usr/bin";
    Upgrader up(s);
    Events ev(up);
    EXPECT_EQ(up.check(), UpgradeResult::PackageNotice);
    EXPECT_EQ(up.check(), UpgradeResult::PackageNotice);
    EXPECT_FALSE(packageRequested());
    EXPECT_TRUE(ev.seen.isEmpty());
    ASSERT_EQ(op.messages.size(), 1);  // told once per published version, not every three minutes
    EXPECT_TRUE(op.messages[0].contains("3.1.0.2"));
    EXPECT_TRUE(op.messages[0].contains("https://kovalix.example/indir"));
}

TEST(UpgradeInfo, PublicKeySettingMustBeAnEd25519Key)
{
    EXPECT_EQ(DecodeUpgradePublicKey(kProjectUpgradeKey).size(), 32);
    for (const char *bad : {"", "abc", "AAAA", "rALs07X/vQlow6NM9BPFNrkV1d1Cz/VkrwBPRpqoYCQ=x"})
        EXPECT_THROW(DecodeUpgradePublicKey(bad), EException) << bad;
}
