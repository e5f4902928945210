#pragma once
#include <QString>

// The districts (ilçe) of Türkiye's provinces, as printed on identity documents. A district
// read without its Turkish marks ("BIGA") is known by its letters within its province.

// The printed spelling, in capitals with Turkish letters, of the district `text` names in
// `province` (a province's name in any case, with or without its marks); empty when it names
// none there. Case, Turkish marks and blanks inside are ignored.
QString DistrictSpelling(const QString &province, const QString &text);

// True when `text` names a province or a district of any province (marks and case ignored):
// an issuing place, where a person's name is expected, was taken from the next line.
bool IsPlaceName(const QString &text);

// The printed spelling of the district `text` names in whichever province (a birth place:
// BIGA, BİGA); empty when it names none, or districts of two provinces are spelt otherwise
// with the same letters.
QString DistrictSpellingAnywhere(const QString &text);
