#pragma once
#include "store/Dialect.h"

#include <QPair>
#include <QString>
#include <QVector>

// An ADO-style connection string ("Provider=SQLite;Data Source=...;"). The provider picks the
// dialect: SQLite (local file), PostgreSQL, or SQL Server (ODBC with FreeTDS). A Jet/ACE string
// of an old installation is refused with a Turkish message.
class ConnectionString {
public:
    // Throws EException for an empty string, an Access provider, or an unknown provider.
    static ConnectionString parse(const QString &text);
    // Splits "k=v;k2='v;2'" into pairs (keys trimmed, quotes removed). Never throws.
    static QVector<QPair<QString, QString>> split(const QString &text);
    // "Provider=SQLite;Data Source=<app>DB/KIMLIK.db;"
    static QString defaultIdentity();

    Dialect dialect() const { return m_dialect; }
    const QString &text() const { return m_text; }
    // First non-empty value among the keys (case-insensitive).
    QString value(std::initializer_list<const char *> keys) const;

    // SQLite: the database file, a relative path resolved against the program folder.
    QString sqliteFile() const;
    int busyTimeoutMs() const;  // "Busy Timeout" (ms), default 5000
    // PostgreSQL pieces.
    QString host() const;
    int port() const;  // 0 when not given
    QString database() const;
    QString user() const;
    QString password() const;
    // SQL Server: the DSN-less ODBC string for FreeTDS, every value braced.
    QString odbcString() const;
    // The same string with the password replaced, for messages.
    QString redacted() const;

private:
    Dialect m_dialect = Dialect::SQLite;
    QString m_text;
    QVector<QPair<QString, QString>> m_pairs;
};
