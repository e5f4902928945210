#include "recognition/ImageOps.h"

#include "config/EException.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

namespace ImageOps {

namespace {

bool rowIs(const QImage &img, int y, int x0, int x1, QRgb c)
{
    const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
        if ((line[x] & 0x00ffffff) != (c & 0x00ffffff))
            return false;
    return true;
}

bool columnIs(const QImage &img, int x, int y0, int y1, QRgb c)
{
    for (int y = y0; y <= y1; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        if ((line[x] & 0x00ffffff) != (c & 0x00ffffff))
            return false;
    }
    return true;
}

}  // namespace

QImage cropUniformBorders(const QImage &image, QRgb colour)
{
    if (image.isNull())
        return image;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int top = 0, bottom = img.height() - 1, left = 0, right = img.width() - 1;
    while (top <= bottom && rowIs(img, top, left, right, colour))
        ++top;
    if (top > bottom)
        return image;  // nothing but border: keep the page as it is
    while (bottom > top && rowIs(img, bottom, left, right, colour))
        --bottom;
    while (left < right && columnIs(img, left, top, bottom, colour))
        ++left;
    while (right > left && columnIs(img, right, top, bottom, colour))
        --right;
    if (top == 0 && left == 0 && bottom == img.height() - 1 && right == img.width() - 1)
        return image;
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

QImage cropScanBorders(const QImage &image)
{
    return cropUniformBorders(cropUniformBorders(image, qRgb(0, 0, 0)), qRgb(255, 255, 255));
}

QImage rotateByCode(const QImage &image, int code)
{
    if (image.isNull())
        return image;
    QTransform t;
    switch (code) {
    case 1:
        t.rotate(-90);  // counter-clockwise on screen (y grows downwards)
        break;
    case 2:
        t.rotate(90);
        break;
    case 3:
        t.rotate(180);
        break;
    default:
        return image;
    }
    return image.transformed(t);
}

QList<QImage> loadFrames(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        throw EException(QStringLiteral("Resim çok büyük (%1 x %2 piksel), okunamaz: %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(fileName));
    QList<QImage> frames;
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage frame = reader.read();
        if (frame.isNull()) {
            if (!frames.isEmpty())
                break;  // keep the frames a damaged multi-page file still gave
            throw EException(QStringLiteral("Resim dosyası okunamadı: %1 (%2)")
                                 .arg(QFileInfo(fileName).fileName(), reader.errorString()));
        }
        if (qint64(frame.width()) * frame.height() > kMaxPixels)
            throw EException(QStringLiteral("Resim çok büyük, okunamaz: %1").arg(fileName));
        frames << frame;
    }
    return frames;
}

}  // namespace ImageOps
