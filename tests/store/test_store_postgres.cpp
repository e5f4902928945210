// The record store on a live PostgreSQL server started by the test run.
#include "PgTestServer.h"
#include "StoreFixture.h"
#include "StoreTestEnv.h"
#include "acquisition/Archive.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "store/ArchivePathChange.h"
#include "store/DatabaseCopy.h"
#include "store/DbValues.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

class PgStore : public StoreTest {
protected:
    void SetUp() override
    {
        if (!PgTestServer::unavailable().isEmpty())
            GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailable().toStdString();
        connection = PgTestServer::newDatabase();
        openDatabase();
        // The connection dialog's work: store the string and create the table on the server.
        StoreIdentityConnection(*db, connection);
        EXPECT_EQ(IdentityConnectionSetting(), connection);
        openStore();
    }
};

TEST_F(PgStore, TableHasTheRegisterColumnsInLowerCase)
{
    const QStringList cols = db->tableColumns();
    ASSERT_EQ(cols.size(), 66);
    EXPECT_EQ(cols.first(), "kimlikid");
    EXPECT_EQ(cols.last(), "hatasayi");
    db->createTable();  // left alone when present
    EXPECT_EQ(db->tableColumns().size(), 66);
}

TEST_F(PgStore, SaveUpdateAndStamps)
{
    store->clock = [] { return QDateTime(QDate(2024, 5, 17), QTime(23, 59, 58)); };
    store->userName = [] { return QStringLiteral("ön büro"); };
    form.setText("EDIT_ADI", "x'); DROP TABLE KIMLIK; --");
    form.setText("EDIT_SOYADI", QString(40, QChar(0x11F)));  // 'ğ' x 40
    form.setText("EDIT_DOGUMTARIHI", "29.02.1980");
    form.setText("EDIT_ONYUZ", "/a/on.jpg");
    const qint64 id = save();
    ASSERT_GT(id, 0);
    form.setText("EDIT_ARKAYUZ", "/a/arka.jpg");
    EXPECT_EQ(save({true, false}), id);

    const KimlikRow *row = listing.currentRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("ADI").toString(), QString("x'); DROP TABLE KIMLIK; --").left(25));
    EXPECT_EQ(row->value("SOYADI").toString(), QString(25, QChar(0x11F)));
    // Dates come back as written, with no time-zone shift.
    EXPECT_EQ(row->value("DOGUMTARIHI").toDateTime(), QDateTime(QDate(1980, 2, 29), QTime(0, 0)));
    EXPECT_EQ(row->value("KAYITZAMANI").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(23, 59, 58)));
    EXPECT_EQ(row->value("SAAT").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58)));
    EXPECT_EQ(row->value("SILINDI"), QVariant(false));
    EXPECT_EQ(row->value("KAYDEDEN").toString(), "ön büro");
    EXPECT_EQ(column(id, "ARKAYUZ").toString(), "/a/arka.jpg");
    EXPECT_EQ(column(id, "ONYUZ").toString(), "/a/on.jpg");

    form.clear();
    form.setText("EDIT_ADI", "İKİNCİ");
    EXPECT_GT(save(), id);
}

TEST_F(PgStore, ListingDeleteUndoAndDeparture)
{
    store->clock = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
    form.setText("EDIT_ADI", "ELİF");
    form.setText("EDIT_SOYADI", "ŞAHİN");
    const qint64 a = save();
    form.clear();
    store->clock = [] { return QDateTime(QDate(2024, 4, 10), QTime(9, 0)); };
    form.setText("EDIT_ADI", "NİSAN");
    const qint64 b = save();
    form.clear();

    ListingFilter march;
    march.from = QDate(2024, 3, 1);
    march.to = QDate(2024, 3, 31);
    listing.open(*db, march);
    ASSERT_EQ(listing.count(), 1);
    EXPECT_EQ(listing.row(0).id(), a);
    // The window's record is listed whatever the dates say.
    march.windowId = QString::number(b);
    listing.open(*db, march);
    EXPECT_EQ(listing.count(), 2);
    EXPECT_EQ(listing.currentIdText(), QString::number(b));

    listing.setCurrent(listing.find(QString::number(a)));
    op.yesNoAnswers = {true};
    store->toggleDeleted();
    EXPECT_EQ(op.questions.last(), QString("ELİF ŞAHİN Ait %1ID Nolu Kimlik Kaydını  Silmek  İstiyor musunuz ? ").arg(a));
    EXPECT_EQ(column(a, "SILINDI"), QVariant(true));
    EXPECT_EQ(listing.find(QString::number(a)), -1);  // hidden now

    ListingFilter all = wide();
    all.showDeleted = true;
    all.onlyUntransferred = true;
    listing.open(*db, all);
    EXPECT_EQ(listing.count(), 2);
    listing.setCurrent(listing.find(QString::number(a)));
    op.yesNoAnswers = {true};
    store->toggleDeleted();
    EXPECT_EQ(column(a, "SILINDI"), QVariant(false));

    listing.setCurrent(listing.find(QString::number(b)));
    op.yesNoAnswers = {true};
    store->clock = [] { return QDateTime(QDate(2024, 4, 12), QTime(12, 34, 56)); };
    store->setDeparture();
    ListingFilter left = wide();
    left.exitSystem = true;
    left.exitTab = 2;
    listing.open(*db, left);
    ASSERT_EQ(listing.count(), 1);
    EXPECT_EQ(listing.row(0).value("COUTTARIHI").toDateTime(), QDateTime(QDate(2024, 4, 12), QTime(12, 34, 56)));

    // Faulty and untransferred filters with NULL marks.
    db->exec("INSERT INTO KIMLIK (TARIH, HATASAYI) VALUES (?, 3)", {"2024-03-15 00:00:00"});
    ListingFilter faulty = wide();
    faulty.onlyFaulty = true;
    listing.open(*db, faulty);
    ASSERT_EQ(listing.count(), 1);
    EXPECT_EQ(listing.row(0).value("HATASAYI").toInt(), 3);
}

