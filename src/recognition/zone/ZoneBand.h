#pragma once
#include "acquisition/OcrEngine.h"
#include "recognition/zone/ZoneRows.h"

#include <QRect>
#include <QVector>

#include <functional>

class ReadSession;

// A second reading of the zone band of the page: the band cut out of the working image,
// enlarged to a comfortable letter height and recognised with zone characters only.
struct ZoneBandReading {
    QVector<ZoneRow> rows;  // the band's text rows, top to bottom
    QVector<QRect> boxes;   // each row's box in 1/150 inch units of the page
    int reach = 0;          // how far above and below the boxes the lines may lean, same units
};

// How zone pictures are recognised: zone characters only, no orientation search.
OcrOptions ZoneReadOptions();

// The band around rows first..first+count-1 of `rows`; with first == -1 around the rows that
// look like zone remnants; with no rows or first < -1 the whole (small) page, enlarged.
// Empty when there is no image or OCR fails.
ZoneBandReading ReadZoneBand(ReadSession &s, const QVector<ZoneRow> &rows, int first, int count);

// The whole page turned by `quarterTurns` × 90 degrees and enlarged to about 1600 pixels
// across: for small pictures on which the first reading found nothing, perhaps because it
// took the wrong side for up. Boxes are of the turned page.
ZoneBandReading ReadWholePageForZone(ReadSession &s, int quarterTurns);

// The lower part of the page (where zones are printed), enlarged when the page is small and
// turned level by the lean of its lines, read as it is and again binarised against glare.
// Readings in that order, boxes of the page, each handed to `take` as it is made until it
// returns true: the pictures after a reading that settles the zone are neither made nor read.
void ReadStraightenedZoneArea(ReadSession &s, const std::function<bool(const ZoneBandReading &)> &take);

// The zone's rows found from the shapes of the print on the whole page (coloured marks
// dropped) and warped level whatever the perspective, read as they are, binarised and at a
// second letter size: each reading handed to `take` (boxes of the page) until it returns
// true. Nothing is read when no zone-like rows are seen. On a small picture whose rows stand
// upright the page is turned first, and boxes are of the turned page.
void ReadLevelledZone(ReadSession &s, const std::function<bool(const ZoneBandReading &)> &take);

// True when the shapes of the print on the whole page (coloured marks dropped) show the long,
// parallel, evenly spaced rows of a zone, at any angle: the look of ReadLevelledZone without
// reading anything. For photos whose band the cheap look missed (glare, a steep angle).
bool ZoneRowsByShape(const QImage &page);
