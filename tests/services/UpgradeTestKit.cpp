#include "UpgradeTestKit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

UpgradeServer::UpgradeServer()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral(KOVALIX_SOURCE_DIR "/tests/services/upgrade_server.py"), m_root.path()});
    if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
        m_port = m_process.readLine().trimmed().toInt();
}

UpgradeServer::~UpgradeServer()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString UpgradeServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

void UpgradeServer::put(const QString &name, const QByteArray &bytes) const
{
    QFile f(m_root.filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QStringList UpgradeServer::requests() const
{
    QFile f(m_root.filePath(QStringLiteral("requests.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct TestKey::Impl {
    EVP_PKEY *key = nullptr;
};

TestKey::TestKey() : d(std::make_unique<Impl>())
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &d->key);
    EVP_PKEY_CTX_free(ctx);
}

TestKey::~TestKey() { EVP_PKEY_free(d->key); }

QString TestKey::publicBase64() const
{
    unsigned char raw[32];
    size_t len = sizeof raw;
    EVP_PKEY_get_raw_public_key(d->key, raw, &len);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), int(len)).toBase64());
}

QByteArray TestKey::sign(const QByteArray &data) const
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    QByteArray sig(64, 0);
    size_t len = size_t(sig.size());
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, d->key);
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &len,
                   reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    EVP_MD_CTX_free(ctx);
    return sig.left(int(len));
}

bool TestKey::writePem(const QString &file) const
{
    FILE *f = std::fopen(QFile::encodeName(file).constData(), "w");
    if (!f)
        return false;
    const bool ok = PEM_write_PrivateKey(f, d->key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    return ok;
}

QByteArray makeTarGz(const QList<TarEntry> &entries)
{
    QByteArray out(4 << 20, 0);
    size_t used = 0;
    archive *a = archive_write_new();
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    archive_write_open_memory(a, out.data(), size_t(out.size()), &used);
    for (const TarEntry &t : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, t.name.toUtf8().constData());
        archive_entry_set_perm(e, mode_t(t.mode));
        if (t.type == TarEntry::Dir) {
            archive_entry_set_filetype(e, AE_IFDIR);
        } else if (t.type == TarEntry::Symlink) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, t.linkTarget.toUtf8().constData());
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_size(e, t.bytes.size());
        }
        archive_write_header(a, e);
        if (t.type == TarEntry::File)
            archive_write_data(a, t.bytes.constData(), size_t(t.bytes.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    out.truncate(qsizetype(used));
    return out;
}

QByteArray infoBody(const QString &version, const QString &url, const QByteArray &package)
{
    return "# Kovalix\nversion=" + version.toUtf8() + "\nurl=" + url.toUtf8() + "\nsha256=" +
           QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() + "\nsize=" +
           QByteArray::number(package.size()) + "\n";
}

QByteArray signedInfo(const QByteArray &body, const TestKey &key)
{
    return body + "signature=" + key.sign(body).toBase64() + "\n";
}

QMap<QString, QByteArray> folderSnapshot(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        out.insert(QDir(dir).relativeFilePath(p), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>"));
    }
    return out;
}
