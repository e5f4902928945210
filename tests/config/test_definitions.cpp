#include "config/Definitions.h"
#include "config/SettingsFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Definitions;

namespace {

// The built-in zone definitions as they must stand in a fresh file.
const char *kZoneFile =
    "[Kimlik Ref Alanlari]\n"
    "PASAPORT=P<\n"
    "ALMAN KIMLIK2=IDD<<L\n"
    "ALMAN KIMLIK=IDD<<\n"
    "BELCIKA KIMLIK=IDB<<\n"
    "FRANSIZ KIMLIK=IDFRA\n"
    "BELCIKA2 KIMLIK=IDBEL\n"
    "HOLLANDA=<NL\n"
    "ISVICRE KIMLIK=IDCHE\n"
    "[PASAPORT Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=1,6,44\n"
    "NO SatirNo,Baslangic,Bitis=2,1,9\n"
    "UYRUK SatirNo,Baslangic,Bitis=2,11,13\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,21,21\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,22,27\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,14,19\n"
    "[ALMAN KIMLIK2 Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,40\n"
    "NO SatirNo,Baslangic,Bitis=1,6,15\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,21,21\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,8,14\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
    "[ALMAN KIMLIK Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=1,6,44\n"
    "NO SatirNo,Baslangic,Bitis=2,1,9\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,21,21\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,22,27\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,14,19\n"
    "[BELCIKA KIMLIK Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,40\n"
    "NO SatirNo,Baslangic,Bitis=1,6,14\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,8,8\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,9,14\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
    "[FRANSIZ KIMLIK Alan Tanimlari]\n"
    "SOYADI SatirNo,Baslangic,Bitis=1,6,25\n"
    "ADI SatirNo,Baslangic,Bitis=2,14,27\n"
    "NO SatirNo,Baslangic,Bitis=2,1,12\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,35,35\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,28,33\n"
    "[BELCIKA2 KIMLIK Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,40\n"
    "NO SatirNo,Baslangic,Bitis=1,6,14\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,8,8\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,9,14\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
    "[HOLLANDA Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,40\n"
    "NO SatirNo,Baslangic,Bitis=1,6,14\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,8,8\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,9,14\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
    "[ISVICRE KIMLIK Alan Tanimlari]\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,40\n"
    "NO SatirNo,Baslangic,Bitis=1,6,13\n"
    "CINSIYET SatirNo,Baslangic,Bitis=2,8,8\n"
    "SONGECERLILIK SatirNo,Baslangic,Bitis=2,9,14\n"
    "DOGUMTARIHI SatirNo,Baslangic,Bitis=2,1,6\n"
    "[PASAPORT KIMLIK DEFAULTS]\n"
    "BELGE TIPI=PASAPORT\n"
    "[ALMAN KIMLIK DEFAULTS]\n"
    "UYRUK=DEU\n"
    "BELGE TIPI=ALMAN KIMLIGI\n"
    "[ALMAN KIMLIK2 DEFAULTS]\n"
    "UYRUK=DEU\n"
    "BELGE TIPI=ALMAN KIMLIGI\n"
    "[BELCIKA KIMLIK DEFAULTS]\n"
    "UYRUK=BEL\n"
    "BELGE TIPI=BELCIKA KIMLIGI\n"
    "[FRANSIZ KIMLIK DEFAULTS]\n"
    "UYRUK=FRA\n"
    "BELGE TIPI=FRANSIZ KIMLIGI\n"
    "[BELCIKA2 KIMLIK DEFAULTS]\n"
    "UYRUK=BEL\n"
    "BELGE TIPI=BELCIKA KIMLIGI\n"
    "[HOLLANDA DEFAULTS]\n"
    "UYRUK=NL\n"
    "BELGE TIPI=HOLLANDA KIMLIGI\n"
    "[ISVICRE KIMLIK DEFAULTS]\n"
    "UYRUK=CHE\n"
    "BELGE TIPI=PASAPORT\n";

const char *kAreaFile =
    "[Ehliyet]\n"
    "ERef=183,56,253,72\n"
    "EDIT_ADI=199,91,461,114\n"
    "EDIT_SOYADI=196,126,464,147\n"
    "[Ehliyet Arka]\n"
    "ERef=147,33,179,39\n"
    "EDIT_NKO_IL=188,95,436,116\n"
    "EDIT_NKO_MAHALLEKOY=130,116,436,143\n"
    "EDIT_NKO_CILTNO=78,141,179,165\n"
    "EDIT_NKO_AILESIRANO=227,145,290,168\n"
    "EDIT_NKO_SIRANO=333,145,440,166\n"
    "EDIT_BABAADI=103,166,242,186\n"
    "EDIT_ANAADI=299,167,445,189\n"
    "EDIT_DOGUMYERI=154,194,327,220\n";

const char *kSettingsPart =
    "[Kimlik Ref Alanlari]\n"
    "Ehliyet=DRIVING\n"
    "ehliyet Arka=TIBBEN\n"
    "[Ehliyet KIMLIK DEFAULTS]\n"
    "BELGE TIPI=Sürücü Belgesi\n"
    "UYRUK=TUR\n"
    "[ehliyet ARKA KIMLIK DEFAULTS]\n"
    "BELGE TIPI=\n"
    "UYRUK=TUR\n";

class DefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(home.dir()).mkpath("Config"); }
    QByteArray zone() const { return readFileBytes(zoneFilePath()); }
    void writeZone(const QByteArray &b)
    {
        QFile f(zoneFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    TempHome home;
    ScriptedOperator op;
};

}  // namespace

