// The guest-card transfer on real databases: SQLite and a PostgreSQL server started by the
// test run, with a hotel schema and data of the tests' own.
#include "HotelTestDb.h"
#include "PgTestServer.h"
#include "StoreTestEnv.h"
#include "config/EException.h"
#include "config/SettingsFile.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "transfer/hotel/HotelDesk.h"
#include "transfer/ui/TFAktar.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Far from the day the tests run, which the dialog shows first.
const QDate kDay(2031, 5, 20);

GuestRecord record(const QString &ad, const QString &soyad, qint64 id = 42)
{
    GuestRecord g;
    g.set("KIMLIKID", QString::number(id));
    g.set("ADI", ad);
    g.set("SOYADI", soyad);
    g.set("DOGUMTARIHI", "01.01.1980");
    g.set("PASS_UYRUK", "TUR");
    g.set("PASS_CINSIYET", "M");
    g.set("TEL", "555 1234");
    g.set("BELGETIPI", "PASAPORT");
    g.set("PASS_NO", "U1234567");
    g.set("ONYUZ", "/arsiv/2026/on.jpg");
    return g;
}

std::string paramName(const ::testing::TestParamInfo<Dialect> &p)
{
    return p.param == Dialect::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace

class HotelOnDb : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override
    {
        if (GetParam() == Dialect::PostgreSQL) {
            if (!PgTestServer::unavailable().isEmpty())
                GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailable().toStdString();
            connection = PgTestServer::newDatabase();
        } else {
            connection = QStringLiteral("Provider=SQLite;Data Source=%1;").arg(dir.filePath("otel.db"));
        }
        hotel = std::make_unique<HotelTestDb>(connection);
        hotel->createSchema(500, kDay);
        hotel->addReservation(1, "101", "R", kDay);
        hotel->addPerson(11, 1, "AD1", "SOYAD1");
        hotel->addPerson(12, 1, "AD2", "SOYAD2");
        hotel->addReservation(2, "102", "R", kDay);
        hotel->addPerson(21, 2, "MEHMET", "KART", 77);
        hotel->addCard(77, "MEHMET", "KART", "111", "eski@otel");
        hotel->addReservation(3, "", "R", kDay);
        hotel->addPerson(31, 3, "ODASIZ", "KISI");
        hotel->addReservation(4, "104", "R", kDay.addDays(1));
        hotel->addPerson(41, 4, "YARIN", "GELEN");
        db = std::make_unique<SqlHotelDb>(connection);
        options.reservationSql = ListSql(GetParam(), "R");
        options.checkedInSql = ListSql(GetParam(), "I");
        makeDesk();
    }
    void makeDesk()
    {
        desk = std::make_unique<HotelDesk>(*db, options);
        desk->record = record("ÇAĞRI", "O'NEİL");
        desk->clock = [] { return QDateTime(kDay, QTime(10, 0)); };
        desk->countTransfer = [this] { ++counted; };
    }
    // Reads the list of `day` and makes the person current.
    void pick(int rezkisiId, const QDate &day = kDay, bool checkedIn = false)
    {
        desk->readList(day, checkedIn);
        for (int r = 0; r < desk->list().rows.size(); ++r)
            if (desk->list().value(r, "REZKISIID").toInt() == rezkisiId)
                return desk->setCurrent(r);
        FAIL() << "person " << rezkisiId << " not listed";
    }
    QString transferError(bool overwrite = false)
    {
        try {
            desk->transfer(overwrite);
        } catch (const EException &e) {
            return e.message();
        }
        return QString();
    }
    qint64 counter() { return hotel->scalar("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='MISAFIR'").toLongLong(); }
    QString cell(const QString &sql, const QVariantList &v = {}) { return hotel->scalar(sql, v).toString(); }

    QTemporaryDir dir;
    QString connection;
    std::unique_ptr<HotelTestDb> hotel;
    std::unique_ptr<SqlHotelDb> db;
    HotelOptions options;
    std::unique_ptr<HotelDesk> desk;
    ScriptedOperator op;
    int counted = 0;
};

