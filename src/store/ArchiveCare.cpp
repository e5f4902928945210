#include "store/ArchiveCare.h"

#include "config/EException.h"
#include "config/FdWrite.h"
#include "recognition/TurkishIdKinds.h"
#include "store/Database.h"
#include "store/DbValues.h"
#include "store/KimlikSchema.h"
#include "store/RecordSql.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString normalised(const QString &path)
{
    return path.trimmed().isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
}

// "<computer>_kimlik<number>.jpg", or the aside copy of one being written.
bool archiveNamed(const QString &fileName)
{
    return fileName.contains(QLatin1String("_kimlik"))
           && (fileName.endsWith(QLatin1String(".jpg")) || fileName.contains(QLatin1String(".jpg.")));
}

QString sha256Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EException(QStringLiteral("İmha edilecek dosya okunamadı: %1 (%2)").arg(path, f.errorString()));
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        throw EException(QStringLiteral("İmha edilecek dosya okunamadı: %1").arg(path));
    return QString::fromLatin1(h.result().toHex());
}

// The destruction log: lines appended and written through before the file they name goes.
class DestructionLog {
public:
    explicit DestructionLog(const QString &path) : m_path(path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw EException(QStringLiteral("İmha kaydı okunamadı: %1 (%2)").arg(path, f.errorString()));
            for (const QByteArray &line : f.readAll().split('\n')) {
                const QList<QByteArray> parts = line.split('\t');
                if (parts.size() == 4)
                    m_done.insert(key(QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]),
                                      QString::fromUtf8(parts[3])));
            }
        }
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            throw EException(QStringLiteral("İmha kaydı yazılamadı: %1 (%2)")
                                 .arg(path, QString::fromLocal8Bit(strerror(errno))));
    }
    ~DestructionLog()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool has(const QString &record, const QString &file, const QString &sha) const
    {
        return m_done.contains(key(record, file, sha));
    }

    void write(const QString &record, const QString &file, const QString &sha)
    {
        // A torn last line from an interrupted run must not glue onto this one.
        const QByteArray line = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 + QLatin1Char('\t') + record + QLatin1Char('\t') + file + QLatin1Char('\t') + sha)
                                    .toUtf8()
                                + '\n';
        if (!m_checkedEnd) {
            m_checkedEnd = true;
            QFile f(m_path);
            if (f.open(QIODevice::ReadOnly) && f.size() > 0 && f.seek(f.size() - 1) && f.read(1) != "\n")
                writeAll("\n");
        }
        writeAll(line);
        if (::fsync(m_fd) != 0)
            fail();
        m_done.insert(key(record, file, sha));
    }

private:
    static QString key(const QString &record, const QString &file, const QString &sha)
    {
        return record + QLatin1Char('\t') + file + QLatin1Char('\t') + sha;
    }
    void writeAll(const QByteArray &bytes)
    {
        if (!WriteFully(m_fd, bytes))
            fail();
    }
    [[noreturn]] void fail() const
    {
        throw EException(QStringLiteral("İmha kaydı yazılamadı: %1 (%2)")
                             .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
    }

    QString m_path;
    int m_fd = -1;
    bool m_checkedEnd = false;
    QSet<QString> m_done;
};

// Logs (once) and deletes one file; true when it was deleted now or by an interrupted run.
bool destroy(DestructionLog &log, const QString &record, const QString &file)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QString sha = sha256Of(file);
    if (!log.has(record, file, sha))
        log.write(record, file, sha);
    if (!QFile::remove(file))
        throw EException(QStringLiteral("Dosya silinemedi: %1").arg(file));
    return true;
}

}  // namespace

QStringList FindArchiveOrphans(KimlikDatabase &db, const QString &archiveRoot)
{
    QSet<QString> named;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ONYUZ, ARKAYUZ FROM KIMLIK"), {},
                          QStringLiteral("Kayıtların resim yolları okunamadı"));
    while (q.next())
        for (int c = 0; c < 2; ++c)
            if (const QString p = normalised(q.value(c).toString()); !p.isEmpty())
                named.insert(p);
    QStringList orphans;
    if (archiveRoot.isEmpty() || !QFileInfo(archiveRoot).isDir())
        return orphans;
    QDirIterator it(archiveRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (archiveNamed(it.fileName()) && !named.contains(normalised(path)))
            orphans << path;
    }
    orphans.sort();
    return orphans;
}

PurgeOutcome PurgeTurkishIdImages(KimlikDatabase &db, const QString &logPath, const QDate &before,
                                  const QStringList &workingCopies,
                                  const std::function<void(const QString &)> &progress)
{
    // The document's two sides and its extra cards ("Ek Kartlar").
    const QStringList imageColumns = {QStringLiteral("ONYUZ"), QStringLiteral("ARKAYUZ"), QStringLiteral("EKKART1IMG"),
                                      QStringLiteral("EKKART2IMG"), QStringLiteral("EKKART3IMG"),
                                      QStringLiteral("EKKART4IMG"), QStringLiteral("EKKART5IMG")};
    struct Target {
        qint64 id;
        QStringList files;
    };
    QList<Target> targets;
    {
        QStringList named;
        for (const QString &c : imageColumns)
            named << QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c);
        QString sql = QStringLiteral("SELECT KIMLIKID, BELGETIPI, %1 FROM KIMLIK WHERE (%2)")
                          .arg(imageColumns.join(QStringLiteral(", ")), named.join(QStringLiteral(" OR ")));
        QVariantList values;
        if (before.isValid()) {
            sql += QStringLiteral(" AND TARIH < ?");
            db.open();
            values << DbValues::toDb(db.openDialect(), ColumnKind::DateTime, QDateTime(before, QTime(0, 0)));
        }
        sql += QStringLiteral(" ORDER BY KIMLIKID");
        QSqlQuery q = db.exec(sql, values, QStringLiteral("İmha edilecek kayıtlar okunamadı"));
        while (q.next()) {
            if (!TurkishId::isDocumentType(q.value(1).toString()))
                continue;
            Target t{q.value(0).toLongLong(), {}};
            for (int c = 0; c < imageColumns.size(); ++c)
                t.files << q.value(2 + c).toString();
            targets.append(t);
        }
    }

    DestructionLog log(logPath);
    PurgeOutcome out;
    ColumnValues cleared;
    for (const QString &c : imageColumns)
        cleared.append({KimlikSchema::indexOf(c), QString()});
    for (const Target &t : targets) {
        const QString record = QString::number(t.id);
        for (const QString &file : t.files)
            if (!file.trimmed().isEmpty() && destroy(log, record, normalised(file)))
                ++out.filesDeleted;
        // The paths go once the files are gone; a run cut short before this finds the files
        // missing and only clears.
        KimlikDatabase::Transaction tx(db);
        const BoundSql u = BuildUpdate(db.openDialect(), cleared, t.id);
        ExecOn(db.open(), u.sql, u.values, QStringLiteral("Resim yolları silinemedi"));
        tx.commit();
        ++out.records;
        if (progress)
            progress(QStringLiteral("%1 / %2").arg(out.records).arg(targets.size()));
    }
    for (const QString &file : workingCopies)
        if (destroy(log, QStringLiteral("-"), normalised(file)))
            ++out.filesDeleted;
    return out;
}
