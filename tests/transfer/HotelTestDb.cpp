#include "HotelTestDb.h"

#include "store/ConnectionString.h"
#include "store/Database.h"
#include "config/EException.h"
#include "config/SettingsLoad.h"
#include "config/Operator.h"
#include "transfer/hotel/HotelDesk.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

HotelTestDb::HotelTestDb(const QString &connection)
    : m_connection(connection), m_dialect(ConnectionString::parse(connection).dialect())
{
    static QAtomicInt n;
    m_name = QStringLiteral("hotel_admin_%1").arg(n.fetchAndAddRelaxed(1));
    m_db = OpenConnection(ConnectionString::parse(connection), m_name, true);
}

HotelTestDb::~HotelTestDb()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void HotelTestDb::exec(const QString &sql, const QVariantList &values)
{
    ExecOn(m_db, sql, values, QStringLiteral("test"));
}

QVariant HotelTestDb::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = ExecOn(m_db, sql, values, QStringLiteral("test"));
    return q.next() ? q.value(0) : QVariant();
}

qint64 HotelTestDb::count(const QString &table, const QString &where)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toLongLong();
}

void HotelTestDb::createSchema(int counterStart, const QDate &workingDate)
{
    const QString ts = m_dialect == Dialect::SQLite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP");
    exec(QStringLiteral("CREATE TABLE RES (KNO INTEGER PRIMARY KEY, DURUM VARCHAR(1), CITARIHI %1, COUTTARIHI %1, "
                        "ODANO VARCHAR(15), MADI1 VARCHAR(250))").arg(ts));
    exec(QStringLiteral("CREATE TABLE REZKISI (REZKISIID INTEGER PRIMARY KEY, KNO INTEGER, SIRA INTEGER, AD VARCHAR(30), "
                        "SOYAD VARCHAR(30), MID INTEGER, YAS INTEGER)"));
    exec(QStringLiteral("CREATE TABLE MISAFIR (MID INTEGER PRIMARY KEY, AD VARCHAR(30), SOYAD VARCHAR(30), "
                        "KIMLIKON VARCHAR(250), KIMLIKARKA VARCHAR(250), KIMLIKTURU VARCHAR(30), KIMLIKNO VARCHAR(30), "
                        "VATNO VARCHAR(20), DOGUMTARIHI %1, UYRUK VARCHAR(10), TEL1 VARCHAR(30), EMAIL VARCHAR(60), "
                        "BABAADI VARCHAR(30), DOGUMYERI VARCHAR(30), ANNEADI VARCHAR(30), MHALI VARCHAR(10), "
                        "NKOIL VARCHAR(30), NKOILCE VARCHAR(30), NKOMAHALLE VARCHAR(60), NCILT VARCHAR(10), "
                        "NAILESIRA VARCHAR(10), NSIRANO VARCHAR(10), ADRES1 VARCHAR(100), ADRES2 VARCHAR(100), "
                        "ULKE VARCHAR(30), CINSIYETI VARCHAR(1), KUNVAN VARCHAR(10), SIFRESI VARCHAR(20))").arg(ts));
    exec(QStringLiteral("CREATE TABLE SAYACLAR (TABLENAME VARCHAR(30), SIRANO INTEGER)"));
    exec(QStringLiteral("CREATE TABLE PTARIH (TARIH %1)").arg(ts));
    exec(QStringLiteral("CREATE TABLE LOG (TARIH %1, SAAT VARCHAR(10), \"USER\" VARCHAR(10), ISLEM VARCHAR(25), "
                        "\"TABLE\" VARCHAR(15), KAYITNO VARCHAR(25), DEGISIKLIK VARCHAR(100), ICERIK1 TEXT)").arg(ts));
    exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('REZKISI', 9000)"));
    exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('MISAFIR', ?)"), {counterStart});
    exec(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {workingDate.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")});
}

void HotelTestDb::addReservation(int kno, const QString &room, const QString &state, const QDate &arrival)
{
    exec(QStringLiteral("INSERT INTO RES (KNO, DURUM, CITARIHI, COUTTARIHI, ODANO) VALUES (?,?,?,?,?)"),
         {kno, state, arrival.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
          arrival.addDays(3).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), room});
}

void HotelTestDb::addPerson(int rezkisiId, int kno, const QString &ad, const QString &soyad, int mid)
{
    exec(QStringLiteral("INSERT INTO REZKISI (REZKISIID, KNO, SIRA, AD, SOYAD, MID, YAS) VALUES (?,?,?,?,?,?,0)"),
         {rezkisiId, kno, rezkisiId, ad, soyad, mid});
}

void HotelTestDb::addCard(int mid, const QString &ad, const QString &soyad, const QString &tel, const QString &email)
{
    exec(QStringLiteral("INSERT INTO MISAFIR (MID, AD, SOYAD, TEL1, EMAIL, KIMLIKON) VALUES (?,?,?,?,?,'')"),
         {mid, ad, soyad, tel, email});
}

QString ShippedListSql(const char *state) { return DefaultHotelListSql(state); }

QString ListSql(Dialect d, const char *state)
{
    QString sql = ShippedListSql(state);
    if (d == Dialect::SQLite)
        sql.replace(QStringLiteral("ORDER BY ODANO,AD,SOYAD"), QStringLiteral("ORDER BY ODANO,REZKISI.AD,REZKISI.SOYAD"));
    return sql;
}

void HotelTestDb::addDeskGuests(int first, int count)
{
    exec(QStringLiteral("INSERT INTO RES (KNO, DURUM, CITARIHI, ODANO) SELECT k, 'R', TIMESTAMP '2030-01-01' + k * "
                        "INTERVAL '1 day', 'O' || k FROM generate_series(?::int, ?::int) k"),
         {first, first + count - 1});
    exec(QStringLiteral("INSERT INTO REZKISI (REZKISIID, KNO, SIRA, AD, SOYAD, MID) SELECT k, k, 1, 'A' || k, 'S' || k, 0 "
                        "FROM generate_series(?::int, ?::int) k"),
         {first, first + count - 1});
}

namespace {
class YesOperator : public SilentOperator {
public:
    QStringList notes;
    bool askYesNo(const QString &) override { return true; }
    void showMessage(const QString &text) override
    {
        if (text != QStringLiteral("Profil Bilgileri Aktarıldı"))
            notes << text;
    }
};
}  // namespace

bool RunDesk(const QString &connection, int first, int count, QString *error)
{
    YesOperator op;
    setCurrentOperator(&op);
    bool ok = true;
    try {
        SqlHotelDb db(connection);
        HotelOptions o;
        o.reservationSql = ShippedListSql("R");
        o.checkedInSql = ShippedListSql("I");
        HotelDesk desk(db, o);
        for (int k = first; k < first + count && op.notes.isEmpty(); ++k) {
            desk.record = GuestRecord();
            desk.record.set(QStringLiteral("KIMLIKID"), QString::number(k));
            desk.record.set(QStringLiteral("ADI"), QStringLiteral("AD%1").arg(k));
            desk.record.set(QStringLiteral("SOYADI"), QStringLiteral("SOYAD%1").arg(k));
            desk.record.set(QStringLiteral("DOGUMTARIHI"), QStringLiteral("01.02.1980"));
            desk.record.set(QStringLiteral("PASS_UYRUK"), QStringLiteral("TUR"));
            desk.readList(QDate(2030, 1, 1).addDays(k), false);
            if (desk.list().rows.size() != 1)
                throw EException(QStringLiteral("reservation %1 not listed").arg(k));
            desk.setCurrent(0);
            desk.transfer(false);
        }
        if (!op.notes.isEmpty()) {
            ok = false;
            *error = op.notes.join(QLatin1Char('\n'));
        }
    } catch (const EException &e) {
        ok = false;
        *error = e.message();
    }
    setCurrentOperator(nullptr);
    return ok;
}
