#include "CardWords.h"
#include "NaivePlacement.h"
#include "QtPrinters.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/detection/Layout.h"
#include "recognition/detection/Pattern.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using cardwords::at;

TEST(CharClassMatch, Bits)
{
    struct Case {
        int mask;
        char16_t c;
        bool match;
    };
    const Case cases[] = {
        {1, u'0', true},  {1, u'9', true},  {1, u'a', false}, {2, u'z', true},  {2, u'Z', false},
        {4, u'A', true},  {4, u'Ş', false}, {8, u'.', true},  {8, u',', false}, {16, u' ', true},
        {16, u'\t', false}, {32, u'<', true}, {55, u'.', false}, {55, u'<', true}, {0, u'A', false},
        {20, u'İ', false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CharClassMatch(c.mask, QChar(c.c)), c.match) << c.mask << " " << int(c.c);
}

struct ScoreCase {
    const Pattern *pattern;
    const char *text;
    int cost;
    double score;
};

TEST(PatternScore, Table)
{
    const ScoreCase cases[] = {
        {&DatePattern, "12.05.1985", 0, 1.0},
        {&DatePattern, "12.05.198", 1, (8.0 / 9) * (8.0 / 9)},   // one digit missing
        {&DatePattern, "12,05.1985", 1, 0.81},                  // one wrong class
        {&DatePattern, "12.05.19855", 1, (10.0 / 11) * (10.0 / 11)},
        {&TcNoPattern, "10000000146", 0, 1.0},
        {&TcNoPattern, "AHMET", 11, 0.0},                       // negative becomes 0
        {&TcNoPattern, "1000000014", 1, 0.81},
        {&SeriesPattern, "A01", 0, 1.0},
        {&SeriesPattern, "8A01", 1, 0.5625},
        {&SeriesPattern, "01", 1, 0.25},
        {&NamePattern, "AHMET YILMAZ", 0, 1.0},
        {&NamePattern, "Ahmet", 4, 0.04},
        {&NamePattern, "ŞAHİN", 2, 0.36},                       // Turkish capitals fit no class
        {&NamePattern, "ŞÜKRÜ", 3, 0.16},
        {&DigitsPattern, "123456", 0, 1.0},
        {&BloodGroupPattern, "0 Rh+", 1, 0.64},
        {&BloodGroupPattern, "AB<", 0, 1.0},
        {&Digits4Pattern, "O123", 1, 0.5625},
        {&Digits5Pattern, "", 5, 0.0},                          // empty text scores 0
        {&NamePattern, "", 0, 0.0},
    };
    for (const ScoreCase &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(PatternCost(*c.pattern, t), c.cost) << c.text;
        EXPECT_DOUBLE_EQ(PatternScore(*c.pattern, t), c.score) << c.text;
    }
}

TEST(Patterns, Constants)
{
    EXPECT_EQ(DatePattern.spLength, 10);
    EXPECT_EQ(DatePattern.spMasks[2], CharClass::Point);
    EXPECT_EQ(TcNoPattern.spLength, 11);
    EXPECT_EQ(SeriesPattern.spMasks[0], CharClass::Capital);
    EXPECT_EQ(NamePattern.dpMask, 20);
    EXPECT_EQ(DigitsPattern.dpMask, 1);
    EXPECT_EQ(BloodGroupPattern.dpMask, 55);
    EXPECT_EQ(NamePattern.patternType, TPatternType::DynamicPattern);
}


TEST(FindBestPlacement, SameResultAsTheDirectSearchOnRandomPages)
{
    const QStringList tokens = {"AHMET", "YILMAZ", "10000000146", "12345", "A01", "0123",
                                "01.02.1985", "Soyadı", "ÇANKAYA", "0 Rh+", "X", "12.O5.l9"};
    std::mt19937 rng(7);
    const SScanInfos layouts[] = {frontLayout(Settings{}), backLayout()};
    for (int round = 0; round < 300; ++round) {
        SWords words;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k) {
            // A coarse grid makes coinciding anchors and tied sums common.
            const int x = int(rng() % 12) * 20 - 60, y = int(rng() % 12) * 20 - 60;
            const int w = 5 + int(rng() % 4) * 15, h = 5 + int(rng() % 3) * 5;
            words.append({tokens[int(rng() % tokens.size())], x - w, y - h, x + w, y + h});
        }
        for (const SScanInfos &layout : layouts) {
            const Placement want = naivePlacement(layout, words);
            const Placement got = FindBestPlacement(layout, words);
            ASSERT_EQ(got.score, want.score) << "round " << round;
            ASSERT_EQ(got.wordIndex, want.wordIndex) << "round " << round;
            ASSERT_EQ(got.entryIndex, want.entryIndex) << "round " << round;
        }
    }
}

TEST(FindBestPlacement, FirstAnchorWinsTiesAndWordsCountForEveryEntryTheyCover)
{
    const SScanInfos two = {{0, 0, "EDIT_ADI", &NamePattern}, {0, 100, "EDIT_SOYADI", &NamePattern}};
    // One word: both anchors sum to 1; the first (word 0, entry 0) wins.
    Placement p = FindBestPlacement(two, {at("ALI", 50, 50)});
    EXPECT_DOUBLE_EQ(p.score, 0.5);
    EXPECT_EQ(p.wordIndex, 0);
    EXPECT_EQ(p.entryIndex, 0);

    // Two entries on the same spot: one word counts for both.
    const SScanInfos same = {{0, 0, "EDIT_ADI", &NamePattern}, {5, 0, "EDIT_SOYADI", &NamePattern}};
    p = FindBestPlacement(same, {at("ALI", 50, 50)});
    EXPECT_DOUBLE_EQ(p.score, 1.0);

    // The better fitting word anchors the layout even when it comes later.
    p = FindBestPlacement(two, {at("Ali", 50, 50), at("VELİ", 300, 50), at("ALI", 300, 150)});
    EXPECT_EQ(p.wordIndex, 1);
    EXPECT_EQ(p.entryIndex, 0);
    EXPECT_DOUBLE_EQ(p.score, (0.5625 + 1.0) / 2);
}

