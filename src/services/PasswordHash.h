#pragma once
#include <QByteArray>
#include <QString>

// Passwords are kept as salted scrypt hashes in a marked form:
//   $scrypt$ln=14,r=8,p=1$<salt, base64>$<32-byte key, base64>
// A value without the mark is a password an administrator typed by hand.
namespace PasswordHash {
constexpr int kMaxLength = 1024;  // longer passwords are refused

struct Params {
    int logN = 14;
    int r = 8;
    int p = 1;
};

bool isHashed(const QString &stored);
// A fresh random salt; throws EException for an empty or too long password.
QString hash(const QString &password);
QString hashWithSalt(const QString &password, const QByteArray &salt, const Params &params);
// The derived key alone (UTF-8 password), for comparing with other tools.
QByteArray derive(const QByteArray &password, const QByteArray &salt, const Params &params);
// Compares in constant time. A plain stored value is compared as text (exact case).
// `plainMatched` tells the caller to replace the plain value by its hash.
bool verify(const QString &stored, const QString &typed, bool *plainMatched = nullptr);
// Turkish reason why `password` cannot be set, empty when it can.
QString problem(const QString &password);
}  // namespace PasswordHash
