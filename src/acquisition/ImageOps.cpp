#include "acquisition/ImageOps.h"

#include "acquisition/ImageDensity.h"
#include "acquisition/ImageFile.h"
#include "config/EException.h"

#include <QFileInfo>
#include <QImageReader>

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

QList<QImage> loadFrames(const QString &fileName)
{
    // The largest page recognition takes needs ~200 MB at 32 bits; Qt's default cap is 256 MB.
    QImageReader::setAllocationLimit(512);
    const auto unreadable = [&](const QImageReader &r) {
        return EException(QStringLiteral("Resim dosyası okunamadı: %1 (%2)")
                              .arg(QFileInfo(fileName).fileName(), r.errorString()));
    };
    int count = 1;
    {
        QImageReader probe(fileName);
        if (!probe.canRead())
            throw unreadable(probe);
        count = qMax(1, probe.imageCount());
    }
    // A fresh reader per frame: Qt's TIFF reader loses its place when one reader is asked for
    // the size, the count and several frames in turn.
    QList<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImageReader reader(fileName);
        reader.setAutoTransform(false);
        if (i > 0 && !reader.jumpToImage(i))
            break;
        CheckImageSize(reader.size(), fileName);
        QImage frame = reader.read();
        if (frame.isNull()) {
            if (!frames.isEmpty())
                break;  // keep the frames a damaged multi-page file still gave
            throw unreadable(reader);
        }
        TakeExifDensity(fileName, frame);
        frames << frame;
    }
    return frames;
}

}  // namespace ImageOps
