#pragma once
#include "store/Dialect.h"
#include "store/KimlikSchema.h"

#include <QDateTime>
#include <QVariant>

// Values between the program and the database. Dates are local wall-clock date-times; the
// local file keeps them as ISO text "yyyy-MM-dd HH:mm:ss", the servers as their own types.
namespace DbValues {

// A program value (QDateTime, QString, qint64, bool, or null) as it is bound for the dialect.
QVariant toDb(Dialect d, ColumnKind kind, const QVariant &value);
// A value read from the database, normalised: DateTime -> QDateTime (no time zone), Boolean ->
// bool, Integer/AutoNumber -> qint64, Text -> QString; null stays null.
QVariant fromDb(ColumnKind kind, const QVariant &value);

QString isoText(const QDateTime &dt);        // "yyyy-MM-dd HH:mm:ss"
QDateTime parseIso(const QString &text);     // also "yyyy-MM-dd" and the "T" form

}  // namespace DbValues
