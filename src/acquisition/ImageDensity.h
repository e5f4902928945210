#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The scan resolution a JPEG file states in its EXIF block (XResolution with ResolutionUnit):
// Qt takes the JFIF density into the image but not this one, which many scanners and
// cameras write alone.

// Dots per inch from the EXIF block of a JPEG file's first bytes; 0 when there is none.
double ExifDotsPerInch(const QByteArray &jpegHead);

// When `image` carries no density of its own (Qt's default, or the 72 or 96 dpi of a JFIF
// block written by a program that did not know), the EXIF one of the JPEG file `path` is put
// into it. Other files and images are left as they are.
void TakeExifDensity(const QString &path, QImage &image);
