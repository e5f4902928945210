#include "services/PasswordHash.h"

#include "config/EException.h"

#include <QCryptographicHash>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace PasswordHash {
namespace {
const QString kMark = QStringLiteral("$scrypt$");
constexpr int kKeyLength = 32;
constexpr auto kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Digests first, so neither the length nor the first difference shows in the time taken.
    const QByteArray da = QCryptographicHash::hash(a, QCryptographicHash::Sha256);
    const QByteArray db = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    return CRYPTO_memcmp(da.constData(), db.constData(), size_t(da.size())) == 0;
}

bool parse(const QString &stored, Params &params, QByteArray &salt, QByteArray &key)
{
    const QStringList parts = stored.mid(kMark.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool okN = false, okR = false, okP = false;
    for (const QString &kv : parts[0].split(QLatin1Char(','))) {
        const QString name = kv.section(QLatin1Char('='), 0, 0);
        const int v = kv.section(QLatin1Char('='), 1).toInt();
        if (name == QLatin1String("ln"))
            params.logN = v, okN = v >= 1 && v <= 20;
        else if (name == QLatin1String("r"))
            params.r = v, okR = v >= 1 && v <= 32;
        else if (name == QLatin1String("p"))
            params.p = v, okP = v >= 1 && v <= 16;
    }
    auto decode = [](const QString &t, QByteArray &out) {
        auto r = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::Base64Encoding);
        out = *r;
        return bool(r) && !out.isEmpty();
    };
    return okN && okR && okP && decode(parts[1], salt) && decode(parts[2], key);
}
}  // namespace

bool isHashed(const QString &stored) { return stored.startsWith(kMark); }

QString problem(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Şifre boş olamaz.");
    if (password.size() > kMaxLength)
        return QStringLiteral("Şifre en fazla %1 karakter olabilir.").arg(kMaxLength);
    return QString();
}

QByteArray derive(const QByteArray &password, const QByteArray &salt, const Params &params)
{
    QByteArray key(kKeyLength, Qt::Uninitialized);
    const uint64_t n = uint64_t(1) << params.logN;
    // Memory bound: 128 * r * N bytes plus slack; 1 GB at most.
    const uint64_t maxMem = 256 * uint64_t(params.r) * n * uint64_t(params.p) + (1u << 20);
    if (maxMem > (uint64_t(1) << 30)
        || EVP_PBE_scrypt(password.constData(), size_t(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()),
                          n, uint64_t(params.r), uint64_t(params.p), maxMem,
                          reinterpret_cast<unsigned char *>(key.data()), size_t(key.size())) != 1)
        throw EException(QStringLiteral("Şifre özeti hesaplanamadı (scrypt)."));
    return key;
}

QString hashWithSalt(const QString &password, const QByteArray &salt, const Params &params)
{
    const QByteArray key = derive(password.toUtf8(), salt, params);
    return kMark + QStringLiteral("ln=%1,r=%2,p=%3$").arg(params.logN).arg(params.r).arg(params.p)
         + QString::fromLatin1(salt.toBase64(kB64)) + QLatin1Char('$')
         + QString::fromLatin1(key.toBase64(kB64));
}

QString hash(const QString &password)
{
    const QString why = problem(password);
    if (!why.isEmpty())
        throw EException(why);
    QByteArray salt(16, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), salt.size()) != 1)
        throw EException(QStringLiteral("Rastgele tuz üretilemedi."));
    return hashWithSalt(password, salt, Params{});
}

bool verify(const QString &stored, const QString &typed, bool *plainMatched)
{
    if (plainMatched)
        *plainMatched = false;
    if (typed.isEmpty() || typed.size() > kMaxLength || stored.isEmpty())
        return false;
    if (!isHashed(stored)) {
        const bool ok = equalConstantTime(stored.toUtf8(), typed.toUtf8());
        if (plainMatched)
            *plainMatched = ok;
        return ok;
    }
    Params params;
    QByteArray salt, key;
    if (!parse(stored, params, salt, key))
        return false;
    return equalConstantTime(derive(typed.toUtf8(), salt, params), key);
}
}  // namespace PasswordHash
