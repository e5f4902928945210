#pragma once
#include "store/KimlikSchema.h"

#include <QSqlQuery>
#include <QVariant>
#include <QVector>

// One row of KIMLIK in table order. Values are kept as the driver gave them and normalised on
// access (a listing of many rows only converts what is looked at).
class KimlikRow {
public:

    // Normalised: QDateTime, bool, qint64, QString or null (see DbValues::fromDb).
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    QVariant raw(int column) const;
    void setRaw(int column, const QVariant &v);
    // For readers that go through the columns in table order: no search, no moves.
    void reserve(int cells) { m_cells.reserve(cells); }
    void appendRaw(int column, QVariant &&v) { m_cells.append(Cell{column, std::move(v)}); }

    qint64 id() const { return value(0).toLongLong(); }
    QString idText() const;  // empty for a row without a number
    bool deleted() const { return value(QStringLiteral("SILINDI")).toBool(); }

    // The value as the record display shows it in an edit: dates in the short date format
    // (time appended when it is not midnight), numbers in decimal, empty for null.
    QString displayText(int column, const QString &dateSeparator) const;

private:
    // Only the cells that hold a value, in column order: a listing of many rows mostly holds
    // empty columns.
    struct Cell {
        int column;
        QVariant value;
    };
    QVector<Cell> m_cells;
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
};

// "dd" + sep + "MM" + sep + "yyyy"
QString ShortDateText(const QDate &d, const QString &separator);
// The short date format with the configured separator; an invalid date when it does not parse.
QDate ParseShortDate(const QString &text, const QString &separator);
