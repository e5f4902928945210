#pragma once
#include <QImage>
#include <QPolygonF>
#include <QTransform>

// The zone of a page photographed at an angle: its two or three long rows of evenly spaced
// characters found from the shapes of the print, and the four-cornered area they span, so
// that the band can be warped back to a level rectangle whatever the perspective.
struct ZoneQuad {
    // Points on the centre lines of the first and last rows, at the rows' ends, in the
    // picture's pixels: first row left, first row right, last row right, last row left.
    QPolygonF corners;
    int rows = 0;
    int columns = 0;          // characters per row, as the rows' lengths suggest
    double rowSpacing = 0;    // centre to centre over the letter height, as seen
    bool found() const { return rows >= 2 && corners.size() == 4; }
};

// The zone's rows in a grey picture (print dark); not found when no two or three long,
// parallel, evenly spaced rows of letter-sized shapes are seen. `bilevel`: the picture is
// black print on white already (a cheap look), not binarised again.
ZoneQuad FindZoneQuad(const QImage &grey, bool bilevel = false);

// The band of `quad` in `grey` warped level: letters about `letterHeight` pixels high,
// rows one above the other, a margin around. `toPicture` receives the map from the result's
// pixels back to the picture's.
QImage LevelZone(const QImage &grey, const ZoneQuad &quad, int letterHeight, QTransform *toPicture);

// `grey` drawn through `t` (smoothly) on a white grey picture of `size`.
QImage WarpedOntoWhite(const QImage &grey, const QTransform &t, const QSize &size);
