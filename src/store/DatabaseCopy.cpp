#include "store/DatabaseCopy.h"

#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/DbValues.h"
#include "store/KimlikSchema.h"
#include "store/SchemaSql.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace {

const QString kSource = QStringLiteral("kovalix_copy_source");
const QString kTarget = QStringLiteral("kovalix_copy_target");
const QString kAdmin = QStringLiteral("kovalix_copy_admin");
constexpr int kChunk = 500;

// Closes and forgets a named connection when it goes out of scope.
struct Named {
    QString name;
    QSqlDatabase db;
    ~Named()
    {
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    }
};

QString quoteIdentifier(Dialect d, const QString &name)
{
    if (d == Dialect::SqlServer) {
        QString n = name;
        n.replace(QLatin1Char(']'), QStringLiteral("]]"));
        return QLatin1Char('[') + n + QLatin1Char(']');
    }
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The database a "missing database" error is about. SQL Server's text names it between its
// first two double quotes; PostgreSQL's also quotes the host, so there the name comes from the
// connection string.
QString missingDatabaseName(const ConnectionString &target, const QString &error)
{
    if (target.dialect() == Dialect::PostgreSQL) {
        const QString name = target.database();
        if (!name.isEmpty() && error.contains(QStringLiteral("database \"%1\" does not exist").arg(name)))
            return name;
        return QString();
    }
    if (!error.contains(QLatin1String("Cannot open database")))
        return QString();
    const int a = int(error.indexOf(QLatin1Char('"')));
    const int b = a < 0 ? -1 : int(error.indexOf(QLatin1Char('"'), a + 1));
    return b > a ? error.mid(a + 1, b - a - 1) : QString();
}

// Creates the missing database the target names.
void createDatabase(const ConnectionString &target, const QString &name)
{
    Named admin{kAdmin, {}};
    if (target.dialect() == Dialect::PostgreSQL) {
        // The server's maintenance database is where CREATE DATABASE runs.
        const QVector<QPair<QString, QString>> pairs = ConnectionString::split(target.text());
        QStringList parts;
        for (const auto &p : pairs) {
            const QString k = p.first.toLower();
            if (k == QLatin1String("database") || k == QLatin1String("initial catalog") || k == QLatin1String("dbname"))
                continue;
            QString v = p.second;
            v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts << p.first + QStringLiteral("=\"") + v + QLatin1Char('"');
        }
        parts << QStringLiteral("Database=postgres");
        admin.db = OpenConnection(ConnectionString::parse(parts.join(QLatin1Char(';')) + QLatin1Char(';')), kAdmin);
    } else {
        // As the old dialog did: the same string without its catalogue.
        QString text = target.text();
        const QString catalogue = QStringLiteral("Initial Catalog=") + name + QLatin1Char(';');
        const qsizetype at = text.indexOf(catalogue);
        if (at >= 0)
            text.remove(at, catalogue.size());
        admin.db = OpenConnection(ConnectionString::parse(text), kAdmin);
    }
    ExecOn(admin.db, QStringLiteral("CREATE DATABASE ") + quoteIdentifier(target.dialect(), name), {},
           QStringLiteral("Veritabanı oluşturulamadı"));
}

// Connects the target; offers to create a missing database. False when the operator said No.
bool connectTarget(const ConnectionString &target, Named &conn)
{
    if (target.dialect() == Dialect::SQLite) {
        if (!QFileInfo(target.sqliteFile()).isFile()) {
            if (!AskYesNo(QStringLiteral("Veritabanı bulunamadı. Oluşturulsun mu ?")))
                return false;
            conn.db = OpenConnection(target, kTarget, true);
            return true;
        }
        conn.db = OpenConnection(target, kTarget);
        return true;
    }
    try {
        conn.db = OpenConnection(target, kTarget);
        return true;
    } catch (const DbError &e) {
        const QString name = missingDatabaseName(target, e.nativeText());
        if (name.isEmpty())
            throw;
        if (!AskYesNo(QStringLiteral("Veritabanı bulunamadı. Oluşturulsun mu ?")))
            return false;
        createDatabase(target, name);
    }
    conn.db = OpenConnection(target, kTarget);
    return true;
}

QString copyInsertSql(const QVector<int> &columns)
{
    QStringList names, marks;
    for (int c : columns) {
        names << KimlikSchema::column(c).name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO KIMLIK (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

CopyOutcome CopyDatabase(const QString &sourceText, const QString &targetText,
                         const std::function<void(int, int)> &progress)
{
    if (targetText.trimmed().isEmpty() || sourceText.trimmed().isEmpty()
        || targetText.trimmed() == sourceText.trimmed())
        throw EException(QStringLiteral("Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."));
    const ConnectionString source = ConnectionString::parse(sourceText);
    const ConnectionString target = ConnectionString::parse(targetText);
    if (source.dialect() == Dialect::SQLite && target.dialect() == Dialect::SQLite
        && QFileInfo(source.sqliteFile()).absoluteFilePath() == QFileInfo(target.sqliteFile()).absoluteFilePath())
        throw EException(QStringLiteral("Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."));

    CopyOutcome out;
    Named tgt{kTarget, {}};
    if (!connectTarget(target, tgt))
        return out;
    for (const QString &sql : SchemaSql::creationStatements(target.dialect()))
        ExecOn(tgt.db, sql, {}, QStringLiteral("Hedef veritabanında KIMLIK tablosu oluşturulamadı"));

    Named src{kSource, {}};
    src.db = OpenConnection(source, kSource);
    {
        QSqlQuery n = ExecOn(src.db, QStringLiteral("SELECT COUNT(*) FROM KIMLIK"), {},
                             QStringLiteral("Kaynak veritabanı okunamadı"));
        out.total = n.next() ? n.value(0).toInt() : 0;
    }

    // Columns both tables have, in table order.
    QStringList targetCols;
    {
        QSqlQuery t = ExecOn(tgt.db, QStringLiteral("SELECT * FROM KIMLIK WHERE 1=0"), {},
                             QStringLiteral("Hedef KIMLIK tablosu okunamadı"));
        const QSqlRecord r = t.record();
        for (int i = 0; i < r.count(); ++i)
            targetCols << r.fieldName(i);
    }
    QSqlQuery rows = ExecOn(src.db, QStringLiteral("SELECT * FROM KIMLIK"), {},
                            QStringLiteral("Kaynak veritabanı okunamadı"));
    const QSqlRecord rec = rows.record();
    QVector<QPair<int, int>> common;  // source result column -> table position
    for (int i = 0; i < rec.count(); ++i) {
        const int c = KimlikSchema::indexOf(rec.fieldName(i));
        if (c >= 0 && targetCols.contains(KimlikSchema::column(c).name, Qt::CaseInsensitive))
            common.append({i, c});
    }
    const QDateTime cutoff(QDate(1800, 1, 1), QTime(0, 0));
    const Dialect td = target.dialect();

    // Rows go in chunks, each one transaction; when a row fails, the chunk is replayed row by
    // row so that everything before the bad row is kept and counted.
    QVector<std::pair<QVector<int>, QVariantList>> chunk;
    // Rows nearly always carry the same columns: one prepared statement serves them all.
    QSqlQuery insert(tgt.db);
    QVector<int> preparedFor;
    auto insertRow = [&](const std::pair<QVector<int>, QVariantList> &r) {
        if (r.first != preparedFor) {
            preparedFor.clear();
            if (!insert.prepare(copyInsertSql(r.first)))
                throw DbError(describeDbError(insert.lastError(), QStringLiteral("Kayıt aktarılamadı")),
                              insert.lastError().text());
            preparedFor = r.first;
        }
        for (int i = 0; i < r.second.size(); ++i)
            insert.bindValue(i, r.second[i]);
        if (!insert.exec())
            throw DbError(describeDbError(insert.lastError(), QStringLiteral("Kayıt aktarılamadı")),
                          insert.lastError().databaseText().isEmpty() ? insert.lastError().text()
                                                                      : insert.lastError().databaseText());
    };
    auto flush = [&]() {
        if (chunk.isEmpty())
            return;
        const bool tx = tgt.db.transaction();
        try {
            for (const auto &r : chunk)
                insertRow(r);
            if (tx && !tgt.db.commit())
                throw DbError(describeDbError(tgt.db.lastError(), QStringLiteral("Kayıt aktarılamadı")),
                              tgt.db.lastError().text());
            out.copied += int(chunk.size());
        } catch (const EException &) {
            if (tx)
                tgt.db.rollback();
            for (const auto &r : chunk) {
                try {
                    insertRow(r);
                } catch (const EException &e) {
                    throw EException(QStringLiteral("Aktarım yarıda kaldı: %1 / %2 kayıt aktarıldı.\n%3")
                                         .arg(out.copied)
                                         .arg(out.total)
                                         .arg(e.message()));
                }
                ++out.copied;
            }
        }
        chunk.clear();
    };

    int seen = 0;
    while (rows.next()) {
        QVector<int> cols;
        QVariantList values;
        for (const auto &[i, c] : common) {
            const KimlikColumn &kc = KimlikSchema::column(c);
            QVariant v = DbValues::fromDb(kc.kind, rows.value(i));
            if (kc.kind == ColumnKind::AutoNumber && v.isNull())
                continue;  // the target numbers it
            if (kc.kind == ColumnKind::DateTime && (v.isNull() || v.toDateTime() <= cutoff))
                v = QVariant();
            cols << c;
            values << DbValues::toDb(td, kc.kind, v);
        }
        chunk.append({cols, values});
        ++seen;
        if (chunk.size() >= kChunk)
            flush();
        if (progress)
            progress(seen, out.total);
    }
    flush();
    rows = QSqlQuery();
    insert = QSqlQuery();

    if (td == Dialect::PostgreSQL) {
        // Numbers were copied as they were; new records continue after the highest.
        ExecOn(tgt.db,
               QStringLiteral("SELECT setval(pg_get_serial_sequence('kimlik', 'kimlikid'), "
                              "COALESCE((SELECT MAX(KIMLIKID) FROM KIMLIK), 0) + 1, false)"),
               {}, QStringLiteral("Kayıt numarası sayacı ayarlanamadı"));
    }
    out.done = true;
    return out;
}

CopyOutcome CopyDatabaseCommand(KimlikDatabase &db, const QString &targetText,
                                const std::function<void(int, int)> &progress)
{
    const QString sourceText = db.connectionText();
    db.close();  // the copy reads through its own connection
    const CopyOutcome out = CopyDatabase(sourceText, targetText, progress);
    if (!out.done)
        return out;
    if (AskYesNo(QStringLiteral("Çalışılan veritabanı ayarı aktarım yapılan veritabanı olacak şekilde "
                                "değiştirilsin mi ?"))
        && !targetText.isEmpty()) {
        WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Kimlik Veritabani"),
                     QStringLiteral("Connection String"), targetText);
        db.close();
    }
    return out;
}
