#include "config/IniFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QByteArray utf16(const QString &s, bool le)
{
    QStringEncoder e(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(e(s));
}

struct ReadCase {
    const char *name;
    QByteArray file;
    QString section, key;
    std::optional<QString> expected;
};

}  // namespace

TEST(IniFileRead, OddFilesReadAsWindowsWould)
{
    const std::vector<ReadCase> cases = {
        {"blanks around names and value", "[ Common ]\n  Tarih Ayiraci =  / \n", "Common",
         "Tarih Ayiraci", "/"},
        {"letter case ignored", "[common]\ntarih AYIRACI=-\n", "Common", "Tarih Ayiraci", "-"},
        {"Turkish letters fold", "[ÇÖĞÜŞ]\nŞÜ=1\n", "çöğüş", "şü", "1"},
        {"dotted capital I is not i", "[RESİM]\nk=1\n", "resim", "k", std::nullopt},
        {"inner blanks count", "[N]\nDogum Yeri X Koordinatı =1\n", "N",
         "Dogum Yeri   X Koordinatı ", std::nullopt},
        {"trailing blank of the wanted name", "[N]\nDogum Yeri   X Koordinatı =5\n", "N",
         "Dogum Yeri   X Koordinatı ", "5"},
        {"trailing blank of a section", "[Aktarim Kisi Secimi Basligi Label ]\nL=x\n",
         "Aktarim Kisi Secimi Basligi Label ", "L", "x"},
        {"first duplicate key wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"only the first duplicate section", "[A]\nx=1\n[A]\nk=2\n", "A", "k", std::nullopt},
        {"lines without = skipped", "[A]\njunk line\nk=v\n", "A", "k", "v"},
        {"value after the first =", "[A]\nk=a=b\n", "A", "k", "a=b"},
        {"empty value", "[A]\nk=\n", "A", "k", ""},
        {"quotes kept", "[A]\nk=\"x\"\n", "A", "k", "\"x\""},
        {"comment is no key", "[A]\n;k=1\n", "A", "k", std::nullopt},
        {"key before any section", "k=1\n[A]\n", "A", "k", std::nullopt},
        {"key in another section", "[B]\nk=1\n[A]\n", "A", "k", std::nullopt},
        {"CRLF", "[A]\r\nk=v\r\n", "A", "k", "v"},
        {"no final line break", "[A]\nk=v", "A", "k", "v"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[A]\nk=ş\n", "A", "k", "ş"},
        {"Windows-1254", "[Cinsiyet]\r\nErkek \xDDsimleri=AL\xDD,\xDE\xDDR\xDDN\r\n", "Cinsiyet",
         "Erkek İsimleri", "ALİ,ŞİRİN"},
        {"UTF-16 LE", utf16("[Nufus Cuzdani]\r\nDogum Tarihi X Koordinatı =112\r\n", true),
         "Nufus Cuzdani", "Dogum Tarihi X Koordinatı ", "112"},
        {"UTF-16 BE", utf16("[Ş]\nk=İ\n", false), "ş", "k", "İ"},
    };
    for (const ReadCase &c : cases) {
        const IniFile ini = IniFile::fromBytes(c.file);
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.name;
        EXPECT_EQ(ini.toBytes(), c.file) << c.name << ": reading changes no byte";
    }
}

namespace {
struct WriteCase {
    const char *name;
    QByteArray before;
    QString section, key, value;
    QByteArray after;
};
}  // namespace

TEST(IniFileWrite, OnlyTheChangedLineMoves)
{
    const std::vector<WriteCase> cases = {
        {"new file", "", "A", "k", "v", "[A]\nk=v\n"},
        {"names written exactly", "", "Nufus Cuzdani", "Dogum Yeri   X Koordinatı ", "-80",
         "[Nufus Cuzdani]\nDogum Yeri   X Koordinatı =-80\n"},
        {"replace keeps the rest", "; c\n[A]\nx = 1\nK=old\n\n[B]\n", "a", "k", "new",
         "; c\n[A]\nx = 1\nK=new\n\n[B]\n"},
        {"replace keeps spacing", "[A]\n  Key  =  old  \n", "A", "key", "new",
         "[A]\n  Key  =  new\n"},
        {"same value writes nothing", "[A]\nk = v \n", "A", "k", "v", "[A]\nk = v \n"},
        {"append after last non-blank line", "[A]\nx=1\njunk\n\n\n[B]\ny=2\n", "A", "k", "v",
         "[A]\nx=1\njunk\nk=v\n\n\n[B]\ny=2\n"},
        {"append to empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"last line gets its break", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"last key line gets its break", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        {"CRLF stays CRLF", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"first duplicate replaced", "[A]\nk=1\nk=2\n[A]\nk=3\n", "A", "k", "9",
         "[A]\nk=9\nk=2\n[A]\nk=3\n"},
        {"key into first of duplicate sections", "[A]\nx=1\n[A]\ny=2\n", "A", "k", "v",
         "[A]\nx=1\nk=v\n[A]\ny=2\n"},
        {"trailing-blank name not duplicated", "[N]\nDogum Yeri   X Koordinatı =1\n", "N",
         "Dogum Yeri   X Koordinatı ", "2", "[N]\nDogum Yeri   X Koordinatı =2\n"},
        {"Windows-1254 stays", "[A]\r\nx=\xFE\x81\r\n", "A", "k", "ğİ",
         "[A]\r\nx=\xFE\x81\r\nk=\xF0\xDD\r\n"},
        {"Windows-1254 cannot hold it: UTF-8", "[A]\nx=\xFE\n", "A", "k", "Ж",
         "[A]\nx=ş\nk=Ж\n"},
        {"UTF-8 BOM kept", "\xEF\xBB\xBF[A]\n", "A", "k", "ş", "\xEF\xBB\xBF[A]\nk=ş\n"},
        {"line breaks in a value", "", "A", "k", "a\r\nb\nc", "[A]\nk=a b c\n"},
        {"UTF-16 LE", utf16("[A]\r\nx=1\r\n", true), "A", "k", "Ş",
         utf16("[A]\r\nx=1\r\nk=Ş\r\n", true)},
        {"UTF-16 BE", utf16("[A]\nx=1", false), "B", "k", "ı", utf16("[A]\nx=1\n[B]\nk=ı\n", false)},
    };
    for (const WriteCase &c : cases) {
        IniFile ini = IniFile::fromBytes(c.before);
        ini.setValue(c.section, c.key, c.value);
        EXPECT_EQ(ini.toBytes(), c.after) << c.name;
        EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).value(c.section, c.key), c.value.contains('\n')
                                                                              ? "a b c"
                                                                              : c.value)
            << c.name << ": reads back";
    }
}

