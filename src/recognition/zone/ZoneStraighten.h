#pragma once
#include <QImage>
#include <QRect>
#include <QVector>

// Image work for finding a zone on poor pictures: small web images, photos taken at an angle,
// glare. All images are 8-bit grey.

// A page under 1000 pixels across enlarged (2 to 4 times, smoothly) to about 1600 pixels.
// `scale` receives the factor used (1 when left as is).
QImage EnlargeSmallPage(const QImage &grey, double *scale = nullptr);

// The angle (degrees) by which the lines of text in `grey` lean; 0 when it cannot be told.
double TextSkewDegrees(const QImage &grey);

// `grey` turned by -`degrees` so that lines leaning by `degrees` come out level; new corners white.
QImage Straightened(const QImage &grey, double degrees);

// Each pixel the median of its 3x3 neighbourhood: a scan's grain goes, strokes stay.
QImage MedianSmoothed(const QImage &grey);

// Black print on white whatever the local lighting (Sauvola): glare and shade bands flattened.
QImage LocallyBinarised(const QImage &grey);

// The boxes of the connected shapes of print in `grey` (Sauvola as above, 8-connected);
// `bilevel`: the picture is black print on white already, taken as it is.
QVector<QRect> PrintShapes(const QImage &grey, bool bilevel = false);
