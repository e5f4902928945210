#pragma once
#include "acquisition/Word.h"

#include <QString>
#include <QStringList>

// Cards that print a caption above each value ("Soyadı / Surname" over the surname): the
// value is the phrase just below its caption, found by the caption's words in either
// language, whatever the scale of the page.

// Letters only, small, Turkish letters folded to Latin ones ("Doğum Tarihi" -> "dogumtarihi").
QString FoldCaption(const QString &text);

// Whether a line of `text` holds one of `keys` (folded captions), allowing a misread letter
// in keys of five letters or more and two in keys of ten. Captions are printed in mixed
// case: lines without small letters count only when `anyCase` is set (headers).
bool CaptionOccurs(const QString &text, const QStringList &keys, bool anyCase = false);

// Index of the phrase printed under the caption that holds one of `keys`, or -1. Phrases
// that are captions themselves (any of `allCaptions`) are never taken as values.
int ValueBelowCaption(const SWords &words, const QStringList &keys, const QStringList &allCaptions);