TEST_F(PgStore, RepairAndOneTimeUpdates)
{
    db->exec("ALTER TABLE KIMLIK DROP COLUMN HATASAYI");
    db->exec("ALTER TABLE KIMLIK DROP COLUMN EKKART1IMG");
    listing.openWithRepair(*db, wide());
    EXPECT_EQ(db->tableColumns().size(), 66);

    QMap<QString, QString> flags;
    RunSchemaUpdates(*db, [&](const QString &k) { return flags.value(k, "0"); },
                     [&](const QString &k, const QString &v) { flags[k] = v; });
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join('|').toStdString();
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 2"), "1");
}

TEST_F(PgStore, ArchivePathRewrite)
{
    db->exec("INSERT INTO KIMLIK (ONYUZ, ARKAYUZ) VALUES (?, ?)", {"/eski_kok/2014/3/9/pc_kimlik1.jpg", "/eskiXkok/a.jpg"});
    const auto n = RewriteArchivePaths(*db, "/eski_kok/", "/yeni/");
    EXPECT_EQ(n.first, 1);
    EXPECT_EQ(n.second, 0);
    QSqlQuery q = db->exec("SELECT ONYUZ, ARKAYUZ FROM KIMLIK");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "/yeni/2014/3/9/pc_kimlik1.jpg");
    EXPECT_EQ(q.value(1).toString(), "/eskiXkok/a.jpg");
}

TEST_F(PgStore, CopyFromTheLocalFileIntoANewServerDatabase)
{
    const QString file = home.path("DB/KIMLIK.db");
    CreateRegisterFile(file);
    const QString source = QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file);
    {
        KimlikDatabase local([&] { return source; });
        KimlikDatabase::Transaction tx(local);
        for (int i = 1; i <= 1200; ++i)
            local.exec("INSERT INTO KIMLIK (KIMLIKID, ADI, KAYITZAMANI, SILINDI) VALUES (?, ?, ?, 0)",
                       {i * 2, QStringLiteral("MİSAFİR %1").arg(i), "2024-05-17 14:30:12"});
        tx.commit();
    }
    // The target database does not exist yet: created after Yes, and the copy goes on.
    const QString target = PgTestServer::connectionString(
        QStringLiteral("kovalix_copy_%1").arg(QCoreApplication::applicationPid()));
    op.yesNoAnswers = {true};
    const CopyOutcome out = CopyDatabase(source, target);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.copied, 1200);
    EXPECT_EQ(op.questions, QStringList{"Veritabanı bulunamadı. Oluşturulsun mu ?"});

    KimlikDatabase pg([&] { return target; });
    QSqlQuery q = pg.exec("SELECT COUNT(*), MAX(KIMLIKID) FROM KIMLIK");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1200);
    EXPECT_EQ(q.value(1).toInt(), 2400);
    q = pg.exec("SELECT KAYITZAMANI FROM KIMLIK WHERE KIMLIKID = 2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DbValues::fromDb(ColumnKind::DateTime, q.value(0)).toDateTime(),
              QDateTime(QDate(2024, 5, 17), QTime(14, 30, 12)));
    q = QSqlQuery();
    // New records are numbered after the copied ones.
    RecordListing l;
    RecordStore s(pg, l);
    s.defaultFilter.from = s.defaultFilter.to = QDate::currentDate();
    IdentityForm f;
    f.setText("EDIT_ADI", "YENİ");
    s.save(f, {});
    EXPECT_EQ(f.text("EDIT_KIMLIKID"), "2401");

    // Copying again fails on the first row (record numbers are unique here) and says so.
    try {
        CopyDatabase(source, target);
        ADD_FAILURE();
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith("Aktarım yarıda kaldı: 0 / 1200 kayıt aktarıldı.")) << e.message().toStdString();
    }
}

TEST_F(PgStore, UnreachableServerAndMissingDatabaseGiveTurkishErrors)
{
    KimlikDatabase missing([] { return PgTestServer::connectionString("hic_yok"); });
    try {
        missing.open();
        ADD_FAILURE();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("Veritabanına bağlanılamadı")) << e.message().toStdString();
        EXPECT_TRUE(e.nativeText().contains("does not exist"));
    }
    // No to the creation question: nothing is created.
    op.yesNoAnswers = {false};
    EXPECT_FALSE(CopyDatabase(connection, PgTestServer::connectionString("hic_yok")).done);
    EXPECT_THROW(missing.open(), DbError);
}
