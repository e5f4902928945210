#pragma once
#include "recognition/zone/ZoneLayout.h"

#include <QImage>
#include <QRect>
#include <QStringList>

// Zones print in one font (OCR-B) on a fixed pitch: the name row's letters compared with that
// font's shapes read the name a second time without the engine, with other mistakes than the
// engine's (a filler is never a K to it, nor an I two letters).
struct ZoneNameShapes {
    QString line;         // the name line, each place's best letter or filler
    QStringList nearly;   // per place, the characters fitting about as well as the best
    bool isEmpty() const { return line.isEmpty(); }
    // The name field `name` (fillers at its end dropped, starting at the format's name place)
    // spelled as the shapes read it: each letter the best, at most one only nearly as good.
    bool agrees(ZoneFormat format, const QString &name) const;
};

// The name line of a zone of `format` read by the letters' shapes on `page`, the zone lying in
// `zoneBox` (pixels) with letters about `letter` pixels high: letters and fillers only where the
// name stands. Empty when the zone's rows are not found there, or are not as many and as long
// as the format's, or the print does not fit the font.
ZoneNameShapes ZoneNameLineByShape(const QImage &page, const QRect &zoneBox, double letter, ZoneFormat format);