TEST_P(HotelOnDb, NewGuestGetsTheCountersNumberAndNamesInBothOrders)
{
    desk->readList(kDay, false, "kar");
    ASSERT_EQ(desk->list().rows.size(), 4);  // 4 persons arrive that day
    EXPECT_EQ(desk->list().value(desk->current(), "SOYAD").toString(), "KART");

    pick(11);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(op.questions, QStringList{"AD1 SOYAD1 ait misafir kartı yaratılıp kimlik bilgileri aktarılacak ?"});
    EXPECT_EQ(op.messages, QStringList{"Profil Bilgileri Aktarıldı"});
    EXPECT_EQ(counter(), 501);
    EXPECT_EQ(cell("SELECT SOYAD FROM MISAFIR WHERE MID=500"), "O'NEİL");
    EXPECT_EQ(cell("SELECT UYRUK FROM MISAFIR WHERE MID=500"), "TC");
    EXPECT_EQ(cell("SELECT KUNVAN FROM MISAFIR WHERE MID=500"), "Mr");
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=11"), "500");
    EXPECT_EQ(cell("SELECT SOYAD FROM REZKISI WHERE REZKISIID=11"), "O'NEİL");
    EXPECT_EQ(cell("SELECT YAS FROM REZKISI WHERE REZKISIID=11"), "51");
    EXPECT_EQ(cell("SELECT MADI1 FROM RES WHERE KNO=1"), "O'NEİL ÇAĞRI / SOYAD2 AD2");
    EXPECT_EQ(hotel->count("LOG"), 1);
    EXPECT_EQ(cell("SELECT ISLEM FROM LOG"), "EKLE");
    EXPECT_EQ(cell("SELECT KAYITNO FROM LOG"), "500");
    const QString content = cell("SELECT ICERIK1 FROM LOG");
    // Column names as the database spells them (PostgreSQL folds them to lower case).
    EXPECT_TRUE(content.contains("SOYAD       : O NEİL\r", Qt::CaseInsensitive)) << content.toStdString();
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(desk->list().value(desk->current(), "REZKISIID").toInt(), 11);

    // The other order, for the second person of the same reservation.
    options.surnameFirst = false;
    makeDesk();
    desk->record = record("AYŞE", "YILMAZ", 43);
    pick(12);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=12"), "501");
    EXPECT_EQ(cell("SELECT MADI1 FROM RES WHERE KNO=1"), "ÇAĞRI O'NEİL / AYŞE YILMAZ");
    EXPECT_EQ(counter(), 502);
}

