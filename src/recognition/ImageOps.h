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

// Turns a page by the OCR rotation code: 1 by +90 degrees (counter-clockwise), 2 by -90
// degrees (clockwise), 3 by 180 degrees, anything else not at all.
QImage rotateByCode(const QImage &image, int code);

// Every frame of an image file (all pages of a multi-page TIFF). Throws EException with a
// Turkish text when the file cannot be decoded or is too large to hold.
QList<QImage> loadFrames(const QString &fileName);

// The largest image we accept, in pixels; bigger scans are refused instead of exhausting memory.
constexpr qint64 kMaxPixels = qint64(12000) * 12000;

}  // namespace ImageOps
