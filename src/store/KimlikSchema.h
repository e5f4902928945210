#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The columns of table KIMLIK, in table order. The record store, the listing, the copy and
// the column repair all work from this one list.
enum class ColumnKind {
    AutoNumber,  // KIMLIKID
    Integer,
    Text,
    DateTime,
    Boolean,
};

struct KimlikColumn {
    QString name;     // upper case, as the table is created
    ColumnKind kind;
    int width = 0;    // characters, text columns only
    QString caption;  // display label; empty: the name is shown
    bool ansi = false;  // single-byte text in the old program's dataset
};

namespace KimlikSchema {
const QVector<KimlikColumn> &columns();
const QStringList &columnNames();
// Case-insensitive (PostgreSQL reports unquoted names in lower case); -1 when unknown.
int indexOf(const QString &name);
inline int count() { return int(columns().size()); }
const KimlikColumn &column(int index);
}  // namespace KimlikSchema
