#include "store/DbValues.h"

namespace DbValues {

QString isoText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime parseIso(const QString &text)
{
    QString t = text.trimmed();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        return QDateTime();
    return QDateTime(dt.date(), dt.time());
}

QVariant toDb(Dialect d, ColumnKind kind, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::DateTime: {
        QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant();
        dt = QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
        // Text for the file and for PostgreSQL (the server casts it to the column's type, with no
        // time-zone shift on the way); a typed value for ODBC.
        if (d == Dialect::SqlServer)
            return dt;
        return isoText(dt);
    }
    case ColumnKind::Boolean:
        if (d == Dialect::SQLite)
            return value.toBool() ? 1 : 0;
        return value.toBool();
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
        return value.toLongLong();
    case ColumnKind::Text:
        return value.toString();
    }
    return value;
}

QVariant fromDb(ColumnKind kind, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::DateTime: {
        if (value.metaType().id() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            return QDateTime(dt.date(), dt.time());
        }
        if (value.metaType().id() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QString s = value.toString();
        if (s.isEmpty())
            return QVariant();
        const QDateTime dt = parseIso(s);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnKind::Boolean: {
        if (value.metaType().id() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
        }
        return value.toBool();
    }
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case ColumnKind::Text:
        return value.toString();
    }
    return value;
}

}  // namespace DbValues
