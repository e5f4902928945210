// kovalix-cli under concurrency and bad input: several processes reading into one program
// folder, multi-page files, backups, decryption, the archive path, the privacy purge.
#include "DocGen.h"
#include "acquisition/ArchiveCipher.h"
#include "config/SettingsFile.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

struct CliRun {
    int code = -1;
    QList<QJsonObject> records;
    QString err;
};

QProcess *startCli(const QStringList &args)
{
    auto *p = new QProcess;
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(QStringLiteral(KOVALIX_CLI), args);
    return p;
}

CliRun finish(QProcess *p)
{
    EXPECT_TRUE(p->waitForFinished(300000));
    CliRun r;
    r.code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    r.err = QString::fromUtf8(p->readAllStandardError());
    for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
        if (line.startsWith('{'))
            r.records << QJsonDocument::fromJson(line).object();
    delete p;
    return r;
}

CliRun cli(const QStringList &args) { return finish(startCli(args)); }

QImage blankPage(int mark)
{
    QImage page(900, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(10 + mark, 10, qRgb(0, 0, 0));
    return page;
}

// The register's image paths, straight from the file.
QList<QPair<qint64, QString>> storedImages(const QString &home)
{
    QList<QPair<qint64, QString>> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
        db.setDatabaseName(home + "/DB/KIMLIK.db");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT KIMLIKID, ONYUZ FROM KIMLIK ORDER BY KIMLIKID"));
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toString()});
    }
    QSqlDatabase::removeDatabase("peek");
    return out;
}

QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

}  // namespace

// Six processes at once, twice, on a folder none of them has made yet: every read is stored,
// and every record has a file of its own.
TEST(CliSafety, ConcurrentReadsKeepEveryRecordAndImage)
{
    TempHome files;
    const QString home = files.path("desk");
    constexpr int kProcesses = 6, kRounds = 2;
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        QList<QProcess *> running;
        for (int i = 0; i < kProcesses; ++i) {
            const QString page = files.path(QStringLiteral("p%1-%2.png").arg(round).arg(i));
            EXPECT_TRUE(blankPage(i).save(page));
            running << startCli({"--home", home, "read", "--kind", "TANIMSIZ", page});
        }
        for (QProcess *p : running) {
            const CliRun r = finish(p);
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_EQ(r.records.size(), 1);
            reads += r.records.size();
        }
    }
    EXPECT_EQ(reads, kProcesses * kRounds);
    const auto stored = storedImages(home);
    EXPECT_EQ(stored.size(), kProcesses * kRounds);
    QSet<QString> paths;
    for (const auto &[id, path] : stored) {
        EXPECT_TRUE(QFileInfo(path).isFile()) << id << " " << path.toStdString();
        paths.insert(path);
    }
    EXPECT_EQ(paths.size(), stored.size());  // no file named by two records
    EXPECT_EQ(filesUnder(home + "/Archive").size(), stored.size());
}

// A multi-page file prints one line per page, named NAME#page, each its own record.
TEST(CliSafety, MultiPageFilePrintsOneLinePerPage)
{
    TempHome files;
    const QString tiff = files.path("iki.tif");
    ASSERT_TRUE(writeMultiPageTiff(tiff, {blankPage(1), blankPage(2)}));
    const CliRun r = cli({"--home", files.path("desk"), "read", "--kind", "TANIMSIZ", tiff});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 2);
    EXPECT_EQ(r.records[0]["file"].toString(), tiff + "#1");
    EXPECT_EQ(r.records[1]["file"].toString(), tiff + "#2");
    EXPECT_NE(r.records[0]["record"], r.records[1]["record"]);
}

// decrypt never replaces an existing output with garbage, and a cut file is an error.
TEST(CliSafety, DecryptWritesOnlyACompleteImage)
{
    TempHome files;
    const QString home = files.path("desk");
    ASSERT_EQ(cli({"--home", home, "config"}).code, 0);  // the settings file with its defaults
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(blankPage(0).save(&b, "JPG"));
    }
    const QByteArray key = ArchiveCipher::keyFromPassphrase("plumvane_hotsuny");
    const QByteArray secret = ArchiveCipher::encrypt(jpeg, key);
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(files.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return files.path(name);
    };
    const QString good = write("iyi.jpg", secret);
    const QString cut = write("kesik.jpg", secret.left(secret.size() / 2));
    const QString plain = write("duz.jpg", jpeg);
    const QString otherKey = write("baska.jpg", ArchiveCipher::encrypt(jpeg, ArchiveCipher::keyFromPassphrase("baska")));
    struct Case {
        QString input;
        int code;
    } cases[] = {{cut, 1}, {plain, 1}, {otherKey, 1}, {good, 0}};
    for (const Case &c : cases) {
        const QString out = write("cikti.jpg", "ESKİ İÇERİK");
        const CliRun r = cli({"--home", home, "decrypt", c.input, out});
        EXPECT_EQ(r.code, c.code) << c.input.toStdString() << r.err.toStdString();
        EXPECT_EQ(readFileBytes(out), c.code == 0 ? jpeg : QByteArray("ESKİ İÇERİK")) << c.input.toStdString();
    }
}

