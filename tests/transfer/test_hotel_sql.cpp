// The guest-card transfer without a server: the card columns, the audit row, the value
// formatting, and every statement as SQL Server gets it.
#include "HotelTestDb.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "store/StoreTestEnv.h"
#include "support/TestSupport.h"
#include "transfer/hotel/GuestCard.h"
#include "transfer/hotel/HotelDesk.h"
#include "transfer/hotel/HotelSql.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList kCardColumns = {
    "MID",      "AD",       "SOYAD",     "KIMLIKON", "KIMLIKARKA", "KIMLIKTURU", "KIMLIKNO", "VATNO",
    "DOGUMTARIHI", "UYRUK", "TEL1",      "EMAIL",    "BABAADI",    "DOGUMYERI",  "ANNEADI",  "MHALI",
    "NKOIL",    "NKOILCE",  "NKOMAHALLE", "NCILT",   "NAILESIRA",  "NSIRANO",    "ADRES1",   "ADRES2",
    "ULKE",     "CINSIYETI", "KUNVAN",   "SIFRESI"};

HotelResult cardShape(const QVariantMap &old = {})
{
    HotelResult r;
    r.columns = kCardColumns;
    for (const QString &c : kCardColumns) {
        r.widths << (c == "KIMLIKON" ? 20 : 100);
        r.binary << false;
    }
    if (!old.isEmpty()) {
        QVariantList row;
        for (const QString &c : kCardColumns)
            row << old.value(c);
        r.rows << row;
    }
    return r;
}

GuestRecord guest()
{
    GuestRecord g;
    g.set("KIMLIKID", "42");
    g.set("ADI", "JOHN");
    g.set("SOYADI", "O'NEIL");
    g.set("BELGETIPI", "PASAPORT");
    g.set("PASS_NO", "U1234567");
    g.set("SERINO", "A01");
    g.set("TCNO", "");
    g.set("DOGUMTARIHI", "01.01.1980");
    g.set("PASS_UYRUK", "TUR");
    g.set("PASS_CINSIYET", "F");
    g.set("TEL", "555 1234");
    g.set("NKO_IL", "İZMİR");
    g.set("NKO_ILCE", "KONAK");
    g.set("ONYUZ", "/arsiv/on.jpg");
    g.set("ARKAYUZ", "/arsiv/arka.jpg");
    return g;
}

}  // namespace

TEST(GuestCardColumns, NewCardTakesTheRecord)
{
    GuestCard card(cardShape(), -1);
    card.apply(guest(), CardRules{});
    const QVariantMap want = {
        {"AD", "JOHN"},          {"SOYAD", "O'NEIL"},   {"KIMLIKTURU", "PASAPORT"}, {"KIMLIKNO", "U1234567"},
        {"DOGUMTARIHI", "01.01.1980"}, {"UYRUK", "TC"}, {"ULKE", "TUR"},            {"CINSIYETI", "K"},
        {"KUNVAN", "Mrs"},       {"TEL1", "555 1234"},  {"ADRES1", "İZMİR"},        {"ADRES2", "KONAK"},
        {"KIMLIKON", "/arsiv/on.jpg"}, {"EMAIL", ""},   {"VATNO", ""}};
    for (auto it = want.begin(); it != want.end(); ++it)
        EXPECT_EQ(card.text(it.key()), it.value().toString()) << it.key().toStdString();
    ASSERT_TRUE(card.audit());
    EXPECT_EQ(card.audit()->operation, "EKLE");
}

