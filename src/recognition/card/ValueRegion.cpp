#include "recognition/card/ValueRegion.h"

#include "recognition/ReadSession.h"
#include "recognition/ReadState.h"
#include "recognition/zone/ZoneStraighten.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Grey, with the darkest print made black and the paper (the brighter half of the region,
// whatever its tint or pattern) made white.
QImage levelled(const QImage &image)
{
    QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    std::array<int, 256> histogram{};
    for (int y = 0; y < g.height(); ++y) {
        const uchar *row = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x)
            ++histogram[row[x]];
    }
    const qint64 total = qint64(g.width()) * g.height();
    const auto level = [&](double share) {
        qint64 seen = 0;
        for (int v = 0; v < 256; ++v)
            if ((seen += histogram[v]) >= total * share)
                return v;
        return 255;
    };
    const int lo = level(0.01);
    const int hi = level(0.5);
    if (hi - lo < 24)
        return g;  // a blank region: nothing to level
    for (int y = 0; y < g.height(); ++y) {
        uchar *row = g.scanLine(y);
        for (int x = 0; x < g.width(); ++x)
            row[x] = uchar(std::clamp((int(row[x]) - lo) * 255 / (hi - lo), 0, 255));
    }
    return g;
}

// The upright page as OCR read it (region reads may have left a piece of it in temp).
const QImage &pageOf(ReadSession &session)
{
    return session.images().original.isNull() ? session.images().temp : session.images().original;
}

// `box` (page units) in the page's pixels; empty when it holds nothing readable.
QRect pixelsOf(ReadSession &session, const QRect &box)
{
    const double k = session.state().pageResolution / 150.0;
    if (pageOf(session).isNull() || box.isEmpty() || !(k > 0))
        return QRect();
    const QRect pixels = QRect(int(box.left() * k), int(box.top() * k), int(box.width() * k) + 1, int(box.height() * k) + 1)
                             .intersected(pageOf(session).rect());
    return pixels.width() < 4 || pixels.height() < 4 ? QRect() : pixels;
}

// The prepared picture recognised with the read's languages, at 300 dpi; `alphabet`, when
// given, is all it can hold (one line then). Empty when the engine fails: the first
// reading stands.
QString recognise(ReadSession &session, QImage image, const QString &alphabet)
{
    const int dotsPerMeter = int(300 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    OcrOptions options = session.ocrOptions();
    options.detectOrientation = false;
    options.fast = false;
    options.charWhitelist = alphabet;
    options.singleLine = !alphabet.isEmpty();
    try {
        session.ocr().start();
        return session.ocr().recognize(image, options).plainText.trimmed();
    } catch (const std::exception &) {
        return QString();
    }
}

}  // namespace

QString ReadValueRegion(ReadSession &session, const QRect &box, int textHeight, const QString &alphabet)
{
    const QImage &page = pageOf(session);
    const double k = session.state().pageResolution / 150.0;
    const QRect pixels = pixelsOf(session, box);
    if (pixels.isNull())
        return QString();
    // Capitals some 40 pixels high: enlarged, never shrunk beyond half.
    const double scale = std::clamp(40.0 / std::max(1.0, textHeight * k), 0.5, 4.0);
    QImage crop = levelled(page.copy(pixels));
    crop = crop.scaled(std::max(1, int(crop.width() * scale)), std::max(1, int(crop.height() * scale)),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int pad = std::max(12, crop.height() / 3);
    QImage padded(crop.width() + 2 * pad, crop.height() + 2 * pad, QImage::Format_Grayscale8);
    padded.fill(255);
    {
        QPainter p(&padded);
        p.drawImage(pad, pad, crop);
    }
    return recognise(session, padded, alphabet);
}

QString ReadTextBlock(ReadSession &session, const QRect &box, int textHeight)
{
    const QRect pixels = pixelsOf(session, box);
    if (pixels.isNull())
        return QString();
    const double k = session.state().pageResolution / 150.0;
    const double scale = std::clamp(40.0 / std::max(1.0, textHeight * k), 0.5, 4.0);
    QImage crop = levelled(MedianSmoothed(pageOf(session).copy(pixels).convertToFormat(QImage::Format_Grayscale8)));
    crop = crop.scaled(std::max(1, int(crop.width() * scale)), std::max(1, int(crop.height() * scale)),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Black print on white: what stays grey is grain or tint.
    for (int y = 0; y < crop.height(); ++y) {
        uchar *row = crop.scanLine(y);
        for (int x = 0; x < crop.width(); ++x)
            row[x] = row[x] < 128 ? 0 : 255;
    }
    return recognise(session, crop, QString());
}
