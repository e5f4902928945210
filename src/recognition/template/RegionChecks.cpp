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

namespace {

// The letters of a word, without the signs around it.
QString wordCore(const QString &word)
{
    qsizetype a = 0, b = word.size();
    while (a < b && !word.at(a).isLetter())
        ++a;
    while (b > a && !word.at(b - 1).isLetter())
        --b;
    return word.mid(a, b - a);
}

}  // namespace

// The marks the page's own reading gives a word its region read without them: a region cut
// tight on a line loses the cedilla of Ş or Ç (ŞENOL read as SENOL) that the reading of the
// whole page kept. Only marks are taken, the letters must be the same, and only for a word
// read with none: a word read with some kept them (the page's reading adds marks too). A dot
// on an I is none of them (the two readings dot and undot I alike often).
QString WithPageMarks(const QString &text, const QStringList &pageWords)
{
    static const QString marked = QStringLiteral("ÇĞÖŞÜçğöşü");
    const auto marks = [](const QString &w) {
        return std::count_if(w.begin(), w.end(), [](QChar c) { return marked.contains(c); });
    };
    const auto plain = [](const QString &w) { return FoldTurkish(w.toUpper(), true); };
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &w : words) {
        const QString core = wordCore(w);
        if (core.size() < 2)
            continue;
        for (const QString &p : pageWords) {
            const QString page = wordCore(p);
            if (page.size() == core.size() && page != core && marks(core) == 0 && marks(page) > 0 && plain(page) == plain(core)) {
                w.replace(core, page);
                break;
            }
        }
    }
    return words.join(QLatin1Char(' '));
}
