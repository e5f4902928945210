#include "services/Login.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "services/PasswordHash.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kUsers = QStringLiteral("Users");
QString g_userName;

IniFile loadUsers()
{
    IniFile ini;
    QString error;
    if (!IniFile::load(Login::usersFile(), ini, &error))
        throw EException(QStringLiteral("Kullanıcı dosyası okunamadı: ") + error);
    return ini;
}

void saveUsers(const IniFile &ini)
{
    QDir().mkpath(QFileInfo(Login::usersFile()).absolutePath());
    QString error;
    if (!ini.save(Login::usersFile(), &error))
        throw EException(QStringLiteral("Kullanıcı dosyası yazılamadı: ") + error);
}

QString &guardValue(Guard g)
{
    Settings &s = CurrentSettings();
    return g == Guard::Admin ? s.adminPassword : s.printPassword;
}

QString guardKey(Guard g)
{
    return g == Guard::Admin ? QStringLiteral("Admin Sifre") : QStringLiteral("Yazdir Sifre");
}

void storeGuard(Guard g, const QString &value)
{
    if (!WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"), guardKey(g), value).isEmpty())
        throw EException(QStringLiteral("Ayar dosyası yazılamadı: Common / ") + guardKey(g));
    guardValue(g) = value;
}
}  // namespace

namespace Login {
QString usersFile() { return AppHome::path(QStringLiteral("Config/UserConfig.Ini")); }
QString userName() { return g_userName; }
void setUserName(const QString &name) { g_userName = name; }

Outcome tryLogin(const QString &code, const QString &password)
{
    IniFile ini = loadUsers();
    const QList<IniFile::Entry> users = ini.entries(kUsers);
    if (users.isEmpty()) {
        // The example entry, so the administrator sees the file's shape; its password hashed.
        ini.setValue(kUsers, QStringLiteral("UserName"),
                     PasswordHash::hash(CurrentSettings().exampleUserPassword));
        saveUsers(ini);
        return Outcome::ExampleWritten;
    }
    for (const IniFile::Entry &e : users) {
        if (e.key != code)  // codes count letter case, unlike INI key lookups
            continue;
        bool plain = false;
        if (!PasswordHash::verify(e.value, password, &plain))
            continue;
        if (plain) {
            ini.setValue(kUsers, e.key, PasswordHash::hash(password));
            saveUsers(ini);
        }
        setUserName(code);
        return Outcome::LoggedIn;
    }
    return Outcome::Refused;
}

void setUserPassword(const QString &code, const QString &password)
{
    if (code.trimmed().isEmpty() || code.contains(QLatin1Char('=')) || code.contains(QLatin1Char('['))
        || code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')))
        throw EException(QStringLiteral("Kullanıcı kodu geçersiz: ") + code);
    const QString hashed = PasswordHash::hash(password);
    IniFile ini = loadUsers();
    // An entry of the same code in other letter case is another user; replace only the exact one.
    for (const IniFile::Entry &e : ini.entries(kUsers)) {
        if (IniFile::sameName(e.key, code) && e.key != code)
            throw EException(QStringLiteral("Kullanıcı dosyasında \"%1\" kodu zaten var; "
                                            "kodlar büyük/küçük harf farkıyla ayrılamaz.").arg(e.key));
    }
    ini.setValue(kUsers, code, hashed);
    saveUsers(ini);
}
}  // namespace Login

bool CheckGuardPassword(Guard guard, const QString &typed)
{
    const QString stored = guardValue(guard);
    bool plain = false;
    if (!PasswordHash::verify(stored, typed, &plain))
        return false;
    if (plain)
        storeGuard(guard, PasswordHash::hash(typed));
    return true;
}

bool AskPermission(Guard guard, const std::function<std::optional<QString>()> &ask)
{
    if (guardValue(guard).isEmpty())
        return true;
    const std::optional<QString> typed = ask ? ask() : std::nullopt;
    return typed && CheckGuardPassword(guard, *typed);
}

void SetGuardPassword(Guard guard, const QString &password)
{
    storeGuard(guard, password.isEmpty() ? QString() : PasswordHash::hash(password));
}
