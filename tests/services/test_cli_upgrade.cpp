#include "UpgradeTestKit.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct CliResult {
    int code = -1;
    QString out, err;
};

CliResult run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// kovalix-cli in a portable folder of its own: a second name (hard link) of the built program
// in a folder beside the build, so an upgrade replaces that name and never the build's file.
class CliUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(portable.isValid());
        cli = portable.filePath("kovalix-cli");
        ASSERT_EQ(::link(KOVALIX_CLI, QFile::encodeName(cli).constData()), 0) << "hard link in the build tree";
        QFile ini(home.filePath("Kovalix.Ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[AutoUpgrade]\nOtomatik guncelleme dosyasi=" + server.url("kovalix.inf").toUtf8() +
                  "\nImza Acik Anahtari=" + key.publicBase64().toUtf8() + "\n");
        ini.close();
        ASSERT_TRUE(key.writePem(keyFile.filePath("signing.pem")));
    }

    // The publisher's own script signs, as a release would be published.
    void publish(const QString &version, const QByteArray &package)
    {
        server.put("kovalix.tar.gz", package);
        QFile pkg(server.root() + "/kovalix.tar.gz");
        QProcess p;
        p.start("bash", {sourcePath("scripts/make-upgrade-info.sh"), pkg.fileName(), version,
                         server.url("kovalix.tar.gz"), keyFile.filePath("signing.pem")});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        server.put("kovalix.inf", p.readAllStandardOutput());
    }

    CliResult upgrade(const QStringList &more = {}) { return run(cli, QStringList{"--home", home.path(), "upgrade"} + more); }

    UpgradeServer server;
    TestKey key;
    QTemporaryDir keyFile;
    QTemporaryDir home;
    QTemporaryDir portable{QStringLiteral(KOVALIX_BINARY_DIR "/tmp-portable-XXXXXX")};
    QString cli;
};

const QByteArray kNewCli = "#!/bin/sh\necho yeni kovalix-cli\n";

}  // namespace

TEST_F(CliUpgrade, ChecksThenReplacesTheCopiedProgramInPlace)
{
    const QByteArray built = readFileBytes(KOVALIX_CLI);
    publish("99.0.0.0", makeTarGz({{"kovalix-cli", kNewCli, 0755}}));

    CliResult r = upgrade({"--check"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "yeni 99.0.0.0 " + server.url("kovalix.tar.gz") + "\n");
    EXPECT_EQ(readFileBytes(cli), built);

    r = upgrade();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "güncellendi 99.0.0.0\n");
    EXPECT_TRUE(r.err.contains("Otomatik Güncelleniyor: %100 Lütfen tamamlanana kadar bekleyiniz..."));
    // The copied folder runs the new program; the build's own file is the same as before.
    EXPECT_EQ(run(cli, {}).out, "yeni kovalix-cli\n");
    EXPECT_EQ(readFileBytes(KOVALIX_CLI), built);
}

TEST_F(CliUpgrade, OlderVersionBadSignatureAndUsage)
{
    publish("1.0", makeTarGz({{"kovalix-cli", kNewCli, 0755}}));
    CliResult r = upgrade();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "güncel " KOVALIX_VERSION "\n");

    // Signed by a key the program does not trust.
    TestKey stranger;
    QFile(home.filePath("Kovalix.Ini")).remove();
    QFile ini(home.filePath("Kovalix.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[AutoUpgrade]\nImza Acik Anahtari=" + stranger.publicBase64().toUtf8() + "\n");
    ini.close();
    publish("99.0.0.0", makeTarGz({{"kovalix-cli", kNewCli, 0755}}));
    r = upgrade({"--info", server.url("kovalix.inf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("imzası doğrulanamadı")) << r.err.toStdString();
    EXPECT_NE(readFileBytes(cli), kNewCli);

    // No information file set: said plainly.
    r = upgrade({"--check"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Otomatik guncelleme dosyasi")) << r.err.toStdString();
    EXPECT_EQ(upgrade({"--bogus"}).code, 2);
}
