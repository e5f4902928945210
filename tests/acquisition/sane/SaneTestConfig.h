#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A SANE configuration of the test's own: dll.conf enables `backends` (default: SANE's test and
// pnm backends and the tests' kovtest backend), test.conf is the system's copy. SANE keeps the
// configuration folder it saw first for the whole process, so there is one folder per test
// program (SANE_CONFIG_DIR, LD_LIBRARY_PATH set once); each object rewrites its files.
class SaneTestConfig {
public:
    explicit SaneTestConfig(const QStringList &backends = {"test", "pnm", "kovtest"});

    static QString dir();
    static QString path(const QString &name) { return dir() + '/' + name; }
    // kovtest.conf; a "log=" line is added (see log()).
    void setKovtest(const QStringList &lines);
    // Lines the kovtest device logged ("open", "set NAME=VALUE", "start N").
    QStringList log() const;
    void clearLog();
    // For programs started by the test.
    QProcessEnvironment environment() const;
};

// Writes an image as binary PNM (P5 grey, P6 colour), as the pnm and kovtest backends read it.
bool writePnm(const QString &path, const QImage &image);
