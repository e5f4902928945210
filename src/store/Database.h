#pragma once
#include "config/EException.h"
#include "store/ConnectionString.h"
#include "store/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A database error the operator must see: a Turkish text, with the database's own text kept
// apart for the failed-save question.
class DbError : public EException {
public:
    DbError(const QString &message, const QString &nativeText)
        : EException(message), m_native(nativeText) {}
    QString nativeText() const { return m_native; }

private:
    QString m_native;
};

// Turkish text for a driver error ("Veritabanı kilitli ..."), followed by the driver's own.
QString describeDbError(const QSqlError &e, const QString &context);

// The identity database connection (`DB` of the data module). The connection string is read
// each time the connection is opened, so an edited setting takes effect at the next connect.
class KimlikDatabase {
public:
    using StringSource = std::function<QString()>;

    // `source` yields the connection string (IdentityConnectionSetting() for the program).
    explicit KimlikDatabase(StringSource source, const QString &connectionName = QString());
    ~KimlikDatabase();
    KimlikDatabase(const KimlikDatabase &) = delete;
    KimlikDatabase &operator=(const KimlikDatabase &) = delete;

    // The string as configured now (with its default) and its parsed form.
    QString connectionText() const;
    ConnectionString connection() const;  // throws EException for a bad string
    Dialect dialect() const { return connection().dialect(); }

    // Connects when closed (reading the string then); throws DbError. close() makes the next
    // open read the string again.
    QSqlDatabase &open();
    void close();
    bool isOpen() const;
    Dialect openDialect() const { return m_dialect; }  // of the open connection

    // Prepares, binds and runs; throws DbError with `context` as the Turkish lead text.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {},
                   const QString &context = QString());
    // The table's columns as the database names them; throws DbError when it cannot be read.
    QStringList tableColumns(const QString &table = QStringLiteral("KIMLIK"));

    // Creation statements of the dialect (the table is left alone when present).
    void createTable();
    // Column repair: adds every column of KIMLIK the table lacks, with the dialect's types.
    void alterTable(const QString &table = QStringLiteral("KIMLIK"));

    // One transaction. SQLite takes the write lock at once, so two programs on one file wait
    // for each other instead of failing half-way.
    class Transaction {
    public:
        explicit Transaction(KimlikDatabase &db);
        ~Transaction();
        void commit();

    private:
        KimlikDatabase &m_db;
        bool m_open = false;
    };

private:
    StringSource m_source;
    QString m_name;
    QString m_openText;
    QSqlDatabase m_db;
    Dialect m_dialect = Dialect::SQLite;
};

// Opens `cs` as the named Qt connection; throws DbError. A missing SQLite file is an error
// unless `createFile` is set.
QSqlDatabase OpenConnection(const ConnectionString &cs, const QString &name, bool createFile = false);
// Runs a statement on `db`; throws DbError.
QSqlQuery ExecOn(QSqlDatabase &db, const QString &sql, const QVariantList &values = {},
                 const QString &context = QString());