TEST_P(HotelOnDb, KnownGuestsCardIsFilledOrOverwritten)
{
    desk->record = record("MEHMET", "KART");
    pick(21);
    op.yesNoAnswers = {true, true, true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(op.questions.value(0), "MEHMET KART ait misafir kartı bulundu ; Kimlik Bilgilieri Üzerine yazılacak ?");
    EXPECT_EQ(cell("SELECT TEL1 FROM MISAFIR WHERE MID=77"), "111");
    EXPECT_EQ(cell("SELECT KIMLIKNO FROM MISAFIR WHERE MID=77"), "U1234567");
    EXPECT_EQ(cell("SELECT ISLEM FROM LOG"), "YENILE");

    EXPECT_EQ(transferError(true), "");
    EXPECT_EQ(cell("SELECT TEL1 FROM MISAFIR WHERE MID=77"), "555 1234");
    EXPECT_EQ(cell("SELECT EMAIL FROM MISAFIR WHERE MID=77"), "eski@otel");  // empty new value
    EXPECT_EQ(hotel->count("LOG"), 2);
    EXPECT_EQ(transferError(true), "");  // nothing changes: no audit row
    EXPECT_EQ(hotel->count("LOG"), 2);
    EXPECT_EQ(hotel->count("MISAFIR"), 1);
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(counted, 3);
}

TEST_P(HotelOnDb, CheckIn)
{
    struct Case {
        int person;
        QDate day;
        bool checkedIn;
        const char *error;
    };
    const Case cases[] = {
        {31, kDay, false, "Oda Tanımlı Olmadığı İçin CheckIn Yapılamaz !"},
        {41, kDay.addDays(1), false, "Program Tarihi CheckIn Tarihinden Farklıdır !"},
        {11, kDay, false, ""},
        {11, kDay, true, "Rezervasyon Durumu R Olmadan CheckIn Yapılamaz  !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.person);
        pick(c.person, c.day, c.checkedIn);
        QString error;
        try {
            desk->checkIn();
        } catch (const EException &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    EXPECT_EQ(op.messages, QStringList{"Oda CheckIn Yapıldı"});
    EXPECT_EQ(cell("SELECT DURUM FROM RES WHERE KNO=1"), "I");
    EXPECT_EQ(cell("SELECT DURUM FROM RES WHERE KNO=4"), "R");
    EXPECT_EQ(hotel->count("RES", "DURUM='I'"), 1);
}

TEST_P(HotelOnDb, BadInputGivesAMessageAndTheDialogStaysUsable)
{
    // A list query with a syntax error.
    desk->options().reservationSql = "SELEC ODANO FROM RES WHERE CITARIHI=@TARIH";
    EXPECT_THROW(desk->readList(kDay, false), EException);
    EXPECT_TRUE(desk->list().rows.isEmpty());
    desk->options().reservationSql = ListSql(GetParam(), "R");
    // A date edit left empty.
    try {
        desk->readList(QDate(), false);
        ADD_FAILURE() << "no error";
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), "Lütfen geçerli bir geliş tarihi girin.");
    }
    desk->setCurrent(-1);
    EXPECT_EQ(transferError(), "Lütfen aktarılacak kaydı seçin.");

    // The operator says No.
    pick(11);
    op.yesNoAnswers = {false};
    EXPECT_EQ(transferError(), "Aktarım İptal Edildi");

    // A reservation person removed by another desk while the list was open.
    pick(12);
    hotel->exec("DELETE FROM REZKISI WHERE REZKISIID=12");
    op.yesNoAnswers = {true};
    EXPECT_TRUE(transferError().contains("rezervasyonda artık yok"));
    EXPECT_EQ(desk->list().rows.size(), 3);

    // The counter row missing.
    hotel->exec("UPDATE SAYACLAR SET TABLENAME='X' WHERE TABLENAME='MISAFIR'");
    pick(11);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "SAYACLAR tablosunda MISAFIR sayacı yok; misafir kartı numarası alınamadı.");
    hotel->exec("UPDATE SAYACLAR SET TABLENAME='MISAFIR' WHERE TABLENAME='X'");

    // A card table lacking a column: stopped before a number is taken.
    hotel->exec("ALTER TABLE MISAFIR DROP COLUMN EMAIL");
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "Misafir tablosunda EMAIL alanı yok; aktarım yapılamadı.");
    hotel->exec("ALTER TABLE MISAFIR ADD EMAIL VARCHAR(60)");

    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(hotel->count("MISAFIR"), 1);
    EXPECT_EQ(hotel->count("LOG"), 0);
    EXPECT_EQ(counted, 0);
    // After all that the next transfer works.
    pick(11);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=11"), "500");
}

TEST_P(HotelOnDb, AuditRowFailingStillPostsTheCard)
{
    hotel->exec("DROP TABLE LOG");
    pick(11);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    ASSERT_EQ(op.messages.size(), 2);
    EXPECT_TRUE(op.messages[0].startsWith("Log Kaydedilemedi; ")) << op.messages[0].toStdString();
    EXPECT_GT(op.messages[0].size(), QString("Log Kaydedilemedi; ").size());
    EXPECT_EQ(op.messages[1], "Profil Bilgileri Aktarıldı");
    EXPECT_EQ(cell("SELECT SOYAD FROM MISAFIR WHERE MID=500"), "O'NEİL");
}

INSTANTIATE_TEST_SUITE_P(Dialects, HotelOnDb, ::testing::Values(Dialect::SQLite, Dialect::PostgreSQL), paramName);

// What only a server shows: declared widths, functions, a dropped connection, two desks.
class HotelOnPg : public HotelOnDb {
protected:
    void SetUp() override
    {
        if (!PgTestServer::unavailable().isEmpty())
            GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailable().toStdString();
        HotelOnDb::SetUp();
    }
};

