#include "config/SealedSecret.h"

#include "config/AppHome.h"
#include "config/FdWrite.h"
#include "config/EException.h"
#include "config/SettingsFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QThread>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kMark("$aesgcm$");
constexpr int kKeySize = 32, kNonceSize = 12, kTagSize = 16;

QString systemError() { return QString::fromLocal8Bit(strerror(errno)); }

[[noreturn]] void cryptoFailure()
{
    throw EException(QStringLiteral("Şifreleme kütüphanesi (OpenSSL) hatası."));
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// The key file's bytes: the key, an empty array when there is no file, or an error.
QByteArray readKeyFile(const QString &path, bool *missing)
{
    *missing = false;
    const QByteArray name = QFile::encodeName(path);
    // A file being written by a process without hard links (see makeKey) may be short for
    // a moment: look again a few times before calling it damaged.
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (errno == ENOENT) {
                *missing = true;
                return QByteArray();
            }
            throw EException(QStringLiteral("Anahtar dosyası okunamadı: %1 (%2)").arg(path, systemError()));
        }
        QByteArray key(kKeySize + 1, '\0');
        qsizetype got = 0;
        while (got < key.size()) {
            const ssize_t n = ::read(fd, key.data() + got, size_t(key.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        ::close(fd);
        if (got == kKeySize)
            return key.left(kKeySize);
        if (got > kKeySize || attempt >= 20)
            throw EException(QStringLiteral("Anahtar dosyası bozuk: %1").arg(path));
        QThread::msleep(25);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return WriteFully(fd, bytes) && ::fsync(fd) == 0;
}

// Writes a new random key and puts it in place only when no other process did so first:
// written aside, then hard-linked to its name (a link never replaces an existing file).
void makeKey(const QString &path)
{
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeySize) != 1)
        cryptoFailure();
    const QByteArray name = QFile::encodeName(path);
    unsigned char tag[8];
    if (RAND_bytes(tag, sizeof tag) != 1)
        cryptoFailure();
    const QByteArray aside = name + ".tmp." + QByteArray::number(qint64(::getpid())) + '.'
                             + QByteArray(reinterpret_cast<const char *>(tag), sizeof tag).toHex();
    const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw EException(QStringLiteral("Anahtar dosyası oluşturulamadı: %1 (%2)").arg(path, systemError()));
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, key);
    ::close(fd);
    if (!written) {
        ::unlink(aside.constData());
        throw EException(QStringLiteral("Anahtar dosyası yazılamadı: %1 (%2)").arg(path, systemError()));
    }
    if (::link(aside.constData(), name.constData()) == 0 || errno == EEXIST) {
        ::unlink(aside.constData());
        return;  // ours, or another process's: the caller reads whichever is there
    }
    ::unlink(aside.constData());
    // A file system without hard links: created exclusively in place.
    const int direct = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (direct < 0) {
        if (errno == EEXIST)
            return;
        throw EException(QStringLiteral("Anahtar dosyası oluşturulamadı: %1 (%2)").arg(path, systemError()));
    }
    const bool ok = ::fchmod(direct, 0600) == 0 && writeAll(direct, key);
    ::close(direct);
    if (!ok) {
        ::unlink(name.constData());
        throw EException(QStringLiteral("Anahtar dosyası yazılamadı: %1 (%2)").arg(path, systemError()));
    }
}

QByteArray key(bool create)
{
    const QString path = SealedSecret::keyPath();
    bool missing = false;
    QByteArray k = readKeyFile(path, &missing);
    if (!missing)
        return k;
    if (!create)
        throw EException(QStringLiteral("anahtar dosyası yok: %1").arg(path));
    QDir().mkpath(AppHome::path(QStringLiteral("Config")));
    makeKey(path);
    k = readKeyFile(path, &missing);
    if (missing)
        throw EException(QStringLiteral("Anahtar dosyası oluşturulamadı: %1").arg(path));
    return k;
}

}  // namespace

