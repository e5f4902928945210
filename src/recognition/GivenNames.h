#pragma once
#include <QString>
#include <QStringList>

// Common Turkish given names as the register prints them, with their Turkish letters. OCR
// drops the marks of small print (Ş read S, Ü read U, İ read I): a name word read without
// them folds to a known name it does not spell.

// Every known given name, men's and women's.
QStringList KnownGivenNames();

// True when `word` (one word, capitals) is a known given name spelled exactly so.
bool IsKnownGivenName(const QString &word);

// The known spelling `word` folds to when it differs from `word` in its Turkish letters only
// ("SERIFE" → "ŞERİFE"); empty when `word` is known as it stands or folds to no known name.
QString GivenNameByMarks(const QString &word);

// A known name `word` is one letter from once its marks are set aside (EHMET for MEHMET,
// KULYA for HÜLYA): a misread of it, or a rarer name; empty when `word` is known, shorter
// than four letters, or near none.
QString GivenNameNear(const QString &word);

// Whose name `name` (one or more words, marks kept or lost) is: a man's or a woman's when its
// known words all say so; Unknown when none is known or they disagree (a name both bear).
enum class NameSex { Unknown, Man, Woman };
NameSex GivenNameSex(const QString &name);
