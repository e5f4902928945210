#include "recognition/StringAligner.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MaskCharMatch, ClassesFromTheLowBits)
{
    EXPECT_TRUE(MaskCharMatch('D', 'A'));   // 68: capitals
    EXPECT_FALSE(MaskCharMatch('D', '1'));
    EXPECT_FALSE(MaskCharMatch('D', 'a'));
    EXPECT_TRUE(MaskCharMatch('B', '7'));   // 66: digits
    EXPECT_FALSE(MaskCharMatch('B', 'O'));
    EXPECT_TRUE(MaskCharMatch('A', '<'));   // 65: filler
    EXPECT_TRUE(MaskCharMatch('G', 'Z'));   // 71: all three
    EXPECT_TRUE(MaskCharMatch('G', '0'));
    EXPECT_FALSE(MaskCharMatch('@', 'A'));  // 64: none
    EXPECT_FALSE(MaskCharMatch('D', QChar(u'Ş')));
}

struct Case {
    const char *mask;
    const char *text;
    const char *out;
};

TEST(AlignToMask, Table)
{
    const Case cases[] = {
        {"DBB", "A01", "A01"},
        {"DBB", "1A01", "A01"},  // stray leading character skipped for free
        {"DBB", "8A01", "A01"},
        {"DBB", "A1", "A_1"},    // unfilled position shows "_"
        {"DBB", "A011", "A11"},  // trailing extra character is not free: the "0" goes
        {"DBB", "AO1", "AO1"},   // a letter where a digit belongs stays
        {"DBB", "", "___"},
        {"", "A01", ""},
        {"", "", ""},
        {"DBB", "A", "__A"},     // mismatch on the diagonal beats gaps at equal weight
        {"DBB", "01", "_01"},
        {"DBB", "A 01", "A01"},
        {"DBB", "XYZA01", "A01"},
        {"BBBBB", "12 345", "12345"},
    };
    for (const Case &c : cases) {
        const QString out = AlignToMask(c.mask, c.text);
        EXPECT_EQ(out, QString(c.out)) << c.mask << " / " << c.text;
        EXPECT_EQ(out.size(), QString(c.mask).size());
    }
}

TEST(AlignToMask, SidesAndWeightOfTheFinalCell)
{
    const MyData d = AlignMaskAndText("DBB", "1A01");
    EXPECT_EQ(d.a, "_DBB");
    EXPECT_EQ(d.b, "1A01");
    EXPECT_EQ(d.weight, 6);
    const MyData e = AlignMaskAndText("DBB", "A011");
    EXPECT_EQ(e.a, "D_BB");
    EXPECT_EQ(e.b, "A011");
    EXPECT_EQ(e.weight, 5);
    const MyData f = AlignMaskAndText("DBB", "A1");
    EXPECT_EQ(f.a, "DBB");
    EXPECT_EQ(f.b, "A_1");
}

// The table of strings, cell by cell, as the algorithm is written down.
MyData literalAlign(const QString &mask, const QString &text)
{
    const int n = mask.size(), k = text.size();
    std::vector<std::vector<MyData>> t(n + 1, std::vector<MyData>(k + 1));
    for (int i = 1; i <= n; ++i)
        t[i][0] = {mask.left(i), QString(i, '_'), 0};
    for (int j = 1; j <= k; ++j)
        t[0][j] = {QString(j, '_'), text.left(j), 0};
    for (int j = 1; j <= k; ++j)
        for (int i = 1; i <= n; ++i) {
            const int diag = t[i - 1][j - 1].weight + (MaskCharMatch(mask[i - 1], text[j - 1]) ? 2 : 0);
            const int left = t[i][j - 1].weight - 1;
            const int up = t[i - 1][j].weight - 1;
            if (diag >= left && diag >= up)
                t[i][j] = {t[i - 1][j - 1].a + mask[i - 1], t[i - 1][j - 1].b + text[j - 1], diag};
            else if (left > up)
                t[i][j] = {t[i][j - 1].a + '_', t[i][j - 1].b + text[j - 1], left};
            else
                t[i][j] = {t[i - 1][j].a + mask[i - 1], t[i - 1][j].b + '_', up};
        }
    return t[n][k];
}

TEST(AlignToMask, SameCellAsTheStringTableOnRandomInputs)
{
    const QString alphabet = "AB01<x ";
    const QString masks = "DBAG@";
    uint32_t seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7fff; };
    for (int round = 0; round < 2000; ++round) {
        QString mask, text;
        for (int n = next() % 6; n > 0; --n)
            mask += masks[int(next() % masks.size())];
        for (int n = next() % 8; n > 0; --n)
            text += alphabet[int(next() % alphabet.size())];
        const MyData want = literalAlign(mask, text);
        const MyData got = AlignMaskAndText(mask, text);
        ASSERT_EQ(got.a, want.a) << mask.toStdString() << " / " << text.toStdString();
        ASSERT_EQ(got.b, want.b) << mask.toStdString() << " / " << text.toStdString();
        ASSERT_EQ(got.weight, want.weight);
    }
}

TEST(AlignToMask, LongTextDoesNotBlowUp)
{
    const QString text = QString(5000, QChar('X')) + "A01";
    EXPECT_EQ(AlignToMask("DBB", text), "A01");
}

}  // namespace
