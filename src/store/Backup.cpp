#include "store/Backup.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "store/ConnectionString.h"
#include "store/StoreSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#ifdef KOVALIX_HAVE_SQLITE3
#include <sqlite3.h>
#else
#include "store/Database.h"
#endif

QString WeekdayFolderName(const QDate &d)
{
    static const char *const names[] = {"Pzt", "Sali", "Cars", "Pers", "Cuma", "Cmts", "Pazar"};
    return QString::fromLatin1(names[d.dayOfWeek() - 1]);
}

#ifdef KOVALIX_HAVE_SQLITE3
namespace {
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};
QString errorOf(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// "ok", or the first problem PRAGMA quick_check reports (or the error that stopped it).
QString quickCheck(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return errorOf(db);
    QString verdict;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        verdict = errorOf(db);
    sqlite3_finalize(st);
    return verdict;
}
}  // namespace

void BackupSqliteFile(const QString &source, const QString &target)
{
    const QString tmp = target + QStringLiteral(".new%1").arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    {
        Handle src, dst;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &src.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw EException(QStringLiteral("Yedeklenecek dosya açılamadı: %1 (%2)").arg(source, errorOf(src.db)));
        sqlite3_busy_timeout(src.db, 10000);
        if (sqlite3_open_v2(QFile::encodeName(tmp).constData(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK)
            throw EException(QStringLiteral("Yedek dosyası oluşturulamadı: %1 (%2)").arg(target, errorOf(dst.db)));
        sqlite3_backup *b = sqlite3_backup_init(dst.db, "main", src.db, "main");
        if (!b)
            throw EException(QStringLiteral("Yedekleme başlatılamadı: %1").arg(errorOf(dst.db)));
        int rc;
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) {
            const QString why = errorOf(dst.db);
            QFile::remove(tmp);
            throw EException(QStringLiteral("Yedekleme yapılamadı: %1").arg(why));
        }
        // A damaged register never replaces the last good copy.
        const QString verdict = quickCheck(dst.db);
        if (verdict != QLatin1String("ok")) {
            sqlite3_close_v2(dst.db);
            dst.db = nullptr;
            QFile::remove(tmp);
            throw EException(QStringLiteral("Yedekleme yapılmadı: kayıt veritabanı bozuk (%1); eski yedek korundu.")
                                 .arg(verdict));
        }
    }
    // The old copy goes only once the new one is complete.
    // One step: the old copy stays until the new one replaces it.
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(tmp);
        throw EException(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(target));
    }
}
#else
void BackupSqliteFile(const QString &source, const QString &target)
{
    // Without the SQLite headers: VACUUM INTO gives the same consistent snapshot.
    const QString tmp = target + QStringLiteral(".new%1").arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    {
        const QString name = QStringLiteral("kovalix_backup_source");
        QSqlDatabase db = OpenConnection(
            ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=\"")
                                    + QString(source).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                                    + QStringLiteral("\";")),
            name);
        try {
            QSqlQuery check = ExecOn(db, QStringLiteral("PRAGMA quick_check"), {}, QStringLiteral("Yedekleme yapılamadı"));
            const QString verdict = check.next() ? check.value(0).toString() : QStringLiteral("?");
            check = QSqlQuery();
            if (verdict != QLatin1String("ok"))
                throw EException(QStringLiteral("Yedekleme yapılmadı: kayıt veritabanı bozuk (%1); eski yedek korundu.")
                                     .arg(verdict));
            ExecOn(db, QStringLiteral("VACUUM INTO ?"), {tmp}, QStringLiteral("Yedekleme yapılamadı"));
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
    // One step: the old copy stays until the new one replaces it.
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(tmp);
        throw EException(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(target));
    }
}
#endif

bool RunBackup(const QString &connectionText, const QString &backupRoot, const QDate &today)
{
    const ConnectionString cs = ConnectionString::parse(connectionText);
    if (cs.dialect() == Dialect::SqlServer) {
        ShowStatus(QStringLiteral("SQL Serverda Otomatk Yedekleme Yapılamaz"));
        return true;
    }
    if (cs.dialect() == Dialect::PostgreSQL) {
        ShowStatus(QStringLiteral("PostgreSQL'de Otomatik Yedekleme Yapılamaz"));
        return true;
    }
    const QString source = cs.sqliteFile();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        ShowStatus(QStringLiteral("Yedeklenecek Dosya Bulunamadı : ") + source);
        return false;
    }
    QString root = backupRoot.trimmed();
    // An empty folder would put the copy at the file system's root, a relative one wherever
    // the program happens to run.
    if (root.isEmpty() || QDir::isRelativePath(root)) {
        currentOperator().showMessage(
            QStringLiteral("Yedekleme yapılmadı: \"Otomatik Yedekleme Dizini\" boş veya tam bir yol değil (%1).")
                .arg(backupRoot));
        return false;
    }
    if (!root.endsWith(QLatin1Char('/')) && !root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('/');
    const QString folder = root + WeekdayFolderName(today) + QLatin1Char('/');
    const QString target = folder + QFileInfo(source).fileName();

    const QFileInfo t(target);
    if (t.exists()) {
        QFile probe(target);
        if (!probe.open(QIODevice::ReadOnly))
            return true;  // a copy we cannot even read is left alone
        if (t.lastModified().date() == today)
            return true;  // today's copy exists
    }
    if (!AskYesNo(QStringLiteral("Bu Gün Yedek Alınması Gerekiyor; Onaylıyor musunuz ?")))
        return true;
    try {
        ShowStatus(QStringLiteral("Yedekleniyor : ") + source + QStringLiteral(" --> ") + target);
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
            throw EException(QStringLiteral("Yedekleme klasörü oluşturulamadı: %1").arg(folder));
        if (QFileInfo(target).isDir())
            throw EException(QStringLiteral("Yedek dosyasının yerinde bir klasör var: %1").arg(target));
        BackupSqliteFile(source, target);
        ShowStatus(QStringLiteral("Yedeklendi : ") + source + QStringLiteral(" --> ") + target);
    } catch (const EException &e) {
        currentOperator().showMessage(e.message());
        return false;
    }
    return true;
}

bool RunBackup()
{
    const QString root = ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Yedekleme"),
                                     QStringLiteral("Otomatik Yedekleme Dizini"), AppHome::path(QStringLiteral("Yedek/")));
    return RunBackup(IdentityConnectionSetting(), root);
}
