// Statement texts and pure rules of the record store. SQL Server cannot run here: its
// statements are checked as text only (tests named SqlServerTextOnly).
#include "acquisition/Archive.h"
#include "config/EException.h"
#include "store/ConnectionString.h"
#include "store/KimlikRow.h"
#include "store/KimlikSchema.h"
#include "store/ListingQuery.h"
#include "store/RecordListing.h"
#include "store/RecordSql.h"
#include "store/SchemaSql.h"
#include "StoreTestEnv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
std::string s(const QString &q) { return q.toStdString(); }
}  // namespace

TEST(KimlikSchema, SixtySixColumnsInTableOrder)
{
    const QStringList &n = KimlikSchema::columnNames();
    ASSERT_EQ(n.size(), 66);
    EXPECT_EQ(n.first(), "KIMLIKID");
    EXPECT_EQ(n.indexOf("DOGUMTARIHI"), 10);
    EXPECT_EQ(n.indexOf("AKTARILDI"), 51);
    EXPECT_EQ(n.mid(52, 10).join(','), "EKKART1IMG,EKKART2IMG,EKKART3IMG,EKKART4IMG,EKKART5IMG,"
                                      "EKKART1,EKKART2,EKKART3,EKKART4,EKKART5");
    EXPECT_EQ(n.last(), "HATASAYI");
    EXPECT_EQ(KimlikSchema::indexOf("hatasayi"), 65);  // PostgreSQL reports lower case
    EXPECT_EQ(KimlikSchema::column(KimlikSchema::indexOf("ADRES")).width, 200);
    EXPECT_EQ(KimlikSchema::column(KimlikSchema::indexOf("MEDENIHALI")).width, 1);
    EXPECT_TRUE(KimlikSchema::column(KimlikSchema::indexOf("YAZDIRAN")).ansi);
}

TEST(SqlServerTextOnly, CreationScriptAsOlderInstallationsRanIt)
{
    const QString script = SchemaSql::sqlServerCreationScript();
    EXPECT_TRUE(script.startsWith(
        "if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[KIMLIK]')  and "
        "OBJECTPROPERTY(id, N'IsUserTable') = 1)   CREATE TABLE [dbo].[KIMLIK](\n\t[KIMLIKID] [int] NULL,\n"
        "\t[BELGETIPI] [nvarchar](30) NULL,\n"));
    EXPECT_TRUE(script.contains(",\n\t[DOGUMTARIHI] [datetime] NULL,\n"));
    EXPECT_TRUE(script.contains(",\n\t[SILINDI] [bit] NULL,\n"));
    EXPECT_TRUE(script.endsWith(",\n\t[HATASAYI] [int] NULL\n) ON [PRIMARY]"));
    EXPECT_EQ(script.count("NULL"), 66);
    EXPECT_EQ(SchemaSql::creationStatements(Dialect::SqlServer), QStringList{script});
}

