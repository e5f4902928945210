#include "CardWords.h"
#include "QtPrinters.h"
#include "config/Settings.h"
#include "recognition/ReadState.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/ReferenceText.h"
#include "support/TestSupport.h"

#include "config/SettingsFile.h"

#include <QDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace cardwords;
using Refs = QList<Definitions::ReferenceText>;

SWords frontWithout(std::initializer_list<QString Front::*> gone, bool labels = true)
{
    Front f;
    for (auto m : gone)
        f.*m = QString();
    return frontWords(f, 250, 120, labels);
}

struct SideCase {
    const char *what;
    SWords words;
    QString text;  // empty: the words' own text
    QString side;
    bool accepted;
};

TEST(DetectIdCardSide, Table)
{
    SWords passport = {at("PASSPORT", 200, 40), at("PASAPORT", 300, 40), at("YILMAZ", 250, 120),
                       at("AHMET", 250, 160), at("01.02.1985", 250, 200),
                       at("P<TURYILMAZ<<AHMET<<<<<<<<<<<<<<<<<<<<<<<<<", 300, 400)};
    SWords licence = frontWords(Front{}, 250, 120, false);
    licence.append(at(QString::fromUtf8("SÜRÜCÜ BELGESİ"), 250, 30));
    licence.append(at("DRIVING LICENCE", 250, 300));
    SWords noisyFront = frontWords(Front{});
    std::mt19937 rng(11);
    for (int k = 0; k < 40; ++k)
        noisyFront.append(at(k % 2 ? "." : "II", int(rng() % 600), int(rng() % 500)));
    Front ocrSlips;
    ocrSlips.tcNo = "1OOOOOOO146";
    ocrSlips.birthDate = "0l.O2.l985";
    ocrSlips.series = "8A01";
    ocrSlips.surname = QString::fromUtf8("YILMAZ ŞEN");

    const SideCase cases[] = {
        {"clean front", frontWords(Front{}), {}, CardSide::Front, true},
        {"clean back", backWords(Back{}), {}, CardSide::Back, true},
        {"front placed lower right, marker outside its band", frontWords(Front{}, 600, 700),
         {}, CardSide::Front, true},
        {"back placed lower right", backWords(Back{}, 700, 900), {}, CardSide::Back, true},
        {"front without labels or heading", frontWords(Front{}, 250, 120, false), "",
         CardSide::Front, true},
        {"front with OCR slips", frontWords(ocrSlips), {}, CardSide::Front, true},
        {"front with noise", noisyFront, {}, CardSide::Front, true},
        {"front with only three fields, no heading",
         frontWithout({&Front::father, &Front::mother, &Front::birthPlace, &Front::birthDate,
                       &Front::series, &Front::serialNo},
                      false),
         "", CardSide::Front, false},
        {"back without labels", backWords(Back{}, 250, 190, false), "", CardSide::Back, true},
        {"passport page", passport, {}, QString(), false},
        {"licence keywords pull card-like fields down", licence, {}, QString(), false},
        {"no words, no text", {}, "", QString(), false},
        {"no words, heading in the text", {}, QString::fromUtf8("T.C. NÜFUS CÜZDANI"),
         CardSide::Front, true},
        {"one word", {at("AHMET", 100, 100)}, "AHMET", CardSide::Front, false},
    };
    const Settings settings;
    for (const SideCase &c : cases) {
        const QString text = c.text.isNull() ? plainText(c.words) : c.text;
        const CardSideResult r = DetectIdCardSide(c.words, text, settings);
        EXPECT_EQ(r.side, c.side) << c.what << " front " << r.front << " back " << r.back;
        EXPECT_EQ(r.accepted, c.accepted) << c.what << " front " << r.front << " back " << r.back;
        EXPECT_EQ(r.best, r.side.isEmpty() ? 0.0 : qMax(r.front, r.back)) << c.what;
    }
}

TEST(DetectIdCardSide, MarkersKeywordsAndTheMinimum)
{
    Settings s;
    // Keywords alone: "NÜFUS C" and "NUFUS C" each add one to the front.
    CardSideResult r = DetectIdCardSide({}, QString::fromUtf8("NÜFUS CÜZDANI NUFUS CUZDANI"), s);
    EXPECT_DOUBLE_EQ(r.front, 2.0);
    EXPECT_DOUBLE_EQ(r.back, 0.0);
    // Each of the other documents' keywords takes one from both sides.
    r = DetectIdCardSide({}, QString::fromUtf8("NÜFUS C PASSPORT TIBBEN <<<<<"), s);
    EXPECT_DOUBLE_EQ(r.front, -2.0);
    EXPECT_DOUBLE_EQ(r.back, -3.0);
    EXPECT_TRUE(r.side.isEmpty());
    EXPECT_EQ(r.best, 0.0);

    // A score equal to the minimum fails.
    s.minKindScore = 1.0;
    r = DetectIdCardSide({}, "NUFUS C", s);
    EXPECT_EQ(r.side, CardSide::Front);
    EXPECT_FALSE(r.accepted);

    // Marker words count only inside their band (strictly) and only when the marker is set.
    Settings m;
    const SWords inBand = {SWord{"MAHALLE", 10, 101, 60, 159}};
    const SWords onEdge = {SWord{"MAHALLE", 10, 100, 60, 159}};
    const double base = DetectIdCardSide(onEdge, "", m).back;
    EXPECT_DOUBLE_EQ(DetectIdCardSide(inBand, "", m).back, base + 1);
    m.cardBackMarker.clear();
    EXPECT_DOUBLE_EQ(DetectIdCardSide(inBand, "", m).back, base);
    m.cardFrontMarker = "MAHALLE";
    m.frontMarkerYMin = 100;
    m.frontMarkerYMax = 160;
    EXPECT_GT(DetectIdCardSide(inBand, "", m).front, 1.0);
}