TEST(GuestCardColumns, FillOverwriteAndTheSwitches)
{
    struct Case {
        const char *what;
        QVariantMap old;
        QMap<QString, QString> record;  // changes to guest()
        CardRules rules;
        QMap<QString, QString> want;
    };
    CardRules overwrite;
    overwrite.overwrite = true;
    CardRules noCountryNoRegistry;
    noCountryNoRegistry.countryTakesNationality = false;
    noCountryNoRegistry.addressFromRegistry = false;
    CardRules title;
    title.format = [](const QString &v) { return v.toLower(); };
    const QVariantMap filled = {{"MID", 9}, {"TEL1", "111"}, {"EMAIL", "a@b.c"}, {"ADRES1", "ESKİ ADRES"},
                                {"KUNVAN", "Dr"}, {"ULKE", "XX"}};
    const Case cases[] = {
        {"Aktar keeps a filled TEL1", filled, {}, CardRules{}, {{"TEL1", "111"}, {"EMAIL", "a@b.c"}}},
        {"overwrite replaces it; an empty value never erases", filled, {}, overwrite,
         {{"TEL1", "555 1234"}, {"EMAIL", "a@b.c"}}},
        {"registry columns only fill empty ones", filled, {}, CardRules{}, {{"ADRES1", "ESKİ ADRES"}, {"ADRES2", "KONAK"}}},
        {"ADRES goes to ADRES1 before the registry", {}, {{"ADRES", "ATATÜRK CAD. 5"}}, CardRules{},
         {{"ADRES1", "ATATÜRK CAD. 5"}, {"ADRES2", "KONAK"}}},
        {"switches off", filled, {}, noCountryNoRegistry, {{"ULKE", "XX"}, {"ADRES2", ""}}},
        {"sex M", {}, {{"PASS_CINSIYET", "M"}}, CardRules{}, {{"CINSIYETI", "E"}, {"KUNVAN", "Mr"}}},
        {"empty sex leaves KUNVAN", filled, {{"PASS_CINSIYET", ""}}, CardRules{}, {{"CINSIYETI", ""}, {"KUNVAN", "Dr"}}},
        {"no passport number: serial", {}, {{"PASS_NO", ""}}, CardRules{}, {{"KIMLIKNO", "A01"}}},
        {"other nationality", {}, {{"PASS_UYRUK", "DEU"}}, CardRules{}, {{"UYRUK", "DEU"}, {"ULKE", "DEU"}}},
        {"no birth date", {}, {{"DOGUMTARIHI", ""}}, CardRules{}, {{"DOGUMTARIHI", ""}}},
        {"formatted columns", {}, {}, title, {{"AD", "john"}, {"ULKE", "tur"}, {"UYRUK", "TC"}, {"KIMLIKNO", "U1234567"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GuestRecord g = guest();
        for (auto it = c.record.begin(); it != c.record.end(); ++it)
            g.set(it.key(), it.value());
        GuestCard card(cardShape(c.old), c.old.isEmpty() ? -1 : 0);
        card.apply(g, c.rules);
        for (auto it = c.want.begin(); it != c.want.end(); ++it)
            EXPECT_EQ(card.text(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(GuestCardColumns, MissingColumnIsNamed)
{
    HotelResult shape = cardShape();
    const int i = shape.columns.indexOf("EMAIL");
    shape.columns.removeAt(i);
    shape.widths.removeAt(i);
    shape.binary.removeAt(i);
    GuestCard card(shape, -1);
    try {
        card.apply(guest(), CardRules{});
        FAIL() << "no error";
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), "Misafir tablosunda EMAIL alanı yok; aktarım yapılamadı.");
    }
    CardRules odd;
    odd.address1Column = "ADRES1; DROP TABLE RES";
    GuestCard other(cardShape(), -1);
    EXPECT_THROW(other.apply(guest(), odd), EException);
}

TEST(GuestCardAudit, SummaryContentAndQuotes)
{
    GuestCard card(cardShape({{"MID", 9}, {"AD", "JOHN"}, {"SOYAD", "ONEIL"}, {"SIFRESI", "gizli"},
                              {"KIMLIKON", "/arsiv/on.jpg"}, {"KIMLIKARKA", "/arsiv/arka.jpg"},
                              {"KIMLIKTURU", "PASAPORT"}, {"KIMLIKNO", "U1234567"}, {"VATNO", ""},
                              {"DOGUMTARIHI", QDateTime(QDate(1980, 1, 1), QTime(0, 0))}, {"UYRUK", "TC"},
                              {"ULKE", "TUR"}, {"CINSIYETI", "K"}, {"KUNVAN", "Mrs"}, {"TEL1", "555 1234"},
                              {"ADRES1", "İZMİR"}, {"ADRES2", "KONAK"}, {"NKOIL", "İZMİR"}, {"NKOILCE", "KONAK"}}),
                   0);
    card.apply(guest(), CardRules{});
    EXPECT_EQ(card.changedColumns(), QStringList{"SOYAD"});
    const auto a = card.audit();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->operation, "YENILE");
    EXPECT_EQ(a->recordNo, "9");
    EXPECT_EQ(a->summary, "BP : SOYAD:ONEIL->O NEIL / ");
    EXPECT_TRUE(a->content.startsWith("MID         : 9\rAD          : JOHN\rSOYAD       : ONEIL\t--> O NEIL\r"))
        << a->content.toStdString();
    EXPECT_FALSE(a->content.contains("SIFRESI"));
    EXPECT_FALSE(a->content.contains('\''));

    GuestRecord g = guest();
    GuestCard again(cardShape(), -1);
    // A long change is cut to 100 characters.
    g.set("ADI", QString(300, 'A'));
    again.apply(g, CardRules{});
    EXPECT_EQ(again.audit()->summary.size(), 100);
}

TEST(GuestCardAudit, UnchangedCardWritesNoRow)
{
    GuestCard first(cardShape(), -1);
    first.apply(guest(), CardRules{});
    first.set("MID", 5);
    HotelResult stored = cardShape();
    QVariantList row;
    for (const QString &c : kCardColumns)
        row << first.value(c);
    stored.rows << row;
    GuestCard second(stored, 0);
    second.apply(guest(), CardRules{});
    EXPECT_TRUE(second.changedColumns().isEmpty());
    EXPECT_FALSE(second.audit());
}

TEST(GuestAgeAndFormat, Table)
{
    const QDate today(2026, 12, 16);
    EXPECT_EQ(GuestAge(QDate(1980, 1, 1), today), 46);
    EXPECT_EQ(GuestAge(QDate(2026, 1, 1), today), 0);
    EXPECT_EQ(GuestAge(QDate(1906, 12, 1), today), 120);
    EXPECT_EQ(GuestAge(QDate(1890, 1, 1), today), 0);
    EXPECT_EQ(GuestAge(QDate(), today), 0);
}

// A stand-in for SQL Server, which cannot run here: records each statement with its bound
// values and answers as the hotel's tables would.
class SqlServerDouble : public HotelDb {
public:
    struct Call {
        QString sql;
        QVariantList values;
    };
    QVector<Call> calls;
    qint64 personMid = 0;

    Dialect dialect() const override { return Dialect::SqlServer; }
    void reset() override {}
    HotelResult exec(const QString &sql, const QVariantList &values, const QString &) override
    {
        calls << Call{sql, values};
        HotelResult r;
        r.affected = 1;
        if (sql.startsWith("SELECT ODANO")) {
            r.columns = QStringList{"ODANO", "SIRA", "AD", "SOYAD", "KNO", "DURUM", "CITARIHI", "COUTTARIHI",
                                    "REZKISIID", "MID", "DOGUMTARIHI"};
            r.rows << QVariantList{"101", 1, "JOHN", "ONEIL", 7, "R", QDateTime(QDate(2026, 12, 16), QTime(0, 0)),
                                   QVariant(), 11, personMid, QVariant()};
        } else if (sql.startsWith("SELECT KNO, MID FROM REZKISI")) {
            r.columns = QStringList{"KNO", "MID"};
            r.rows << QVariantList{7, personMid};
        } else if (sql.startsWith("SELECT * FROM MISAFIR")) {
            r = cardShape();
        } else if (sql.startsWith("UPDATE SAYACLAR")) {
            r.columns = QStringList{""};
            r.rows << QVariantList{500};
        } else if (sql.startsWith("SELECT * FROM LOG")) {
            r.columns = QStringList{"TARIH", "SAAT", "USER", "ISLEM", "TABLE", "KAYITNO", "DEGISIKLIK", "ICERIK1"};
        } else if (sql.startsWith("SELECT AD, SOYAD FROM REZKISI")) {
            r.columns = QStringList{"AD", "SOYAD"};
            r.rows << QVariantList{"JOHN", "O'NEIL"} << QVariantList{"AYŞE", "ÇAĞLAR"};
        }
        return r;
    }
};

class SqlServerStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        op.yesNoAnswers = {true, true, true};
        HotelOptions o;
        o.reservationSql = ShippedListSql("R");
        o.checkedInSql = ShippedListSql("I");
        desk = std::make_unique<HotelDesk>(db, o);
        desk->record = guest();
        desk->clock = [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7)); };
        desk->countTransfer = [this] { ++counted; };
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &c : db.calls)
            t << c.sql;
        return t;
    }
    ScriptedOperator op;
    SqlServerDouble db;
    std::unique_ptr<HotelDesk> desk;
    int counted = 0;
};

