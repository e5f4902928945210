#include "store/ListingQuery.h"

#include "store/DbValues.h"

BoundSql BuildListingQuery(Dialect d, const ListingFilter &f)
{
    BoundSql q;
    QString c = QStringLiteral(" TARIH BETWEEN ? AND ?");
    q.values << DbValues::toDb(d, ColumnKind::DateTime, QDateTime(f.from, QTime(0, 0)))
             << DbValues::toDb(d, ColumnKind::DateTime, QDateTime(f.to, QTime(0, 0)));
    // A NULL mark counts as "not deleted" / "not transferred" / "no errors" in every dialect.
    if (!f.showDeleted) {
        c += d == Dialect::SqlServer    ? QStringLiteral(" AND (ISNULL(SILINDI,0)=0)")
             : d == Dialect::PostgreSQL ? QStringLiteral(" AND (COALESCE(SILINDI,false)=false)")
                                        : QStringLiteral(" AND (COALESCE(SILINDI,0)=0)");
    }
    if (f.onlyUntransferred) {
        c += d == Dialect::SqlServer ? QStringLiteral(" AND ISNULL(AKTARILDI,0)=0  ")
                                     : QStringLiteral(" AND COALESCE(AKTARILDI,0)=0  ");
    }
    if (f.onlyFaulty) {
        c += d == Dialect::SqlServer ? QStringLiteral(" AND ISNULL(HATASAYI,0)>0  ")
                                     : QStringLiteral(" AND COALESCE(HATASAYI,0)>0  ");
    }
    if (f.exitSystem) {
        if (f.exitTab == 1)
            c += QStringLiteral(" AND COUTTARIHI IS NULL  ");
        else if (f.exitTab == 2)
            c += QStringLiteral(" AND COUTTARIHI IS NOT NULL  ");
    }
    if (!f.windowId.isEmpty()) {
        if (d == Dialect::PostgreSQL) {
            // An integer column compared with a typed parameter; a window number that is not
            // a number matches no row.
            bool ok = false;
            const qint64 id = f.windowId.trimmed().toLongLong(&ok);
            c = QStringLiteral("(") + c + QStringLiteral(") OR (KIMLIKID = ?)");
            q.values << (ok ? id : qint64(-1));
        } else {
            c = QStringLiteral("(") + c + QStringLiteral(") OR (KIMLIKID = ?)");
            q.values << f.windowId;
        }
    }
    q.sql = QStringLiteral("SELECT * FROM KIMLIK WHERE ") + c;
    // PostgreSQL gives no stable order by itself; the record number is the order the old file
    // kept. SQLite keeps the date index's order (the day, then the record number), which a sort
    // of a whole year's rows would only slow down.
    if (d == Dialect::PostgreSQL)
        q.sql += QStringLiteral(" ORDER BY KIMLIKID");
    return q;
}
