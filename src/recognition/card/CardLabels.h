#pragma once
#include "acquisition/Word.h"

#include <QString>
#include <QStringList>

// Cards that print a caption above each value ("Soyadı / Surname" over the surname): the
// value is the phrase just below its caption, found by the caption's words in either
// language, whatever the scale of the page.

// Letters only, small, Turkish letters folded to Latin ones ("Doğum Tarihi" -> "dogumtarihi").
QString FoldCaption(const QString &text);

// Whether `words` hold one of `keys` (folded captions), allowing one misread letter in
// keys of eight letters or more.
bool CaptionOccurs(const QString &text, const QStringList &keys);

// Index of the phrase printed under the caption that holds one of `keys`, or -1. Phrases
// that are captions themselves (any of `allCaptions`) are never taken as values.
int ValueBelowCaption(const SWords &words, const QStringList &keys, const QStringList &allCaptions);
