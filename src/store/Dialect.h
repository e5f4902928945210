#pragma once
#include <QString>

// Which SQL the identity database speaks. SQLite takes the old local Access file's place.
enum class Dialect { SQLite, PostgreSQL, SqlServer };

QString dialectName(Dialect d);
inline bool isServerDialect(Dialect d) { return d != Dialect::SQLite; }
