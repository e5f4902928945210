#pragma once
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The tests' own HTTP server on 127.0.0.1 (upgrade_server.py): serves files from root(),
// /truncated/NAME and /stall/NAME misbehave on purpose.
class UpgradeServer {
public:
    UpgradeServer();
    ~UpgradeServer();
    bool ok() const { return m_port > 0; }
    QString root() const { return m_root.path(); }
    QString url(const QString &path) const;
    void put(const QString &name, const QByteArray &bytes) const;
    QStringList requests() const;

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

// An Ed25519 key pair made for one test.
class TestKey {
public:
    TestKey();
    ~TestKey();
    QString publicBase64() const;
    QByteArray sign(const QByteArray &data) const;
    bool writePem(const QString &file) const;  // the private key, as the publisher's script takes it

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct TarEntry {
    QString name;
    QByteArray bytes;
    int mode = 0644;
    enum Type { File, Dir, Symlink } type = File;
    QString linkTarget;
};
// A gzip-compressed tar archive of the entries, written with libarchive.
QByteArray makeTarGz(const QList<TarEntry> &entries);

// The information file: the body lines, then "signature=" with `key`'s signature of the body.
QByteArray signedInfo(const QByteArray &body, const TestKey &key);
QByteArray infoBody(const QString &version, const QString &url, const QByteArray &package);

// Every file under `dir` (relative name → bytes), to compare a folder before and after.
QMap<QString, QByteArray> folderSnapshot(const QString &dir);
