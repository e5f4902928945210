// The local register: opening, column repair, one-time updates, seed copy, backup, database
// copy, and a save killed half-way.
#include "StoreFixture.h"
#include "StoreTestEnv.h"
#include "config/SettingsFile.h"
#include "store/Backup.h"
#include "store/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>

namespace {

QString sqliteString(const QString &file) { return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file); }

QStringList columnsOf(KimlikDatabase &db)
{
    QStringList out;
    QSqlQuery q = db.exec("PRAGMA table_info(KIMLIK)");
    while (q.next())
        out << q.value(1).toString() + " " + q.value(2).toString();
    return out;
}

}  // namespace

TEST(SqliteOpen, MissingCorruptAndForeignFilesGiveTurkishErrors)
{
    TempHome home;
    QDir().mkpath(home.path("DB"));
    QFile garbage(home.path("DB/bozuk.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    struct Case {
        QString text;
        const char *expect;
    } cases[] = {
        {sqliteString(home.path("DB/yok.db")), "bulunamadı"},
        {sqliteString(home.path("DB/bozuk.db")), "bozuk"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + home.path("DB/KIMLIK.mdb"), "açılamaz"},
    };
    for (const Case &c : cases) {
        KimlikDatabase db([&] { return c.text; });
        try {
            db.open();
            ADD_FAILURE() << c.text.toStdString();
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expect))) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(home.path("DB/yok.db")));  // not created behind the operator's back
}

TEST_F(SqliteStore, ColumnRepairAddsExactlyTheMissingColumns)
{
    db->exec("ALTER TABLE KIMLIK DROP COLUMN HATASAYI");
    db->exec("ALTER TABLE KIMLIK DROP COLUMN EKKART1IMG");
    form.setText("EDIT_ADI", "A");
    // The listing statement still opens (SELECT *); a save needs HATASAYI: repaired first.
    db->close();
    listing.close();
    listing.openWithRepair(*db, wide());
    EXPECT_NO_THROW(save());
    const QStringList cols = columnsOf(*db);
    EXPECT_EQ(cols.size(), 66);
    EXPECT_TRUE(cols.contains("HATASAYI INTEGER"));
    EXPECT_TRUE(cols.contains("EKKART1IMG VARCHAR(250)"));
}

TEST_F(SqliteStore, RepairRunsWhenTheListingStatementFails)
{
    db->exec("DROP INDEX KIMLIK_TARIH");
    db->exec("ALTER TABLE KIMLIK DROP COLUMN TARIH");  // the listing filters on it
    listing.openWithRepair(*db, wide());
    EXPECT_TRUE(columnsOf(*db).contains("TARIH DATETIME"));
    EXPECT_TRUE(listing.isOpen());
}

