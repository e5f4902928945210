#include "recognition/template/RegionChecks.h"

#include "recognition/TextNormalise.h"

#include <QStringList>

#include <algorithm>

RegionFieldClass RegionFieldClassOf(const QString &field)
{
    static const QStringList digits = {QStringLiteral("EDIT_TCNO"), QStringLiteral("EDIT_SERINO"),
                                       QStringLiteral("EDIT_NKO_CILTNO"), QStringLiteral("EDIT_NKO_AILESIRANO"),
                                       QStringLiteral("EDIT_NKO_SIRANO")};
    static const QStringList names = {QStringLiteral("EDIT_ADI"),    QStringLiteral("EDIT_SOYADI"),
                                      QStringLiteral("EDIT_BABAADI"), QStringLiteral("EDIT_ANAADI"),
                                      QStringLiteral("EDIT_NKO_IL"),  QStringLiteral("EDIT_NKO_ILCE"),
                                      QStringLiteral("EDIT_DOGUMYERI")};
    const QString f = field.toUpper();
    if (digits.contains(f))
        return RegionFieldClass::Digits;
    if (names.contains(f))
        return RegionFieldClass::Name;
    return RegionFieldClass::Other;
}

QString WithoutStrayMarks(const QString &text, bool *dropped)
{
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto stray = [](const QString &w) {
        return std::none_of(w.begin(), w.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    const qsizetype before = words.size();
    while (!words.isEmpty() && stray(words.front()))
        words.removeFirst();
    while (!words.isEmpty() && stray(words.back()))
        words.removeLast();
    if (dropped)
        *dropped = words.size() != before;
    return words.join(QLatin1Char(' '));
}

bool RegionValueDoubtful(RegionFieldClass c, const QString &value)
{
    if (value.isEmpty())
        return false;
    switch (c) {
    case RegionFieldClass::Digits:
        return !std::all_of(value.begin(), value.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    case RegionFieldClass::Name:
        return NameHasBadCharacter(value)
               || std::any_of(value.begin(), value.end(), [](QChar ch) { return ch.isDigit(); });
    case RegionFieldClass::Other: break;
    }
    return false;
}

bool RegionNameHasPieces(const QString &value)
{
    const QStringList words = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    return words.front().size() <= 2 || words.back().size() <= 2;
}
