#pragma once
#include "store/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class KimlikDatabase;

// The answer to one statement on the hotel database: the columns as the database names them,
// their declared text widths (-1 when the database does not tell), which of them hold binary
// data, the rows, and how many rows a change touched.
struct HotelResult {
    QStringList columns;
    QVector<int> widths;
    QVector<bool> binary;
    QVector<QVariantList> rows;
    int affected = -1;

    // Position of a column, names compared without case; -1 when absent.
    int column(const QString &name) const;
    QVariant value(int row, const QString &name) const;
};

// The hotel connection (`dbElektra`). Every value reaches the database as a bound parameter
// ("?" in the statement text, in order).
class HotelDb {
public:
    virtual ~HotelDb() = default;
    virtual Dialect dialect() const = 0;
    // Runs one statement and reads all of its rows; throws DbError with `context` as the lead
    // text and the database's own text after it.
    virtual HotelResult exec(const QString &sql, const QVariantList &values, const QString &context) = 0;
    // Forgets the connection after a failure, so the next statement connects again.
    virtual void reset() = 0;
};

// The hotel database through Qt SQL (SQLite, PostgreSQL, or SQL Server by ODBC), on a
// connection string read when it connects.
class SqlHotelDb : public HotelDb {
public:
    explicit SqlHotelDb(const QString &connectionText);
    ~SqlHotelDb() override;

    Dialect dialect() const override { return m_dialect; }
    HotelResult exec(const QString &sql, const QVariantList &values, const QString &context) override;
    void reset() override;
    void open();  // connects now; throws DbError

private:
    Dialect m_dialect;
    std::unique_ptr<KimlikDatabase> m_db;
};

// "Otel Veritabani" / "ConnectionStr".
QString HotelConnectionSetting();
