#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A four-part version number major.minor.release.build, compared by number.
namespace UpgradeVersion {
// nullopt unless the text is one to four plain decimal numbers joined by dots.
std::optional<QList<int>> parse(const QString &text);
// <0, 0, >0 like strcmp; missing parts count as 0.
int compare(const QList<int> &a, const QList<int> &b);
}  // namespace UpgradeVersion

// The published upgrade: what the signed information file names.
//
//   version=3.1.0.2
//   url=https://example.org/kovalix-3.1.0.2.tar.gz
//   sha256=<64 hex digits of the package>
//   size=<bytes of the package>            (optional)
//   page=https://example.org/indir         (optional: where a package install gets it)
//   signature=<base64 Ed25519 signature of every byte before this line>
struct UpgradeInfo {
    QString version;
    QList<int> versionNumbers;
    QString url;
    QByteArray sha256;  // 32 raw bytes
    qint64 size = -1;   // -1: not published
    QString page;
};

// Checks the signature with `publicKey` (32 raw Ed25519 bytes) and reads the fields.
// Throws EException with a Turkish text for a missing or wrong signature or a bad field.
UpgradeInfo ParseUpgradeInfo(const QByteArray &file, const QByteArray &publicKey);
// The setting's form of a public key (base64 of 32 bytes) to raw bytes; throws on a bad key.
QByteArray DecodeUpgradePublicKey(const QString &base64);