TEST_P(HotelOnPg, ShortImageColumnIsWidenedOnRequest)
{
    hotel->exec("ALTER TABLE MISAFIR ALTER COLUMN KIMLIKON TYPE VARCHAR(10)");
    pick(11);
    op.yesNoAnswers = {true, true};
    EXPECT_EQ(transferError(), "Misafir Tablosu Update Edildi Aktarma İşlemini Tekrar Deneyiniz");
    EXPECT_EQ(op.questions.value(1), "Misafir Tablosunda KIMLIKON alanı kısa geldi ;uzunluğu artırılsın mı  ? ");
    EXPECT_EQ(cell("SELECT character_maximum_length FROM information_schema.columns "
                   "WHERE table_name='misafir' AND column_name='kimlikon'"), "250");
    EXPECT_EQ(counter(), 500);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(cell("SELECT KIMLIKON FROM MISAFIR WHERE MID=500"), "/arsiv/2026/on.jpg");
}

TEST_P(HotelOnPg, StoredProcedureRouteBindsBothIdentifiers)
{
    hotel->exec("CREATE TABLE SPCALLS (K BIGINT, R BIGINT)");
    hotel->exec("CREATE FUNCTION sp_kimlikupdate(k BIGINT, r BIGINT) RETURNS void LANGUAGE SQL AS "
                "$$ INSERT INTO SPCALLS VALUES (k, r) $$");
    desk->options().storedProcedure = true;
    desk->options().procedureCommand = "SELECT sp_kimlikupdate(@KIMLIKID, @REZKISIID)";
    pick(11);
    op.yesNoAnswers = {true, true};
    EXPECT_EQ(transferError(), "");
    desk->record = record("AYŞE", "YILMAZ", 43);
    pick(21);
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(cell("SELECT string_agg(K || ':' || R, ',' ORDER BY K) FROM SPCALLS"), "42:11,43:21");
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(counted, 0);
}

TEST_P(HotelOnPg, ConnectionDroppedMidTransfer)
{
    // The server ends the desk's session while the person is linked, after the card is posted.
    hotel->exec("CREATE FUNCTION drop_session() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$");
    hotel->exec("CREATE TRIGGER drop_session BEFORE UPDATE ON REZKISI FOR EACH ROW EXECUTE FUNCTION drop_session()");
    pick(11);
    op.yesNoAnswers = {true};
    const QString error = transferError();
    EXPECT_TRUE(error.startsWith("Rezervasyon kişisi güncellenemedi")) << error.toStdString();
    EXPECT_GT(error.size(), QString("Rezervasyon kişisi güncellenemedi").size() + 5) << "no database text";
    EXPECT_EQ(counter(), 501);  // what ran stays done
    EXPECT_EQ(hotel->count("MISAFIR", "MID=500"), 1);
    EXPECT_EQ(counted, 0);

    hotel->exec("DROP TRIGGER drop_session ON REZKISI");
    pick(12);
    op.yesNoAnswers = {true};
    EXPECT_EQ(transferError(), "");
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=12"), "501");
}

TEST_P(HotelOnPg, TwoDesksTakeDistinctNumbers)
{
    hotel->addDeskGuests(1000, 1000);
    QProcess a, b;
    a.start(QStringLiteral(KOVALIX_HOTEL_LOOP), {connection, "1000", "500"});
    b.start(QStringLiteral(KOVALIX_HOTEL_LOOP), {connection, "1500", "500"});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_EQ(counter(), 1500);
    EXPECT_EQ(hotel->count("MISAFIR", "MID BETWEEN 500 AND 1499"), 1000);
    EXPECT_EQ(hotel->scalar("SELECT COUNT(DISTINCT MID) FROM REZKISI WHERE REZKISIID >= 1000").toInt(), 1000);
    EXPECT_EQ(hotel->count("REZKISI", "REZKISIID >= 1000 AND MID BETWEEN 500 AND 1499"), 1000);
    EXPECT_EQ(hotel->count("LOG", "ISLEM='EKLE'"), 1000);
}

INSTANTIATE_TEST_SUITE_P(Server, HotelOnPg, ::testing::Values(Dialect::PostgreSQL), paramName);

// The dialog on a SQLite hotel database.
class HotelDialog : public HotelOnDb {};

