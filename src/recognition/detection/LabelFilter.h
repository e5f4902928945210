#pragma once
#include "acquisition/Word.h"

#include <QString>

// The captions printed on identity cards ("Adı", "Baba Adı", "Medeni Hali", "Kan Grubu",
// "İlçe", "Sıra No" and the like). A caption is never a field value: when a page is read at
// a resolution the layouts do not expect, captions fall where the values should be.

// True when every word of `text` is a caption word and the words are not a plausible value
// (case, Turkish letters, trailing colons and OCR's dotless i do not matter).
bool IsCardLabel(const QString &text);

// `words` without the phrases that are captions.
SWords WithoutCardLabels(const SWords &words);
