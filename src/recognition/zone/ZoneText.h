#pragma once
#include <QString>

// Slicing and decoding of machine-readable zone texts. Positions count from 1.

// Characters a..b of `text` (as many as exist), every "<" removed, leading "_" removed.
QString ZoneSlice(const QString &text, int first, int last);

// Zone name "SURNAME<<GIVEN<NAMES" split into given names and surname.
struct ZoneName {
    QString givenNames;
    QString surname;
};
ZoneName SplitZoneName(const QString &s);

// Six characters YYMMDD to day + sep + month + sep + century + year. The century is "20"
// when the year reads as an integer not above the current year's last two digits, else
// "19" (nobody is born in the future); no date-order change here. `currentYear` 0: today's.
QString ZoneBirthDateRaw(const QString &s, const QString &separator, int currentYear = 0);
// Same positions, century always "20"; empty for an empty text.
QString ZoneExpiryDateRaw(const QString &s, const QString &separator);

// The installation's forms: the configured separator, and for birth dates the date order.
QString ZoneBirthDate(const QString &s);
QString ZoneExpiryDate(const QString &s);

// Every blank removed (OCR puts blanks inside zone lines).
QString RemoveBlanks(QString s);
