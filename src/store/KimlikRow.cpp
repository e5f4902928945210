#include "store/KimlikRow.h"

#include "store/DbValues.h"

#include <QSqlRecord>

#include <algorithm>
#include <cstring>

namespace {
enum : char { kInt = 1, kReal = 2, kText = 3, kDateTime = 4 };

struct CellView {
    int column;
    char kind;
    const char *payload;
    int size;  // bytes of payload
};

// Walks the cells of a row buffer.
template <typename F>
void forEachCell(const QByteArray &data, F &&f)
{
    const char *p = data.constData();
    const char *end = p + data.size();
    while (p < end) {
        CellView c{static_cast<unsigned char>(p[0]), p[1], nullptr, 8};
        p += 2;
        if (c.kind == kText) {
            quint32 n;
            std::memcpy(&n, p, 4);
            p += 4;
            c.size = int(n);
        }
        c.payload = p;
        p += c.size;
        if (!f(c))
            return;
    }
}

QVariant decode(const CellView &c)
{
    switch (c.kind) {
    case kInt: {
        qint64 v;
        std::memcpy(&v, c.payload, 8);
        return v;
    }
    case kReal: {
        double v;
        std::memcpy(&v, c.payload, 8);
        return v;
    }
    case kDateTime: {
        // Julian day and milliseconds of the day in one number.
        qint64 v;
        std::memcpy(&v, c.payload, 8);
        return QDateTime(QDate::fromJulianDay(v / 86400000), QTime::fromMSecsSinceStartOfDay(int(v % 86400000)));
    }
    default:
        return QString::fromUtf8(c.payload, c.size);
    }
}

void put(QByteArray &data, int column, char kind, const void *payload, int size)
{
    const char head[2] = {char(column), kind};
    data.append(head, 2);
    if (kind == kText) {
        const quint32 n = quint32(size);
        data.append(reinterpret_cast<const char *>(&n), 4);
    }
    data.append(static_cast<const char *>(payload), size);
}

void putVariant(QByteArray &data, int column, const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Char: {
        const qint64 n = v.toLongLong();
        put(data, column, kInt, &n, 8);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        put(data, column, kReal, &d, 8);
        return;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return;
        const qint64 n = dt.date().toJulianDay() * 86400000 + dt.time().msecsSinceStartOfDay();
        put(data, column, kDateTime, &n, 8);
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        put(data, column, kText, t.constData(), int(t.size()));
    }
    }
}
}  // namespace

QVariant KimlikRow::raw(int column) const
{
    QVariant out;
    forEachCell(m_data, [&](const CellView &c) {
        if (c.column == column)
            out = decode(c);
        return c.column < column;
    });
    return out;
}

void KimlikRow::setRaw(int column, const QVariant &v)
{
    const bool empty = !v.isValid() || v.isNull();
    QByteArray rebuilt;
    rebuilt.reserve(m_data.size() + 16);
    bool placed = false;
    forEachCell(m_data, [&](const CellView &c) {
        if (!placed && c.column >= column) {
            if (!empty)
                putVariant(rebuilt, column, v);
            placed = true;
        }
        if (c.column != column)
            put(rebuilt, c.column, c.kind, c.payload, c.size);
        return true;
    });
    if (!placed && !empty)
        putVariant(rebuilt, column, v);
    m_data = rebuilt;
}

void KimlikRow::Writer::integer(int column, qint64 v)
{
    m_p[0] = char(column);
    m_p[1] = kInt;
    std::memcpy(m_p + 2, &v, 8);
    m_p += 10;
}

void KimlikRow::Writer::real(int column, double v)
{
    m_p[0] = char(column);
    m_p[1] = kReal;
    std::memcpy(m_p + 2, &v, 8);
    m_p += 10;
}

void KimlikRow::Writer::text(int column, const char *utf8, int bytes)
{
    m_p[0] = char(column);
    m_p[1] = kText;
    const quint32 n = quint32(bytes);
    std::memcpy(m_p + 2, &n, 4);
    if (bytes > 0)
        std::memcpy(m_p + 6, utf8, size_t(bytes));
    m_p += 6 + bytes;
}

KimlikRow KimlikRow::Writer::take()
{
    m_buf.truncate(m_p - m_buf.constData());
    KimlikRow row;
    row.m_data = std::move(m_buf);
    return row;
}

void KimlikRow::appendValue(int column, const QVariant &v)
{
    if (v.isValid() && !v.isNull())
        putVariant(m_data, column, v);
}

void KimlikRow::appendInt(int column, qint64 v) { put(m_data, column, kInt, &v, 8); }

void KimlikRow::appendReal(int column, double v) { put(m_data, column, kReal, &v, 8); }

void KimlikRow::appendText(int column, const char *utf8, int bytes) { put(m_data, column, kText, utf8, bytes); }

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
    int last = -1;
    for (int i = 0; i < r.count(); ++i) {
        m_target[i] = KimlikSchema::indexOf(r.fieldName(i));
        if (m_target[i] >= 0) {
            m_ordered = m_ordered && m_target[i] > last;
            last = m_target[i];
        }
    }
}

KimlikRow RowReader::read(const QSqlQuery &q) const
{
    KimlikRow row;
    for (int i = 0; i < m_target.size(); ++i) {
        if (m_target[i] < 0)
            continue;
        if (m_ordered)
            row.appendValue(m_target[i], q.value(i));
        else
            row.setRaw(m_target[i], q.value(i));
    }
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
