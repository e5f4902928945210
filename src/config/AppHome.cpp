#include "config/AppHome.h"

#include "config/EException.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
QString g_dir;

QString withSlash(QString p)
{
    p = QDir::cleanPath(QDir(p).absolutePath());
    if (!p.endsWith('/'))
        p += '/';
    return p;
}

// Copies one built-in file without ever overwriting: several processes may start at once.
void copyIfMissing(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return;
    QDir().mkpath(QFileInfo(to).absolutePath());
    const QString part = to + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::copy(from, part))
        throw EException(QStringLiteral("Hazır dosya program klasörüne kopyalanamadı: %1").arg(to));
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // link() fails when another start has put the file there first; that copy is as good.
    if (::link(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0 && errno != EEXIST) {
        QFile::remove(part);
        throw EException(QStringLiteral("Hazır dosya program klasörüne kopyalanamadı: %1").arg(to));
    }
    QFile::remove(part);
}
}  // namespace

namespace AppHome {

QString dir()
{
    if (g_dir.isEmpty())
        initialise();
    return g_dir;
}

void setDir(const QString &path) { g_dir = withSlash(path); }

bool isPackageInstall(const QString &executableDir)
{
    const QString d = QDir::cleanPath(QDir(executableDir).absolutePath());
    return d.startsWith(QLatin1String("/usr/"));
}

QString builtInFolder(const QString &executableDir)
{
    return QDir::cleanPath(executableDir + QStringLiteral("/../share/kovalix"));
}

QString userFolder(const QString &xdgDataHome, const QString &home)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const QString base = (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
                             ? xdgDataHome
                             : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/kovalix"));
}

void checkWritable(const QString &folder)
{
    const QByteArray f = QFile::encodeName(folder);
    if (::access(f.constData(), W_OK) == 0)
        return;
    const int e = errno;
    if (e == EROFS)
        throw EException(QStringLiteral("Program klasörü salt okunur bir dosya sisteminde: %1\n"
                                        "Yazılabilir bir klasörü --home KLASÖR ya da KOVALIX_HOME ile verin.")
                             .arg(folder));
    throw EException(QStringLiteral("Program klasörüne yazılamıyor: %1 (%2)\n"
                                    "Yazılabilir bir klasörü --home KLASÖR ya da KOVALIX_HOME ile verin.")
                         .arg(folder, QString::fromLocal8Bit(std::strerror(e))));
}

void prepareUserFolder(const QString &folder, const QString &builtIn)
{
    // Each parent must be a folder: a file in the way (XDG_DATA_HOME=/some/file) is named.
    const QString parent = QFileInfo(folder).absolutePath();
    for (QString p = parent; !p.isEmpty() && p != QLatin1String("/"); p = QFileInfo(p).absolutePath()) {
        const QFileInfo fi(p);
        if (fi.exists() && !fi.isDir())
            throw EException(QStringLiteral("Kullanıcı veri klasörü (XDG_DATA_HOME) bir klasör değil: %1\n"
                                            "Bu ayarı düzeltin ya da --home KLASÖR ile bir program klasörü verin.")
                                 .arg(p));
    }
    const QFileInfo self(folder);
    if (self.exists() && !self.isDir())
        throw EException(QStringLiteral("Program klasörünün yerinde bir dosya var: %1").arg(folder));
    if (!QDir().mkpath(folder)) {
        checkWritable(QFileInfo::exists(parent) ? parent : folder);
        throw EException(QStringLiteral("Program klasörü oluşturulamadı: %1").arg(folder));
    }
    checkWritable(folder);
    if (builtIn.isEmpty() || !QFileInfo(builtIn).isDir())
        return;
    QDirIterator it(builtIn, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = QDir(builtIn).relativeFilePath(from);
        if (!relative.startsWith(QLatin1String("icons/")))  // the package's own pictures
            copyIfMissing(from, folder + QLatin1Char('/') + relative);
    }
}

void initialise(const QString &explicitPath)
{
    if (!explicitPath.isEmpty()) {
        setDir(explicitPath);
        return;
    }
    const QString env = qEnvironmentVariable("KOVALIX_HOME");
    if (!env.isEmpty()) {
        setDir(env);
        return;
    }
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (isPackageInstall(exeDir)) {
        const QString folder = userFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
        setDir(folder);  // named even when preparing it fails, so messages can show it
        prepareUserFolder(folder, builtInFolder(exeDir));
        return;
    }
    setDir(exeDir);
}

QString path(const QString &relative) { return dir() + relative; }

}  // namespace AppHome
