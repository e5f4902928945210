#include "store/StoreSetup.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "store/Backup.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/SchemaSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kIni = QStringLiteral("Kovalix");
}

QString IdentityConnectionSetting()
{
    return ReadSetting(kIni, QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String"),
                       ConnectionString::defaultIdentity());
}

void CreateRegisterFile(const QString &pathIn)
{
    const QString path = QFileInfo(pathIn).absoluteFilePath();
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    QDir().mkpath(QFileInfo(path).absolutePath());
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
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        throw EException(QStringLiteral("Kayıt veritabanı oluşturulamadı: %1").arg(path));
    }
}

void SeedDatabaseCopy()
{
    const QString seed = AppHome::path(QStringLiteral("DB/VORTAKIMLIK.db"));
    const QString target = AppHome::path(QStringLiteral("DB/KIMLIK.db"));
    if (QFileInfo::exists(target))
        return;  // an existing register is never overwritten
    if (QFileInfo(seed).isFile()) {
        QFile in(seed);
        if (!in.open(QIODevice::ReadOnly))
            throw EException(QStringLiteral("%1 okunamadı: %2").arg(seed, in.errorString()));
        const QByteArray data = in.readAll();
        QFile out(target + QStringLiteral(".new"));
        if (!out.open(QIODevice::WriteOnly))
            throw EException(QStringLiteral("%1 yazılamadı: %2").arg(target, out.errorString()));
        if (out.write(data) != data.size() || !out.flush()) {
            currentOperator().showMessage(out.errorString());
            out.remove();
            return;
        }
        out.close();
        if (!QFile::rename(out.fileName(), target))
            currentOperator().showMessage(QStringLiteral("%1 yazılamadı.").arg(target));
        return;
    }
    CreateRegisterFile(target);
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