TEST(SchemaSql, RepairTypesPerDialect)
{
    const KimlikColumn &hata = KimlikSchema::column(KimlikSchema::indexOf("HATASAYI"));
    const KimlikColumn &img = KimlikSchema::column(KimlikSchema::indexOf("EKKART1IMG"));
    const KimlikColumn &sil = KimlikSchema::column(KimlikSchema::indexOf("SILINDI"));
    const KimlikColumn &tar = KimlikSchema::column(KimlikSchema::indexOf("TARIH"));
    struct Case {
        Dialect d;
        const KimlikColumn &c;
        const char *sql;
    } cases[] = {
        {Dialect::SqlServer, hata, "ALTER TABLE [KIMLIK] ADD HATASAYI INTEGER"},
        {Dialect::SqlServer, img, "ALTER TABLE [KIMLIK] ADD EKKART1IMG NVarChar (250)"},
        {Dialect::SqlServer, sil, "ALTER TABLE [KIMLIK] ADD SILINDI BIT"},
        {Dialect::SqlServer, tar, "ALTER TABLE [KIMLIK] ADD TARIH DATETIME"},
        {Dialect::SQLite, img, "ALTER TABLE [KIMLIK] ADD EKKART1IMG VARCHAR(250)"},
        {Dialect::SQLite, sil, "ALTER TABLE [KIMLIK] ADD SILINDI BOOLEAN"},
        {Dialect::PostgreSQL, img, "ALTER TABLE KIMLIK ADD EKKART1IMG varchar(250)"},
        {Dialect::PostgreSQL, tar, "ALTER TABLE KIMLIK ADD TARIH timestamp"},
        {Dialect::PostgreSQL, hata, "ALTER TABLE KIMLIK ADD HATASAYI INTEGER"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(SchemaSql::addColumnStatement(c.d, "KIMLIK", c.c)), c.sql);
}

TEST(SchemaSql, OneTimeUpdates)
{
    const auto ss = SchemaSql::schemaUpdates(Dialect::SqlServer);
    ASSERT_EQ(ss.size(), 3);
    EXPECT_EQ(ss[0].key, "Veritabani Guncellemeleri Yapildi 2");
    EXPECT_TRUE(ss[0].markOnlyOnSuccess);
    EXPECT_EQ(ss[0].steps.at(0).sql, "ALTER TABLE KIMLIK ALTER COLUMN AKTARILDI INT ");
    ASSERT_EQ(ss[1].steps.size(), 10);
    EXPECT_EQ(ss[1].steps[0].sql, "ALTER TABLE KIMLIK ADD EKKART1IMG NVARCHAR(250) ");
    EXPECT_EQ(ss[1].steps[9].sql, "ALTER TABLE KIMLIK ADD EKKART5 NVARCHAR(250) ");
    EXPECT_FALSE(ss[1].markOnlyOnSuccess);
    EXPECT_EQ(ss[2].steps[0].sql, "ALTER TABLE KIMLIK ADD HATASAYI INT ");
    EXPECT_EQ(ss[2].steps[1].sql, "UPDATE KIMLIK SET HATASAYI=0 WHERE HATASAYI IS NULL");
    EXPECT_TRUE(SchemaSql::schemaUpdates(Dialect::SQLite)[0].steps.isEmpty());
}

TEST(SchemaSql, DateLiteralPerDialect)
{
    const QDateTime d(QDate(2013, 12, 31), QTime(17, 45));
    EXPECT_EQ(s(SchemaSql::sqlDateLiteral(Dialect::SqlServer, d)), "'12.31.2013'");
    EXPECT_EQ(s(SchemaSql::sqlDateLiteral(Dialect::SQLite, d)), "'2013-12-31 00:00:00'");
    EXPECT_EQ(s(SchemaSql::sqlDateLiteral(Dialect::PostgreSQL, d)), "DATE '2013-12-31'");
    EXPECT_EQ(s(SchemaSql::quoted("O'Brien")), "'O''Brien'");
}

TEST(SqlServerTextOnly, ListingStatementOfTheDecemberExample)
{
    ListingFilter f;
    f.from = QDate(2013, 12, 1);
    f.to = QDate(2013, 12, 31);
    f.onlyUntransferred = true;
    f.windowId = "57";
    const BoundSql q = BuildListingQuery(Dialect::SqlServer, f);
    EXPECT_EQ(s(q.sql), "SELECT * FROM KIMLIK WHERE ( TARIH BETWEEN ? AND ? AND (ISNULL(SILINDI,0)=0) "
                        "AND ISNULL(AKTARILDI,0)=0  ) OR (KIMLIKID = ?)");
    ASSERT_EQ(q.values.size(), 3);
    EXPECT_EQ(q.values[0].toDateTime(), QDateTime(QDate(2013, 12, 1), QTime(0, 0)));
    EXPECT_EQ(q.values[2].toString(), "57");
}

TEST(ListingQuery, ConditionsPerControl)
{
    struct Case {
        Dialect d;
        ListingFilter f;
        const char *where;
    };
    auto F = [](bool del, bool untr, bool faulty, bool exitSys, int tab) {
        ListingFilter f;
        f.from = f.to = QDate(2024, 5, 1);
        f.showDeleted = del;
        f.onlyUntransferred = untr;
        f.onlyFaulty = faulty;
        f.exitSystem = exitSys;
        f.exitTab = tab;
        return f;
    };
    const Case cases[] = {
        {Dialect::SQLite, F(true, false, false, false, 0), " TARIH BETWEEN ? AND ?"},
        {Dialect::SQLite, F(false, true, true, false, 0),
         " TARIH BETWEEN ? AND ? AND (COALESCE(SILINDI,0)=0) AND COALESCE(AKTARILDI,0)=0   AND "
         "COALESCE(HATASAYI,0)>0  "},
        {Dialect::PostgreSQL, F(false, false, false, true, 1),
         " TARIH BETWEEN ? AND ? AND (COALESCE(SILINDI,false)=false) AND COUTTARIHI IS NULL   ORDER BY KIMLIKID"},
        {Dialect::SqlServer, F(true, false, true, true, 2),
         " TARIH BETWEEN ? AND ? AND ISNULL(HATASAYI,0)>0   AND COUTTARIHI IS NOT NULL  "},
        // The tab is ignored while the check-out system is off.
        {Dialect::SqlServer, F(true, false, false, false, 2), " TARIH BETWEEN ? AND ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(BuildListingQuery(c.d, c.f).sql), std::string("SELECT * FROM KIMLIK WHERE ") + c.where);

    ListingFilter pg = F(true, false, false, false, 0);
    pg.windowId = "12";
    const BoundSql q = BuildListingQuery(Dialect::PostgreSQL, pg);
    EXPECT_EQ(q.values.last().toLongLong(), 12);
    EXPECT_EQ(q.values.first().toString(), "2024-05-01 00:00:00");
}

TEST(ConnectionString, ProviderPicksTheDialect)
{
    struct Case {
        const char *text;
        Dialect d;
    } cases[] = {
        {"Provider=SQLite;Data Source=/x/KIMLIK.db;", Dialect::SQLite},
        {"provider = sqlite3 ; data source = 'a;b.db'", Dialect::SQLite},
        {"Provider=PostgreSQL;Host=127.0.0.1;Port=5433;Database=otel;User ID=k;Password=p;", Dialect::PostgreSQL},
        {"Provider=Npgsql;Server=db;Database=x", Dialect::PostgreSQL},
        {"Provider=SQLOLEDB.1;Data Source=SRV\\SQLEXPRESS;Initial Catalog=KIMLIK;User ID=sa;Password=x;",
         Dialect::SqlServer},
        {"Provider=SQLNCLI11;Data Source=srv,1433;Initial Catalog=K;", Dialect::SqlServer},
        {"Driver={FreeTDS};Server=srv;Database=K;", Dialect::SqlServer},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConnectionString::parse(c.text).dialect(), c.d) << c.text;

    const ConnectionString q = ConnectionString::parse("provider = sqlite3 ; data source = 'a;b.db'");
    EXPECT_EQ(s(q.value({"Data Source"})), "a;b.db");
    const ConnectionString pg = ConnectionString::parse(
        "Provider=PostgreSQL;Host=127.0.0.1;Port=5433;Database=otel;User ID=k;Password=\"p;w\"\"d\";");
    EXPECT_EQ(pg.port(), 5433);
    EXPECT_EQ(s(pg.password()), "p;w\"d");
    EXPECT_FALSE(pg.redacted().contains("p;w"));
}

TEST(ConnectionString, RefusesAccessAndUnknownProviders)
{
    const char *bad[] = {
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Prg\\DB\\KIMLIK.mdb;Persist Security Info=False;",
        "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=k.accdb",
        "Provider=MSDAORA;Data Source=x",
        "",
        "Data Source=x.db",
    };
    for (const char *b : bad)
        EXPECT_THROW(ConnectionString::parse(b), EException) << b;
    try {
        ConnectionString::parse(bad[0]);
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().contains("Access veritabanı")) << s(e.message());
        EXPECT_TRUE(e.message().contains("açılamaz"));
    }
}

TEST(ConnectionString, RelativeSqliteFileIsUnderTheProgramFolder)
{
    TempHome home;
    EXPECT_EQ(ConnectionString::parse("Provider=SQLite;Data Source=DB\\K.db").sqliteFile(), home.path("DB/K.db"));
    EXPECT_EQ(ConnectionString::parse(ConnectionString::defaultIdentity()).sqliteFile(), home.path("DB/KIMLIK.db"));
}

TEST(SqlServerTextOnly, OdbcStringBracesEveryValue)
{
    // A password with ';' or '}' cannot add attributes of its own.
    const ConnectionString c = ConnectionString::parse(
        "Provider=SQLOLEDB;Data Source=srv,1500;Initial Catalog=KIM;User ID=sa;Password='a;b}c;DRIVER=x';");
    EXPECT_EQ(s(c.odbcString()), "DRIVER={FreeTDS};SERVER={srv};PORT={1500};DATABASE={KIM};UID={sa};"
                                 "PWD={a;b}}c;DRIVER=x};TDS_Version={7.4};ClientCharset={UTF-8};");
}

TEST(SqlServerTextOnly, InsertNumbersTheRecordUnderALock)
{
    const int adi = KimlikSchema::indexOf("ADI");
    const int tarih = KimlikSchema::indexOf("TARIH");
    const BoundSql q = BuildInsert(Dialect::SqlServer, {{adi, "Ali"}, {tarih, QDateTime(QDate(2024, 1, 2), QTime())}});
    EXPECT_EQ(s(q.sql), "INSERT INTO KIMLIK (KIMLIKID, ADI, TARIH) OUTPUT INSERTED.KIMLIKID SELECT "
                        "ISNULL(MAX(KIMLIKID),0)+1, ?, ? FROM KIMLIK WITH (UPDLOCK, HOLDLOCK)");
    EXPECT_EQ(q.values.size(), 2);
    EXPECT_EQ(s(BuildUpdate(Dialect::SqlServer, {{adi, "x"}}, 7).sql), "UPDATE KIMLIK SET ADI = ? WHERE KIMLIKID = ?");
}

TEST(SqlServerTextOnly, ArchivePathUpdateTakesParameters)
{
    const BoundSql q = BuildArchivePathUpdate(Dialect::SqlServer, "ONYUZ", "C:\\A_1\\", "D:\\B\\");
    EXPECT_EQ(s(q.sql), "  UPDATE KIMLIK SET ONYUZ = ? + RIGHT(ONYUZ, LEN(ONYUZ) - LEN(?))\n"
                        "  WHERE ONYUZ LIKE ? ESCAPE '|'");
    ASSERT_EQ(q.values.size(), 3);
    EXPECT_EQ(s(q.values[0].toString()), "D:\\B\\");
    EXPECT_EQ(s(q.values[2].toString()), "C:\\A|_1\\%");
}

TEST(ShortDate, ParsesOnlyTheConfiguredForm)
{
    struct Case {
        const char *text, *sep;
        QDate want;
    } cases[] = {
        {"31.12.2013", ".", QDate(2013, 12, 31)}, {"01/02/2024", "/", QDate(2024, 2, 1)},
        {"1.2.2024", ".", QDate(2024, 2, 1)},     {"31.12.2013 10:00:00", ".", QDate()},
        {"31/12/2013", ".", QDate()},             {"30.02.2024", ".", QDate()},
        {"abc", ".", QDate()},                    {"", ".", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseShortDate(c.text, c.sep), c.want) << c.text;
    EXPECT_EQ(s(ShortDateText(QDate(2014, 3, 9), "/")), "09/03/2014");
}

TEST(RowStyle, DeletedUntransferredAndFaulty)
{
    auto row = [](QVariant silindi, QVariant aktarildi, QVariant hata) {
        KimlikRow r;
        r.setRaw(KimlikSchema::indexOf("SILINDI"), silindi);
        r.setRaw(KimlikSchema::indexOf("AKTARILDI"), aktarildi);
        r.setRaw(KimlikSchema::indexOf("HATASAYI"), hata);
        return r;
    };
    const RowStyle none{}, deleted{RowBackground::ButtonText, RowForeground::Window},
        yellow{RowBackground::Yellow, RowForeground::WindowText}, red{RowBackground::Red, RowForeground::OnRed};
    struct Case {
        KimlikRow r;
        bool colourUntr, colourFaulty;
        RowStyle want;
    } cases[] = {
        {row(0, 0, 0), false, false, none},
        {row(0, 0, 0), true, false, yellow},
        {row(0, 2, 0), true, false, none},
        {row(1, 0, 0), true, false, deleted},
        {row(0, 0, 3), true, true, red},
        {row(1, 0, 12), false, true, red},  // red overrides the deleted colours
        {row(0, 1, 3), false, false, none},
        {row(0, QVariant(), QVariant()), true, true, yellow},  // a NULL count: never transferred
        {row(0, QVariant(), QVariant()), false, true, none},   // a NULL error count is not faulty
        {row(QString("1"), 5, -1), false, true, deleted},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RowStyleOf(c.r, c.colourUntr, c.colourFaulty), c.want);
}

TEST(ListingStatus, Texts)
{
    EXPECT_EQ(s(ListingStatusText("test:0", 300, 12)), "Seçili Tarayıcı : test:0 Çözünürlük : 300 Kayıt Sayısı:12");
    EXPECT_EQ(s(ListingStatusText("S", 150.5, 3, 1)), "Seçili Tarayıcı : S Çözünürlük : 150.5 Kayıt Sayısı:3 Listelenen :1");
}

TEST(ArchiveNaming, DosDateTimeDayFolderAndName)
{
    const QDateTime t(QDate(2014, 3, 9), QTime(13, 45, 31));
    const qint32 v = DosDateTime(t);
    EXPECT_EQ((quint32(v) >> 25) + 1980, 2014u);
    EXPECT_EQ((quint32(v) >> 21) & 0xf, 3u);
    EXPECT_EQ((quint32(v) >> 16) & 0x1f, 9u);
    EXPECT_EQ((quint32(v) >> 11) & 0x1f, 13u);
    EXPECT_EQ((quint32(v) >> 5) & 0x3f, 45u);
    EXPECT_EQ(quint32(v) & 0x1f, 15u);
    EXPECT_EQ(v, 1147760047);
    // From 2044 on the top bit is set and the number is written negative.
    EXPECT_LT(DosDateTime(QDateTime(QDate(2044, 1, 1), QTime(0, 0))), 0);
    EXPECT_EQ(s(DayFolder(QDate(2014, 1, 5))), "2014/1/5/");
    EXPECT_EQ(s(ArchiveFileName("/a/2014/3/9/", "pc", t)), "/a/2014/3/9/pc_kimlik1147760047.jpg");
    // Same two-second step, same name.
    EXPECT_EQ(ArchiveFileName("", "pc", t), ArchiveFileName("", "pc", t.addSecs(-1)));
}

TEST(KimlikRow, CellsInAnyOrderReplacedAndRemoved)
{
    KimlikRow r;
    const int adi = KimlikSchema::indexOf("ADI"), id = 0, tarih = KimlikSchema::indexOf("TARIH"),
              sil = KimlikSchema::indexOf("SILINDI");
    r.setRaw(tarih, QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
    r.setRaw(adi, QStringLiteral("ŞÜKRÜ"));
    r.setRaw(id, 42);
    r.setRaw(sil, true);
    EXPECT_EQ(r.idText(), "42");
    EXPECT_EQ(r.value(adi).toString(), "ŞÜKRÜ");
    EXPECT_EQ(r.value(tarih).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
    EXPECT_TRUE(r.deleted());
    r.setRaw(adi, QString(300, QChar('x')));
    EXPECT_EQ(r.value(adi).toString().size(), 300);
    r.setRaw(adi, QVariant());
    EXPECT_TRUE(r.value(adi).isNull());
    EXPECT_EQ(r.idText(), "42");
    EXPECT_TRUE(r.value(KimlikSchema::indexOf("HATASAYI")).isNull());
    EXPECT_EQ(r.displayText(tarih, "/"), "29/02/2024 13:14:15");
}
