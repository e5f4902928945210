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
// when the year reads as an integer of at most 20, else "19"; no date-order change here.
QString ZoneBirthDateRaw(const QString &s, const QString &separator);
// Same positions, century always "20"; empty for an empty text.
QString ZoneExpiryDateRaw(const QString &s, const QString &separator);

// The installation's forms: the configured separator, and for birth dates the date order.
QString ZoneBirthDate(const QString &s);
QString ZoneExpiryDate(const QString &s);

// Every blank removed (OCR puts blanks inside zone lines).
QString RemoveBlanks(QString s);
