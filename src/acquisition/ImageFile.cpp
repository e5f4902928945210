#include "acquisition/ImageFile.h"

#include "config/EException.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
[[noreturn]] void tooLarge(const QSize &size, const QString &path)
{
    QString text = QStringLiteral("Resim Çok Büyük (%1 x %2 piksel, en çok %3 milyon piksel)")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kMaxOcrPixels / 1'000'000);
    if (!path.isEmpty())
        text += QStringLiteral(": ") + path;
    throw EException(text);
}

bool tooManyPixels(const QSize &s) { return qint64(s.width()) * qint64(s.height()) > kMaxOcrPixels; }
}  // namespace

void CheckImageSize(const QSize &size, const QString &path)
{
    if (size.isValid() && tooManyPixels(size))
        tooLarge(size, path);
}

QImage ReadImageFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw EException(QStringLiteral("Resim Bulunamadı: ") + path);
    if (info.size() == 0)
        throw EException(QStringLiteral("Resim Dosyası Boş: ") + path);
    QImageReader reader(path);
    CheckImageSize(reader.size(), path);
    QImage image = reader.read();
    if (image.isNull())
        throw EException(QStringLiteral("Resim Okunamadı: ") + path);
    CheckImageSize(image.size(), path);
    return image;
}

void CheckOcrImage(const QImage &image)
{
    if (image.isNull())
        throw EException(QStringLiteral("Resim Okunamadı"));
    if (tooManyPixels(image.size()))
        tooLarge(image.size(), QString());
}