TEST(FindBestPlacement, ToleranceIsStrict)
{
    const SScanInfos two = {{0, 0, "EDIT_ADI", &NamePattern}, {0, 100, "EDIT_SOYADI", &NamePattern}};
    // Anchor word centred at (0,0); a word whose top edge lies exactly 10 below the expected
    // centre (0,100) does not count, one at 9 does.
    const SWord anchor{"ALI", -10, -5, 10, 5};
    EXPECT_DOUBLE_EQ(FindBestPlacement(two, {anchor, SWord{"VELI", -10, 110, 10, 120}}).score, 0.5);
    EXPECT_DOUBLE_EQ(FindBestPlacement(two, {anchor, SWord{"VELI", -10, 109, 10, 120}}).score, 1.0);
    EXPECT_DOUBLE_EQ(FindBestPlacement(two, {anchor, SWord{"VELI", 10, 95, 30, 105}}).score, 0.5);
    EXPECT_DOUBLE_EQ(FindBestPlacement(two, {anchor, SWord{"VELI", 9, 95, 30, 105}}).score, 1.0);
}

TEST(FillLayout, LastWordInListOrderStaysAndNullEntriesAreThrownAway)
{
    IdentityForm form;
    const SScanInfos layout = {{0, 0, "EDIT_ADI", &NamePattern},
                               {0, 40, "EDIT_NULL", &NamePattern},
                               {0, 80, "EDIT_SOYADI", &NamePattern}};
    const SWords words = {at("AHMET", 100, 100), at("DEMIR", 100, 180), at("DEMİR", 102, 181),
                          at("GURULTU", 100, 140)};
    FillLayout(layout, words, 0, 0, form);
    EXPECT_EQ(form.text("EDIT_ADI"), "AHMET");
    EXPECT_EQ(form.text("EDIT_SOYADI"), QString::fromUtf8("DEMİR"));  // later word wins
    EXPECT_EQ(form.text("EDIT_NULL"), "GURULTU");

    IdentityForm untouched;
    FillLayout(layout, words, 4, 0, untouched);   // no such word
    FillLayout(layout, words, 0, -1, untouched);  // no such entry
    FillLayout(layout, {}, 0, 0, untouched);
    EXPECT_EQ(untouched.text("EDIT_ADI"), "");
}

TEST(ReadLayout, BadInputDoesNotCrash)
{
    const Settings settings;
    IdentityForm form;
    EXPECT_DOUBLE_EQ(ReadLayout(frontLayout(settings), {}, form).score, 0.0);
    EXPECT_EQ(form.text("EDIT_TCNO"), "");

    Placement one = ReadLayout(frontLayout(settings), {at("10000000146", 300, 300)}, form);
    EXPECT_DOUBLE_EQ(one.score, 1.0 / 9);
    EXPECT_EQ(form.text("EDIT_TCNO"), "10000000146");

    // Boxes at the ends of the coordinate range, inverted and empty boxes, an empty text.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const SWords odd = {{"AHMET", lo, lo, hi, hi}, {"12345", hi, hi, hi, hi},
                        {"A01", lo, lo, lo, lo},   {"X", 50, 50, 10, 10},
                        {"", 0, 0, 0, 0},          {"01.02.1985", 0, 0, 0, 0}};
    for (const SScanInfos &layout : {frontLayout(settings), backLayout()}) {
        const Placement p = ReadLayout(layout, odd, form);
        const Placement want = naivePlacement(layout, odd);
        EXPECT_EQ(p.score, want.score);
        EXPECT_EQ(p.wordIndex, want.wordIndex);
        EXPECT_EQ(p.entryIndex, want.entryIndex);
    }

    // Thousands of phrases spread over a page, and thousands piled on one spot.
    std::mt19937 rng(3);
    SWords many;
    for (int k = 0; k < 4000; ++k) {
        const int x = int(rng() % 1275), y = int(rng() % 1650);
        many.append(at(k % 3 ? "ALI VELI" : "12345", x, y));
    }
    for (int k = 0; k < 2000; ++k)
        many.append(at("A01", 40, 40));
    const Placement p = ReadLayout(backLayout(), many, form);
    EXPECT_GT(p.score, 0.0);
    EXPECT_LT(p.wordIndex, many.size());
}

TEST(Layouts, BirthLineFollowsTheSettings)
{
    Settings s;
    s.birthPlaceX = -70;
    s.birthDateX = 120;
    s.birthY = 210;
    const SScanInfos front = frontLayout(s);
    ASSERT_EQ(front.size(), 9);
    EXPECT_EQ(front[5].target, "EDIT_DOGUMYERI");
    EXPECT_EQ(front[5].x, -70);
    EXPECT_EQ(front[5].y, 210);
    EXPECT_EQ(front[6].x, 120);
    EXPECT_EQ(front[6].ptrn, &DatePattern);
    const SScanInfos back = backLayout();
    ASSERT_EQ(back.size(), 12);
    EXPECT_EQ(back[8].ptrn, &BloodGroupPattern);
    EXPECT_EQ(back[11].target, "EDIT_NULL");
}

}  // namespace
