#include "services/upgrade/UpgradeInstall.h"

#include "config/EException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr qint64 kMaxUnpacked = qint64(2) << 30;

// Names under the program folder that belong to the desk, not to the program.
bool isDeskData(const QString &relative)
{
    static const QStringList kDesk = {QStringLiteral("Kovalix.Ini"), QStringLiteral("Config"), QStringLiteral("DB"),
                                      QStringLiteral("Archive"), QStringLiteral("temp"), QStringLiteral("EkKart"),
                                      QStringLiteral("Forms"), QStringLiteral("Lang"), QStringLiteral("Yedek"),
                                      QStringLiteral("Button_Data")};
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    for (const QString &d : kDesk)
        if (first.compare(d, Qt::CaseInsensitive) == 0)
            return true;
    return first.startsWith(QLatin1String(".kovalix-upgrade"));
}

[[noreturn]] void bad(const QString &what)
{
    throw EException(QStringLiteral("Güncelleme paketi kullanılamaz: %1").arg(what));
}

// A clean relative name, or an empty string for the folder itself.
QString checkedName(const char *raw)
{
    if (!raw)
        bad(QStringLiteral("adı olmayan bir dosya var."));
    const QString name = QString::fromUtf8(raw);
    QString clean = name;
    while (clean.startsWith(QLatin1String("./")))
        clean = clean.mid(2);
    if (clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    if (clean.isEmpty() || clean == QLatin1String("."))
        return QString();
    if (clean.startsWith(QLatin1Char('/')) || clean.contains(QLatin1Char('\\')) || clean.contains(QChar(0)))
        bad(QStringLiteral("mutlak ya da geçersiz yol: %1").arg(name));
    for (const QString &part : clean.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            bad(QStringLiteral("klasör dışına çıkan yol: %1").arg(name));
    if (isDeskData(clean))
        bad(QStringLiteral("masanın kendi verisine dokunuyor: %1").arg(name));
    return clean;
}

struct Placed {
    QString target;
    QString backup;  // empty: the file was new
};

void unpack(const QString &package, const QString &stage, QStringList &files)
{
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(a.get());
    archive_read_support_filter_xz(a.get());
    archive_read_support_filter_none(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_gnutar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(package).constData(), 1 << 16) != ARCHIVE_OK)
        bad(QString::fromUtf8(archive_error_string(a.get())));
    qint64 total = 0;
    archive_entry *e = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &e);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK)
            bad(QStringLiteral("arşiv bozuk (%1).").arg(QString::fromUtf8(archive_error_string(a.get()))));
        const QString name = checkedName(archive_entry_pathname_utf8(e) ? archive_entry_pathname_utf8(e)
                                                                       : archive_entry_pathname(e));
        const mode_t type = archive_entry_filetype(e);
        if (type == AE_IFDIR) {
            if (!name.isEmpty() && !QDir().mkpath(stage + QLatin1Char('/') + name))
                bad(QStringLiteral("klasör açılamadı: %1").arg(name));
            continue;
        }
        if (type != AE_IFREG || name.isEmpty())
            bad(QStringLiteral("düz dosya olmayan bir girdi var: %1").arg(name));
        if (files.contains(name))
            bad(QStringLiteral("aynı dosya iki kez var: %1").arg(name));
        const QString out = stage + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(out).absolutePath());
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly))
            throw EException(QStringLiteral("Güncelleme dosyası yazılamadı: %1").arg(out));
        char buf[1 << 16];
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
            if (n < 0)
                bad(QStringLiteral("arşiv bozuk (%1).").arg(QString::fromUtf8(archive_error_string(a.get()))));
            if (n == 0)
                break;
            total += n;
            if (total > kMaxUnpacked)
                bad(QStringLiteral("açılmış hali çok büyük."));
            if (f.write(buf, n) != n)
                throw EException(QStringLiteral("Güncelleme dosyası yazılamadı (disk dolu olabilir): %1").arg(out));
        }
        if (!f.flush() || ::fsync(f.handle()) != 0)
            throw EException(QStringLiteral("Güncelleme dosyası yazılamadı (disk dolu olabilir): %1").arg(out));
        f.close();
        // Owner rights follow the package: programs stay executable, nothing becomes set-id.
        const mode_t mode = archive_entry_perm(e) & 0755;
        QFile::setPermissions(out, QFileDevice::Permissions(
                                       (mode & 0400 ? QFile::ReadOwner | QFile::ReadUser : 0) |
                                       QFile::WriteOwner | QFile::WriteUser |
                                       (mode & 0100 ? QFile::ExeOwner | QFile::ExeUser : 0) |
                                       (mode & 0040 ? QFile::ReadGroup : 0) | (mode & 0010 ? QFile::ExeGroup : 0) |
                                       (mode & 0004 ? QFile::ReadOther : 0) | (mode & 0001 ? QFile::ExeOther : 0)));
        files << name;
    }
    if (files.isEmpty())
        bad(QStringLiteral("içinde dosya yok."));
}

void rollBack(const QList<Placed> &done)
{
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
        if (it->backup.isEmpty())
            QFile::remove(it->target);
        else
            std::rename(QFile::encodeName(it->backup).constData(), QFile::encodeName(it->target).constData());
    }
}

}  // namespace

QStringList InstallUpgradePackage(const QString &package, const QString &programDir)
{
    const QString root = QDir::cleanPath(QDir(programDir).absolutePath());
    // One upgrade of a folder at a time (the window and kovalix-cli may both try).
    QLockFile lock(root + QStringLiteral("/.kovalix-upgrade.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        throw EException(QStringLiteral("Bu program klasörü şu anda başka bir işlemce güncelleniyor."));
    QTemporaryDir stage(root + QStringLiteral("/.kovalix-upgrade-XXXXXX"));
    if (!stage.isValid())
        throw EException(QStringLiteral("Program klasörüne yazılamıyor; güncelleme yapılamadı: %1").arg(root));

    QStringList files;
    unpack(package, stage.path(), files);

    QList<Placed> done;
    for (const QString &name : std::as_const(files)) {
        const QString target = root + QLatin1Char('/') + name;
        const QByteArray t = QFile::encodeName(target);
        Placed p{target, QString()};
        const QFileInfo old(target);
        if (old.exists() || old.isSymLink()) {
            if (old.isDir() && !old.isSymLink()) {
                rollBack(done);
                bad(QStringLiteral("bir klasörün yerine dosya koymak istiyor: %1").arg(name));
            }
            // A second name for the old file, to put it back if a later step fails.
            p.backup = stage.path() + QStringLiteral("/.old/") + name;
            QDir().mkpath(QFileInfo(p.backup).absolutePath());
            if (::link(t.constData(), QFile::encodeName(p.backup).constData()) != 0) {
                rollBack(done);
                throw EException(QStringLiteral("Eski dosya saklanamadı; güncelleme yapılmadı: %1").arg(target));
            }
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (std::rename(QFile::encodeName(stage.path() + QLatin1Char('/') + name).constData(), t.constData()) != 0) {
            rollBack(done);
            throw EException(QStringLiteral("Dosya yerine konamadı; güncelleme geri alındı: %1").arg(target));
        }
        done << p;
    }
    // The new names reach the disk before the old copies go with the staging folder.
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return files;
}
