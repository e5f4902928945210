#include "recognition/zone/ZoneLayout.h"

#include <QStringList>

int ZoneLineCount(ZoneFormat f)
{
    switch (f) {
    case ZoneFormat::TD1: return 3;
    case ZoneFormat::TD2:
    case ZoneFormat::TD3:
    case ZoneFormat::MRVA:
    case ZoneFormat::MRVB: return 2;
    default: return 0;
    }
}

int ZoneLineLength(ZoneFormat f)
{
    switch (f) {
    case ZoneFormat::TD1: return 30;
    case ZoneFormat::TD2:
    case ZoneFormat::MRVB: return 36;
    case ZoneFormat::TD3:
    case ZoneFormat::MRVA: return 44;
    default: return 0;
    }
}

ZoneRange ZoneNameRange(ZoneFormat f)
{
    switch (f) {
    case ZoneFormat::TD1: return {3, 1, 30};
    case ZoneFormat::TD2:
    case ZoneFormat::MRVB: return {1, 6, 36};
    case ZoneFormat::TD3:
    case ZoneFormat::MRVA: return {1, 6, 44};
    default: return {0, 0, 0};
    }
}

ZoneRange ZoneNationalityRange(ZoneFormat f)
{
    return f == ZoneFormat::TD1 ? ZoneRange{2, 16, 18} : ZoneRange{2, 11, 13};
}

ZoneRange ZoneSexRange(ZoneFormat f) { return f == ZoneFormat::TD1 ? ZoneRange{2, 8, 8} : ZoneRange{2, 21, 21}; }

ZoneClass ZoneClassAt(ZoneFormat f, int line, int pos)
{
    using C = ZoneClass;
    if (f == ZoneFormat::TD1) {
        if (line == 1) {
            if (pos <= 5) return C::Alpha;
            if (pos <= 14) return C::Alnum;
            if (pos == 15) return C::Check;
            return C::Alnum;
        }
        if (line == 2) {
            if (pos <= 6) return C::Digit;
            if (pos == 7) return C::Check;
            if (pos == 8) return C::Sex;
            if (pos <= 14) return C::Digit;
            if (pos == 15) return C::Check;
            if (pos <= 18) return C::Alpha;
            if (pos <= 29) return C::Alnum;
            return C::Check;
        }
        return C::Alpha;
    }
    // TD2 and TD3 share the layout up to the optional data.
    if (line == 1)
        return C::Alpha;
    const int len = ZoneLineLength(f);
    if (pos <= 9) return C::Alnum;
    if (pos == 10) return C::Check;
    if (pos <= 13) return C::Alpha;
    if (pos <= 19) return C::Digit;
    if (pos == 20) return C::Check;
    if (pos == 21) return C::Sex;
    if (pos <= 27) return C::Digit;
    if (pos == 28) return C::Check;
    if (f == ZoneFormat::MRVA || f == ZoneFormat::MRVB)
        return C::Alnum;  // a visa's optional data has no check digit
    if (f == ZoneFormat::TD3 && pos == 43) return C::Check;
    if (pos == len) return C::Check;
    return C::Alnum;
}

const QVector<ZoneCheck> &ZoneChecks(ZoneFormat f)
{
    static const QVector<ZoneCheck> td3 = {
        {QStringLiteral("NO"), {{2, 1, 9}}, {2, 10, 10}},
        {QStringLiteral("DOGUMTARIHI"), {{2, 14, 19}}, {2, 20, 20}},
        {QStringLiteral("SONGECERLILIK"), {{2, 22, 27}}, {2, 28, 28}},
        {QStringLiteral("IDNO"), {{2, 29, 42}}, {2, 43, 43}},
        {QStringLiteral("COMPOSITE"), {{2, 1, 10}, {2, 14, 20}, {2, 22, 43}}, {2, 44, 44}},
    };
    static const QVector<ZoneCheck> td2 = {
        {QStringLiteral("NO"), {{2, 1, 9}}, {2, 10, 10}},
        {QStringLiteral("DOGUMTARIHI"), {{2, 14, 19}}, {2, 20, 20}},
        {QStringLiteral("SONGECERLILIK"), {{2, 22, 27}}, {2, 28, 28}},
        {QStringLiteral("COMPOSITE"), {{2, 1, 10}, {2, 14, 20}, {2, 22, 35}}, {2, 36, 36}},
    };
    static const QVector<ZoneCheck> td1 = {
        {QStringLiteral("NO"), {{1, 6, 14}}, {1, 15, 15}},
        {QStringLiteral("DOGUMTARIHI"), {{2, 1, 6}}, {2, 7, 7}},
        {QStringLiteral("SONGECERLILIK"), {{2, 9, 14}}, {2, 15, 15}},
        {QStringLiteral("COMPOSITE"), {{1, 6, 30}, {2, 1, 7}, {2, 9, 15}, {2, 19, 29}}, {2, 30, 30}},
    };
    // Visas: the three field checks only, no composite.
    static const QVector<ZoneCheck> visa = {td3[0], td3[1], td3[2]};
    static const QVector<ZoneCheck> none;
    switch (f) {
    case ZoneFormat::TD1: return td1;
    case ZoneFormat::TD2: return td2;
    case ZoneFormat::TD3: return td3;
    case ZoneFormat::MRVA:
    case ZoneFormat::MRVB: return visa;
    default: return none;
    }
}

int IcaoCharValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
    if (u == '<') return 0;
    return -1;
}

int IcaoCheckDigit(QStringView text)
{
    static const int weights[3] = {7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int v = IcaoCharValue(text.at(i));
        if (v < 0)
            return -1;
        sum += v * weights[i % 3];
    }
    return sum % 10;
}

namespace {

QString collect(const QVector<ZoneRange> &ranges, const QStringList &lines)
{
    QString s;
    for (const ZoneRange &r : ranges) {
        if (r.line < 1 || r.line > lines.size())
            return QString();
        s += lines.at(r.line - 1).mid(r.first - 1, r.last - r.first + 1);
    }
    return s;
}

bool digitMatches(QChar c, const QString &value)
{
    const int v = IcaoCheckDigit(value);
    if (v < 0)
        return false;
    if (c == QLatin1Char('<'))
        // An empty optional field may carry "<" instead of its check digit.
        return value.count(QLatin1Char('<')) == value.size();
    return c.isDigit() && c.digitValue() == v;
}

}  // namespace

bool ZoneCheckHolds(ZoneFormat f, const ZoneCheck &check, const QStringList &lines)
{
    const int len = ZoneLineLength(f);
    if (lines.size() < ZoneLineCount(f))
        return false;
    for (const QString &l : lines)
        if (l.size() != len)
            return false;
    const QChar c = lines.at(check.digit.line - 1).at(check.digit.first - 1);
    const QString value = collect(check.guarded, lines);
    if (f == ZoneFormat::TD1 && check.what == QLatin1String("NO") && c == QLatin1Char('<')
        && lines.at(0).at(15) != QLatin1Char('<')) {
        // Long document number: positions 16.. up to the first "<", the last one the check digit.
        const QString rest = lines.at(0).mid(15);
        const int end = rest.indexOf(QLatin1Char('<'));
        const QString tail = end < 0 ? rest : rest.left(end);
        if (tail.isEmpty())
            return false;
        return digitMatches(tail.back(), value + tail.chopped(1));
    }
    return digitMatches(c, value);
}
