#include "transfer/hotel/HotelValueFormat.h"

#include "config/Settings.h"
#include "recognition/TextNormalise.h"

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
QChar asciiUpper(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 'a' + 'A') : c; }
QChar asciiLower(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() - 'A' + 'a') : c; }

}  // namespace

QString HotelFormatValue(const QString &value, const Settings &s)
{
    QString v = value;
    if (!s.replaceOld.isEmpty())
        v.replace(s.replaceOld, s.replaceNew);
    v = FoldTurkish(v, s.foldTurkish);
    if (!s.titleCaseValues || v.isEmpty())
        return v;
    for (int i = 0; i < v.size(); ++i)
        if (isAsciiLetter(v[i]))
            v[i] = i == 0 ? asciiUpper(v[i]) : asciiLower(v[i]);
    // Later words starting with the same letter as the second word get a capital too.
    const int blank = v.indexOf(QLatin1Char(' '));
    if (blank >= 0 && blank + 1 < v.size()) {
        const QChar c = v[blank + 1];
        const QString from = QStringLiteral(" ") + c;
        v.replace(from, QStringLiteral(" ") + asciiUpper(c));
    }
    return v;
}

std::function<QString(const QString &)> HotelValueFormatter()
{
    return [](const QString &v) { return HotelFormatValue(v, CurrentSettings()); };
}
