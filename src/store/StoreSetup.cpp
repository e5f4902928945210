#include "store/StoreSetup.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "store/Backup.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/SchemaSql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString kIni = QStringLiteral("Kovalix");
}

QString IdentityConnectionSetting()
{
    return ReadSetting(kIni, QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String"),
                       ConnectionString::defaultIdentity());
}

namespace {

// Holds an exclusive lock on `path` (made when missing) for one scope: two programs starting
// on one folder make the register one after the other.
class CreationLock {
public:
    explicit CreationLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~CreationLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // releases the lock
    }

private:
    int m_fd = -1;
};

// Missing, or an empty file (a copy cut short, a file made by hand): a new register is due.
bool registerMissing(const QString &path)
{
    const QFileInfo i(path);
    return !i.exists() || (i.isFile() && i.size() == 0);
}

// Puts a finished file in place of a missing or empty register in one step.
void putInPlace(const QString &tmp, const QString &path)
{
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(tmp);
        throw EException(QStringLiteral("Kayıt veritabanı oluşturulamadı: %1 (%2)").arg(path, why));
    }
}

void createRegisterLocked(const QString &path)
{
    const QString tmp = path + QStringLiteral(".new%1").arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    {
        const QString name = QStringLiteral("kovalix_new_register");
        ConnectionString cs = ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=\"")
                                                      + QString(tmp).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                                                      + QStringLiteral("\";"));
        QSqlDatabase db = OpenConnection(cs, name, true);
        try {
            for (const QString &sql : SchemaSql::creationStatements(Dialect::SQLite))
                ExecOn(db, sql, {}, QStringLiteral("Kayıt veritabanı oluşturulamadı"));
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(tmp);
            throw;
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    putInPlace(tmp, path);
}

}  // namespace

void CreateRegisterFile(const QString &pathIn)
{
    const QString path = QFileInfo(pathIn).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    CreationLock lock(path + QStringLiteral(".lock"));
    if (QFileInfo(path).isFile() && QFileInfo(path).size() > 0)
        return;  // another program made it a moment ago
    createRegisterLocked(path);
}

void SeedDatabaseCopy()
{
    const QString seed = AppHome::path(QStringLiteral("DB/VORTAKIMLIK.db"));
    const QString target = AppHome::path(QStringLiteral("DB/KIMLIK.db"));
    if (!registerMissing(target))
        return;  // an existing register is never overwritten
    QDir().mkpath(QFileInfo(target).absolutePath());
    CreationLock lock(target + QStringLiteral(".lock"));
    if (!registerMissing(target))
        return;  // another program made it while this one waited
    if (QFileInfo(seed).isFile() && QFileInfo(seed).size() > 0) {
        QFile in(seed);
        if (!in.open(QIODevice::ReadOnly))
            throw EException(QStringLiteral("%1 okunamadı: %2").arg(seed, in.errorString()));
        const QByteArray data = in.readAll();
        QFile out(target + QStringLiteral(".new%1").arg(QCoreApplication::applicationPid()));
        if (!out.open(QIODevice::WriteOnly))
            throw EException(QStringLiteral("%1 yazılamadı: %2").arg(target, out.errorString()));
        if (out.write(data) != data.size() || !out.flush()) {
            currentOperator().showMessage(out.errorString());
            out.remove();
            return;
        }
        out.close();
        putInPlace(out.fileName(), target);
        return;
    }
    createRegisterLocked(target);
}

void StoreStartup(bool backupAtStart)
{
    SeedDatabaseCopy();
    if (backupAtStart) {
        try {
            RunBackup();
        } catch (const std::exception &) {
            // the start goes on
        }
    }
}

void RunSchemaUpdates(KimlikDatabase &db, std::function<QString(const QString &)> readFlag,
                      std::function<void(const QString &, const QString &)> writeFlag)
{
    const QString section = QStringLiteral("Reserved");
    if (!readFlag)
        readFlag = [&](const QString &key) { return ReadSetting(kIni, section, key, QStringLiteral("0")); };
    if (!writeFlag)
        writeFlag = [&](const QString &key, const QString &value) { WriteSetting(kIni, section, key, value); };

    Dialect dialect;
    try {
        dialect = db.dialect();
    } catch (const EException &e) {
        currentOperator().showMessage(e.message());
        return;
    }
    for (const SchemaSql::SchemaUpdate &u : SchemaSql::schemaUpdates(dialect)) {
        if (readFlag(u.key) != QLatin1String("0"))
            continue;
        bool ok = true;
        try {
            QStringList present = db.tableColumns();
            for (const SchemaSql::UpdateStep &s : u.steps) {
                // A column that is there already is not added again (a new register has them all).
                if (!s.addsColumn.isEmpty() && present.contains(s.addsColumn, Qt::CaseInsensitive))
                    continue;
                db.exec(s.sql, {}, QStringLiteral("Veritabanı güncellemesi yapılamadı"));
            }
        } catch (const EException &e) {
            ok = false;
            currentOperator().showMessage(e.message());
        }
        if (ok || !u.markOnlyOnSuccess)
            writeFlag(u.key, QStringLiteral("1"));
    }
}

void StoreIdentityConnection(KimlikDatabase &db, const QString &connectionText)
{
    if (connectionText.isEmpty())
        return;
    const ConnectionString cs = ConnectionString::parse(connectionText);  // refuses Jet etc.
    WriteSetting(kIni, QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String"), connectionText);
    db.close();
    if (isServerDialect(cs.dialect()))
        db.createTable();
}
