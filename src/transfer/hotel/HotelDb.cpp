#include "transfer/hotel/HotelDb.h"

#include "config/SettingsFile.h"
#include "store/Database.h"

#include <QAtomicInt>
#include <QSqlField>
#include <QSqlRecord>

int HotelResult::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant HotelResult::value(int row, const QString &name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size())
        return QVariant();
    return rows[row].value(c);
}

QString HotelConnectionSetting()
{
    return ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Otel Veritabani"),
                       QStringLiteral("ConnectionStr"), QString());
}

SqlHotelDb::SqlHotelDb(const QString &connectionText)
    : m_dialect(ConnectionString::parse(connectionText).dialect())
{
    static QAtomicInt counter;
    m_db = std::make_unique<KimlikDatabase>([connectionText] { return connectionText; },
                                            QStringLiteral("dbElektra_%1").arg(counter.fetchAndAddRelaxed(1)));
}

SqlHotelDb::~SqlHotelDb() = default;

void SqlHotelDb::open() { m_db->open(); }

void SqlHotelDb::reset() { m_db->close(); }

HotelResult SqlHotelDb::exec(const QString &sql, const QVariantList &values, const QString &context)
{
    HotelResult r;
    // The query is read to its end and released here: SQLite keeps a statement's write open
    // until then.
    QSqlQuery q = m_db->exec(sql, values, context);
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            r.columns << f.name();
            const int id = f.metaType().id();
            const bool isText = id == QMetaType::QString;
            r.widths << (isText && f.length() > 0 ? f.length() : -1);
            r.binary << (id == QMetaType::QByteArray);
        }
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            r.rows << row;
        }
    }
    r.affected = q.numRowsAffected();
    return r;
}
