#include "store/RecordListing.h"

#include "acquisition/scan/ScanService.h"

#include "store/Database.h"
#include "store/SqliteRows.h"

void RecordListing::open(KimlikDatabase &db, const ListingFilter &filter)
{
    close();
    m_filter = filter;
    QSqlDatabase &c = db.open();
    const BoundSql q = BuildListingQuery(db.openDialect(), filter);
    // Every column of the register must be there (the column repair adds missing ones).
    QStringList missing;
    auto requireAll = [&missing] {
        if (!missing.isEmpty())
            throw DbError(QStringLiteral("KIMLIK tablosunda eksik sütunlar: %1").arg(missing.join(QStringLiteral(", "))),
                          QStringLiteral("missing columns: %1").arg(missing.join(QStringLiteral(", "))));
    };
    if (db.openDialect() == Dialect::SQLite && ReadSqliteRows(c, q, m_rows, missing)) {
        requireAll();
    } else {
        QSqlQuery query = ExecOn(c, q.sql, q.values, QStringLiteral("Kayıtlar listelenemedi"));
        const RowReader reader(query);
        missing = reader.missingColumns();
        requireAll();
        while (query.next())
            m_rows.append(reader.read(query));
    }
    m_open = true;
    // The window's record is current when it is listed, else the last row.
    int at = filter.windowId.isEmpty() ? -1 : find(filter.windowId);
    if (at < 0)
        at = count() - 1;
    m_current = at;
}

void RecordListing::openWithRepair(KimlikDatabase &db, const ListingFilter &filter)
{
    try {
        open(db, filter);
    } catch (const DbError &) {
        db.alterTable();
        open(db, filter);
    }
}

void RecordListing::reopen(KimlikDatabase &db)
{
    const ListingFilter f = m_filter;
    open(db, f);
}

void RecordListing::close()
{
    m_rows.clear();
    m_current = -1;
    m_open = false;
}

int RecordListing::find(const QString &idText) const
{
    const QString t = idText.trimmed();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].idText() == t)
            return i;
    return -1;
}

void RecordListing::storeRow(const KimlikRow &row)
{
    const int at = find(row.idText());
    if (at >= 0) {
        m_rows[at] = row;
        m_current = at;
    } else {
        m_rows.append(row);
        m_current = count() - 1;
    }
    m_open = true;
}

RowStyle RowStyleOf(const KimlikRow &row, bool colourUntransferred, bool colourFaulty)
{
    RowStyle s;
    const int silindi = KimlikSchema::indexOf(QStringLiteral("SILINDI"));
    const int aktarildi = KimlikSchema::indexOf(QStringLiteral("AKTARILDI"));
    const int hatasayi = KimlikSchema::indexOf(QStringLiteral("HATASAYI"));
    if (row.value(silindi).toBool()) {
        // Dark background; the text takes the window colour so that it stays readable.
        s = {RowBackground::ButtonText, RowForeground::Window};
    } else if (colourUntransferred) {
        // A NULL count was never raised: not transferred, as the filter counts it.
        const QVariant a = row.value(aktarildi);
        if (a.isNull() || a.toLongLong() == 0)
            s = {RowBackground::Yellow, RowForeground::WindowText};
    }
    // Any positive count, compared as text as the grid did.
    const QVariant h = row.value(hatasayi);
    const QString ht = h.isNull() ? QString() : QString::number(h.toLongLong());
    if (colourFaulty && ht > QLatin1String("0"))
        s = {RowBackground::Red, RowForeground::OnRed};
    return s;
}

QString ListingStatusText(const QString &scanner, double resolution, int rows, int listed)
{
    QString s = ScannerStatusText(scanner, resolution) + QStringLiteral(" Kayıt Sayısı:") + QString::number(rows);
    if (listed >= 0)
        s += QStringLiteral(" Listelenen :") + QString::number(listed);
    return s;
}
