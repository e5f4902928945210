#include "recognition/card/CardTextChecks.h"

#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/TurkishNames.h"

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

void PutBackNameMarks(IdentityForm &form, ReadState &state, std::initializer_list<const char *> fields)
{
    for (const char *name : fields) {
        const QString field = QString::fromLatin1(name);
        const QString read = form.text(field);
        if (read.isEmpty())
            continue;
        const NameMarks m = TurkishNameMarks(read);
        if (m.name != read)
            form.setText(field, m.name);
        if (m.disputed) {
            if (!state.zoneRedFields.contains(field))
                state.zoneRedFields << field;
            form.setColour(field, FieldColour::Red);
        }
    }
}
