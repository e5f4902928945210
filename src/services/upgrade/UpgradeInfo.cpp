#include "services/upgrade/UpgradeInfo.h"

#include "config/EException.h"

#include <QRegularExpression>
#include <memory>
#include <openssl/evp.h>

namespace UpgradeVersion {

std::optional<QList<int>> parse(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    QList<int> out;
    for (const QString &p : t.split(QLatin1Char('.')))
        out << p.toInt();
    return out;
}

int compare(const QList<int> &a, const QList<int> &b)
{
    for (int i = 0; i < 4; ++i) {
        const int x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace UpgradeVersion

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw EException(QStringLiteral("Güncelleme bilgi dosyası geçersiz: %1").arg(what));
}

bool verifyEd25519(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size())) == 1;
}

}  // namespace

QByteArray DecodeUpgradePublicKey(const QString &base64)
{
    const auto r = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != 32)
        throw EException(QStringLiteral("Güncelleme imza anahtarı geçersiz (32 baytlık Ed25519 açık anahtarının base64 yazımı olmalı)."));
    return r.decoded;
}

UpgradeInfo ParseUpgradeInfo(const QByteArray &file, const QByteArray &publicKey)
{
    // The signature line is the last line; everything before it is what was signed.
    QByteArray body = file;
    while (body.endsWith('\n') || body.endsWith('\r') || body.endsWith(' '))
        body.chop(1);
    const qsizetype at = body.lastIndexOf("\nsignature=");
    if (at < 0)
        fail(QStringLiteral("imza satırı yok."));
    const QByteArray signed_ = file.left(at + 1);
    const auto sig = QByteArray::fromBase64Encoding(body.mid(at + 11).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sig || sig.decoded.size() != 64)
        fail(QStringLiteral("imza okunamadı."));
    if (!verifyEd25519(signed_, sig.decoded, publicKey))
        throw EException(QStringLiteral("Güncelleme bilgi dosyasının imzası doğrulanamadı; güncelleme yapılmadı."));

    UpgradeInfo info;
    for (QByteArray line : signed_.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            fail(QStringLiteral("anlaşılmayan satır."));
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (key == "version") {
            const auto v = UpgradeVersion::parse(value);
            if (!v)
                fail(QStringLiteral("sürüm numarası yanlış: %1").arg(value));
            info.version = value;
            info.versionNumbers = *v;
        } else if (key == "url") {
            info.url = value;
        } else if (key == "sha256") {
            const QByteArray d = QByteArray::fromHex(value.toLatin1());
            if (value.size() != 64 || d.size() != 32 || d.toHex() != value.toLower().toLatin1())
                fail(QStringLiteral("SHA-256 özeti yanlış yazılmış."));
            info.sha256 = d;
        } else if (key == "size") {
            bool ok = false;
            info.size = value.toLongLong(&ok);
            if (!ok || info.size < 0)
                fail(QStringLiteral("boyut yanlış: %1").arg(value));
        } else if (key == "page") {
            info.page = value;
        }
    }
    if (info.version.isEmpty())
        fail(QStringLiteral("sürüm yok."));
    if (info.url.isEmpty())
        fail(QStringLiteral("indirme adresi yok."));
    if (info.sha256.isEmpty())
        fail(QStringLiteral("SHA-256 özeti yok."));
    return info;
}
