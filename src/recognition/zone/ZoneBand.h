#pragma once
#include "recognition/zone/ZoneRows.h"

#include <QRect>
#include <QVector>

class ReadSession;

// A second reading of the zone band of the page: the band cut out of the working image,
// enlarged to a comfortable letter height and recognised with zone characters only.
struct ZoneBandReading {
    QVector<ZoneRow> rows;  // the band's text rows, top to bottom
    QVector<QRect> boxes;   // each row's box in 1/150 inch units of the page
};

// The band around rows first..first+count-1 of `rows`; with first < 0 around the rows that
// look like zone remnants. Empty when there is no image or OCR fails.
ZoneBandReading ReadZoneBand(ReadSession &s, const QVector<ZoneRow> &rows, int first, int count);