TEST_F(SqliteStore, RepairOfAMissingTableReportsAndCreatesNothing)
{
    db->exec("DROP TABLE KIMLIK");
    EXPECT_THROW(listing.openWithRepair(*db, wide()), DbError);
    EXPECT_EQ(op.messages, QStringList{"Alter table yapılamadı !"});
    QSqlQuery q = db->exec("SELECT COUNT(*) FROM sqlite_master WHERE name = 'KIMLIK'");
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(SqliteStore, OneTimeUpdatesRunOnceAndSetTheirFlags)
{
    QMap<QString, QString> flags;
    auto read = [&](const QString &k) { return flags.value(k, "0"); };
    auto write = [&](const QString &k, const QString &v) { flags[k] = v; };

    // An old register without HATASAYI and the extra-card columns.
    db->exec("ALTER TABLE KIMLIK DROP COLUMN HATASAYI");
    for (const char *c : {"EKKART1IMG", "EKKART2IMG", "EKKART3IMG", "EKKART4IMG", "EKKART5IMG", "EKKART1",
                          "EKKART2", "EKKART3", "EKKART4", "EKKART5"})
        db->exec(QStringLiteral("ALTER TABLE KIMLIK DROP COLUMN %1").arg(c));
    db->exec("INSERT INTO KIMLIK (ADI) VALUES ('ESKİ')");

    RunSchemaUpdates(*db, read, write);
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 2"), "1");
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 3"), "1");
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 4"), "1");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join('|').toStdString();
    EXPECT_EQ(columnsOf(*db).size(), 66);
    QSqlQuery q = db->exec("SELECT HATASAYI FROM KIMLIK");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    q = QSqlQuery();

    // A fresh register needs nothing and shows nothing; flags already "1" skip everything.
    flags.clear();
    RunSchemaUpdates(*db, read, write);
    EXPECT_TRUE(op.messages.isEmpty());
    db->exec("DROP TABLE KIMLIK");
    RunSchemaUpdates(*db, read, write);
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(SqliteStore, FailedUpdateShowsItsErrorAndOnlyUpdateTwoIsRetried)
{
    QMap<QString, QString> flags;
    db->exec("DROP TABLE KIMLIK");
    RunSchemaUpdates(*db, [&](const QString &k) { return flags.value(k, "0"); },
                     [&](const QString &k, const QString &v) { flags[k] = v; });
    EXPECT_EQ(op.messages.size(), 3);  // each update tried and reported
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 3"), "1");
    EXPECT_EQ(flags.value("Veritabani Guncellemeleri Yapildi 4"), "1");
    EXPECT_FALSE(flags.contains("Veritabani Guncellemeleri Yapildi 2"));
}

TEST(SeedCopy, ExactCopyOnceAndAnEmptyRegisterWithoutSeed)
{
    TempHome home;
    ScriptedOperator op;
    CreateRegisterFile(home.path("DB/VORTAKIMLIK.db"));
    SeedDatabaseCopy();
    EXPECT_EQ(readFileBytes(home.path("DB/KIMLIK.db")), readFileBytes(home.path("DB/VORTAKIMLIK.db")));
    // An existing register is never overwritten.
    QFile f(home.path("DB/KIMLIK.db"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    const QByteArray before = readFileBytes(home.path("DB/KIMLIK.db"));
    SeedDatabaseCopy();
    EXPECT_EQ(readFileBytes(home.path("DB/KIMLIK.db")), before);

    TempHome bare;
    SeedDatabaseCopy();
    KimlikDatabase db([] { return ConnectionString::defaultIdentity(); });
    EXPECT_EQ(db.tableColumns().size(), 66);
}

TEST_F(SqliteStore, BackupIntoTheWeekdayFolderOncePerDay)
{
    form.setText("EDIT_ADI", "YEDEK");
    save();
    const QString root = home.path("Yedek/");
    const QDate sunday(2024, 5, 19);
    ASSERT_EQ(WeekdayFolderName(sunday), "Pazar");
    const QString source = home.path("DB/KIMLIK.db");
    const QString target = root + "Pazar/KIMLIK.db";

    // No answered: nothing copied, and the next start asks again.
    op.yesNoAnswers = {false};
    RunBackup(connection, root, sunday);
    EXPECT_EQ(op.questions, QStringList{"Bu Gün Yedek Alınması Gerekiyor; Onaylıyor musunuz ?"});
    EXPECT_FALSE(QFileInfo::exists(target));

    // Yes, with another program writing (uncommitted) meanwhile: the copy holds the committed state.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "writer");
    other.setDatabaseName(source);
    ASSERT_TRUE(other.open());
    {
        QSqlQuery w(other);
        ASSERT_TRUE(w.exec("BEGIN IMMEDIATE"));
        ASSERT_TRUE(w.exec("INSERT INTO KIMLIK (ADI) VALUES ('YARIM')"));
        op.yesNoAnswers = {true};
        RunBackup(connection, root);
        w.exec("ROLLBACK");
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("writer");
    const QString todayTarget = root + WeekdayFolderName(QDate::currentDate()) + "/KIMLIK.db";
    ASSERT_TRUE(QFileInfo::exists(todayTarget)) << op.messages.join('|').toStdString();
    EXPECT_EQ(op.statuses.last(), "Yedeklendi : " + source + " --> " + todayTarget);
    EXPECT_EQ(op.statuses[op.statuses.size() - 2], "Yedekleniyor : " + source + " --> " + todayTarget);
    {
        KimlikDatabase copy([&] { return sqliteString(todayTarget); });
        QSqlQuery q = copy.exec("SELECT ADI FROM KIMLIK");
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        EXPECT_EQ(names, QStringList{"YEDEK"});
        QSqlQuery ic = copy.exec("PRAGMA integrity_check");
        ic.next();
        EXPECT_EQ(ic.value(0).toString(), "ok");
    }
    // The copy is dated today: a second start the same day does not ask.
    const int asked = op.questions.size();
    RunBackup(connection, root);
    EXPECT_EQ(op.questions.size(), asked);
    // A week later the same folder's old copy is replaced after the question.
    QFile old(todayTarget);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-7), QFileDevice::FileModificationTime));
    old.close();
    op.yesNoAnswers = {true};
    RunBackup(connection, root);
    EXPECT_EQ(op.questions.size(), asked + 1);
    EXPECT_EQ(QFileInfo(todayTarget).lastModified().date(), QDate::currentDate());
}

TEST(Backup, ServerDialectsAndMissingFilesOnlyGetAStatus)
{
    TempHome home;
    ScriptedOperator op;
    RunBackup("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=K;", home.path("Yedek/"));
    RunBackup(sqliteString(home.path("DB/yok.db")), home.path("Yedek/"));
    EXPECT_EQ(op.statuses, (QStringList{"SQL Serverda Otomatk Yedekleme Yapılamaz",
                                        "Yedeklenecek Dosya Bulunamadı : " + home.path("DB/yok.db")}));
    EXPECT_TRUE(op.questions.isEmpty());
}

TEST_F(SqliteStore, CopyIntoANewFileKeepsNumbersAndLaterDates)
{
    db->exec("INSERT INTO KIMLIK (KIMLIKID, ADI, SAAT, KAYITZAMANI, DOGUMTARIHI, SILINDI) VALUES "
             "(7, 'YEDİ', '1899-12-30 14:30:12', '2024-05-17 14:30:12', '1799-06-01 00:00:00', 1)");
    db->exec("INSERT INTO KIMLIK (KIMLIKID, ADI, DOGUMTARIHI) VALUES (9, 'O''Neil', '1800-01-01 00:00:00')");
    db->exec("INSERT INTO KIMLIK (KIMLIKID, ADI, DOGUMTARIHI) VALUES (12, 'ON İKİ', '1800-01-02 00:00:00')");
    db->close();
    const QString target = home.path("DB/yeni.db");
    op.yesNoAnswers = {true};  // create the missing file
    QList<int> seen;
    const CopyOutcome out = CopyDatabase(connection, sqliteString(target), [&](int d, int) { seen << d; });
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.copied, 3);
    EXPECT_EQ(out.total, 3);
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(op.questions, QStringList{"Veritabanı bulunamadı. Oluşturulsun mu ?"});

    KimlikDatabase copy([&] { return sqliteString(target); });
    QSqlQuery q = copy.exec("SELECT KIMLIKID, ADI, SAAT, KAYITZAMANI, DOGUMTARIHI, SILINDI FROM KIMLIK ORDER BY KIMLIKID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), "YEDİ");
    EXPECT_EQ(q.value(2).toString(), "1899-12-30 14:30:12");  // the time of day survives
    EXPECT_EQ(q.value(3).toString(), "2024-05-17 14:30:12");
    EXPECT_TRUE(q.value(4).isNull());  // 1 January 1800 and earlier arrive empty
    EXPECT_EQ(q.value(5).toInt(), 1);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(4).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(4).toString(), "1800-01-02 00:00:00");
    q = QSqlQuery();
    // New records continue after the copied numbers.
    copy.exec("INSERT INTO KIMLIK (ADI) VALUES ('YENİ')");
    QSqlQuery m = copy.exec("SELECT MAX(KIMLIKID) FROM KIMLIK");
    m.next();
    EXPECT_EQ(m.value(0).toInt(), 13);
}

TEST_F(SqliteStore, CopyChecksItsInputsAndReportsAHalfWayFailure)
{
    EXPECT_THROW(CopyDatabase(connection, ""), EException);
    EXPECT_THROW(CopyDatabase(connection, connection), EException);
    EXPECT_THROW(CopyDatabase(connection, "Provider=SQLite;Data Source=DB/KIMLIK.db"), EException);  // same file

    for (int i = 1; i <= 5; ++i)
        db->exec("INSERT INTO KIMLIK (ADI) VALUES (?)", {QStringLiteral("K%1").arg(i)});
    const QString target = home.path("DB/hedef.db");
    CreateRegisterFile(target);
    {
        KimlikDatabase t([&] { return sqliteString(target); });
        t.exec("CREATE TRIGGER stop3 BEFORE INSERT ON KIMLIK WHEN NEW.ADI = 'K3' "
               "BEGIN SELECT RAISE(ABORT, 'hedef reddetti'); END");
    }
    try {
        CopyDatabase(connection, sqliteString(target));
        ADD_FAILURE();
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith("Aktarım yarıda kaldı: 2 / 5 kayıt aktarıldı.")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("hedef reddetti"));
    }
    KimlikDatabase t([&] { return sqliteString(target); });
    QSqlQuery n = t.exec("SELECT COUNT(*) FROM KIMLIK");
    n.next();
    EXPECT_EQ(n.value(0).toInt(), 2);

    // No to the missing-file question: nothing happens.
    op.yesNoAnswers = {false};
    EXPECT_FALSE(CopyDatabase(connection, sqliteString(home.path("DB/yok.db"))).done);
    EXPECT_FALSE(QFileInfo::exists(home.path("DB/yok.db")));
}

