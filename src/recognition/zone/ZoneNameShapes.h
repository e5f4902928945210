#pragma once
#include "recognition/zone/ZoneLayout.h"

#include <QImage>
#include <QRect>

// Zones print in one font (OCR-B) on a fixed pitch: the name row's letters compared with that
// font's shapes read the name a second time without the engine, with other mistakes than the
// engine's (a filler is never a K to it, nor an I two letters).

// The name line of a zone of `format` read by the letters' shapes on `page`, the zone lying in
// `zoneBox` (pixels) with letters about `letter` pixels high: letters and fillers only where the
// name stands. Empty when the zone's rows are not found there, or are not as many and as long
// as the format's, or the print does not fit the font.
QString ZoneNameLineByShape(const QImage &page, const QRect &zoneBox, double letter, ZoneFormat format);
