#include "transfer/hotel/HotelSql.h"

namespace HotelSql {

QString quoteName(Dialect d, const QString &name)
{
    if (d == Dialect::SqlServer)
        return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString nullToEmpty(Dialect d)
{
    switch (d) {
    case Dialect::SqlServer:
        return QStringLiteral("ISNULL");
    case Dialect::PostgreSQL:
        return QStringLiteral("COALESCE");
    case Dialect::SQLite:
        return QStringLiteral("IFNULL");
    }
    return QStringLiteral("COALESCE");
}

QString takeCardNumber(Dialect d)
{
    const QString n = nullToEmpty(d);
    if (d == Dialect::SqlServer)
        return QStringLiteral("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 OUTPUT ISNULL(deleted.SIRANO,0) "
                              "WHERE [TABLENAME] = 'MISAFIR'");
    return QStringLiteral("UPDATE SAYACLAR SET SIRANO = %1(SIRANO,0) + 1 WHERE TABLENAME = 'MISAFIR' "
                          "RETURNING SIRANO - 1")
        .arg(n);
}

QString cardById() { return QStringLiteral("SELECT * FROM MISAFIR WHERE MID=?"); }

QString tableShape(const QString &table) { return QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table); }

QString insertRow(Dialect d, const QString &table, const QStringList &columns)
{
    QStringList names, marks;
    for (const QString &c : columns) {
        names << quoteName(d, c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString updateRow(Dialect d, const QString &table, const QStringList &columns, const QString &keyColumn)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << quoteName(d, c) + QStringLiteral("=?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QLatin1Char(',')), quoteName(d, keyColumn));
}

QStringList widenImageColumns(Dialect d)
{
    switch (d) {
    case Dialect::SqlServer:
        return {QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN KIMLIKON NVARCHAR(250)"),
                QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN KIMLIKARKA NVARCHAR(250)")};
    case Dialect::PostgreSQL:
        return {QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN KIMLIKON TYPE VARCHAR(250)"),
                QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN KIMLIKARKA TYPE VARCHAR(250)")};
    case Dialect::SQLite:
        break;  // the file keeps text of any length
    }
    return {};
}

QString personById() { return QStringLiteral("SELECT KNO, MID FROM REZKISI WHERE REZKISIID=?"); }

QString linkPerson() { return QStringLiteral("UPDATE REZKISI SET MID=?, AD=?, SOYAD=?, YAS=? WHERE REZKISIID=?"); }

QString personsOfReservation()
{
    return QStringLiteral("SELECT AD, SOYAD FROM REZKISI WHERE KNO=? ORDER BY REZKISIID");
}

QString setReservationNames() { return QStringLiteral("UPDATE RES SET MADI1=? WHERE KNO=?"); }

QString workingDate() { return QStringLiteral("SELECT TARIH FROM PTARIH"); }

QString checkIn(Dialect d)
{
    return QStringLiteral("UPDATE RES SET DURUM='I' WHERE DURUM='R' AND %1(ODANO,'')<>'' AND KNO=?").arg(nullToEmpty(d));
}

Bound bindPlaceholders(const QString &sql, const QList<Placeholder> &placeholders)
{
    Bound b;
    int pos = 0;
    while (pos < sql.size()) {
        int best = -1;
        int which = -1;
        for (int i = 0; i < placeholders.size(); ++i) {
            const int at = sql.indexOf(placeholders[i].name, pos, placeholders[i].cs);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                which = i;
            }
        }
        if (best < 0) {
            b.sql += sql.mid(pos);
            break;
        }
        b.sql += sql.mid(pos, best - pos) + QLatin1Char('?');
        b.values << placeholders[which].value;
        pos = best + placeholders[which].name.size();
    }
    return b;
}

}  // namespace HotelSql