TEST_F(DefinitionsTest, BuiltInsWrittenInTableOrderAndOnlyOnce)
{
    writeBuiltIns();
    EXPECT_EQ(zone(), QByteArray(kZoneFile));
    EXPECT_EQ(readFileBytes(areaFilePath()), QByteArray(kAreaFile));
    EXPECT_EQ(readFileBytes(home.path("Kovalix.Ini")), QByteArray(kSettingsPart));

    writeBuiltIns();
    EXPECT_EQ(zone(), QByteArray(kZoneFile));
    EXPECT_EQ(readFileBytes(areaFilePath()), QByteArray(kAreaFile));
    EXPECT_EQ(readFileBytes(home.path("Kovalix.Ini")), QByteArray(kSettingsPart));
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(DefinitionsTest, DeletedKeyComesBackChangedValueStays)
{
    writeBuiltIns();
    QByteArray edited = zone();
    edited.replace("HOLLANDA=<NL\n", "");
    edited.replace("UYRUK=DEU\nBELGE TIPI=ALMAN KIMLIGI\n[ALMAN KIMLIK2",
                   "UYRUK=TUR\nBELGE TIPI=ALMAN KIMLIGI\n[ALMAN KIMLIK2");
    writeZone(edited);
    writeBuiltIns();
    const QByteArray after = zone();
    EXPECT_TRUE(after.contains("ISVICRE KIMLIK=IDCHE\nHOLLANDA=<NL\n[PASAPORT Alan"));
    EXPECT_EQ(zoneDefaults("ALMAN KIMLIK").nationality, "TUR");
}

TEST_F(DefinitionsTest, ReferenceTextsInFileOrderUserEntriesLast)
{
    // Hand-edited: keys in another order, odd spacing, a line without "=".
    writeZone("[Kimlik Ref Alanlari]\r\nHOLLANDA = <NL\r\nnot a key\r\nPASAPORT=P<\r\n");
    writeBuiltIns();
    WriteSetting(zoneFilePath(), "Kimlik Ref Alanlari", "YENI KART", "IDXYZ");
    QStringList names;
    for (const ReferenceText &r : referenceTexts(RefSource::Zone))
        names << r.name + "=" + r.refText;
    EXPECT_EQ(names, QStringList({"HOLLANDA=<NL", "PASAPORT=P<", "ALMAN KIMLIK2=IDD<<L",
                                  "ALMAN KIMLIK=IDD<<", "BELCIKA KIMLIK=IDB<<",
                                  "FRANSIZ KIMLIK=IDFRA", "BELCIKA2 KIMLIK=IDBEL",
                                  "ISVICRE KIMLIK=IDCHE", "YENI KART=IDXYZ"}));
    EXPECT_TRUE(zone().startsWith("[Kimlik Ref Alanlari]\r\nHOLLANDA = <NL\r\nnot a key\r\n"));

    const auto area = referenceTexts(RefSource::Settings);
    ASSERT_EQ(area.size(), 2);
    EXPECT_EQ(area[1].name, "ehliyet Arka");
    EXPECT_EQ(area[1].refText, "TIBBEN");
}

TEST(DefinitionsParse, FieldRanges)
{
    struct C {
        const char *value;
        int line, first, last;
        bool absent;
    };
    const C cases[] = {
        {"2,11,13", 2, 11, 13, false}, {"0,0,0", 0, 0, 0, true},
        {"x,3,4", 1, 3, 4, false},     {"", 1, 0, 0, false},
        {"12,3,4", 1, 3, 4, false},    {" 2,1,9", 1, 1, 9, false},
        {"2, 5 ,x", 2, 5, 0, false},   {"2", 2, 0, 0, false},
        {"5,1,2", 5, 1, 2, true},
    };
    for (const C &c : cases) {
        const FieldRange r = parseFieldRange(c.value);
        EXPECT_EQ(r.line, c.line) << c.value;
        EXPECT_EQ(r.first, c.first) << c.value;
        EXPECT_EQ(r.last, c.last) << c.value;
        EXPECT_EQ(r.isAbsent(), c.absent) << c.value;
    }
}

TEST(DefinitionsParse, BoxesAndScaling)
{
    EXPECT_EQ(parseBox("183,56,253,72"), (Box{183, 56, 253, 72}));
    EXPECT_EQ(parseBox("1, 2,x"), (Box{1, 2, 0, 0}));
    EXPECT_EQ(parseBox(""), (Box{}));
    EXPECT_EQ(formatBox({-1, 2, 3, 4}), "-1,2,3,4");
    EXPECT_EQ(boxFromPixels({367, 113, 507, 145}, 300), (Box{183, 56, 253, 72}));
    EXPECT_EQ(boxFromPixels({-3, 1, 2, 3}, 300), (Box{-1, 0, 1, 1}));
    EXPECT_EQ(boxFromPixels({10, 20, 30, 40}, 0), (Box{10, 20, 30, 40}));
    EXPECT_EQ(toPixels(183, 300), 366);
    EXPECT_EQ(toPixels(7, 200), 9);
}

TEST_F(DefinitionsTest, ReaderLookupsWriteTheirDefaults)
{
    writeBuiltIns();
    // A field code a definition lacks: "0,0,0" is added and the field is absent.
    EXPECT_TRUE(zoneFieldRange("ALMAN KIMLIK", "UYRUK").isAbsent());
    EXPECT_TRUE(zone().contains("DOGUMTARIHI SatirNo,Baslangic,Bitis=2,14,19\n"
                                "UYRUK SatirNo,Baslangic,Bitis=0,0,0\n[BELCIKA KIMLIK Alan"));
    const FieldRange r = zoneFieldRange("alman kimlik2", "NO");
    EXPECT_EQ((std::tuple{r.line, r.first, r.last}), (std::tuple{1, 6, 15}));

    // The passport reader looks under "PASAPORT DEFAULTS", not the built-in section.
    const DocumentDefaults p = zoneDefaults("PASAPORT");
    EXPECT_EQ(p.documentType, "PASAPORT");
    EXPECT_EQ(p.nationality, "");
    EXPECT_TRUE(zone().endsWith("[PASAPORT DEFAULTS]\nBELGE TIPI=PASAPORT\nUYRUK=\n"));
    EXPECT_EQ(zoneDefaults("HOLLANDA").nationality, "NL");

    EXPECT_EQ(areaDocumentType("Ehliyet"), "Sürücü Belgesi");
    EXPECT_EQ(areaDocumentType("EHLIYET ARKA"), "");
    EXPECT_EQ(areaDocumentType("Oda Kartı-Ön"), "Oda Kartı-");
    EXPECT_EQ(areaDocumentType("Kart"), "");
    EXPECT_EQ(areaNationality("Kart"), "TUR");
    EXPECT_TRUE(readFileBytes(home.path("Kovalix.Ini"))
                    .endsWith("[Oda Kartı-Ön KIMLIK DEFAULTS]\nBELGE TIPI=Oda Kartı-\n"
                              "[Kart KIMLIK DEFAULTS]\nBELGE TIPI=\nUYRUK=TUR\n"));
}

TEST_F(DefinitionsTest, AreaFieldsInFileOrderAndTeaching)
{
    writeBuiltIns();
    const auto f = areaFields("EHLIYET ARKA");
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f[0].key, "ERef");
    EXPECT_EQ(f[8].key, "EDIT_DOGUMYERI");
    EXPECT_EQ(f[8].box, (Box{154, 194, 327, 220}));
    EXPECT_TRUE(areaFields("Yok").isEmpty());

    EXPECT_EQ(areaReferenceBox("Ehliyet"), (Box{183, 56, 253, 72}));
    EXPECT_EQ(areaReferenceBox("Yeni"), Box{});
    EXPECT_EQ(writeAreaBox("Yeni", "EDIT_ADI", {1, 2, 3, 4}), "");
    EXPECT_TRUE(readFileBytes(areaFilePath()).endsWith("[Yeni]\nERef=\nEDIT_ADI=1,2,3,4\n"));
}
