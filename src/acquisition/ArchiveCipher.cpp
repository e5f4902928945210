#include "acquisition/ArchiveCipher.h"

#include "config/EException.h"

#include <openssl/evp.h>

namespace ArchiveCipher {

namespace {

constexpr int kBlock = 16;
constexpr int kPiece = 8192;

[[noreturn]] void fail()
{
    throw EException(QStringLiteral("Şifreleme kütüphanesi (OpenSSL) hatası."));
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

Ctx newCtx(const EVP_CIPHER *cipher, const unsigned char *key, const unsigned char *iv, int enc)
{
    Ctx c(EVP_CIPHER_CTX_new());
    if (!c || EVP_CipherInit_ex(c.get(), cipher, nullptr, key, iv, enc) != 1
        || EVP_CIPHER_CTX_set_padding(c.get(), 0) != 1)
        fail();
    return c;
}

}  // namespace

QByteArray keyFromPassphrase(const QString &passphrase)
{
    // Only the first half of the UTF-16LE bytes goes into the digest; older files depend on it.
    QByteArray utf16le;
    utf16le.reserve(passphrase.size() * 2);
    for (QChar ch : passphrase) {
        const char16_t u = ch.unicode();
        utf16le.append(char(u & 0xff));
        utf16le.append(char(u >> 8));
    }
    const QByteArray hashed = utf16le.left(passphrase.size());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(hashed.constData(), size_t(hashed.size()), md, &len, EVP_sha256(), nullptr) != 1)
        fail();
    return QByteArray(reinterpret_cast<const char *>(md), int(len));
}

struct Stream::Impl {
    Direction dir;
    Ctx ecb;            // E() for the IV and the tail
    Ctx cbc;            // the chained full blocks
    QByteArray pending; // bytes not yet making a full block
    QByteArray last;    // last full cipher block (the IV before the first)
    bool finished = false;

    QByteArray encryptBlock(const QByteArray &in) const
    {
        QByteArray out(kBlock, '\0');
        int n = 0;
        if (EVP_CipherUpdate(ecb.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                             reinterpret_cast<const unsigned char *>(in.constData()), kBlock) != 1
            || n != kBlock)
            fail();
        return out;
    }
};

Stream::Stream(const QByteArray &key, Direction direction) : d(std::make_unique<Impl>())
{
    if (key.size() != 32)
        throw EException(QStringLiteral("Arşiv şifreleme anahtarı 32 bayt olmalı."));
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    d->dir = direction;
    d->ecb = newCtx(EVP_aes_256_ecb(), k, nullptr, 1);
    d->last = d->encryptBlock(QByteArray(kBlock, '\0'));
    d->cbc = newCtx(EVP_aes_256_cbc(), k, reinterpret_cast<const unsigned char *>(d->last.constData()),
                    direction == Encrypt ? 1 : 0);
}

Stream::~Stream() = default;

QByteArray Stream::update(const QByteArray &piece)
{
    if (d->finished)
        fail();
    d->pending += piece;
    const int full = int(d->pending.size() / kBlock) * kBlock;
    if (full == 0)
        return QByteArray();
    QByteArray out(full, '\0');
    int n = 0;
    if (EVP_CipherUpdate(d->cbc.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                         reinterpret_cast<const unsigned char *>(d->pending.constData()), full) != 1
        || n != full)
        fail();
    // The chaining value for the tail is the last cipher block: output when encrypting,
    // input when decrypting.
    d->last = (d->dir == Encrypt ? out : d->pending.left(full)).right(kBlock);
    d->pending.remove(0, full);
    return out;
}

QByteArray Stream::finish()
{
    if (d->finished)
        fail();
    d->finished = true;
    QByteArray tail = d->pending;
    d->pending.clear();
    if (tail.isEmpty())
        return tail;
    const QByteArray mask = d->encryptBlock(d->last);
    for (int i = 0; i < tail.size(); ++i)
        tail[i] = char(tail[i] ^ mask[i]);
    return tail;
}

namespace {
QByteArray run(const QByteArray &in, const QByteArray &key, Stream::Direction dir)
{
    Stream s(key, dir);
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype pos = 0; pos < in.size(); pos += kPiece)
        out += s.update(in.mid(pos, kPiece));
    out += s.finish();
    return out;
}
}  // namespace

QByteArray encrypt(const QByteArray &plain, const QByteArray &key) { return run(plain, key, Stream::Encrypt); }

QByteArray decrypt(const QByteArray &cipher, const QByteArray &key) { return run(cipher, key, Stream::Decrypt); }

}  // namespace ArchiveCipher
