#pragma once
#include <QString>

// What the values of a Turkish identity card can be, whatever press printed it: places of
// the register are provinces of the state, names and places are written in the Turkish
// alphabet, in capitals.

// The province `text` names (the card's "İl"), its letters as the state spells them: the 81
// provinces (ISO 3166-2:TR, from iso-codes) and the older names cards still print (İÇEL,
// AFYON). Marks OCR drops are put back (MUGLA: MUĞLA, IZMIR: İZMİR) when exactly one province
// has the same plain letters; empty when none has.
QString ProvinceNamed(const QString &text);

// Whether `text` is written in Turkish capitals (no Q, W, X; no small letters), words
// separated by single blanks, with digits and full stops only when `numbersToo` (quarter
// names like "19 MAYIS", "100. YIL"). Empty text is no such writing.
bool IsTurkishCapitals(const QString &text, bool numbersToo = false);
