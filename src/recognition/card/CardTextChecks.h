#pragma once
#include <QString>

// What the values of a Turkish identity card can be, whatever press printed it: names and
// places are written in the Turkish alphabet, in capitals.

// Whether `text` is written in Turkish capitals (no Q, W, X; no small letters), words
// separated by single blanks, with digits and full stops only when `numbersToo` (quarter
// names like "19 MAYIS", "100. YIL"). Empty text is no such writing.
bool IsTurkishCapitals(const QString &text, bool numbersToo = false);
