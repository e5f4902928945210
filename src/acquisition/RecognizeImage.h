#pragma once
#include "acquisition/OcrEngine.h"
#include "acquisition/Word.h"

#include <QImage>
#include <QString>

// Recognition of one page into what the readers work on: the phrases with boxes in
// 1/150-inch units, the plain text, the numbered word listing and the page orientation.

// --- The steps after the engine (no engine needed) ---

// Pixel coordinate to 1/150 inch: p * 150 (an integer product) / R, rounded half to even.
// An R of 0 becomes 150 here and stays so in the caller's variable.
int32_t PixelsToUnits(int pixel, double &resolution);

// The engine's words with their boxes converted, in engine order. A word without text keeps
// the box it starts from: left and top 5000 pixels, right and bottom 0.
SWords ConvertWords(const QVector<OcrRawWord> &raw, double &resolution);

// Reading order by the exchange sort: the pair (i, j) swaps when j lies more than 15 units
// higher, or on the same line (tops less than 15 apart) and not more than 5 units right of
// i. The comparison is no ordering, so the result depends on this exact procedure.
void SortReadingOrder(SWords &words);

// Appends the sorted words to `words`, joining each word into the last phrase when tops and
// bottoms lie less than 10 units apart and its left edge less than 30 units from the phrase's
// right edge. Nothing happens when `sorted` is empty.
void JoinPhrases(const SWords &sorted, SWords &words);

// The numbered listing: "k. text", "[x1 y1 x2 y2]", an empty line per phrase, then
// "###############". Every line ends with '\n'.
QString WordListing(const SWords &words);

// Everything after the engine: converts, sorts and joins the page's words into `words`. When
// the page has words, `listing` becomes the listing of `words`; otherwise both keep what they
// held. Returns the page's rotation code.
int TakePageResult(const OcrPageResult &page, double &resolution, SWords &words,
                   QString &plainText, QString &listing);

// --- With the engine ---

// Runs the engine on the page (starting it when needed) and takes its result as above.
// Engine errors propagate as EException.
int RecognizeImage(OcrEngine &engine, const QImage &image, const OcrOptions &options,
                   double &resolution, SWords &words, QString &plainText, QString &listing);
// The same for an image file (read with ReadImageFile).
int RecognizeImage(OcrEngine &engine, const QString &imagePath, const OcrOptions &options,
                   double &resolution, SWords &words, QString &plainText, QString &listing);
