#pragma once
#include <QString>
#include <functional>
#include <optional>

// The start-up login, the administrator and print passwords.
namespace Login {
// "Config/UserConfig.Ini" in the program folder.
QString usersFile();

// The logged-in user name: empty until a successful login; read by the record stamps and
// the card print.
QString userName();
void setUserName(const QString &name);

enum class Outcome {
    ExampleWritten,  // the "Users" section was empty: the example entry was written, nobody in
    LoggedIn,
    Refused,         // "Yanlış Kod veya Sifre"
};
// "Giriş": checks code and password (both exact) against the users file. A plain password
// that matches is replaced by its hash. Throws EException when the file cannot be read or
// written.
Outcome tryLogin(const QString &code, const QString &password);

// Sets (hashes) the password of `code` in the users file; throws EException.
void setUserPassword(const QString &code, const QString &password);

inline const QString kWrongLogin = QStringLiteral("Yanlış Kod veya Sifre");
inline const QString kWrongPermission = QStringLiteral("Yetki Şifreniz Hatalı");
}  // namespace Login

// The two permission passwords of the main settings file.
enum class Guard {
    Admin,  // "Common"/"Admin Sifre": the tab "Tanımlamalar"
    Print,  // "Common"/"Yazdir Sifre": the two print commands
};

// AskPermission: yes without asking when the guard's password is empty; otherwise asks
// (`ask` returns nullopt when cancelled) and says yes only for the right password.
bool AskPermission(Guard guard, const std::function<std::optional<QString>()> &ask);
// Checks a typed password against the guard's setting; a matching plain setting is hashed.
bool CheckGuardPassword(Guard guard, const QString &typed);
// Stores the hash of `password`, or clears the guard when `password` is empty.
void SetGuardPassword(Guard guard, const QString &password);