namespace SealedSecret {

bool isSealed(const QString &stored) { return stored.startsWith(kMark); }

QString keyPath() { return AppHome::path(QStringLiteral("Config/anahtar.key")); }

QString seal(const QString &plain, const QString &purpose)
{
    const QByteArray k = key(true);
    const QByteArray text = plain.toUtf8(), aad = purpose.toUtf8();
    QByteArray out(kNonceSize + text.size() + kTagSize, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(nonce, kNonceSize) != 1)
        cryptoFailure();
    Ctx c(EVP_CIPHER_CTX_new());
    int n = 0, tail = 0;
    if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(c.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(k.constData()), nonce) != 1
        || EVP_EncryptUpdate(c.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size())) != 1
        || EVP_EncryptUpdate(c.get(), nonce + kNonceSize, &n, reinterpret_cast<const unsigned char *>(text.constData()),
                             int(text.size())) != 1
        || EVP_EncryptFinal_ex(c.get(), nonce + kNonceSize + n, &tail) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, nonce + kNonceSize + text.size()) != 1)
        cryptoFailure();
    return kMark + QString::fromLatin1(out.toBase64());
}

QString open(const QString &stored, const QString &purpose)
{
    if (!isSealed(stored))
        return stored;
    const QByteArray k = key(false);
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kMark.size()).trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &raw = decoded.decoded;
    if (!decoded || raw.size() < kNonceSize + kTagSize)
        throw EException(QStringLiteral("kayıtlı değer bozuk"));
    const auto *bytes = reinterpret_cast<const unsigned char *>(raw.constData());
    const int textSize = int(raw.size()) - kNonceSize - kTagSize;
    const QByteArray aad = purpose.toUtf8();
    QByteArray text(textSize, '\0');
    Ctx c(EVP_CIPHER_CTX_new());
    int n = 0, tail = 0;
    if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(c.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(k.constData()), bytes) != 1
        || EVP_DecryptUpdate(c.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size())) != 1
        || EVP_DecryptUpdate(c.get(), reinterpret_cast<unsigned char *>(text.data()), &n, bytes + kNonceSize, textSize) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                               const_cast<unsigned char *>(bytes + kNonceSize + textSize)) != 1)
        cryptoFailure();
    if (EVP_DecryptFinal_ex(c.get(), reinterpret_cast<unsigned char *>(text.data()) + n, &tail) != 1)
        throw EException(QStringLiteral("anahtar bu değere ait değil veya değer bozuk (%1)").arg(keyPath()));
    return QString::fromUtf8(text);
}

}  // namespace SealedSecret

SecretSetting SettleSecretSetting(const QString &section, const QString &key, const QString &stored,
                                  const QString &what)
{
    SecretSetting s;
    const QString purpose = section + QLatin1Char('/') + key;
    if (SealedSecret::isSealed(stored)) {
        try {
            s.value = SealedSecret::open(stored, purpose);
        } catch (const EException &e) {
            s.problem = QStringLiteral("%1 çözülemedi: %2. Parolayı yeniden kaydedin (kovalix-cli passwd --mail).")
                            .arg(what, e.message());
        }
        return s;
    }
    s.value = stored;
    if (!stored.isEmpty()) {
        try {
            WriteSetting(QStringLiteral("Kovalix"), section, key, SealedSecret::seal(stored, purpose));
        } catch (const EException &) {
            // Left as typed: the next load tries again.
        }
    }
    return s;
}

void WriteSecretSetting(const QString &section, const QString &key, const QString &plain)
{
    const QString value = plain.isEmpty() ? QString() : SealedSecret::seal(plain, section + QLatin1Char('/') + key);
    if (!WriteSetting(QStringLiteral("Kovalix"), section, key, value).isEmpty() && !value.isEmpty())
        throw EException(QStringLiteral("Ayar dosyası yazılamadı: %1 / %2").arg(section, key));
}