TEST(IniFileWrite, RemovingKeysAndSectionsLeavesOtherLines)
{
    IniFile ini = IniFile::fromBytes("[A]\nx=1\n;c\nk=2\n[B]\ny=3\n[A]\nk=4\n");
    EXPECT_TRUE(ini.removeKey("a", "K"));
    EXPECT_EQ(ini.toBytes(), "[A]\nx=1\n;c\n[B]\ny=3\n[A]\nk=4\n");
    EXPECT_TRUE(ini.removeSection("A"));
    EXPECT_EQ(ini.toBytes(), "[B]\ny=3\n[A]\nk=4\n");
    EXPECT_FALSE(ini.removeKey("B", "nope"));
}

TEST(IniFileRead, SectionsAndEntriesInFileOrder)
{
    const IniFile ini = IniFile::fromBytes("[Kimlik Ref Alanlari]\nP = P<\n junk\nZ=IDD<<\nA=\n"
                                           "[Other ]\n");
    EXPECT_EQ(ini.sections(), QStringList({"Kimlik Ref Alanlari", "Other"}));
    const auto e = ini.entries("kimlik ref alanlari");
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].key, "P");
    EXPECT_EQ(e[0].value, "P<");
    EXPECT_EQ(e[1].key, "Z");
    EXPECT_EQ(e[2].value, "");
}
