#include "acquisition/scan/SaneImage.h"

#include "acquisition/ImageFile.h"

#include <cstring>

namespace {

// The frame code as a number: a device may send codes the enumeration does not name.
int frameCode(const SANE_Parameters &p)
{
    int code = 0;
    static_assert(sizeof(p.format) == sizeof(code));
    std::memcpy(&code, &p.format, sizeof code);
    return code;
}

int channelsOf(SANE_Frame f) { return f == SANE_FRAME_RGB ? 3 : 1; }

bool knownFrame(int code)
{
    return code == SANE_FRAME_GRAY || code == SANE_FRAME_RGB || code == SANE_FRAME_RED
           || code == SANE_FRAME_GREEN || code == SANE_FRAME_BLUE;
}

// Sample `i` of a line as 8 bits (16-bit samples are in the machine's byte order).
inline uchar sample(const uchar *line, int i, int depth)
{
    if (depth == 8)
        return line[i];
    quint16 v;
    std::memcpy(&v, line + 2 * i, 2);
    return uchar(v >> 8);
}

}  // namespace

qint64 SaneImageBuilder::maxFrameBytes() { return kMaxOcrPixels * 6 + (1 << 20); }

QString SaneImageBuilder::checkParameters(const SANE_Parameters &p)
{
    const QString bad = QStringLiteral("Tarayıcı geçersiz resim bilgisi bildirdi (%1).");
    if (!knownFrame(frameCode(p)))
        return bad.arg(QStringLiteral("desteklenmeyen resim biçimi %1").arg(frameCode(p)));
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return bad.arg(QStringLiteral("renk derinliği %1").arg(p.depth));
    if (p.depth == 1 && p.format == SANE_FRAME_RGB)
        return bad.arg(QStringLiteral("1 bit renkli"));
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0)
        return bad.arg(QStringLiteral("satır genişliği %1 nokta, %2 bayt")
                           .arg(p.pixels_per_line)
                           .arg(p.bytes_per_line));
    const qint64 needed = (qint64(p.pixels_per_line) * p.depth * channelsOf(p.format) + 7) / 8;
    if (p.bytes_per_line < needed)
        return bad.arg(QStringLiteral("satır %1 bayt, en az %2 gerekir").arg(p.bytes_per_line).arg(needed));
    if (p.lines < -1)
        return bad.arg(QStringLiteral("satır sayısı %1").arg(p.lines));
    if (p.lines > 0 && qint64(p.lines) * p.pixels_per_line > kMaxOcrPixels)
        return QStringLiteral("Taranan resim çok büyük: %1 x %2 nokta. Çözünürlüğü düşürünüz.")
            .arg(p.pixels_per_line)
            .arg(p.lines);
    return QString();
}

QString SaneImageBuilder::addFrame(const SANE_Parameters &p, const QByteArray &data)
{
    const QString bad = checkParameters(p);
    if (!bad.isEmpty())
        return bad;
    const int width = p.pixels_per_line;
    const int height = int(data.size() / p.bytes_per_line);
    if (height <= 0)
        return QStringLiteral("Tarayıcıdan boş resim geldi.");
    if (qint64(height) * width > kMaxOcrPixels)
        return QStringLiteral("Taranan resim çok büyük: %1 x %2 nokta. Çözünürlüğü düşürünüz.")
            .arg(width)
            .arg(height);
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());

    if (p.format == SANE_FRAME_RGB) {
        QImage img(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            const uchar *src = bytes + qint64(y) * p.bytes_per_line;
            uchar *dst = img.scanLine(y);
            for (int i = 0; i < width * 3; ++i)
                dst[i] = sample(src, i, p.depth);
        }
        m_image = img;
        return QString();
    }

    QImage grey(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const uchar *src = bytes + qint64(y) * p.bytes_per_line;
        uchar *dst = grey.scanLine(y);
        if (p.depth == 1) {
            for (int x = 0; x < width; ++x)  // a set bit is black
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
        } else {
            for (int x = 0; x < width; ++x)
                dst[x] = sample(src, x, p.depth);
        }
    }
    if (p.format == SANE_FRAME_GRAY) {
        m_image = grey;
        return QString();
    }

    // One band of a three-pass scan goes into its channel.
    if (m_image.isNull() || m_image.format() != QImage::Format_RGB32) {
        m_image = QImage(width, height, QImage::Format_RGB32);
        m_image.fill(Qt::black);
    }
    if (m_image.width() != width || m_image.height() != height)
        return QStringLiteral("Tarayıcı renk bantlarını farklı boyutlarda gönderdi.");
    const int shift = p.format == SANE_FRAME_RED ? 16 : p.format == SANE_FRAME_GREEN ? 8 : 0;
    for (int y = 0; y < height; ++y) {
        const uchar *src = grey.constScanLine(y);
        auto *dst = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = (dst[x] & ~(0xffu << shift)) | (uint(src[x]) << shift) | 0xff000000u;
    }
    return QString();
}
