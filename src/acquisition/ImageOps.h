#pragma once
#include <QImage>
#include <QList>
#include <QString>

namespace ImageOps {

// Removes uniform borders of exactly `colour` (tolerance 0): whole rows and columns at the
// edges whose every pixel is that colour. An image that is all border comes back unchanged.
QImage cropUniformBorders(const QImage &image, QRgb colour);

// The border crop of a scan: first against black, then against white.
QImage cropScanBorders(const QImage &image);

// Every frame of an image file (all pages of a multi-page TIFF). Throws EException with a
// Turkish text when the file cannot be decoded or is larger than recognition takes.
QList<QImage> loadFrames(const QString &fileName);

}  // namespace ImageOps