TEST_F(SqlServerStatements, NewCardTransfer)
{
    desk->readList(QDate(2026, 12, 16), false);
    ASSERT_EQ(db.calls.size(), 1);
    EXPECT_EQ(db.calls[0].sql, QString(ShippedListSql("R")).replace("@TARIH", "?"));
    EXPECT_EQ(db.calls[0].values, QVariantList{QDateTime(QDate(2026, 12, 16), QTime(0, 0))});
    db.calls.clear();
    desk->transfer(false);
    const QStringList t = texts();
    ASSERT_EQ(t.size(), 10) << t.join("\n").toStdString();
    EXPECT_EQ(t[0], "SELECT KNO, MID FROM REZKISI WHERE REZKISIID=?");
    EXPECT_EQ(t[1], "SELECT * FROM MISAFIR WHERE MID=?");
    EXPECT_EQ(t[2], "UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 OUTPUT ISNULL(deleted.SIRANO,0) "
                    "WHERE [TABLENAME] = 'MISAFIR'");
    EXPECT_EQ(t[3], "SELECT * FROM LOG WHERE 1=0");
    EXPECT_EQ(t[4], "INSERT INTO LOG ([TARIH],[SAAT],[USER],[ISLEM],[TABLE],[KAYITNO],[DEGISIKLIK],[ICERIK1]) "
                    "VALUES (?,?,?,?,?,?,?,?)");
    EXPECT_TRUE(t[5].startsWith("INSERT INTO MISAFIR ([MID],[AD],[SOYAD],[KIMLIKON],")) << t[5].toStdString();
    EXPECT_EQ(t[6], "UPDATE REZKISI SET MID=?, AD=?, SOYAD=?, YAS=? WHERE REZKISIID=?");
    EXPECT_EQ(t[7], "SELECT AD, SOYAD FROM REZKISI WHERE KNO=? ORDER BY REZKISIID");
    EXPECT_EQ(t[8], "UPDATE RES SET MADI1=? WHERE KNO=?");
    EXPECT_TRUE(t[9].startsWith("SELECT ODANO"));

    EXPECT_EQ(db.calls[0].values, QVariantList{11});
    EXPECT_EQ(db.calls[1].values, QVariantList{0});
    const QVariantList log = db.calls[4].values;
    ASSERT_EQ(log.size(), 8);
    EXPECT_EQ(log[0], QVariant(QDateTime(QDate(2026, 12, 16), QTime(0, 0))));
    EXPECT_EQ(log.mid(1, 5), (QVariantList{"09:05:07", "S", "EKLE", "MISAFIR", "500"}));
    const QVariantList card = db.calls[5].values;
    EXPECT_EQ(card.size(), db.calls[5].sql.count('?'));
    EXPECT_EQ(card.mid(0, 3), (QVariantList{500, "JOHN", "O'NEIL"}));
    EXPECT_EQ(db.calls[6].values, (QVariantList{500, "JOHN", "O'NEIL", 46, 11}));
    EXPECT_EQ(db.calls[8].values, (QVariantList{"O'NEIL JOHN / ÇAĞLAR AYŞE", 7}));
    // No value of the record is ever part of a statement's text.
    for (const auto &c : db.calls)
        EXPECT_FALSE(c.sql.contains("NEIL") || c.sql.contains("JOHN") || c.sql.contains("42")) << c.sql.toStdString();
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(op.messages, QStringList{"Profil Bilgileri Aktarıldı"});
    EXPECT_EQ(op.questions, QStringList{"JOHN ONEIL ait misafir kartı yaratılıp kimlik bilgileri aktarılacak ?"});
}

