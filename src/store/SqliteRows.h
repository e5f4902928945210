#pragma once
#include "store/KimlikRow.h"
#include "store/ListingQuery.h"

#include <QSqlDatabase>
#include <QVector>

// Reads a listing straight through SQLite's own handle of a Qt connection: the Qt driver
// converts every cell of every row on each step, which makes 100 000 rows take seconds.
// Returns false when the fast path is not available (the caller then reads through Qt).
// Throws DbError when SQLite rejects the statement.
bool ReadSqliteRows(QSqlDatabase &db, const BoundSql &q, QVector<KimlikRow> &rows, QStringList &missing);
