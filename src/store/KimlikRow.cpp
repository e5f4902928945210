#include "store/KimlikRow.h"

#include "store/DbValues.h"

#include <QSqlRecord>

#include <algorithm>

QVariant KimlikRow::raw(int column) const
{
    auto it = std::lower_bound(m_cells.cbegin(), m_cells.cend(), column,
                               [](const Cell &c, int col) { return c.column < col; });
    return it != m_cells.cend() && it->column == column ? it->value : QVariant();
}

void KimlikRow::setRaw(int column, const QVariant &v)
{
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), column,
                               [](const Cell &c, int col) { return c.column < col; });
    const bool empty = !v.isValid() || v.isNull();
    if (it != m_cells.end() && it->column == column) {
        if (empty)
            m_cells.erase(it);
        else
            it->value = v;
    } else if (!empty) {
        m_cells.insert(it, Cell{column, v});
    }
}

QVariant KimlikRow::value(int column) const
{
    return DbValues::fromDb(KimlikSchema::column(column).kind, raw(column));
}

QVariant KimlikRow::value(const QString &column) const
{
    const int i = KimlikSchema::indexOf(column);
    return i < 0 ? QVariant() : value(i);
}

QString KimlikRow::idText() const
{
    const QVariant v = value(0);
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString KimlikRow::displayText(int column, const QString &dateSeparator) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return QString();
    switch (KimlikSchema::column(column).kind) {
    case ColumnKind::DateTime: {
        const QDateTime dt = v.toDateTime();
        QString s = ShortDateText(dt.date(), dateSeparator);
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    case ColumnKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
        return QString::number(v.toLongLong());
    case ColumnKind::Text:
        return v.toString();
    }
    return v.toString();
}

RowReader::RowReader(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    m_target.resize(r.count());
    for (int i = 0; i < r.count(); ++i)
        m_target[i] = KimlikSchema::indexOf(r.fieldName(i));
}

KimlikRow RowReader::read(const QSqlQuery &q) const
{
    KimlikRow row;
    for (int i = 0; i < m_target.size(); ++i)
        if (m_target[i] >= 0)
            row.setRaw(m_target[i], q.value(i));
    return row;
}

QStringList RowReader::missingColumns() const
{
    QVector<bool> seen(KimlikSchema::count(), false);
    for (int t : m_target)
        if (t >= 0)
            seen[t] = true;
    QStringList out;
    for (int i = 0; i < seen.size(); ++i)
        if (!seen[i])
            out << KimlikSchema::column(i).name;
    return out;
}

QString ShortDateText(const QDate &d, const QString &separator)
{
    if (!d.isValid())
        return QString();
    return d.toString(QStringLiteral("dd")) + separator + d.toString(QStringLiteral("MM")) + separator
           + d.toString(QStringLiteral("yyyy"));
}

QDate ParseShortDate(const QString &text, const QString &separator)
{
    const QString t = text.trimmed();
    if (separator.isEmpty()) {
        return t.size() == 8 ? QDate::fromString(t, QStringLiteral("ddMMyyyy")) : QDate();
    }
    const QStringList parts = t.split(separator);
    if (parts.size() != 3)
        return QDate();
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].size() > 4 || parts[0].size() > 2 || parts[1].size() > 2)
        return QDate();
    if (parts[2].size() <= 2) {
        // Two-digit years fall in the 100 years that start 50 years ago.
        const int pivot = QDate::currentDate().year() - 50;
        y += pivot / 100 * 100;
        if (y < pivot)
            y += 100;
    }
    return QDate(y, m, d);
}
