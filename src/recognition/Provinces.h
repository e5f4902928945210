#pragma once
#include <QString>

// The 81 provinces of Türkiye (and the former names "İÇEL" of Mersin and "AFYON" of
// Afyonkarahisar, which older documents print), as printed on identity documents. A province
// read without its Turkish marks ("CORUM") is known by its letters.

// The printed spelling of the province `text` names, in capitals with Turkish letters;
// empty when it names none. Case, Turkish marks and blanks inside are ignored.
QString ProvinceSpelling(const QString &text);
