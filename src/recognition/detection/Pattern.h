#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

// Character-class patterns that say what a card field looks like.
//
// Class bits: 1 digit "0".."9", 2 small "a".."z", 4 capital "A".."Z", 8 ".", 16 blank,
// 32 "<". Turkish letters outside A..Z belong to no class.
namespace CharClass {
inline constexpr int32_t Digit = 1;
inline constexpr int32_t Small = 2;
inline constexpr int32_t Capital = 4;
inline constexpr int32_t Point = 8;
inline constexpr int32_t Blank = 16;
inline constexpr int32_t Filler = 32;
}  // namespace CharClass

bool CharClassMatch(int32_t mask, QChar c);

enum class TPatternType : uint8_t { StaticPattern, DynamicPattern };

struct Pattern {
    static constexpr int MaxPositions = 45;

    TPatternType patternType = TPatternType::DynamicPattern;
    int32_t dpMask = 0;                     // dynamic: every character from this mask
    int32_t spLength = 0;                   // static: number of positions
    std::array<int32_t, MaxPositions> spMasks{};  // static: mask per position

    static constexpr Pattern dynamic(int32_t mask)
    {
        Pattern p;
        p.patternType = TPatternType::DynamicPattern;
        p.dpMask = mask;
        return p;
    }
    static constexpr Pattern fixed(std::initializer_list<int32_t> masks)
    {
        Pattern p;
        p.patternType = TPatternType::StaticPattern;
        for (int32_t m : masks) {
            if (p.spLength < MaxPositions)
                p.spMasks[size_t(p.spLength++)] = m;
        }
        return p;
    }
};

namespace detail {
inline constexpr int32_t D = CharClass::Digit;
inline constexpr int32_t P = CharClass::Point;
inline constexpr int32_t C = CharClass::Capital;
}  // namespace detail

inline constexpr Pattern DatePattern =
    Pattern::fixed({detail::D, detail::D, detail::P, detail::D, detail::D, detail::P, detail::D,
                    detail::D, detail::D, detail::D});
inline constexpr Pattern TcNoPattern = Pattern::fixed(
    {detail::D, detail::D, detail::D, detail::D, detail::D, detail::D, detail::D, detail::D,
     detail::D, detail::D, detail::D});
inline constexpr Pattern SeriesPattern = Pattern::fixed({detail::C, detail::D, detail::D});
inline constexpr Pattern Digits4Pattern =
    Pattern::fixed({detail::D, detail::D, detail::D, detail::D});
inline constexpr Pattern Digits5Pattern =
    Pattern::fixed({detail::D, detail::D, detail::D, detail::D, detail::D});
inline constexpr Pattern NamePattern = Pattern::dynamic(CharClass::Capital | CharClass::Blank);
inline constexpr Pattern DigitsPattern = Pattern::dynamic(CharClass::Digit);
inline constexpr Pattern BloodGroupPattern =
    Pattern::dynamic(CharClass::Digit | CharClass::Small | CharClass::Capital | CharClass::Blank
                     | CharClass::Filler);

// Dynamic: characters outside the mask. Static: edit distance between the position masks and
// the text, a mask "equal" to a character when it admits it.
int PatternCost(const Pattern &pattern, const QString &text);

// ((m - cost) / m)², 0 when negative or when the text is empty.
double PatternScore(const Pattern &pattern, const QString &text);
