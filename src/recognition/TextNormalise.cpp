#include "recognition/TextNormalise.h"

#include "config/Settings.h"
#include "recognition/IdentityForm.h"

namespace {

// 1-based copy that tolerates positions past the end, as the date positions require.
QString copyAt(const QString &s, int from, int count)
{
    if (from < 1 || from > s.size())
        return QString();
    return s.mid(from - 1, count);
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString RepairDigits(const QString &text)
{
    static const QString kept = QStringLiteral("0123456789./-");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 'Q':
        case 'O':
            c = QLatin1Char('0');
            break;
        case 'I':
        case 'l':
            c = QLatin1Char('1');
            break;
        case 'Z':
            c = QLatin1Char('2');
            break;
        case 'S':
            c = QLatin1Char('5');
            break;
        case 'G':
            c = QLatin1Char('6');
            break;
        case 'B':
            c = QLatin1Char('8');
            break;
        default:
            break;
        }
        if (kept.contains(c))
            out.append(c);
    }
    return out;
}

QString DigitsOnly(const QString &text)
{
    QString out;
    for (QChar c : RepairDigits(text)) {
        if (isAsciiDigit(c))
            out.append(c);
    }
    return out;
}

DateOrder dateOrderOf(const Settings &settings)
{
    if (settings.dateMonthDayYear)
        return DateOrder::MonthDayYear;
    if (settings.dateYearMonthDay)
        return DateOrder::YearMonthDay;
    return DateOrder::DayMonthYear;
}

QString ApplyDateOrder(const QString &text, DateOrder order)
{
    switch (order) {
    case DateOrder::MonthDayYear:
        return copyAt(text, 4, 2) + copyAt(text, 3, 1) + copyAt(text, 1, 2) + copyAt(text, 6, 5);
    case DateOrder::YearMonthDay:
        return copyAt(text, 7, 4) + copyAt(text, 3, 1) + copyAt(text, 4, 2) + copyAt(text, 3, 1)
               + copyAt(text, 1, 2);
    case DateOrder::DayMonthYear:
        break;
    }
    return text;
}

QString NormaliseDate(const QString &text, const QString &separator, DateOrder order)
{
    QString built;
    int digits = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            continue;
        built.append(c);
        ++digits;
        if (digits == 2 || digits == 4)
            built.append(separator);
    }
    return ApplyDateOrder(digits == 8 ? built : text, order);
}

QString NormaliseDate(const QString &text, const Settings &settings)
{
    return NormaliseDate(text, settings.dateSeparator, dateOrderOf(settings));
}

QString TurkishUpper(const QString &text)
{
    QString s = text;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ç'), QChar(u'Ç'));
    s.replace(QChar(u'ö'), QChar(u'Ö'));
    s.replace(QChar(u'ş'), QChar(u'Ş'));
    s.replace(QChar(u'ğ'), QChar(u'Ğ'));
    s.replace(QChar(u'ü'), QChar(u'Ü'));
    static const QString removed = QStringLiteral("*-/$,><\":;'");
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (removed.contains(c))
            continue;
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        out.append(c);
    }
    return out;
}

QString FoldTurkish(const QString &text, bool enabled)
{
    if (!enabled)
        return text;
    static const char16_t pairs[][2] = {
        {u'Ü', u'U'}, {u'Ö', u'O'}, {u'Ş', u'S'}, {u'Ç', u'C'}, {u'İ', u'I'},
        {u'Î', u'I'}, {u'Ğ', u'G'}, {u'ü', u'u'}, {u'ö', u'o'}, {u'ş', u's'},
        {u'ç', u'c'}, {u'ı', u'i'}, {u'ğ', u'g'},
    };
    QString s = text;
    for (const auto &p : pairs)
        s.replace(QChar(p[0]), QChar(p[1]));
    return s;
}

QString FixNameCharacters(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('$'), QChar(u'Ş'));
    s.replace(QLatin1Char('0'), QLatin1Char('O'));
    s.replace(QLatin1Char('1'), QLatin1Char('I'));
    s.replace(QStringLiteral("\\/"), QStringLiteral("V"));
    s.replace(QStringLiteral("/-\\"), QStringLiteral("A"));
    return s;
}

void FixFieldCharacters(IdentityForm &form)
{
    for (const char *name : {"EDIT_ADI", "EDIT_SOYADI", "EDIT_DOGUMYERI", "EDIT_PASS_UYRUK"}) {
        const QString n = QString::fromLatin1(name);
        form.setText(n, FixNameCharacters(form.text(n)));
    }
}

bool NameHasBadCharacter(const QString &text)
{
    static const QString allowed = QStringLiteral(
        "abcçdefgğhıijklmnoöprsştuüvwxyzABCÇDEFGĞHİIJKLMNOÖPRSŞTUÜVYZQWX1234567890 ");
    if (text.isEmpty())
        return true;
    for (QChar c : text) {
        if (!allowed.contains(c))
            return true;
    }
    return false;
}
