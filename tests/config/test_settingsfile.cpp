#include "config/SettingsFile.h"
#include "config/SettingsSections.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString K = QStringLiteral("Kovalix");

// Files may not grow past `limit` bytes while it lives: a full disk as the writer sees it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

TEST(SettingsFile, PathRule)
{
    TempHome home;
    EXPECT_EQ(ResolveSettingsPath("Kovalix"), home.path("Kovalix.Ini"));
    const QString full = home.path("Config/KimlikTanim.cfg");
    EXPECT_EQ(ResolveSettingsPath(full), full);
}

TEST(SettingsFile, MissingKeyIsWrittenBackAtOnceEmptyValueStays)
{
    TempHome home;
    ScriptedOperator op;
    EXPECT_EQ(ReadSetting(K, "Common", "Tarih Ayiraci", "."), ".");
    EXPECT_EQ(readFileBytes(home.path("Kovalix.Ini")), "[Common]\nTarih Ayiraci=.\n");

    writeBytes(home.path("Kovalix.Ini"), "[Common]\r\nAdmin Sifre=\r\n");
    EXPECT_EQ(ReadSetting(K, "common", "ADMIN SIFRE", "x"), "");
    EXPECT_EQ(readFileBytes(home.path("Kovalix.Ini")), "[Common]\r\nAdmin Sifre=\r\n");

    // Nothing cached: a hand edit between two reads is seen by the second.
    writeBytes(home.path("Kovalix.Ini"), "[Common]\r\nAdmin Sifre=gizli\r\n");
    EXPECT_EQ(ReadSetting(K, "Common", "Admin Sifre", ""), "gizli");
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST(SettingsFile, FullPathIsUsedAsItIs)
{
    TempHome home;
    QDir(home.dir()).mkpath("Config");
    const QString p = home.path("Config/BarkodluKimlikTanim.cfg");
    EXPECT_EQ(ReadSetting(p, "Kimlik Ref Alanlari", "PASAPORT", "P<"), "P<");
    EXPECT_TRUE(QFile::exists(p));
    EXPECT_FALSE(QFile::exists(p + ".Ini"));
}

TEST(SettingsFile, SwitchIsOnOnlyForExactOne)
{
    for (const char *v : {"0", "true", "yes", " 1", "1 ", "", "01", "on"})
        EXPECT_FALSE(IsOn(QString::fromUtf8(v))) << v;
    EXPECT_TRUE(IsOn("1"));
}

TEST(SettingsFile, WriteIntoMissingFolderFailsSilentlyAndCreatesNothing)
{
    TempHome home;
    ScriptedOperator op;
    const QString p = home.path("Yok/Alt/x.cfg");
    EXPECT_EQ(WriteSetting(p, "A", "k", "v"), "v");
    EXPECT_FALSE(QDir(home.path("Yok")).exists());
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(WriteSetting(K, "A", "k", "v"), "");
    EXPECT_EQ(ReadSetting(K, "a", "K", "z"), "v");
}

TEST(SettingsFile, ReadOnlyFileReadsPresentKeysAndReportsMissingOnes)
{
    TempHome home;
    ScriptedOperator op;
    const QString p = home.path("Kovalix.Ini");
    const QByteArray before = "[Scanner]\r\nDefault Resolution=200\r\n";
    writeBytes(p, before);
    QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    EXPECT_EQ(ReadSetting(K, "Scanner", "Default Resolution", "300"), "200");
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(ReadSetting(K, "Scanner", "Scanner Kontrol Aktif", "0"), "0");
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].contains("salt okunur")) << op.messages[0].toStdString();
    EXPECT_EQ(WriteSetting(K, "Scanner", "Default Resolution", "600"), "600");
    EXPECT_EQ(readFileBytes(p), before);
    EXPECT_FALSE(QFile::permissions(p) & QFileDevice::WriteOwner);
}

TEST(SettingsFile, FullDiskKeepsTheOldFile)
{
    TempHome home;
    ScriptedOperator op;
    const QString p = home.path("Kovalix.Ini");
    const QByteArray before = "[OCR]\nVarsayilanDil=Turkish\n";
    writeBytes(p, before);
    {
        FileSizeLimit full(before.size() + 4);
        EXPECT_EQ(ReadSetting(K, "OCR", "VarsayilanDil", "x"), "Turkish");
        EXPECT_EQ(ReadSetting(K, "OCR", "Hizli Profile", "DocumentArchiving_Speed"),
                  "DocumentArchiving_Speed");
        EXPECT_EQ(WriteSetting(K, "OCR", "VarsayilanDil", "Turkish+English"), "Turkish+English");
    }
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith("Ayar dosyasına yazılamadı")) << op.messages[0].toStdString();
    EXPECT_EQ(readFileBytes(p), before);
    EXPECT_EQ(QDir(home.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kovalix.Ini"})
        << "no temporary file left behind";
}

TEST(SettingsFile, UnreadableFileShowsTheErrorAndGivesTheDefault)
{
    TempHome home;
    ScriptedOperator op;
    QDir(home.dir()).mkpath("Kovalix.Ini");  // a folder where the file should be
    EXPECT_EQ(ReadSetting(K, "Common", "Tarih Ayiraci", "."), ".");
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith("Ayar dosyası okunamadı"));
    EXPECT_EQ(WriteSetting(K, "Common", "Tarih Ayiraci", "/"), "/");
}

TEST(SettingsFile, DateSeparatorIsReadAndKept)
{
    TempHome home;
    writeBytes(home.path("Kovalix.Ini"), "[Common]\nTarih Ayiraci=/\n");
    EXPECT_EQ(ReadDateSeparator(), "/");
    EXPECT_EQ(DateSeparator(), "/");
    SetDateSeparator(".");
    EXPECT_EQ(DateSeparator(), ".");
}

TEST(SettingsSections, EntriesDeleteAndErase)
{
    TempHome home;
    const QString p = home.path("x.cfg");
    writeBytes(p, "[R]\nA=1\nB=2\n[R Patterns]\nLine1=\n");
    EXPECT_EQ(ReadSectionKeys(p, "r"), QStringList({"A", "B"}));
    EXPECT_TRUE(DeleteSettingKey(p, "R", "a"));
    EXPECT_TRUE(EraseSettingSection(p, "R PATTERNS"));
    EXPECT_EQ(readFileBytes(p), "[R]\nB=2\n");
    EXPECT_FALSE(DeleteSettingKey(p, "R", "a"));
}
