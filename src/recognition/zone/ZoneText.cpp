#include "recognition/zone/ZoneText.h"

#include "config/Settings.h"
#include "recognition/TextNormalise.h"

#include <QDate>

QString ZoneSlice(const QString &text, int first, int last)
{
    QString s;
    const int from = qMax(first, 1);
    const int to = qMin(last, int(text.size()));
    if (to >= from)
        s = text.mid(from - 1, to - from + 1);
    s.remove(QLatin1Char('<'));
    int lead = 0;
    while (lead < s.size() && s.at(lead) == QLatin1Char('_'))
        ++lead;
    return s.mid(lead);
}

ZoneName SplitZoneName(const QString &s)
{
    ZoneName r;
    const QChar filler = QLatin1Char('<');
    if (s.size() < 2) {
        r.givenNames = QString(s).replace(filler, QLatin1Char(' ')).trimmed();
        return r;
    }
    // Surname: up to the first "<<"; without one, the scan ends before the last character.
    int p = 0;
    const int n = int(s.size());
    for (; p < n - 1; ++p) {
        if (s.at(p) == filler && s.at(p + 1) == filler)
            break;
        r.surname += s.at(p) == filler ? QChar(QLatin1Char(' ')) : s.at(p);
    }
    for (int q = p; q < n; ++q)
        r.givenNames += s.at(q) == filler ? QChar(QLatin1Char(' ')) : s.at(q);
    r.givenNames = r.givenNames.trimmed();
    return r;
}

QString ZoneBirthDateRaw(const QString &s, const QString &separator, int currentYear)
{
    const QString year = s.left(2);
    bool ok = false;
    const int y = year.toInt(&ok);
    // Two characters that are no number count as 19, which gets "20".
    const int yy = ok ? y : 19;
    const int now = (currentYear > 0 ? currentYear : QDate::currentDate().year()) % 100;
    const QString century = yy <= now ? QStringLiteral("20") : QStringLiteral("19");
    return s.right(2) + separator + s.mid(2, 2) + separator + century + year;
}

QString ZoneExpiryDateRaw(const QString &s, const QString &separator)
{
    if (s.isEmpty())
        return QString();
    return s.right(2) + separator + s.mid(2, 2) + separator + QStringLiteral("20") + s.left(2);
}

QString ZoneBirthDate(const QString &s)
{
    const Settings &settings = CurrentSettings();
    return ApplyDateOrder(ZoneBirthDateRaw(s, settings.dateSeparator), dateOrderOf(settings));
}

QString ZoneExpiryDate(const QString &s) { return ZoneExpiryDateRaw(s, CurrentSettings().dateSeparator); }

QString RemoveBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}
