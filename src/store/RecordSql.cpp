#include "store/RecordSql.h"

#include "store/DbValues.h"
#include "store/KimlikSchema.h"

#include <QStringList>

BoundSql BuildInsert(Dialect d, const ColumnValues &values)
{
    BoundSql q;
    QStringList names, marks;
    for (const auto &cv : values) {
        const KimlikColumn &c = KimlikSchema::column(cv.first);
        names << c.name;
        marks << QStringLiteral("?");
        q.values << DbValues::toDb(d, c.kind, cv.second);
    }
    switch (d) {
    case Dialect::SQLite:
        q.sql = QStringLiteral("INSERT INTO KIMLIK (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")),
                                                                          marks.join(QStringLiteral(", ")));
        break;
    case Dialect::PostgreSQL:
        q.sql = QStringLiteral("INSERT INTO KIMLIK (%1) VALUES (%2) RETURNING KIMLIKID")
                    .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        break;
    case Dialect::SqlServer:
        // The table's KIMLIKID has no identity property; the next number is taken under a
        // range lock so that two desks cannot take the same one.
        q.sql = QStringLiteral("INSERT INTO KIMLIK (KIMLIKID, %1) OUTPUT INSERTED.KIMLIKID "
                               "SELECT ISNULL(MAX(KIMLIKID),0)+1, %2 FROM KIMLIK WITH (UPDLOCK, HOLDLOCK)")
                    .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        break;
    }
    return q;
}

BoundSql BuildUpdate(Dialect d, const ColumnValues &values, qint64 id)
{
    BoundSql q;
    QStringList sets;
    for (const auto &cv : values) {
        const KimlikColumn &c = KimlikSchema::column(cv.first);
        sets << c.name + QStringLiteral(" = ?");
        q.values << DbValues::toDb(d, c.kind, cv.second);
    }
    q.sql = QStringLiteral("UPDATE KIMLIK SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE KIMLIKID = ?");
    q.values << id;
    return q;
}

BoundSql BuildSelectById(Dialect, qint64 id)
{
    return {QStringLiteral("SELECT * FROM KIMLIK WHERE KIMLIKID = ?"), {id}};
}

namespace {
// LIKE pattern that matches `prefix` literally, '|' being the escape character.
QString likePrefix(const QString &prefix)
{
    QString p;
    for (QChar ch : prefix) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('[') || ch == QLatin1Char('|'))
            p += QLatin1Char('|');
        p += ch;
    }
    return p + QLatin1Char('%');
}
}  // namespace

BoundSql BuildArchivePathUpdate(Dialect d, const QString &column, const QString &oldRoot, const QString &newRoot)
{
    BoundSql q;
    const QString c = column;
    switch (d) {
    case Dialect::SqlServer:
        q.sql = QStringLiteral("  UPDATE KIMLIK SET %1 = ? + RIGHT(%1, LEN(%1) - LEN(?))\n"
                               "  WHERE %1 LIKE ? ESCAPE '|'")
                    .arg(c);
        q.values << newRoot << oldRoot << likePrefix(oldRoot);
        break;
    case Dialect::SQLite:
        // An exact prefix test: a path may hold '_' or '%', which LIKE would take as wildcards.
        q.sql = QStringLiteral("  UPDATE KIMLIK SET %1 = ? || substr(%1, length(?) + 1)\n"
                               "  WHERE substr(%1, 1, length(?)) = ?")
                    .arg(c);
        q.values << newRoot << oldRoot << oldRoot << oldRoot;
        break;
    case Dialect::PostgreSQL:
        q.sql = QStringLiteral("  UPDATE KIMLIK SET %1 = CAST(? AS varchar) || substr(%1, char_length(CAST(? AS varchar)) + 1)\n"
                               "  WHERE left(%1, char_length(CAST(? AS varchar))) = CAST(? AS varchar)")
                    .arg(c);
        q.values << newRoot << oldRoot << oldRoot << oldRoot;
        break;
    }
    return q;
}