TEST_F(SqliteStore, CopyCommandSwitchesTheConnectionOnYes)
{
    db->exec("INSERT INTO KIMLIK (ADI) VALUES ('A')");
    KimlikDatabase configured(&IdentityConnectionSetting);
    const QString target = sqliteString(home.path("DB/ikinci.db"));
    op.yesNoAnswers = {true, true};
    CopyDatabaseCommand(configured, target);
    EXPECT_EQ(op.questions.last(),
              "Çalışılan veritabanı ayarı aktarım yapılan veritabanı olacak şekilde değiştirilsin mi ?");
    EXPECT_EQ(IdentityConnectionSetting(), target);
    EXPECT_EQ(configured.tableColumns().size(), 66);
}

TEST_F(SqliteStore, KillingTheProcessDuringSavesLeavesTheRegisterConsistent)
{
    const QString helper = QStringLiteral(KOVALIX_STORE_SAVE_LOOP);
    db->close();
    QProcess p;
    p.start(helper, {home.path("DB/KIMLIK.db")});
    ASSERT_TRUE(p.waitForStarted());
    QList<qint64> committed;
    QByteArray pending;
    while (committed.size() < 40 && p.waitForReadyRead(20000)) {
        pending += p.readAllStandardOutput();
        while (pending.contains('\n')) {
            const int nl = int(pending.indexOf('\n'));
            committed << pending.left(nl).toLongLong();
            pending.remove(0, nl + 1);
        }
    }
    p.kill();  // SIGKILL in the middle of the next saves
    p.waitForFinished();
    ASSERT_GE(committed.size(), 40);

    QSqlQuery ic = db->exec("PRAGMA integrity_check");
    ic.next();
    EXPECT_EQ(ic.value(0).toString(), "ok");
    // Every row is whole: the helper writes the same number into three columns of one save.
    QSqlQuery q = db->exec("SELECT KIMLIKID, ADI, SOYADI, TCNO, HATASAYI FROM KIMLIK");
    QSet<qint64> ids;
    while (q.next()) {
        ids.insert(q.value(0).toLongLong());
        EXPECT_EQ(q.value(1).toString(), q.value(2).toString());
        EXPECT_EQ(q.value(1).toString(), q.value(3).toString());
        EXPECT_EQ(q.value(4).toInt(), 0);
    }
    for (qint64 id : committed)
        EXPECT_TRUE(ids.contains(id)) << id;
}