TEST_P(HotelDialog, ListsTransfersAndSwitchesState)
{
    hotel->addReservation(9, "309", "R", QDate::currentDate());
    hotel->addPerson(91, 9, "ZEYNEP", "BAŞAK");
    hotel->addPerson(92, 9, "ALİ", "KAYA");
    TFAktar dialog(*desk, "kay");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Profile Aktar");
    EXPECT_EQ(dialog.GelisD()->date(), QDate::currentDate());
    EXPECT_EQ(dialog.model()->rowCount(), 2);
    EXPECT_EQ(dialog.footer()->text(), "Kayıt Sayısı: 2");
    QStringList shown;
    for (int c = 0; c < dialog.model()->columnCount(); ++c)
        if (!dialog.grid()->isColumnHidden(c))
            shown << dialog.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"Sıra", "Oda No", "Adı", "Soyadı", "Durumu", "Doğum Tarihi", "Geliş", "Ayrılış"}));
    EXPECT_EQ(dialog.model()->item(dialog.grid()->currentIndex().row(), 3)->text(), "KAYA");
    EXPECT_EQ(dialog.overwriteAction()->text(), "Tüm Bilgileri Üzerine Yazarak Aktar");
    EXPECT_FALSE(dialog.SBYaz()->isVisibleTo(&dialog));

    op.yesNoAnswers = {true};
    dialog.SBAktar()->click();
    EXPECT_EQ(op.messages, QStringList{"Profil Bilgileri Aktarıldı"});
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=92"), "500");
    EXPECT_EQ(dialog.model()->item(dialog.grid()->currentIndex().row(), 3)->text(), "O'NEİL");

    dialog.checkedIn()->click();
    EXPECT_EQ(dialog.model()->rowCount(), 0);
    dialog.reservations()->click();
    dialog.GelisD()->setDate(kDay);
    EXPECT_EQ(dialog.model()->rowCount(), 4);
    // A failing query shows the database's message and leaves the dialog working.
    desk->options().reservationSql = "SELECT nothing FROM nowhere WHERE x=@TARIH";
    dialog.SBOkuClick();
    EXPECT_EQ(op.errors.size(), 1);
    EXPECT_EQ(dialog.model()->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Window, HotelDialog, ::testing::Values(Dialect::SQLite), paramName);

// kovalix-cli hotel on a program folder whose register holds record 7.
TEST_P(HotelDialog, CommandLine)
{
    QTemporaryDir home;
    WriteSetting(home.filePath("Kovalix.Ini"), "Otel Veritabani", "ConnectionStr", connection);
    WriteSetting(home.filePath("Kovalix.Ini"), "Otel Veritabani", "Otel Res SQL", ListSql(Dialect::SQLite, "R"));
    QDir(home.path()).mkpath("DB");
    const QString registerFile = home.filePath("DB/KIMLIK.db");
    {
        KimlikDatabase kimlik([&] { return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(registerFile); });
        OpenConnection(ConnectionString::parse(kimlik.connectionText()), "make_register", true).close();
        QSqlDatabase::removeDatabase("make_register");
        kimlik.createTable();
        kimlik.exec("INSERT INTO KIMLIK (KIMLIKID, ADI, SOYADI, DOGUMTARIHI, PASS_UYRUK, AKTARILDI) VALUES (?,?,?,?,?,?)",
                    {7, "ÇAĞRI", "O'NEİL", "1980-01-01 00:00:00", "TUR", 0});
    }
    struct Run {
        int code;
        QString out, err;
    };
    const auto cli = [&](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.path(), "hotel"} + args);
        p.waitForFinished(60000);
        return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    Run r = cli({"list", "--date", "2031-05-20"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count('\n'), 4);
    EXPECT_TRUE(r.out.contains("\"SOYAD\":\"SOYAD1\"")) << r.out.toStdString();

    r = cli({"transfer", "7", "--person", "11", "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Profil Bilgileri Aktarıldı"));
    EXPECT_EQ(cell("SELECT SOYAD FROM REZKISI WHERE REZKISIID=11"), "O'NEİL");
    EXPECT_EQ(cell("SELECT MID FROM REZKISI WHERE REZKISIID=11"), "500");
    {
        KimlikDatabase kimlik([&] { return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(registerFile); });
        QSqlQuery q = kimlik.exec("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID=7");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }

    r = cli({"transfer", "7", "--person", "999", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Rezervasyon kişisi bulunamadı: 999")) << r.err.toStdString();
    r = cli({"transfer", "7", "--person", "12", "--no"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Aktarım İptal Edildi")) << r.err.toStdString();
    EXPECT_EQ(cli({"transfer", "7"}).code, 2);
    EXPECT_EQ(counter(), 501);
}
