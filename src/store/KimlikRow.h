#pragma once
#include "store/KimlikSchema.h"

#include <QSqlQuery>
#include <QVariant>
#include <QVector>

// One row of KIMLIK. Values are kept as the database gave them (numbers, or text as UTF-8) in
// one buffer per row and normalised on access: a listing of 100 000 rows then costs one
// allocation per row, and only what is looked at gets converted.
class KimlikRow {
public:

    // Normalised: QDateTime, bool, qint64, QString or null (see DbValues::fromDb).
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    // The stored value: qint64, double, QString, or null.
    QVariant raw(int column) const;
    // Any value, any order (dates are kept as ISO text, booleans as 0/1).
    void setRaw(int column, const QVariant &v);
    // For readers that go through the columns in table order.
    void appendInt(int column, qint64 v);
    void appendReal(int column, double v);
    void appendText(int column, const char *utf8, int bytes);
    void appendValue(int column, const QVariant &v);  // null values are skipped
    void reserveBytes(int n) { m_data.reserve(n); }

    // Fills a row whose size is known in advance, without any intermediate copy.
    class Writer {
    public:
        explicit Writer(int bytes) : m_buf(bytes, Qt::Uninitialized), m_p(m_buf.data()) {}
        static constexpr int numberSize() { return 10; }
        static int textSize(int bytes) { return 6 + bytes; }
        void integer(int column, qint64 v);
        void real(int column, double v);
        void text(int column, const char *utf8, int bytes);
        KimlikRow take();

    private:
        QByteArray m_buf;
        char *m_p;
    };

    qint64 id() const { return value(0).toLongLong(); }
    QString idText() const;  // empty for a row without a number
    bool deleted() const { return value(QStringLiteral("SILINDI")).toBool(); }

    // The value as the record display shows it in an edit: dates in the short date format
    // (time appended when it is not midnight), numbers in decimal, empty for null.
    QString displayText(int column, const QString &dateSeparator) const;

private:
    // Cells that hold a value, in column order: column (1 byte), kind (1 byte), then 8 bytes of
    // number or a 4-byte length and the UTF-8 text.
    QByteArray m_data;
};

// Maps the columns of a result to table positions once per query (names compared without case).
class RowReader {
public:
    explicit RowReader(const QSqlQuery &q);
    KimlikRow read(const QSqlQuery &q) const;
    // Table columns the result lacks.
    QStringList missingColumns() const;

private:
    QVector<int> m_target;  // result column -> table position, -1 for unknown columns
    bool m_ordered = true;  // known columns come in table order
};

// "dd" + sep + "MM" + sep + "yyyy"
QString ShortDateText(const QDate &d, const QString &separator);
// The short date format with the configured separator; an invalid date when it does not parse.
QDate ParseShortDate(const QString &text, const QString &separator);
