#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// The cipher of encrypted archive images, kept byte-exact so that files written by earlier
// installations still open: key = SHA-256 of the first L bytes of the passphrase in UTF-16LE
// (L = its length in characters), AES-256, IV = E(16 zero bytes), CBC over the full blocks, the
// last n mod 16 bytes XORed with E(last cipher block); no header, no padding.
namespace ArchiveCipher {

QByteArray keyFromPassphrase(const QString &passphrase);  // 32 bytes

// Incremental form: feed any piece sizes; the result does not depend on them.
class Stream {
public:
    enum Direction { Encrypt, Decrypt };
    Stream(const QByteArray &key, Direction direction);
    ~Stream();
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    QByteArray update(const QByteArray &piece);
    QByteArray finish();  // the tail; the stream is spent afterwards

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Whole buffers, processed in 8192-byte pieces.
QByteArray encrypt(const QByteArray &plain, const QByteArray &key);
QByteArray decrypt(const QByteArray &cipher, const QByteArray &key);

}  // namespace ArchiveCipher
