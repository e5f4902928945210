// Login and permission passwords: hashed forms, the users file, the guards, kovalix-cli passwd.
#include "GuestRecords.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "services/Login.h"
#include "services/PasswordHash.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {
QByteArray opensslScrypt(const QByteArray &password, const QByteArray &salt, int n, int r, int p)
{
    QProcess proc;
    proc.start(QStringLiteral("openssl"),
               {"kdf", "-keylen", "32", "-kdfopt", "pass:" + QString::fromUtf8(password), "-kdfopt",
                "hexsalt:" + QString::fromLatin1(salt.toHex()), "-kdfopt", QStringLiteral("n:%1").arg(n), "-kdfopt",
                QStringLiteral("r:%1").arg(r), "-kdfopt", QStringLiteral("p:%1").arg(p), "SCRYPT"});
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0)
        return QByteArray();
    return QByteArray::fromHex(proc.readAllStandardOutput().trimmed().replace(':', ""));
}

// The key of a marked form, decoded.
QByteArray keyOf(const QString &stored) { return QByteArray::fromBase64(stored.section('$', 4, 4).toLatin1()); }
QByteArray saltOf(const QString &stored) { return QByteArray::fromBase64(stored.section('$', 3, 3).toLatin1()); }

TEST(PasswordHash, AgreesWithOpenSslCommandLine)
{
    struct Case {
        const char *password;
        const char *saltHex;
        int logN, r, p;
    } cases[] = {
        {"lobideki", "00112233445566778899aabbccddeeff", 14, 8, 1},
        {"Şifre-ğüİı çok", "a1", 10, 8, 2},
        {"p@ss=word$with;marks", "ffffffffffffffffffffffffffffffff", 12, 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        const QByteArray salt = QByteArray::fromHex(c.saltHex);
        const QByteArray expected = opensslScrypt(c.password, salt, 1 << c.logN, c.r, c.p);
        ASSERT_EQ(expected.size(), 32) << "openssl kdf SCRYPT did not answer";
        const QString stored = PasswordHash::hashWithSalt(QString::fromUtf8(c.password), salt, {c.logN, c.r, c.p});
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$scrypt$ln=%1,r=%2,p=%3$").arg(c.logN).arg(c.r).arg(c.p)));
        EXPECT_EQ(keyOf(stored), expected);
        EXPECT_EQ(saltOf(stored), salt);
        EXPECT_TRUE(PasswordHash::verify(stored, QString::fromUtf8(c.password)));
    }
    // A fresh hash uses a fresh salt and the default strength.
    const QString a = PasswordHash::hash(QStringLiteral("aynı")), b = PasswordHash::hash(QStringLiteral("aynı"));
    EXPECT_NE(a, b);
    EXPECT_EQ(saltOf(a).size(), 16);
    EXPECT_EQ(keyOf(a), opensslScrypt("aynı", saltOf(a), 1 << 14, 8, 1));
}

TEST(PasswordHash, VerifyRefusesEverythingButTheExactPassword)
{
    const QString stored = PasswordHash::hashWithSalt(QStringLiteral("Gizli1"), "salt-salt", {10, 8, 1});
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    struct Case {
        QString stored, typed;
        bool ok, plain;
    } cases[] = {
        {stored, QStringLiteral("Gizli1"), true, false},
        {stored, QStringLiteral("gizli1"), false, false},
        {stored, QStringLiteral("Gizli1 "), false, false},
        {stored, QString(), false, false},
        {stored, huge, false, false},
        {QStringLiteral("Gizli1"), QStringLiteral("Gizli1"), true, true},  // typed by hand
        {QStringLiteral("Gizli1"), QStringLiteral("GIZLI1"), false, false},
        {QString(), QString(), false, false},
        {QStringLiteral("$scrypt$ln=99,r=8,p=1$AAAA$AAAA"), QStringLiteral("x"), false, false},
        {QStringLiteral("$scrypt$bozuk"), QStringLiteral("$scrypt$bozuk"), false, false},
        {QStringLiteral("$scrypt$ln=10,r=8,p=1$!!$!!"), QStringLiteral("x"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.left(40).toStdString() + " / " + c.typed.left(20).toStdString());
        bool plain = true;
        EXPECT_EQ(PasswordHash::verify(c.stored, c.typed, &plain), c.ok);
        EXPECT_EQ(plain, c.plain);
    }
    EXPECT_THROW(PasswordHash::hash(QString()), EException);
    EXPECT_THROW(PasswordHash::hash(huge), EException);
}

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Login::setUserName(QString());
        CurrentSettings() = Settings();
        QDir().mkpath(home.path("Config"));
    }
    void writeUsers(const QByteArray &bytes)
    {
        QFile f(Login::usersFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray usersBytes() { return readFileBytes(Login::usersFile()); }
    QString userValue(const QString &code)
    {
        IniFile ini;
        IniFile::load(Login::usersFile(), ini);
        for (const IniFile::Entry &e : ini.entries(QStringLiteral("Users")))
            if (e.key == code)
                return e.value;
        return QString();
    }
    TempHome home;
    ScriptedOperator op;
};

// Users files as administrators write them: UTF-8, UTF-16 with BOM, Windows-1254; Turkish codes.
TEST_F(LoginTest, UsersFileInEveryEncodingLogsInExactlyAndHashesOnFirstUse)
{
    const QString text = QStringLiteral("[Users]\r\nŞÜKRÜ=Çiğdem1\r\nayse=ışık\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder cp1254("windows-1254");
    ASSERT_TRUE(cp1254.isValid());
    const struct {
        const char *name;
        QByteArray bytes;
        IniFile::Encoding encoding;
    } files[] = {{"utf-8", text.toUtf8(), IniFile::Encoding::Utf8},
                 {"utf-16", utf16.encode(text), IniFile::Encoding::Utf16LE},
                 {"cp1254", cp1254.encode(text), IniFile::Encoding::Cp1254}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        writeUsers(f.bytes);
        Login::setUserName(QString());
        EXPECT_EQ(Login::tryLogin(QStringLiteral("şükrü"), QStringLiteral("Çiğdem1")), Login::Outcome::Refused)
            << "codes count letter case";
        EXPECT_EQ(Login::tryLogin(QStringLiteral("ŞÜKRÜ"), QStringLiteral("çiğdem1")), Login::Outcome::Refused);
        EXPECT_EQ(Login::tryLogin(QStringLiteral("ŞÜKRÜ"), QString()), Login::Outcome::Refused);
        EXPECT_EQ(Login::userName(), QString());
        EXPECT_EQ(Login::tryLogin(QStringLiteral("ŞÜKRÜ"), QStringLiteral("Çiğdem1")), Login::Outcome::LoggedIn);
        EXPECT_EQ(Login::userName(), QStringLiteral("ŞÜKRÜ"));
        // The plain password is gone, replaced by its hash; the other user and the encoding stay.
        EXPECT_TRUE(PasswordHash::isHashed(userValue(QStringLiteral("ŞÜKRÜ"))));
        EXPECT_EQ(userValue(QStringLiteral("ayse")), QStringLiteral("ışık"));
        IniFile ini;
        ASSERT_TRUE(IniFile::load(Login::usersFile(), ini));
        EXPECT_EQ(ini.encoding(), f.encoding);
        EXPECT_FALSE(usersBytes().contains(QByteArray("Çiğdem1")) || usersBytes().contains(QByteArray(cp1254.encode(QStringLiteral("Çiğdem1")))));
        // The hashed entry logs in again.
        Login::setUserName(QString());
        EXPECT_EQ(Login::tryLogin(QStringLiteral("ŞÜKRÜ"), QStringLiteral("Çiğdem1")), Login::Outcome::LoggedIn);
        EXPECT_EQ(Login::tryLogin(QStringLiteral("ayse"), QStringLiteral("ışık")), Login::Outcome::LoggedIn);
        EXPECT_EQ(Login::userName(), QStringLiteral("ayse"));
    }
}

TEST_F(LoginTest, EmptyUsersSectionWritesTheExampleEntryFirst)
{
    const char *const starts[] = {"", "[Users]\r\n", nullptr};
    for (const char *start : starts) {
        SCOPED_TRACE(start ? start : "no file");
        QFile::remove(Login::usersFile());
        Login::setUserName(QString());
        if (start)
            writeUsers(start);
        EXPECT_EQ(Login::tryLogin(QStringLiteral("UserName"), QStringLiteral("lobideki")), Login::Outcome::ExampleWritten);
        EXPECT_EQ(Login::userName(), QString()) << "this press logs nobody in";
        EXPECT_TRUE(PasswordHash::isHashed(userValue(QStringLiteral("UserName"))));
        EXPECT_FALSE(usersBytes().contains("lobideki"));
        EXPECT_EQ(Login::tryLogin(QStringLiteral("UserName"), QStringLiteral("lobideki")), Login::Outcome::LoggedIn);
        EXPECT_EQ(Login::userName(), QStringLiteral("UserName"));
    }
    // The example password is a setting.
    QFile::remove(Login::usersFile());
    CurrentSettings().exampleUserPassword = QStringLiteral("resepsiy");
    Login::tryLogin(QString(), QString());
    EXPECT_EQ(Login::tryLogin(QStringLiteral("UserName"), QStringLiteral("resepsiy")), Login::Outcome::LoggedIn);
}

TEST_F(LoginTest, GuardsAskOnlyWhenSetAndHashTheirPlainSetting)
{
    int asked = 0;
    auto answer = [&](std::optional<QString> a) {
        return [&asked, a]() -> std::optional<QString> {
            ++asked;
            return a;
        };
    };
    EXPECT_TRUE(AskPermission(Guard::Admin, answer(std::nullopt)));
    EXPECT_EQ(asked, 0) << "an empty password never asks";

    // A plain password typed into Kovalix.Ini by hand.
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"), QStringLiteral("Yazdir Sifre"), QStringLiteral("Bask1"));
    CurrentSettings().printPassword = QStringLiteral("Bask1");
    struct Case {
        std::optional<QString> typed;
        bool ok;
    } cases[] = {{std::nullopt, false}, {QStringLiteral("bask1"), false}, {QString(), false},
                 {QString(10 * 1024 * 1024, 'B'), false}, {QStringLiteral("Bask1"), true}, {QStringLiteral("Bask1"), true}};
    for (const Case &c : cases) {
        asked = 0;
        EXPECT_EQ(AskPermission(Guard::Print, answer(c.typed)), c.ok);
        EXPECT_EQ(asked, 1);
    }
    const QString stored = ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"), QStringLiteral("Yazdir Sifre"), QString());
    EXPECT_TRUE(PasswordHash::isHashed(stored)) << stored.toStdString();
    EXPECT_EQ(CurrentSettings().printPassword, stored);
    EXPECT_FALSE(readFileBytes(AppHome::path("Kovalix.Ini")).contains("Bask1"));
    EXPECT_TRUE(AskPermission(Guard::Admin, answer(std::nullopt))) << "the other guard is still open";

    SetGuardPassword(Guard::Admin, QStringLiteral("Yönetici"));
    EXPECT_FALSE(AskPermission(Guard::Admin, answer(QStringLiteral("yönetici"))));
    EXPECT_TRUE(AskPermission(Guard::Admin, answer(QStringLiteral("Yönetici"))));
    SetGuardPassword(Guard::Admin, QString());
    EXPECT_TRUE(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"), QStringLiteral("Admin Sifre"), QStringLiteral("x")).isEmpty());
}

// kovalix-cli passwd reads the password from standard input.
TEST_F(LoginTest, CommandLineSetsPasswordsFromStandardInput)
{
    auto passwd = [&](const QStringList &args, const QByteArray &input, QByteArray *err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.dir(), "passwd"} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        if (err)
            *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    auto setting = [&](const char *key) {
        IniFile ini;
        IniFile::load(AppHome::path("Kovalix.Ini"), ini);
        return ini.value(QStringLiteral("Common"), QString::fromLatin1(key)).value_or(QString());
    };
    QByteArray err;
    ASSERT_EQ(passwd({"--admin"}, "Yönetici Şifresi\n", &err), 0) << err.toStdString();
    EXPECT_TRUE(PasswordHash::verify(setting("Admin Sifre"), QStringLiteral("Yönetici Şifresi")));
    ASSERT_EQ(passwd({"--print"}, "yazdir\r\n"), 0);
    EXPECT_TRUE(PasswordHash::verify(setting("Yazdir Sifre"), QStringLiteral("yazdir")));
    ASSERT_EQ(passwd({"ÖZLEM"}, "resepsiyon"), 0) << "no line end at all";
    EXPECT_TRUE(PasswordHash::verify(userValue(QStringLiteral("ÖZLEM")), QStringLiteral("resepsiyon")));

    // Refused: empty, 10 MB, a code that only differs in letter case; nothing changes.
    const QString admin = setting("Admin Sifre");
    EXPECT_EQ(passwd({"--admin"}, "\n", &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("boş olamaz")));
    EXPECT_EQ(passwd({"--admin"}, QByteArray(10 * 1024 * 1024, 'x'), &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("en fazla")));
    EXPECT_EQ(setting("Admin Sifre"), admin);
    EXPECT_EQ(passwd({"özlem"}, "x\n", &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("zaten var")));
    EXPECT_EQ(passwd({}, ""), 2);

    ASSERT_EQ(passwd({"--admin", "--clear"}, ""), 0);
    EXPECT_TRUE(setting("Admin Sifre").isEmpty());
}
}  // namespace
