// Secrets kept sealed in Kovalix.Ini under the program folder's key: round trips, a value
// typed in clear replaced at load, the faults (no key, another key, damaged value) named in
// Turkish, and one key however many processes ask for it at once.
#include "config/EException.h"
#include "config/SealedSecret.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kPurpose = QStringLiteral("Mail/Hesap Parolasi");

QString iniText(const TempHome &home) { return QString::fromUtf8(readFileBytes(home.path("Kovalix.Ini"))); }

QString openError(const QString &stored, const QString &purpose = kPurpose)
{
    try {
        SealedSecret::open(stored, purpose);
    } catch (const EException &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST(SealedSecret, RoundTripsWithAnOwnerOnlyKey)
{
    TempHome home;
    const QString values[] = {QStringLiteral("parola-Ş1"), QStringLiteral("a"), QStringLiteral("= ; [x] #\\ \"q\""),
                              QStringLiteral("satır\nsonu\r\n"), QString(1024, QChar(u'ğ')), QString()};
    for (const QString &v : values) {
        const QString sealed = SealedSecret::seal(v, kPurpose);
        EXPECT_TRUE(SealedSecret::isSealed(sealed));
        EXPECT_FALSE(sealed.contains(QLatin1Char('\n')) || sealed.contains(QLatin1Char(';')));
        if (v.size() > 1) {
            EXPECT_FALSE(sealed.contains(v));
        }
        EXPECT_NE(sealed, SealedSecret::seal(v, kPurpose)) << "a fresh nonce each time";
        EXPECT_EQ(SealedSecret::open(sealed, kPurpose), v);
    }
    // A plain value is not a sealed one and comes back as it is.
    EXPECT_FALSE(SealedSecret::isSealed(QStringLiteral("parola")));
    EXPECT_EQ(SealedSecret::open(QStringLiteral("parola"), kPurpose), QStringLiteral("parola"));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SealedSecret::keyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(QDir(home.path("Config")).entryList(QDir::Files), QStringList{"anahtar.key"}) << "no aside copies";
}

TEST(SealedSecret, FaultsAreNamedNotGuessed)
{
    TempHome home;
    const QString sealed = SealedSecret::seal(QStringLiteral("parola-Ş1"), kPurpose);
    const QByteArray key = readFileBytes(SealedSecret::keyPath());
    QString flipped = sealed;
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == u'A' ? u'B' : u'A';

    struct Case {
        const char *name;
        QString stored, purpose;
        QByteArray keyFile;  // "-": no key file
        const char *says;
    } cases[] = {
        {"another purpose", sealed, QStringLiteral("Resim/Sifreleme Parolasi"), key, "ait değil"},
        {"damaged value", flipped, kPurpose, key, "ait değil"},
        {"cut short", sealed.left(20), kPurpose, key, "bozuk"},
        {"not base64", QStringLiteral("$aesgcm$***"), kPurpose, key, "bozuk"},
        {"another key", sealed, kPurpose, QByteArray(32, 'k'), "ait değil"},
        {"damaged key", sealed, kPurpose, QByteArray(31, 'k'), "bozuk"},
        {"no key", sealed, kPurpose, "-", "anahtar dosyası yok"},
    };
    for (const Case &c : cases) {
        QFile::remove(SealedSecret::keyPath());
        if (c.keyFile != "-") {
            QFile f(SealedSecret::keyPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.keyFile) == c.keyFile.size());
        }
        const QString error = openError(c.stored, c.purpose);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.name << ": " << error.toStdString();
    }
}

// A password typed into the INI by hand works and is replaced by its sealed form; without
// the key the load names the fault and sends nothing.
TEST(SealedSecret, SettingsLoadSealsAHandTypedPassword)
{
    TempHome home;
    ScriptedOperator op;
    WriteSetting("Kovalix", "Mail", "Hesap Parolasi", QStringLiteral("elle-yazılan Ş1"));
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(CurrentSettings().mailPassword, QStringLiteral("elle-yazılan Ş1"));
    EXPECT_TRUE(CurrentSettings().mailPasswordProblem.isEmpty());
    const QString stored = ReadSetting("Kovalix", "Mail", "Hesap Parolasi", QString());
    EXPECT_TRUE(SealedSecret::isSealed(stored)) << stored.toStdString();
    EXPECT_FALSE(iniText(home).contains(QStringLiteral("elle-yazılan")));

    // Loaded again: the same value, the sealed form left as it is.
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(CurrentSettings().mailPassword, QStringLiteral("elle-yazılan Ş1"));
    EXPECT_EQ(ReadSetting("Kovalix", "Mail", "Hesap Parolasi", QString()), stored);

    // Set without an editor: sealed at once.
    WriteSecretSetting("Mail", "Hesap Parolasi", QStringLiteral("yeni"));
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(CurrentSettings().mailPassword, QStringLiteral("yeni"));

    ASSERT_TRUE(QFile::remove(SealedSecret::keyPath()));
    ASSERT_TRUE(LoadSettings());
    EXPECT_TRUE(CurrentSettings().mailPassword.isEmpty());
    EXPECT_TRUE(CurrentSettings().mailPasswordProblem.startsWith(QStringLiteral("Posta hesabı parolası çözülemedi")))
        << CurrentSettings().mailPasswordProblem.toStdString();
    EXPECT_FALSE(QFile::exists(SealedSecret::keyPath())) << "a load never makes a key that cannot open the value";
    EXPECT_TRUE(op.errors.isEmpty());
}

// Processes sealing at the same moment in one program folder end with one key that opens
// what every one of them sealed.
TEST(SealedSecret, ProcessesStartingAtOnceShareOneKey)
{
    TempHome home;
    QDir().mkpath(home.path("Config"));
    constexpr int kProcesses = 8;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            (void)::read(gate[0], &c, 1);  // all start when the gate closes
            int rc = 1;
            try {
                const QString sealed = SealedSecret::seal(QStringLiteral("süreç %1").arg(i), kPurpose);
                QFile out(home.path(QStringLiteral("sealed%1").arg(i)));
                rc = out.open(QIODevice::WriteOnly) && out.write(sealed.toLatin1()) > 0 ? 0 : 1;
            } catch (...) {
                rc = 2;
            }
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int i = 0; i < kProcesses; ++i) {
        const QString sealed = QString::fromLatin1(readFileBytes(home.path(QStringLiteral("sealed%1").arg(i))));
        EXPECT_EQ(openError(sealed), QString()) << "process " << i;
        EXPECT_EQ(SealedSecret::open(sealed, kPurpose), QStringLiteral("süreç %1").arg(i));
    }
    EXPECT_EQ(QDir(home.path("Config")).entryList(QDir::Files), QStringList{"anahtar.key"});
}
