// kovalix-cli's store commands on a real register: SQLite, and PostgreSQL when the test run
// has its server.
#include "PgTestServer.h"
#include "StoreFixture.h"
#include "StoreTestEnv.h"
#include "acquisition/ArchiveCipher.h"
#include "config/SettingsFile.h"
#include "store/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

struct CliRun {
    int code = -1;
    QByteArray out, err;
    QList<QJsonObject> lines() const
    {
        QList<QJsonObject> l;
        for (const QByteArray &line : out.split('\n'))
            if (!line.trimmed().isEmpty())
                l << QJsonDocument::fromJson(line).object();
        return l;
    }
};

CliRun cli(const QString &home, const QStringList &args)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home} + args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QImage page()
{
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(Qt::gray);
    return img;
}

// Two guests saved the way the program saves them, today.
QList<qint64> twoGuests(KimlikDatabase &db, Archive &archive)
{
    RecordListing listing;
    RecordStore store(db, listing);
    store.archive = &archive;
    IdentityForm form;
    QList<qint64> ids;
    const char *names[][2] = {{"AHMET", "DEMİR"}, {"O'Brien", "x;--y"}};
    int n = 0;
    for (auto &nm : names) {
        form.clear();
        archive.clock = [n] { return QDateTime(QDate::currentDate(), QTime(8, 0, 2 * n)); };
        form.setText("EDIT_ADI", QString::fromUtf8(nm[0]));
        form.setText("EDIT_SOYADI", QString::fromUtf8(nm[1]));
        form.setText("EDIT_ONYUZ", archive.savePlainArchiveImage(page()));
        store.save(form, {});
        ids << form.text("EDIT_KIMLIKID").toLongLong();
        ++n;
    }
    return ids;
}

}  // namespace

