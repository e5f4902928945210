#pragma once
#include "acquisition/Word.h"

#include <QString>
#include <QVector>

// A text line of the page as the zone readers see it: the phrases that share one row, in
// left-to-right order, joined without blanks. OCR sometimes splits a zone line into phrases
// whose boxes overlap, which the phrase joining cannot put together.
struct ZoneRow {
    QString text;
    QString spaced;  // the same phrases joined by blanks, as printed
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // 1/150 inch
    int firstWord = 0;                    // index of its first phrase in the word list
};

QVector<ZoneRow> ZoneRows(const SWords &words);
