#pragma once
#include "recognition/zone/ZoneLayout.h"
#include "recognition/zone/ZoneQuad.h"

#include <QImage>
#include <QStringList>
#include <QVector>

// Zones print in one font (OCR-B) on a fixed pitch: on a picture too small for the engine
// (letters of a few pixels) each letter's place is known once the rows are level, and its
// shape is compared with every zone character's shape in that font.

// Where the letters of a levelled zone stand, in the levelled picture's pixels.
struct ZoneGrid {
    int rows = 0;
    int columns = 0;
    double left = 0;        // left edge of every row's first letter
    double top = 0;         // centre line of the first row
    double pitch = 0;       // letter to letter
    double rowSpacing = 0;  // centre line to centre line
    double letterHeight = 0;
};

// The rows of `quad` turned level and scaled to letters `letterHeight` pixels high, without the
// shear a wrongly found row end would bring: the picture, where its letters stand (`grid`,
// the letters' places across a row still estimates) and the map back to `grey`'s pixels.
QImage LevelZoneRows(const QImage &grey, const ZoneQuad &quad, int letterHeight, ZoneGrid *grid,
                     QTransform *toPicture);

// Every position's characters with how well their shape fits, best first.
struct ZoneLetterChoices {
    QString chars;
    QVector<double> fits;  // normalised correlation, -1..1
};

// The letters of each row compared with the zone font's shapes; empty when the font is not
// installed or the print does not look like it (the picture is no zone, or not level).
// `onlyRow` (0-based): that row alone is compared, the others stay empty.
QVector<QVector<ZoneLetterChoices>> ZoneLettersByShape(const QImage &level, const ZoneGrid &grid, int onlyRow = -1);

// The lines the choices spell: each position's best character of the class the format puts
// there; where a field's check digit fails, the one close second choice (nearly as good as the
// first) that alone makes it hold, if there is exactly one. Empty when the rows do not suit
// the format.
QStringList ZoneLinesByChecks(ZoneFormat format, const QVector<QVector<ZoneLetterChoices>> &rows);