TEST(CliStore, ListShowDeleteCheckoutOnTheLocalRegister)
{
    TempHome home;
    // The first command makes the register.
    CliRun r = cli(home.dir(), {"list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(home.path("DB/KIMLIK.db")));

    KimlikDatabase db(&IdentityConnectionSetting);
    Archive archive;
    ArchiveConfig ac;
    ac.root = home.path("Archive/");
    archive.configure(ac);
    const QList<qint64> ids = twoGuests(db, archive);
    db.close();

    r = cli(home.dir(), {"list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QList<QJsonObject> rows = r.lines();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["ADI"].toString(), "AHMET");
    EXPECT_EQ(rows[1]["SOYADI"].toString(), "x;--y");
    EXPECT_EQ(rows[0]["KIMLIKID"].toInt(), ids[0]);
    EXPECT_EQ(rows[0]["SILINDI"].toBool(true), false);
    EXPECT_TRUE(rows[0]["COUTTARIHI"].isNull());
    EXPECT_EQ(rows[0]["TARIH"].toString(), QDate::currentDate().toString("yyyy-MM-dd") + "T00:00:00");

    // show: the window's fields, the images within the age limit, the display copies.
    r = cli(home.dir(), {"show", QString::number(ids[0]), "--images", home.path("goster")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject shown = r.lines().value(0);
    EXPECT_EQ(shown["EDIT_ADI"].toString(), "AHMET");
    EXPECT_EQ(shown["EDIT_KIMLIKID"].toString(), QString::number(ids[0]));
    EXPECT_EQ(shown["IMAGE_ON"].toString(), "320x200");
    EXPECT_TRUE(shown["IMAGE_ARKA"].isNull());
    EXPECT_TRUE(QFileInfo::exists(home.path("goster/on.png")));

    // delete without an answer (no terminal): No, nothing changes.
    r = cli(home.dir(), {"delete", QString::number(ids[0])});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains("AHMET DEMİR Ait"));
    EXPECT_FALSE(r.lines().value(0)["SILINDI"].toBool());
    r = cli(home.dir(), {"delete", QString::number(ids[0]), "--yes"});
    EXPECT_TRUE(r.lines().value(0)["SILINDI"].toBool());
    EXPECT_EQ(cli(home.dir(), {"list"}).lines().size(), 1);
    EXPECT_EQ(cli(home.dir(), {"list", "--deleted"}).lines().size(), 2);
    r = cli(home.dir(), {"delete", QString::number(ids[0]), "--yes"});  // undo
    EXPECT_TRUE(r.err.contains("Geri Almak"));
    EXPECT_FALSE(r.lines().value(0)["SILINDI"].toBool(true));

    r = cli(home.dir(), {"checkout", QString::number(ids[1]), "--yes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.lines().value(0)["COUTTARIHI"].toString().startsWith(QDate::currentDate().toString("yyyy-MM-dd")));

    // Filters and dates.
    EXPECT_EQ(cli(home.dir(), {"list", "--untransferred"}).lines().size(), 2);
    EXPECT_EQ(cli(home.dir(), {"list", "--faulty"}).lines().size(), 0);
    EXPECT_EQ(cli(home.dir(), {"list", "--from", "01.01.2000", "--to", "02.01.2000"}).lines().size(), 0);
    WriteSetting("Kovalix", "Varsayilanlar", "Cikis Sistemi Aktif", "1");
    EXPECT_EQ(cli(home.dir(), {"list", "--left"}).lines().size(), 1);
    EXPECT_EQ(cli(home.dir(), {"list", "--inside"}).lines().size(), 1);

    // Unknown record and bad usage.
    r = cli(home.dir(), {"show", "999"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains("Kayıt bulunamadı: 999"));
    EXPECT_EQ(cli(home.dir(), {"list", "--bogus"}).code, 2);
}

TEST(CliStore, BackupDecryptArchivePathAndCopy)
{
    TempHome home;
    ASSERT_EQ(cli(home.dir(), {"list"}).code, 0);
    KimlikDatabase db(&IdentityConnectionSetting);
    Archive archive;
    ArchiveConfig ac;
    ac.root = home.path("Archive/");
    archive.configure(ac);
    const QList<qint64> ids = twoGuests(db, archive);
    db.close();

    CliRun r = cli(home.dir(), {"backup", "--yes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString copy = home.path("Yedek/") + WeekdayFolderName(QDate::currentDate()) + "/KIMLIK.db";
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(QString::fromUtf8(r.err).contains("Yedeklendi : "));
    r = cli(home.dir(), {"backup", "--yes"});  // done today already: no question
    EXPECT_FALSE(QString::fromUtf8(r.err).contains("Onaylıyor"));

    // decrypt: an encrypted archive file back to its JPEG.
    ArchiveConfig enc = ac;
    enc.saveMode = 2;
    archive.configure(enc);
    const QString secret = archive.saveArchiveImage(page());
    r = cli(home.dir(), {"decrypt", secret, home.path("acik.jpg")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(home.path("acik.jpg")).size(), QSize(320, 200));
    WriteSetting("Kovalix", "Resim", "Sifreleme Parolasi", "yanlis");
    r = cli(home.dir(), {"decrypt", secret, home.path("yanlis.jpg")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains("JPEG değil"));

    // archive-path: stored paths follow the new root.
    QDir().mkpath(home.path("YeniArsiv"));
    r = cli(home.dir(), {"archive-path", home.path("YeniArsiv"), "--yes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), home.path("YeniArsiv/").toUtf8());
    const QJsonObject first = cli(home.dir(), {"list"}).lines().value(0);
    EXPECT_TRUE(first["ONYUZ"].toString().startsWith(home.path("YeniArsiv/"))) << first["ONYUZ"].toString().toStdString();
    EXPECT_EQ(cli(home.dir(), {"archive-path", home.path("yok"), "--yes"}).code, 1);

    // copy-db into a new file and switch to it.
    const QString target = "Provider=SQLite;Data Source=" + home.path("DB/tasinan.db") + ";";
    r = cli(home.dir(), {"copy-db", target, "--yes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines().value(0)["copied"].toInt(), 2);
    EXPECT_EQ(ReadSetting("Kovalix", "Kimlik Veritabani", "Connection String", ""), target);
    EXPECT_EQ(cli(home.dir(), {"list"}).lines().size(), 2);
    EXPECT_EQ(cli(home.dir(), {"show", QString::number(ids[1])}).code, 0);
}

TEST(CliStore, CommandsOnPostgreSQL)
{
    if (!PgTestServer::unavailable().isEmpty())
        GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailable().toStdString();
    TempHome home;
    ScriptedOperator op;
    const QString conn = PgTestServer::newDatabase();
    KimlikDatabase db(&IdentityConnectionSetting);
    StoreIdentityConnection(db, conn);
    Archive archive;
    ArchiveConfig ac;
    ac.root = home.path("Archive/");
    archive.configure(ac);
    const QList<qint64> ids = twoGuests(db, archive);
    db.close();

    CliRun r = cli(home.dir(), {"list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.lines().size(), 2);
    EXPECT_EQ(r.lines()[1]["ADI"].toString(), "O'Brien");
    r = cli(home.dir(), {"show", QString::number(ids[1])});
    EXPECT_EQ(r.lines().value(0)["EDIT_SOYADI"].toString(), "x;--y");
    EXPECT_TRUE(cli(home.dir(), {"delete", QString::number(ids[1]), "--yes"}).lines().value(0)["SILINDI"].toBool());
    EXPECT_EQ(cli(home.dir(), {"list"}).lines().size(), 1);
    r = cli(home.dir(), {"checkout", QString::number(ids[0]), "--yes"});
    EXPECT_FALSE(r.lines().value(0)["COUTTARIHI"].isNull());
    r = cli(home.dir(), {"backup", "--yes"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains("PostgreSQL'de Otomatik Yedekleme Yapılamaz"));
    EXPECT_FALSE(r.err.contains("Password"));
}
