#include "config/AppHome.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_dir;

QString withSlash(QString p)
{
    p = QDir::cleanPath(QDir(p).absolutePath());
    if (!p.endsWith('/'))
        p += '/';
    return p;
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
    if (QCoreApplication::instance())
        setDir(QCoreApplication::applicationDirPath());
    else
        setDir(QDir::currentPath());
}

QString path(const QString &relative) { return dir() + relative; }

}  // namespace AppHome
