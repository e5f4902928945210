#pragma once
#include <QString>

#include <initializer_list>

// What the values of a Turkish identity card can be, whatever press printed it: names and
// places are written in the Turkish alphabet, in capitals.

// Whether `text` is written in Turkish capitals (no Q, W, X; no small letters), words
// separated by single blanks, with digits and full stops only when `numbersToo` (quarter
// names like "19 MAYIS", "100. YIL"). Empty text is no such writing.
bool IsTurkishCapitals(const QString &text, bool numbersToo = false);

class IdentityForm;
struct ReadState;

// The names of `fields` with the Turkish marks a known name carries put back (HULYA: HÜLYA,
// SAHIN: ŞAHİN); a word known in more than one spelling, none of them as read, is red
// (added to state.zoneRedFields and coloured).
void PutBackNameMarks(IdentityForm &form, ReadState &state, std::initializer_list<const char *> fields);
