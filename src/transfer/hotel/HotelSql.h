#pragma once
#include "store/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The statements the guest-card transfer runs on the hotel database, written for each dialect
// with the same meaning. Tables are named unquoted (as the hotel's list queries name them);
// column names that come from the database itself are quoted as the database spells them.
namespace HotelSql {

QString quoteName(Dialect d, const QString &name);
QString nullToEmpty(Dialect d);  // ISNULL / COALESCE / IFNULL

// Reads the counter row "MISAFIR" and advances it in one statement; the single row it
// returns holds the value before the increment.
QString takeCardNumber(Dialect d);
QString cardById();          // SELECT * FROM MISAFIR WHERE MID=?
QString tableShape(const QString &table);  // SELECT * FROM table WHERE 1=0
QString insertRow(Dialect d, const QString &table, const QStringList &columns);
QString updateRow(Dialect d, const QString &table, const QStringList &columns, const QString &keyColumn);
QStringList widenImageColumns(Dialect d);  // KIMLIKON and KIMLIKARKA to 250 characters
QString personById();        // the person's reservation and card
QString linkPerson();        // MID, AD, SOYAD, YAS of one REZKISI row
QString personsOfReservation();
QString setReservationNames();
QString workingDate();
QString checkIn(Dialect d);

// A statement from the settings with its placeholders turned into bound parameters: each
// occurrence of a name becomes "?" and its value is appended to `values` in text order.
struct Bound {
    QString sql;
    QVariantList values;
};
struct Placeholder {
    QString name;
    QVariant value;
    Qt::CaseSensitivity cs;
};
Bound bindPlaceholders(const QString &sql, const QList<Placeholder> &placeholders);

}  // namespace HotelSql