TEST(DetectIdCardSide, WrongSideIsNotTakenForTheOther)
{
    const Settings s;
    const CardSideResult front = DetectIdCardSide(frontWords(Front{}), "", s);
    const CardSideResult back = DetectIdCardSide(backWords(Back{}), "", s);
    EXPECT_GT(front.front, front.back);
    EXPECT_GT(back.back, back.front);
}

TEST(FindReferenceText, FirstLineInFileOrderWins)
{
    const QList<Definitions::ReferenceText> zones = {{"PASAPORT", "P<"}, {"ALMAN KIMLIK2", "IDD<<L"},
                                        {"ALMAN KIMLIK", "IDD<<"}, {"LEER", ""}};
    ReadState st;
    st.ocrWords = {at("IDD<<T220001293", 200, 300), at("BUNDESREPUBLIK", 200, 40),
                   at("xIDD<<L0815", 220, 340)};
    st.ocrText = plainText(st.ocrWords);
    ASSERT_TRUE(FindReferenceText(zones, st, false));
    EXPECT_EQ(st.kindName, "ALMAN KIMLIK2");
    EXPECT_EQ(st.refText, "IDD<<L");
    EXPECT_EQ(st.refX, st.ocrWords[2].x1);
    EXPECT_EQ(st.refY, st.ocrWords[2].y1);

    // The last word that contains the text gives the position.
    st.ocrWords.append(at("IDD<<", 100, 500));
    st.ocrText = "IDD<<";
    ASSERT_TRUE(FindReferenceText(zones, st, false));
    EXPECT_EQ(st.kindName, "ALMAN KIMLIK");
    EXPECT_EQ(st.refY, st.ocrWords[3].y1);
}

TEST(FindReferenceText, SplitTextEmptyTextAndNoMatch)
{
    ReadState st;
    st.ocrWords = {at("DRIV", 100, 60), at("ING", 140, 60)};
    st.ocrText = "DRIVING LICENCE";
    st.refX = 5;
    st.refY = 5;
    ASSERT_TRUE(FindReferenceText(Refs{{"Ehliyet", "DRIVING"}}, st, false));
    EXPECT_EQ(st.kindName, "Ehliyet");
    EXPECT_EQ(st.refX, -1);
    EXPECT_EQ(st.refY, -1);

    ReadState none;
    none.kindName = "onceki";
    none.ocrText = "HER SEY";
    EXPECT_FALSE(FindReferenceText(Refs{{"Bos", ""}, {"Yok", "TIBBEN"}}, none, false));
    EXPECT_EQ(none.kindName, "onceki");
    EXPECT_EQ(none.refX, -1);
    EXPECT_FALSE(FindReferenceText(Refs{}, none, false));
}

TEST(FindReferenceText, DebugPageReportsTheMatch)
{
    ScriptedOperator op;
    ReadState st;
    st.ocrWords = {SWord{"IDD<<T22", 40, 300, 200, 316}};
    st.ocrText = "IDD<<T22";
    ASSERT_TRUE(FindReferenceText(Refs{{"ALMAN KIMLIK", "IDD<<"}}, st, true));
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_EQ(op.messages[0],
              QString::fromUtf8("Bulunan OzelKimlik : ALMAN KIMLIK Ref Alanı:IDD<< Y1:300"));
    FindReferenceText(Refs{{"ALMAN KIMLIK", "IDD<<"}}, st, false);
    EXPECT_EQ(op.messages.size(), 1);
}

TEST(FindReferenceText, ReadsEitherDefinitionsFile)
{
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.path("Config")));
    Definitions::writeBuiltIns();
    // A user's definition appended at the end is tried last.
    WriteSetting("Kovalix", "Kimlik Ref Alanlari", "OZEL KART", "DRIV");

    ReadState st;
    st.ocrWords = {at("IDD<<L0815<<<<", 200, 300), at("P<NOT", 200, 40)};
    st.ocrText = "IDD<<L0815<<<<";
    ASSERT_TRUE(FindReferenceText(Definitions::RefSource::Zone, st, false));
    EXPECT_EQ(st.kindName, "ALMAN KIMLIK2");
    EXPECT_EQ(st.refY, st.ocrWords[0].y1);

    st.ocrText = "T.C. DRIVING LICENCE";
    st.ocrWords = {at("T.C. DRIVING LICENCE", 200, 60)};
    EXPECT_FALSE(FindReferenceText(Definitions::RefSource::Zone, st, false));
    ASSERT_TRUE(FindReferenceText(Definitions::RefSource::Settings, st, false));
    EXPECT_EQ(st.kindName, "Ehliyet");
    EXPECT_EQ(st.refText, "DRIVING");
    EXPECT_EQ(st.refX, st.ocrWords[0].x1);
}

}  // namespace
