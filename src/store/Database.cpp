#include "store/Database.h"

#include "config/Operator.h"
#include "store/KimlikSchema.h"
#include "store/SchemaSql.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

namespace {

QString sqliteReason(int code)
{
    switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return QStringLiteral("Veritabanı kilitli; başka bir program kullanıyor olabilir.");
    case 8:  // SQLITE_READONLY
        return QStringLiteral("Veritabanı dosyası salt okunur; yazma izni yok.");
    case 10:  // SQLITE_IOERR
    case 13:  // SQLITE_FULL
        return QStringLiteral("Veritabanı dosyasına yazılamadı (disk dolu veya erişim hatası).");
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return QStringLiteral("Veritabanı dosyası bozuk veya bir veritabanı değil.");
    case 14:  // SQLITE_CANTOPEN
        return QStringLiteral("Veritabanı dosyası açılamadı.");
    default:
        return QString();
    }
}

QString nativeText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}

}  // namespace

QString describeDbError(const QSqlError &e, const QString &context)
{
    QString reason;
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    if (ok && code > 0)
        reason = sqliteReason(code);
    const QString lead = context.isEmpty() ? QStringLiteral("Veritabanı hatası") : context;
    QString msg = lead;
    if (!reason.isEmpty())
        msg += QStringLiteral(": ") + reason;
    const QString native = nativeText(e);
    if (!native.isEmpty())
        msg += QStringLiteral(" (") + native + QLatin1Char(')');
    return msg;
}

static DbError makeError(const QSqlError &e, const QString &context)
{
    return DbError(describeDbError(e, context), nativeText(e));
}

QSqlDatabase OpenConnection(const ConnectionString &cs, const QString &name, bool createFile)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db;
    switch (cs.dialect()) {
    case Dialect::SQLite: {
        const QString file = cs.sqliteFile();
        if (file.isEmpty())
            throw DbError(QStringLiteral("Veritabanı bağlantı cümlesinde \"Data Source\" yok."), QString());
        if (!createFile && !QFileInfo(file).isFile())
            throw DbError(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(file), QString());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(cs.busyTimeoutMs()));
        break;
    }
    case Dialect::PostgreSQL: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(cs.host());
        if (cs.port() > 0)
            db.setPort(cs.port());
        db.setDatabaseName(cs.database());
        db.setUserName(cs.user());
        db.setPassword(cs.password());
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        break;
    }
    case Dialect::SqlServer: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(cs.odbcString());
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
        break;
    }
    }
    if (!db.isValid())
        throw DbError(QStringLiteral("%1 sürücüsü yüklenemedi (Qt SQL eklentisi kurulu mu?).")
                          .arg(dialectName(cs.dialect())),
                      QString());
    if (!db.open()) {
        const QSqlError err = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw makeError(err, QStringLiteral("Veritabanına bağlanılamadı"));
    }
    if (cs.dialect() == Dialect::PostgreSQL) {
        // "already exists, skipping" and the like are not for the operator.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    if (cs.dialect() == Dialect::SQLite) {
        // Opening a SQLite file reads nothing yet; a damaged or foreign file shows here.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QSqlError err = q.lastError();
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw makeError(err, QStringLiteral("Veritabanı açılamadı: %1").arg(cs.sqliteFile()));
        }
    }
    return db;
}

QSqlQuery ExecOn(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &context)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw makeError(q.lastError(), context);
    return q;
}

KimlikDatabase::KimlikDatabase(StringSource source, const QString &connectionName)
    : m_source(std::move(source)), m_name(connectionName)
{
    if (m_name.isEmpty()) {
        static QAtomicInt counter;
        m_name = QStringLiteral("kovalix_kimlik_%1").arg(counter.fetchAndAddRelaxed(1));
    }
}

KimlikDatabase::~KimlikDatabase() { close(); }

QString KimlikDatabase::connectionText() const { return m_source ? m_source() : QString(); }

ConnectionString KimlikDatabase::connection() const { return ConnectionString::parse(connectionText()); }

QSqlDatabase &KimlikDatabase::open()
{
    if (m_db.isOpen())
        return m_db;
    close();
    const QString text = connectionText();
    const ConnectionString cs = ConnectionString::parse(text);
    m_db = OpenConnection(cs, m_name);
    m_openText = text;
    m_dialect = cs.dialect();
    return m_db;
}

void KimlikDatabase::close()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_openText.clear();
}

bool KimlikDatabase::isOpen() const { return m_db.isOpen(); }

QSqlQuery KimlikDatabase::exec(const QString &sql, const QVariantList &values, const QString &context)
{
    QSqlDatabase &db = open();
    return ExecOn(db, sql, values, context);
}

QStringList KimlikDatabase::tableColumns(const QString &table)
{
    QSqlQuery q = exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"), {},
                       QStringLiteral("%1 tablosu okunamadı").arg(table));
    QStringList cols;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        cols << r.fieldName(i);
    return cols;
}

void KimlikDatabase::createTable()
{
    open();
    for (const QString &sql : SchemaSql::creationStatements(m_dialect))
        exec(sql, {}, QStringLiteral("KIMLIK tablosu oluşturulamadı"));
}

void KimlikDatabase::alterTable(const QString &table)
{
    open();
    QStringList present;
    try {
        present = tableColumns(table);
    } catch (const DbError &) {
        currentOperator().showMessage(QStringLiteral("Alter table yapılamadı !"));
    }
    for (const KimlikColumn &c : KimlikSchema::columns()) {
        if (present.contains(c.name, Qt::CaseInsensitive))
            continue;
        exec(SchemaSql::addColumnStatement(m_dialect, table, c), {},
             QStringLiteral("%1 tablosuna %2 sütunu eklenemedi").arg(table, c.name));
    }
}

KimlikDatabase::Transaction::Transaction(KimlikDatabase &db) : m_db(db)
{
    QSqlDatabase &c = m_db.open();
    if (m_db.openDialect() == Dialect::SQLite) {
        ExecOn(c, QStringLiteral("BEGIN IMMEDIATE"), {}, QStringLiteral("Kayıt başlatılamadı"));
    } else if (!c.transaction()) {
        throw makeError(c.lastError(), QStringLiteral("Kayıt başlatılamadı"));
    }
    m_open = true;
}

KimlikDatabase::Transaction::~Transaction()
{
    if (!m_open)
        return;
    QSqlDatabase &db = m_db.m_db;
    if (!db.isOpen())
        return;
    if (m_db.openDialect() == Dialect::SQLite) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        db.rollback();
    }
}

void KimlikDatabase::Transaction::commit()
{
    QSqlDatabase &c = m_db.open();
    if (m_db.openDialect() == Dialect::SQLite) {
        ExecOn(c, QStringLiteral("COMMIT"), {}, QStringLiteral("Kayıt tamamlanamadı"));
    } else if (!c.commit()) {
        throw makeError(c.lastError(), QStringLiteral("Kayıt tamamlanamadı"));
    }
    m_open = false;
}
