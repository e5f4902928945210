#include "SaneTestConfig.h"

#include <QFile>
#include <QImage>
#include <dlfcn.h>

QString SaneTestConfig::dir()
{
    static QTemporaryDir folder;
    static const bool once = [] {
        // Read by SANE when it starts (sane_init), not by the loader: setting them here counts.
        qputenv("SANE_CONFIG_DIR", folder.path().toUtf8());
        QByteArray libs = KOVALIX_SANE_BACKENDS;
        if (!qgetenv("LD_LIBRARY_PATH").isEmpty())
            libs += ':' + qgetenv("LD_LIBRARY_PATH");
        qputenv("LD_LIBRARY_PATH", libs);
        // Held open for the whole run: SANE unloads its backends at every exit, and leaks
        // inside them could then not be told apart from ours (see tests/lsan.supp).
        for (const char *lib : {"libsane-test.so.1", "libsane-pnm.so.1"}) {
            const QByteArray path = QByteArray(KOVALIX_SANE_SYSTEM_BACKENDS) + '/' + lib;
            dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        }
        return true;
    }();
    Q_UNUSED(once);
    return folder.path();
}

SaneTestConfig::SaneTestConfig(const QStringList &backends)
{
    QFile::remove(path("test.conf"));
    clearLog();
    QFile dll(path("dll.conf"));
    if (dll.open(QIODevice::WriteOnly))
        dll.write((backends.join('\n') + '\n').toUtf8());
    dll.close();
    QFile::copy(QStringLiteral("/etc/sane.d/test.conf"), path("test.conf"));
    setKovtest({});
}

void SaneTestConfig::setKovtest(const QStringList &lines)
{
    QFile f(path("kovtest.conf"));
    if (f.open(QIODevice::WriteOnly))
        f.write(((lines + QStringList{"log=" + path("kovtest.log")}).join('\n') + '\n').toUtf8());
}

QStringList SaneTestConfig::log() const
{
    QFile f(path("kovtest.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void SaneTestConfig::clearLog() { QFile::remove(path("kovtest.log")); }

QProcessEnvironment SaneTestConfig::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SANE_CONFIG_DIR", dir());
    env.insert("LD_LIBRARY_PATH", QString::fromUtf8(qgetenv("LD_LIBRARY_PATH")));
    // SANE unloads its backends at exit, so their one-time buffers show up as leaks of an
    // unknown module that no suppression can name; the scanning child skips the leak check.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan.isEmpty() ? QStringLiteral("detect_leaks=0")
                                              : asan + QStringLiteral(":detect_leaks=0"));
    return env;
}

bool writePnm(const QString &path, const QImage &image)
{
    const bool grey = image.format() == QImage::Format_Grayscale8 || image.isGrayscale();
    const QImage img = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("%1\n%2 %3\n255\n").arg(grey ? "P5" : "P6").arg(img.width()).arg(img.height()).toLatin1());
    const int rowBytes = img.width() * (grey ? 1 : 3);
    for (int y = 0; y < img.height(); ++y)
        f.write(reinterpret_cast<const char *>(img.constScanLine(y)), rowBytes);
    return f.error() == QFile::NoError;
}
