#include "app/HandOver.h"
#include "app/Languages.h"
#include "app/Skins.h"
#include "config/IniFile.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(HandOver, PayloadFromTheCommandLine)
{
    using HandOver::payloadFromArguments;
    EXPECT_EQ(payloadFromArguments({}), "");
    EXPECT_EQ(payloadFromArguments({"ARKAYUZ", "/x/b.jpg"}), ":ARKA:/x/b.jpg");
    EXPECT_EQ(payloadFromArguments({"ONYUZ", "/x/a.jpg"}), ":ON:/x/a.jpg");
    EXPECT_EQ(payloadFromArguments({"ARKAYUZ"}), ":ARKA:");
    EXPECT_EQ(payloadFromArguments({"arkayuz", "/x/b.jpg"}), "arkayuz");  // keywords are exact
    EXPECT_EQ(payloadFromArguments({"/x/c d.jpg"}), "/x/c d.jpg");
}

TEST(HandOver, ReceiverSwitchesPagesAndCutsTheMarkers)
{
    struct Case {
        const char *payload;
        int page;
        const char *path;
    };
    const Case cases[] = {
        {"", -1, ""},
        {":ARKA:", 1, ""},
        {":ARKA:/x/b.jpg", 1, "/x/b.jpg"},
        {":ON:/x/a.jpg", 0, "/x/a.jpg"},
        {"/data:ON:/a.jpg", 0, "a:ON:/a.jpg"},  // a marker inside the path still cuts four characters
        {"arkayuz", -1, "arkayuz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        const HandOver::Request r = HandOver::parse(QString::fromUtf8(c.payload));
        EXPECT_EQ(r.page, c.page);
        EXPECT_EQ(r.path, QString::fromUtf8(c.path));
    }
}

TEST(HandOver, Utf16WireFormWithTerminatingZero)
{
    const QString p = QStringLiteral(":ON:/tmp/Müşteri İşlem/ğ.jpg");
    const QByteArray b = HandOver::encode(p);
    EXPECT_EQ(b.size(), (p.size() + 1) * 2);
    EXPECT_EQ(HandOver::decode(b), p);
    EXPECT_EQ(HandOver::decode(HandOver::encode(QString())), "");
    EXPECT_EQ(HandOver::decode(QByteArray("a\0b\0\0\0zz", 8)), "ab");  // read up to the zero
    EXPECT_EQ(HandOver::decode(QByteArray("a\0b", 3)), "a");            // odd byte dropped
}

TEST(HandOver, FolderTreeDeletion)
{
    TempHome home;
    const QString root = home.path("Button_Data/JPEG");
    QDir().mkpath(root + "/sub/deeper");
    QFile(root + "/a.jpg").open(QIODevice::WriteOnly);
    QFile(root + "/sub/deeper/b.jpg").open(QIODevice::WriteOnly);
    QDir().mkpath(home.path("outside"));
    QFile(home.path("outside/keep.jpg")).open(QIODevice::WriteOnly);
    QFile::link(home.path("outside"), root + "/link");
    HandOver::deleteFolderTree(root);
    EXPECT_FALSE(QDir(root).exists());
    EXPECT_TRUE(QFile::exists(home.path("outside/keep.jpg")));  // a link's target is left alone
}

TEST(Languages, DictionariesWrittenOnceAndApplied)
{
    TempHome home;
    QString label = QStringLiteral("Adı"), tab = QStringLiteral("İşlemler");
    const QList<LangItem> items = {
        {"EDIT_ADI", [&] { return label; }, [&](const QString &t) { label = t; }},
        {"RTabIslemler", [&] { return tab; }, [&](const QString &t) { tab = t; }},
        {"Empty", [] { return QString(); }, [](const QString &) {}},
    };
    const QString dir = home.path("Lang");
    ASSERT_TRUE(Languages::writeDictionaries(dir, items));
    EXPECT_FALSE(Languages::writeDictionaries(dir, items));  // only when the folder is missing
    QStringList names = Languages::available(dir);
    names.sort();
    EXPECT_EQ(names, QStringList({"Arabic", "English", "German", "Russian", "Turkish"}));
    IniFile ini;
    ASSERT_TRUE(IniFile::load(dir + "/Turkish.lng", ini));
    EXPECT_EQ(ini.value("Dictionary", "EDIT_ADI").value_or(""), "Adı");
    EXPECT_FALSE(ini.value("Dictionary", "Empty").has_value());

    // A translation with keys the window does not know: those are skipped.
    QFile f(dir + "/English.lng");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Dictionary]\nEDIT_ADI=Name\nNoSuchThing=x\nRTabIslemler=\n");
    f.close();
    EXPECT_EQ(Languages::apply(dir + "/English.lng", items), 2);
    EXPECT_EQ(label, "Name");
    EXPECT_EQ(tab, "İşlemler");
    EXPECT_EQ(Languages::apply(dir + "/Klingon.lng", items), 0);
}

TEST(Skins, UnknownThemeFallsBackAndDayRotates)
{
    EXPECT_EQ(Skins::apply("NoSuchSkin"), Skins::designed());
    EXPECT_EQ(Skins::apply("black"), "Black");
    const QStringList all = Skins::names();
    const QDate d(2024, 3, 1);
    const qint64 days = QDate(1899, 12, 30).daysTo(d);
    EXPECT_EQ(Skins::ofTheDay(d), all.at(int(days % all.size())));
    EXPECT_NE(Skins::ofTheDay(d), Skins::ofTheDay(d.addDays(1)));
}
