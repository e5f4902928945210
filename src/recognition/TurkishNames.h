#pragma once
#include <QString>

// Given names and surnames common in the Turkish register, as it prints them: in capitals
// with their Turkish letters (HÜLYA, ŞAHİN, IŞIK). A print face or a small scan loses the
// dots, breves and cedillas (HULYA, SAHIN, ISIK) or OCR adds one (İŞIK); the name is then
// known by its letters.

// How a name's Turkish marks stand against the names known.
struct NameMarks {
    QString name;          // the name with the marks of the known spellings put back
    bool disputed = false;  // a word is known in more than one spelling, none of them as read
};

// `name` (one or more words, capitals) with each word that is no known name as read, but is
// one known name once its marks are set aside, spelt as that name. A word that is unknown
// stays as read.
NameMarks TurkishNameMarks(const QString &name);

// True when `word` (one word, capitals) is a known surname spelled exactly so.
bool IsKnownSurname(const QString &word);
