#pragma once
#include <QString>

// Secrets the program must hand on as they are (the mail account password) cannot be hashed;
// in Kovalix.Ini they are kept sealed with AES-256-GCM under a random key of the program
// folder, "Config/anahtar.key" (32 bytes, owner-only), in the marked form
//   $aesgcm$<base64 of 12-byte nonce + ciphertext + 16-byte tag>
// The key lives beside the other desk files the upgrade keeps, so every process of the
// folder (window, hand-over, kovalix-cli) opens the same values, while the INI alone (a
// copy, a screen of the settings window) does not show them.
namespace SealedSecret {
bool isSealed(const QString &stored);
QString keyPath();  // <app>Config/anahtar.key

// `purpose` (e.g. "Mail/Hesap Parolasi") is bound to the value: a sealed value moved to
// another key does not open. seal() makes the key when there is none (several processes
// at once end up with one key). Both throw EException with a Turkish reason.
QString seal(const QString &plain, const QString &purpose);
QString open(const QString &stored, const QString &purpose);
}  // namespace SealedSecret

// A secret setting of Kovalix.Ini as the program uses it.
struct SecretSetting {
    QString value;    // the clear value (empty when it could not be opened)
    QString problem;  // Turkish: why the stored value could not be opened; empty when fine
};
// The clear value of `stored` (read from section/key). A value typed in clear by hand is used
// as it is and replaced in the file by its sealed form (when that cannot be done it stays
// and is tried again at the next load). `what` names the secret in the problem text.
SecretSetting SettleSecretSetting(const QString &section, const QString &key, const QString &stored,
                                  const QString &what);
// Writes the sealed form of `plain` (empty: clears the key); throws EException.
void WriteSecretSetting(const QString &section, const QString &key, const QString &plain);