TEST_F(SqlServerStatements, StoredProcedureCarriesEachRecordsIdentifiers)
{
    desk->options().storedProcedure = true;
    desk->readList(QDate(2026, 12, 16), false);
    db.calls.clear();
    desk->transfer(false);
    desk->record.set("KIMLIKID", "43");
    desk->options().procedureCommand = "EXEC Sp_KIMLIKUPDATE @kimlikid, @RezKisiId";
    desk->transfer(false);
    ASSERT_EQ(db.calls.size(), 4);
    EXPECT_EQ(db.calls[0].sql, "Sp_KIMLIKUPDATE ? ?");
    EXPECT_EQ(db.calls[0].values, (QVariantList{42, 11}));
    EXPECT_EQ(db.calls[2].sql, "EXEC Sp_KIMLIKUPDATE ?, ?");
    EXPECT_EQ(db.calls[2].values, (QVariantList{43, 11}));
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST(HotelStatements, PerDialect)
{
    EXPECT_EQ(HotelSql::takeCardNumber(Dialect::PostgreSQL),
              "UPDATE SAYACLAR SET SIRANO = COALESCE(SIRANO,0) + 1 WHERE TABLENAME = 'MISAFIR' RETURNING SIRANO - 1");
    EXPECT_EQ(HotelSql::takeCardNumber(Dialect::SQLite),
              "UPDATE SAYACLAR SET SIRANO = IFNULL(SIRANO,0) + 1 WHERE TABLENAME = 'MISAFIR' RETURNING SIRANO - 1");
    EXPECT_EQ(HotelSql::checkIn(Dialect::SqlServer),
              "UPDATE RES SET DURUM='I' WHERE DURUM='R' AND ISNULL(ODANO,'')<>'' AND KNO=?");
    EXPECT_EQ(HotelSql::checkIn(Dialect::PostgreSQL),
              "UPDATE RES SET DURUM='I' WHERE DURUM='R' AND COALESCE(ODANO,'')<>'' AND KNO=?");
    EXPECT_EQ(HotelSql::widenImageColumns(Dialect::SqlServer),
              (QStringList{"ALTER TABLE MISAFIR ALTER COLUMN KIMLIKON NVARCHAR(250)",
                           "ALTER TABLE MISAFIR ALTER COLUMN KIMLIKARKA NVARCHAR(250)"}));
    EXPECT_EQ(HotelSql::quoteName(Dialect::SqlServer, "a]b"), "[a]]b]");
    EXPECT_EQ(HotelSql::quoteName(Dialect::PostgreSQL, "us\"er"), "\"us\"\"er\"");
    // Every "@TARIH" is a parameter; the list query is otherwise run as written.
    const auto b = HotelDesk::listStatement(Dialect::PostgreSQL, "SELECT 1 WHERE A=@TARIH OR B=@TARIH OR C='@tarih'",
                                            QDate(2026, 2, 3));
    EXPECT_EQ(b.sql, "SELECT 1 WHERE A=? OR B=? OR C='@tarih'");
    EXPECT_EQ(b.values, (QVariantList{"2026-02-03 00:00:00", "2026-02-03 00:00:00"}));
}
