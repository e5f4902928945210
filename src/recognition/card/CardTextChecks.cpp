#include "recognition/card/CardTextChecks.h"

bool IsTurkishCapitals(const QString &text, bool numbersToo)
{
    static const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    if (text.isEmpty() || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '))
        || text.contains(QLatin1String("  ")))
        return false;
    for (QChar c : text) {
        if (letters.contains(c) || c == QLatin1Char(' '))
            continue;
        if (numbersToo && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')))
            continue;
        return false;
    }
    return true;
}
