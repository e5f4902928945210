// The steps after the engine: unit conversion, reading order, phrases, listing.
#include "acquisition/RecognizeImage.h"

#include <gtest/gtest.h>

namespace {
SWord W(const char *t, int x1, int y1, int x2, int y2) { return SWord{QString::fromUtf8(t), x1, y1, x2, y2}; }
OcrRawWord Raw(const char *t, int x, int y, int w, int h) { return OcrRawWord{QString::fromUtf8(t), QRect(x, y, w, h)}; }
QStringList texts(const SWords &ws)
{
    QStringList out;
    for (const SWord &w : ws)
        out << w.text;
    return out;
}
}  // namespace

struct UnitCase {
    int pixel;
    double resolution;
    int32_t expected;
    double resolutionAfter;
};

void PrintTo(const UnitCase &c, std::ostream *os) { *os << c.pixel << "px@" << c.resolution; }

class PixelsToUnitsTable : public testing::TestWithParam<UnitCase> {};

TEST_P(PixelsToUnitsTable, ConvertsWithIntegerProductAndHalfToEven)
{
    const UnitCase c = GetParam();
    double r = c.resolution;
    EXPECT_EQ(PixelsToUnits(c.pixel, r), c.expected) << c.pixel << " px at " << c.resolution;
    EXPECT_EQ(r, c.resolutionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelsToUnitsTable,
    testing::Values(UnitCase{300, 300, 150, 300},
                    UnitCase{1, 300, 0, 300},          // 0.5 -> 0
                    UnitCase{3, 300, 2, 300},          // 1.5 -> 2
                    UnitCase{5, 300, 2, 300},          // 2.5 -> 2
                    UnitCase{7, 300, 4, 300},          // 3.5 -> 4
                    UnitCase{333, 300, 166, 300},      // 166.5 -> 166
                    UnitCase{-3, 300, -2, 300},        // -1.5 -> -2
                    UnitCase{1000, 96, 1562, 96},      // 1562.5 -> 1562
                    UnitCase{1001, 96, 1564, 96},      // 1564.06
                    UnitCase{10, 299.5, 5, 299.5},
                    UnitCase{5000, 300, 2500, 300},
                    UnitCase{637, 0, 637, 150},        // R of 0 becomes 150: identity
                    UnitCase{20000000, 150, 20000000, 150}));  // product beyond 32 bits

TEST(ConvertWords, EmptyTextKeepsTheStartingBoxAndBoxesEndAtRightAndBottom)
{
    const QVector<OcrRawWord> raw = {Raw("ADI", 600, 300, 90, 30), OcrRawWord{QString(), QRect()},
                                     OcrRawWord{QString(), QRect(10, 10, 5, 5)}};
    double r = 300;
    EXPECT_EQ(ConvertWords(raw, r),
              (SWords{W("ADI", 300, 150, 345, 165), W("", 2500, 2500, 0, 0), W("", 2500, 2500, 0, 0)}));
    r = 96;
    EXPECT_EQ(ConvertWords({raw[1]}, r), (SWords{W("", 7812, 7812, 0, 0)}));
    r = 0;
    EXPECT_EQ(ConvertWords({raw[1]}, r), (SWords{W("", 5000, 5000, 0, 0)}));
    EXPECT_EQ(r, 150);
}

struct SortCase {
    const char *name;
    SWords in;
    QStringList expected;
};

void PrintTo(const SortCase &c, std::ostream *os) { *os << c.name; }

class SortTable : public testing::TestWithParam<SortCase> {};

TEST_P(SortTable, ExchangeSortAsSpecifiedStepByStep)
{
    SWords w = GetParam().in;
    SortReadingOrder(w);
    EXPECT_EQ(texts(w), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortTable,
    testing::Values(
        SortCase{"higher by more than 15 goes first",
                 {W("B", 0, 100, 10, 110), W("A", 500, 84, 510, 94)}, {"A", "B"}},
        SortCase{"higher by exactly 15 stays (neither rule)",
                 {W("B", 500, 100, 510, 110), W("A", 0, 85, 10, 95)}, {"B", "A"}},
        SortCase{"tops 14 apart: same line, left first",
                 {W("B", 500, 100, 510, 110), W("A", 0, 86, 10, 96)}, {"A", "B"}},
        SortCase{"tops 15 apart, lower one left: no swap",
                 {W("A", 500, 100, 510, 110), W("B", 0, 115, 10, 125)}, {"A", "B"}},
        SortCase{"same line, less than 5 right still swaps",
                 {W("A", 100, 100, 110, 110), W("B", 104, 100, 114, 110)}, {"B", "A"}},
        SortCase{"same line, 5 right stays",
                 {W("A", 100, 100, 110, 110), W("B", 105, 100, 115, 110)}, {"A", "B"}},
        SortCase{"equal left edges reverse on every pass",
                 {W("A", 10, 0, 20, 10), W("B", 10, 0, 20, 10), W("C", 10, 0, 20, 10)},
                 {"C", "B", "A"}},
        SortCase{"no total order: the procedure decides",
                 {W("A", 0, 0, 10, 10), W("B", 100, 10, 110, 20), W("C", 50, 20, 60, 30)},
                 {"A", "C", "B"}},
        SortCase{"two lines, shuffled",
                 {W("d", 300, 200, 350, 220), W("a", 0, 0, 50, 20), W("c", 0, 205, 50, 225),
                  W("b", 100, 3, 150, 23)},
                 {"a", "b", "c", "d"}}));

struct JoinCase {
    const char *name;
    SWords before;  // the caller's list
    SWords sorted;
    SWords expected;
};

void PrintTo(const JoinCase &c, std::ostream *os) { *os << c.name; }

class JoinTable : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinTable, JoinsNeighboursOfOneLine)
{
    SWords words = GetParam().before;
    JoinPhrases(GetParam().sorted, words);
    EXPECT_EQ(words, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinTable,
    testing::Values(
        JoinCase{"29 apart join with one blank",
                 {},
                 {W("AYŞE", 100, 50, 170, 60), W("NUR", 199, 52, 240, 61)},
                 {W("AYŞE NUR", 100, 50, 240, 61)}},
        JoinCase{"30 apart stay apart",
                 {},
                 {W("AYŞE", 100, 50, 170, 60), W("NUR", 200, 50, 240, 60)},
                 {W("AYŞE", 100, 50, 170, 60), W("NUR", 200, 50, 240, 60)}},
        JoinCase{"left of the right edge joins; right edge may shrink",
                 {},
                 {W("LONG", 100, 50, 300, 60), W("x", 280, 48, 290, 63)},
                 {W("LONG x", 100, 48, 290, 63)}},
        JoinCase{"tops 9 apart join, 10 apart do not",
                 {},
                 {W("a", 0, 50, 10, 60), W("b", 20, 59, 30, 60), W("c", 40, 60, 50, 60)},
                 {W("a b", 0, 50, 30, 60), W("c", 40, 60, 50, 60)}},
        JoinCase{"bottoms 10 apart do not join",
                 {},
                 {W("a", 0, 50, 10, 60), W("b", 20, 50, 30, 70)},
                 {W("a", 0, 50, 10, 60), W("b", 20, 50, 30, 70)}},
        JoinCase{"first word is appended even next to the caller's last",
                 {W("old", 0, 50, 10, 60)},
                 {W("new", 20, 50, 30, 60), W("er", 40, 50, 50, 60)},
                 {W("old", 0, 50, 10, 60), W("new er", 20, 50, 50, 60)}},
        JoinCase{"nothing sorted leaves the list alone",
                 {W("old", 0, 50, 10, 60)},
                 {},
                 {W("old", 0, 50, 10, 60)}}));

TEST(WordListing, NumbersEachPhraseWithItsBoxAndEndsWithTheRule)
{
    EXPECT_EQ(WordListing({W("T.C. KİMLİK", 10, 20, 300, 40), W("", 2500, 2500, 0, 0)}),
              QStringLiteral("1. T.C. KİMLİK\n[10 20 300 40]\n\n"
                             "2. \n[2500 2500 0 0]\n\n"
                             "###############\n"));
    EXPECT_EQ(WordListing({}), QStringLiteral("###############\n"));
}

TEST(TakePageResult, WordsAreConvertedSortedJoinedAndListed)
{
    OcrPageResult page;
    page.plainText = QStringLiteral("SOYADI YILMAZ\nADI AYŞE\n");
    page.rotation = 2;
    page.words = {Raw("ADI", 100, 200, 60, 20), Raw("AYŞE", 180, 202, 80, 20),
                  Raw("SOYADI", 100, 100, 120, 20), Raw("YILMAZ", 240, 100, 120, 20)};
    double r = 200;
    SWords words;
    QString text, listing = QStringLiteral("old listing");
    EXPECT_EQ(TakePageResult(page, r, words, text, listing), 2);
    EXPECT_EQ(text, page.plainText);
    EXPECT_EQ(words, (SWords{W("SOYADI YILMAZ", 75, 75, 270, 90), W("ADI AYŞE", 75, 150, 195, 166)}));
    EXPECT_EQ(listing, WordListing(words));
}

TEST(TakePageResult, PageWithoutWordsLeavesWordsListingAndResolutionAlone)
{
    OcrPageResult page;
    page.rotation = 3;
    const SWords before = {W("kept", 1, 2, 3, 4)};
    SWords words = before;
    QString text = QStringLiteral("previous text"), listing = QStringLiteral("previous listing");
    double r = 0;
    EXPECT_EQ(TakePageResult(page, r, words, text, listing), 3);
    EXPECT_EQ(words, before);
    EXPECT_EQ(listing, QStringLiteral("previous listing"));
    EXPECT_EQ(text, QString());  // the (empty) plain text still replaces the old one
    EXPECT_EQ(r, 0);             // no conversion took place
}

TEST(TakePageResult, ListingCoversTheCallersEarlierWordsToo)
{
    OcrPageResult page;
    page.words = {Raw("", 0, 0, 0, 0)};
    SWords words = {W("earlier", 1, 2, 3, 4)};
    double r = 300;
    QString text, listing;
    TakePageResult(page, r, words, text, listing);
    EXPECT_EQ(listing, QStringLiteral("1. earlier\n[1 2 3 4]\n\n2. \n[2500 2500 0 0]\n\n###############\n"));
}
