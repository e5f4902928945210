#include "recognition/zone/Nationality.h"

#include "config/SettingsFile.h"

QString MapNationality(const QString &code)
{
    // An empty code or one that would break the INI line is not a key.
    if (code.trimmed().isEmpty() || code.contains(QLatin1Char('=')) || code.contains(QLatin1Char('['))
        || code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')) || code.startsWith(QLatin1Char(';')))
        return code;
    return ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("EDIT_PASS_UYRUK Aktariminda Degistir"),
                       code.trimmed(), code.trimmed());
}
