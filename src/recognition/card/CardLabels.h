#pragma once
#include "acquisition/Word.h"

#include <QRect>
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

// Box (page units) of the caption that holds one of `keys`, from where the caption starts,
// together with its other language printed just below or beside it; empty when not found.
QRect CaptionBox(const SWords &words, const QStringList &keys);

// The value phrase `index` with the phrases that continue it on its line on either side (a
// name in several words OCR split apart): indexes from left to right.
QVector<int> ValueLine(const SWords &words, int index, const QStringList &allCaptions);
