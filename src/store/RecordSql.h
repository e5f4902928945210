#pragma once
#include "store/Dialect.h"
#include "store/ListingQuery.h"

#include <QPair>
#include <QVariant>
#include <QVector>

// Statements of the record commands; column positions are KIMLIK table positions and every
// value is a parameter.
using ColumnValues = QVector<QPair<int, QVariant>>;

// A new row; the statement yields the new record number where the dialect can (RETURNING on
// PostgreSQL, OUTPUT on SQL Server, whose KIMLIKID is a plain int numbered here).
BoundSql BuildInsert(Dialect d, const ColumnValues &values);
BoundSql BuildUpdate(Dialect d, const ColumnValues &values, qint64 id);
BoundSql BuildSelectById(Dialect d, qint64 id);

// The archive path change for one column (ONYUZ or ARKAYUZ): rows whose value begins with
// `oldRoot` get `newRoot` + the rest.
BoundSql BuildArchivePathUpdate(Dialect d, const QString &column, const QString &oldRoot,
                                const QString &newRoot);
