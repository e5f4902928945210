// Encrypted archive images: vectors computed with OpenSSL's command line (digest, AES-ECB,
// AES-CBC without padding) and the tail XOR done here by hand, then round trips.
#include "StoreTestEnv.h"
#include "acquisition/ArchiveCipher.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

bool haveOpenssl() { return !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(); }

QByteArray openssl(const QStringList &args, const QByteArray &input)
{
    bool ok = false;
    const QByteArray out = runProgram(QStringLiteral("openssl"), args, input, &ok);
    EXPECT_TRUE(ok) << args.join(' ').toStdString();
    return out;
}

// The key as the old program derived it, computed without our code: iconv gives the UTF-16LE
// bytes, the digest comes from `openssl dgst`.
QByteArray cliKey(const QString &passphrase)
{
    bool ok = false;
    const QByteArray utf16 = runProgram(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "UTF-16LE"},
                                        passphrase.toUtf8(), &ok);
    EXPECT_TRUE(ok);
    return openssl({"dgst", "-sha256", "-binary"}, utf16.left(passphrase.size()));
}

QByteArray cliEncrypt(const QByteArray &plain, const QByteArray &key)
{
    const QString k = QString::fromLatin1(key.toHex());
    const QByteArray iv = openssl({"enc", "-aes-256-ecb", "-nopad", "-K", k}, QByteArray(16, '\0'));
    const qsizetype full = plain.size() / 16 * 16;
    QByteArray out;
    if (full > 0)
        out = openssl({"enc", "-aes-256-cbc", "-nopad", "-K", k, "-iv", QString::fromLatin1(iv.toHex())},
                      plain.left(full));
    const QByteArray x = full > 0 ? out.right(16) : iv;
    const QByteArray mask = openssl({"enc", "-aes-256-ecb", "-nopad", "-K", k}, x);
    for (qsizetype i = full; i < plain.size(); ++i)
        out.append(char(plain[i] ^ mask[i - full]));
    return out;
}

QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

}  // namespace

TEST(ArchiveCipher, KeyHashesFirstHalfOfUtf16Passphrase)
{
    if (!haveOpenssl())
        GTEST_SKIP() << "openssl command line not installed";
    for (const QString &p : {QStringLiteral("plumvane_hotsuny"), QStringLiteral("abcd"),
                             QStringLiteral("Şifreğüİ_çok1"), QString()})
        EXPECT_EQ(ArchiveCipher::keyFromPassphrase(p).toHex(), cliKey(p).toHex()) << p.toStdString();
}

TEST(ArchiveCipher, MatchesOpensslCommandLineVectors)
{
    if (!haveOpenssl())
        GTEST_SKIP() << "openssl command line not installed";
    struct Case {
        QString passphrase;
        qsizetype length;
    };
    const Case cases[] = {
        {QStringLiteral("plumvane_hotsuny"), 0},    {QStringLiteral("plumvane_hotsuny"), 10},
        {QStringLiteral("plumvane_hotsuny"), 16},   {QStringLiteral("plumvane_hotsuny"), 32},
        {QStringLiteral("plumvane_hotsuny"), 33},   {QStringLiteral("abcd"), 15},
        {QStringLiteral("abcd"), 8192},             {QStringLiteral("Şifreğüİ_çok1"), 8193},
        {QStringLiteral("plumvane_hotsuny"), 20007},
    };
    quint32 seed = 1;
    for (const Case &c : cases) {
        const QByteArray plain = randomBytes(c.length, seed++);
        const QByteArray key = cliKey(c.passphrase);
        const QByteArray expected = cliEncrypt(plain, key);
        ASSERT_EQ(expected.size(), plain.size());
        EXPECT_EQ(ArchiveCipher::encrypt(plain, ArchiveCipher::keyFromPassphrase(c.passphrase)).toHex(),
                  expected.toHex())
            << c.passphrase.toStdString() << " n=" << c.length;
        EXPECT_EQ(ArchiveCipher::decrypt(expected, key), plain) << " n=" << c.length;
    }
}

// A fixed vector, kept so that the format is checked even where the command line is missing:
// 33 bytes 0..32 under the default passphrase (computed once with the openssl steps above).
TEST(ArchiveCipher, FixedVectorDefaultPassphrase)
{
    QByteArray plain;
    for (int i = 0; i < 33; ++i)
        plain.append(char(i));
    const QByteArray key = ArchiveCipher::keyFromPassphrase(QStringLiteral("plumvane_hotsuny"));
    EXPECT_EQ(ArchiveCipher::encrypt(plain, key).toHex(), QByteArray("9a91e092c6072992226f20e835b9482d959633b7e9f025de66b19e27a33bd95b56"));
}

TEST(ArchiveCipher, RoundTripsEveryLengthUpTo10000)
{
    const QByteArray key = ArchiveCipher::keyFromPassphrase(QStringLiteral("plumvane_hotsuny"));
    const QByteArray data = randomBytes(10000, 77);
    for (qsizetype n = 0; n <= 10000; ++n) {
        const QByteArray plain = data.left(n);
        const QByteArray enc = ArchiveCipher::encrypt(plain, key);
        ASSERT_EQ(enc.size(), n);
        if (n >= 4) {
            ASSERT_NE(enc, plain) << n;
        }
        ASSERT_EQ(ArchiveCipher::decrypt(enc, key), plain) << n;
    }
}

TEST(ArchiveCipher, PieceSizesDoNotChangeTheResult)
{
    const QByteArray key = ArchiveCipher::keyFromPassphrase(QStringLiteral("abcd"));
    const QByteArray plain = randomBytes(30011, 5);
    const QByteArray whole = ArchiveCipher::encrypt(plain, key);
    QRandomGenerator g(9);
    for (auto dir : {ArchiveCipher::Stream::Encrypt, ArchiveCipher::Stream::Decrypt}) {
        const QByteArray &in = dir == ArchiveCipher::Stream::Encrypt ? plain : whole;
        const QByteArray &want = dir == ArchiveCipher::Stream::Encrypt ? whole : plain;
        ArchiveCipher::Stream s(key, dir);
        QByteArray out;
        for (qsizetype pos = 0; pos < in.size();) {
            const qsizetype n = g.bounded(1, 5000);
            out += s.update(in.mid(pos, n));
            pos += n;
        }
        out += s.finish();
        EXPECT_EQ(out, want);
    }
}

TEST(ArchiveCipher, TenBytesAreXoredWithEncryptedIv)
{
    // Below one block the whole file is the tail: P xor E(V), V = E(0).
    const QByteArray key = ArchiveCipher::keyFromPassphrase(QStringLiteral("plumvane_hotsuny"));
    const QByteArray zeros(10, '\0');
    const QByteArray mask = ArchiveCipher::encrypt(zeros, key);
    const QByteArray plain = "0123456789";
    QByteArray expected = plain;
    for (int i = 0; i < 10; ++i)
        expected[i] = char(plain[i] ^ mask[i]);
    EXPECT_EQ(ArchiveCipher::encrypt(plain, key), expected);
}
