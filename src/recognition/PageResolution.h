#pragma once
#include "acquisition/OcrEngine.h"

#include <QImage>

class ReadSession;
struct Settings;

// The resolution a page was scanned at, which turns its pixels into the 1/150-inch units of
// the layouts and definitions. Taken from the file when it declares a believable scan
// resolution, otherwise measured on the page itself; the configured resolution is the last
// resort.
namespace PageResolution {

inline constexpr int kMinScanDpi = 150;
inline constexpr int kMaxScanDpi = 1200;

// The file's resolution (JFIF or EXIF density, PNG pHYs, TIFF resolution, as the image
// carries it) when it lies within 150..1200 dpi and is not a screen default (72, 96); else 0.
int declared(const QImage &image);

// Zone characters stand exactly 2.54 mm (a tenth of an inch) apart: the resolution told by
// the zone-like words' widths, or 0 when the page shows no zone line.
double fromZonePitch(const QVector<OcrRawWord> &words);

// The resolution at which the identity card layouts fit the page's words best, tried from 150
// to 600 dpi; 0 when no card layout fits well enough to be taken (below `minScore`).
double fromCardLayouts(const OcrPageResult &page, const Settings &settings, double minScore, double lowest = 130,
                       double highest = 660);

// A page cut to a card of ID-1 size (85.6 x 54 mm, either way up) tells its scale by its
// size: that resolution, or 0 for pages of other shapes.
double fromCardSize(const QImage &image);

// The resolution to convert this page with: declared, then zone pitch, then card layouts
// (near the card size's measure on a card-sized page, which stands when no layout fits),
// then `configured`.
double resolve(const QImage &image, const OcrPageResult &page, const Settings &settings, double configured);

// A page scanned finer than recognition needs is read at kOcrDpi: the grain and blur of a
// fine scan cost characters and time. The image to recognise, and the factor from its
// pixels back to the page's (1 when the page is read as it is).
inline constexpr int kOcrDpi = 360;
QImage forRecognition(const QImage &page, double *toPage);
// Word boxes of a reading of the scaled image, in the page's own pixels.
void toPagePixels(OcrPageResult &result, double toPage);

// The resolution of the session's current page: as measured when it was read, else the
// configured one (0 counts as 150).
double of(ReadSession &s);

}  // namespace PageResolution