// archive-path stores absolute paths and refuses a folder it cannot write.
TEST(CliSafety, ArchivePathIsAbsoluteAndWritable)
{
    TempHome files;
    const QString home = files.path("desk");
    QDir().mkpath(files.path("yeni"));
    QProcess p;
    p.setWorkingDirectory(files.dir());
    p.start(QStringLiteral(KOVALIX_CLI), {"--home", home, "archive-path", "yeni", "--yes"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), files.path("yeni/"));
    EXPECT_EQ(ReadSetting(home + "/Kovalix.Ini", "Common", "ArchivePath", ""), files.path("yeni/"));

    const CliRun r = cli({"--home", home, "archive-path", "/proc", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Klasöre yazılamıyor")) << r.err.toStdString();
    EXPECT_EQ(ReadSetting(home + "/Kovalix.Ini", "Common", "ArchivePath", ""), files.path("yeni/"));
}

// backup says so when it failed.
TEST(CliSafety, BackupExitsWithOneOnFailure)
{
    TempHome files;
    const QString home = files.path("desk");
    ASSERT_EQ(cli({"--home", home, "list"}).code, 0);
    WriteSetting(home + "/Kovalix.Ini", "Yedekleme", "Otomatik Yedekleme Dizini", "");
    CliRun r = cli({"--home", home, "backup", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Otomatik Yedekleme Dizini")) << r.err.toStdString();
    WriteSetting(home + "/Kovalix.Ini", "Yedekleme", "Otomatik Yedekleme Dizini", files.path("yedek/"));
    r = cli({"--home", home, "backup", "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// The privacy setting and the purge: after a read and after a purge no byte of a Turkish
// identity document's picture is left under the program folder.
TEST(CliSafety, NoTurkishIdentityImageRemainsAfterReadOrPurge)
{
    TempHome files;
    const QString home = files.path("desk");
    auto render = [&](const QString &name, DocKind kind, quint64 seed) {
        RenderOptions o;
        o.seed = seed;
        o.degrade = *degradationPreset("mild", seed);
        o.degrade.skewDegrees = 0;
        const QString path = files.path(name);
        EXPECT_TRUE(writeImage(path, renderDocument(randomTruth(seed, kind), kind, o)));
        return path;
    };
    // Files under the program folder that hold a picture (by their signature), and those
    // holding any 64-byte run of the given picture's bytes.
    auto pictures = [&] {
        QStringList out;
        for (const QString &f : filesUnder(home)) {
            const QByteArray head = readFileBytes(f).left(8);
            if (head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG") || head.startsWith("II*")
                || head.startsWith("MM"))
                out << f;
        }
        return out;
    };
    auto holding = [&](const QByteArray &bytes) {
        QStringList found;
        for (const QString &f : filesUnder(home)) {
            const QByteArray other = readFileBytes(f);
            // From the coded picture data on: headers and tables are alike in every JPEG.
            for (qsizetype at = bytes.size() / 4; at + 64 <= bytes.size(); at += bytes.size() / 8 + 1)
                if (other.contains(bytes.mid(at, 64))) {
                    found << f;
                    break;
                }
        }
        return found;
    };
    const QString card = render("kart.png", DocKind::CardFront, 3);
    const QString passport = render("pasaport.png", DocKind::Passport, 4);

    // Archived first (privacy off), then purged.
    CliRun r = cli({"--home", home, "read", card, passport});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 2);
    const QString cardArchive = r.records[0]["archive"].toString();
    const QString passportArchive = r.records[1]["archive"].toString();
    ASSERT_TRUE(QFileInfo(cardArchive).isFile());
    const QByteArray cardBytes = readFileBytes(cardArchive);
    r = cli({"--home", home, "purge-images", "--kind", "TR"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0]["deleted"].toInt(), 2);  // the archived card and the working copy
    EXPECT_FALSE(QFileInfo::exists(cardArchive));
    EXPECT_TRUE(QFileInfo::exists(passportArchive));
    const QString log = QString::fromUtf8(readFileBytes(home + "/DB/imha.log"));
    EXPECT_TRUE(log.contains(cardArchive)) << log.toStdString();
    EXPECT_TRUE(holding(cardBytes).isEmpty()) << holding(cardBytes).join(' ').toStdString();
    EXPECT_EQ(pictures(), QStringList{passportArchive});

    // Privacy on: a card read keeps nothing, a passport is archived as before.
    WriteSetting(home + "/Kovalix.Ini", "Resim", "TC Kimlik Resimleri Arsivlenmesin", "1");
    const QString card2 = render("kart2.png", DocKind::CardFront, 5);
    r = cli({"--home", home, "read", card2});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0]["kind"].toString(), "TC Nüfus Cüzdanı-Ön Yüz");
    EXPECT_TRUE(r.records[0]["archive"].toString().isEmpty());
    EXPECT_TRUE(r.records[0]["fields"].toObject()["EDIT_ONYUZ"].toString().isEmpty());
    EXPECT_TRUE(r.records[0]["status"].toString().endsWith("TC kimlik resmi arşivlenmedi."));
    EXPECT_EQ(pictures(), QStringList{passportArchive});
    EXPECT_FALSE(QFileInfo::exists(home + "/temp/LastOCRImage"));
}
