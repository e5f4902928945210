#include "store/SqliteRows.h"

#include "store/Database.h"

#include <QSqlDriver>
#include <QSqlError>

#ifdef KOVALIX_HAVE_SQLITE3
#include <sqlite3.h>

namespace {

[[noreturn]] void fail(sqlite3 *h, int rc)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    throw DbError(describeDbError(QSqlError(QString(), text, QSqlError::StatementError, QString::number(rc)),
                                  QStringLiteral("Kayıtlar listelenemedi")),
                  text);
}

struct Statement {
    sqlite3_stmt *s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

bool ReadSqliteRows(QSqlDatabase &db, const BoundSql &q, QVector<KimlikRow> &rows, QStringList &missing)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        return false;

    Statement st;
    const QByteArray sql = q.sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st.s, nullptr);
    if (rc != SQLITE_OK)
        fail(h, rc);
    for (int i = 0; i < q.values.size(); ++i) {
        const QVariant &v = q.values[i];
        if (v.isNull())
            rc = sqlite3_bind_null(st.s, i + 1);
        else if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
            rc = sqlite3_bind_int64(st.s, i + 1, v.toLongLong());
        else {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(st.s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(h, rc);
    }

    const int n = sqlite3_column_count(st.s);
    QVector<int> target(n);
    QVector<bool> seen(KimlikSchema::count(), false);
    for (int i = 0; i < n; ++i) {
        target[i] = KimlikSchema::indexOf(QString::fromUtf8(sqlite3_column_name(st.s, i)));
        if (target[i] >= 0)
            seen[target[i]] = true;
    }
    missing.clear();
    for (int i = 0; i < seen.size(); ++i)
        if (!seen[i])
            missing << KimlikSchema::column(i).name;
    if (!missing.isEmpty())
        return true;
    // SELECT * gives the columns in table order, so cells can simply be appended.
    bool ordered = true;
    for (int i = 1; i < n; ++i)
        ordered = ordered && target[i] > target[i - 1];

    QVector<int> types(n);
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        if (ordered) {
            int bytes = 0;
            for (int i = 0; i < n; ++i) {
                types[i] = target[i] < 0 ? SQLITE_NULL : sqlite3_column_type(st.s, i);
                if (types[i] == SQLITE_INTEGER || types[i] == SQLITE_FLOAT)
                    bytes += KimlikRow::Writer::numberSize();
                else if (types[i] != SQLITE_NULL)
                    bytes += KimlikRow::Writer::textSize(sqlite3_column_bytes(st.s, i));
            }
            KimlikRow::Writer w(bytes);
            for (int i = 0; i < n; ++i) {
                switch (types[i]) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER:
                    w.integer(target[i], sqlite3_column_int64(st.s, i));
                    break;
                case SQLITE_FLOAT:
                    w.real(target[i], sqlite3_column_double(st.s, i));
                    break;
                default:
                    w.text(target[i], reinterpret_cast<const char *>(sqlite3_column_text(st.s, i)),
                           sqlite3_column_bytes(st.s, i));
                    break;
                }
            }
            rows.append(w.take());
        } else {
            KimlikRow row;
            for (int i = 0; i < n; ++i) {
                if (target[i] < 0 || sqlite3_column_type(st.s, i) == SQLITE_NULL)
                    continue;
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st.s, i));
                row.setRaw(target[i], QString::fromUtf8(text, sqlite3_column_bytes(st.s, i)));
            }
            rows.append(std::move(row));
        }
    }
    if (rc != SQLITE_DONE)
        fail(h, rc);
    return true;
}
#else
bool ReadSqliteRows(QSqlDatabase &, const BoundSql &, QVector<KimlikRow> &, QStringList &) { return false; }
#endif
