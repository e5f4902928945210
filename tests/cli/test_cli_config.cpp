#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

CliRun cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KOVALIX_CLI), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class CliConfig : public ::testing::Test {
protected:
    QString home() const { return dir.path() + "/"; }
    QString ini() const { return home() + "Kovalix.Ini"; }
    CliRun config(QStringList more = {}) { return cli(QStringList{"--home", dir.path(), "config"} + more); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(CliConfig, LoadsOncePrintsThePathAndWritesTheFiles)
{
    const CliRun r = config();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, ini() + "\n");
    const QByteArray first = readFileBytes(ini());
    EXPECT_TRUE(first.startsWith("[Common]\nTarih Ayiraci=.\n"));
    EXPECT_TRUE(first.contains("\nDogum Yeri   X Koordinatı =-80\n"));
    EXPECT_TRUE(QFile::exists(home() + "Config/BarkodluKimlikTanim.cfg"));
    EXPECT_TRUE(QFile::exists(home() + "Config/KimlikTanim.cfg"));
    EXPECT_EQ(config().code, 0);
    EXPECT_EQ(readFileBytes(ini()), first);
}

TEST_F(CliConfig, GetPrintsOneValueAsTheProgramReadsIt)
{
    struct C {
        QString section, key, value;
    };
    const C cases[] = {
        {"Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "4"},
        {"nufus cuzdani", " Dogum Yeri   X Koordinatı ", "-80"},
        {"Aktarim Kisi Secimi Basligi Label ", "LutfenAktarimYapilacakKisiyiSeciniz",
         "Lutfen Aktarim Yapilacak Kisiyi Seciniz"},
        {"Kimlik Veritabani", "Connection String",
         "Provider=SQLite;Data Source=" + home() + "DB/KIMLIK.db;"},
        {"Kimlik Ref Alanlari", "ehliyet arka", "TIBBEN"},
    };
    for (const C &c : cases) {
        const CliRun r = config({"get", c.section, c.key});
        EXPECT_EQ(r.code, 0) << c.key.toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, c.value + "\n") << c.key.toStdString();
    }

    // A hand edit is what the program reads next time.
    QByteArray b = readFileBytes(ini());
    b.replace("Konu=Ziyaret Sistemi", "Konu=Ön Büro");
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();
    EXPECT_EQ(config({"get", "Mail", "Konu"}).out, "Ön Büro\n");
}

TEST_F(CliConfig, UnknownKeyIsNotInvented)
{
    ASSERT_EQ(config().code, 0);
    const QByteArray before = readFileBytes(ini());
    const CliRun r = config({"get", "Mail", "Yok Boyle Bir Anahtar"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Ayar bulunamadı")) << r.err.toStdString();
    EXPECT_EQ(readFileBytes(ini()), before);
    EXPECT_EQ(config({"get", "Mail"}).code, 2);
    EXPECT_EQ(config({"set", "Mail", "Konu"}).code, 2);
}

TEST_F(CliConfig, ReadOnlyFileStartsAndSaysWhatCouldNotBeWritten)
{
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Mail]\r\nKonu=Salt\r\n");
    }
    QFile::setPermissions(ini(), QFileDevice::ReadOwner);
    const CliRun r = config({"get", "Mail", "Konu"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Salt\n");
    EXPECT_TRUE(r.err.contains("salt okunur")) << r.err.toStdString();
    EXPECT_EQ(readFileBytes(ini()), "[Mail]\r\nKonu=Salt\r\n");
}

TEST_F(CliConfig, PathPrintsTheProgramFolder)
{
    const CliRun r = config({"path"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, home() + "\n");
}

// A program folder on a read-only file system: a private mount namespace with a read-only tmpfs.
TEST_F(CliConfig, ReadOnlyProgramFolderIsRefusedWithAClearMessage)
{
    QProcess p;
    p.start("unshare", {"-m", "sh", "-c",
                        "mount -t tmpfs -o ro tmpfs \"$1\" && exec \"$2\" --home \"$1\" config path", "sh",
                        dir.path(), KOVALIX_CLI});
    p.waitForFinished(60000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (err.contains("unshare") || err.contains("mount:"))
        GTEST_SKIP() << "no private mounts here: " << err.toStdString();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains("salt okunur")) << err.toStdString();
    EXPECT_TRUE(err.contains(dir.path())) << err.toStdString();
}
