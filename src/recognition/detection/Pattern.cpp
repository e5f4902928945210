#include "recognition/detection/Pattern.h"

#include <algorithm>
#include <array>

bool CharClassMatch(int32_t mask, QChar ch)
{
    const char16_t c = ch.unicode();
    return ((mask & CharClass::Digit) && c >= u'0' && c <= u'9')
           || ((mask & CharClass::Small) && c >= u'a' && c <= u'z')
           || ((mask & CharClass::Capital) && c >= u'A' && c <= u'Z')
           || ((mask & CharClass::Point) && c == u'.')
           || ((mask & CharClass::Blank) && c == u' ')
           || ((mask & CharClass::Filler) && c == u'<');
}

int PatternCost(const Pattern &pattern, const QString &text)
{
    if (pattern.patternType == TPatternType::DynamicPattern) {
        int misfits = 0;
        for (QChar c : text) {
            if (!CharClassMatch(pattern.dpMask, c))
                ++misfits;
        }
        return misfits;
    }
    const int n = std::clamp(pattern.spLength, 0, Pattern::MaxPositions);
    const int m = text.size();
    // Column by column over the text (D[.][j-1] -> D[.][j]).
    std::array<int, Pattern::MaxPositions + 1> prev{}, cur{};
    for (int i = 0; i <= n; ++i)
        prev[size_t(i)] = i;
    for (int j = 1; j <= m; ++j) {
        cur[0] = j;
        const QChar c = text.at(j - 1);
        for (int i = 1; i <= n; ++i) {
            if (CharClassMatch(pattern.spMasks[size_t(i - 1)], c))
                cur[size_t(i)] = prev[size_t(i - 1)];
            else
                cur[size_t(i)] =
                    1 + std::min({prev[size_t(i)], cur[size_t(i - 1)], prev[size_t(i - 1)]});
        }
        std::swap(prev, cur);
    }
    return prev[size_t(n)];
}

double PatternScore(const Pattern &pattern, const QString &text)
{
    const int m = text.size();
    if (m == 0)
        return 0.0;
    double s = double(m - PatternCost(pattern, text)) / double(m);
    if (s < 0)
        s = 0;
    return s * s;
}
