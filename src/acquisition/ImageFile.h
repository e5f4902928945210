#pragma once
#include <QImage>
#include <QString>

// The largest page recognition takes: an A4 page at 600 dpi has 35 million pixels. Larger
// images are refused rather than shrunk, so that pixel boxes keep meaning R.
constexpr qint64 kMaxOcrPixels = 50'000'000;

// Reads an image file for recognition. Raises EException with a Turkish text when the file is
// missing, empty, no readable image, or larger than kMaxOcrPixels (checked before decoding).
QImage ReadImageFile(const QString &path);

// Raises the "too large" error when `size` holds more than kMaxOcrPixels (checked from a
// file's header before decoding). `path` names the file in the message; it may be empty.
void CheckImageSize(const QSize &size, const QString &path);

// Raises the same "too large" error for an image already in memory; a null image is
// "unreadable".
void CheckOcrImage(const QImage &image);
