#include "acquisition/scan/ScanFinish.h"

#include "acquisition/PageTurn.h"
#include "acquisition/ImageOps.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>
#include <memory>

namespace ScanFinish {

namespace {

struct PixFree {
    void operator()(PIX *p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<PIX, PixFree>;

// Leptonica's own thresholds for a skew worth correcting.
constexpr float kMinAngle = 0.1f;
constexpr float kMinConfidence = 3.0f;
constexpr float kMaxAngle = 10.0f;

PixPtr greyPix(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    PixPtr pix(pixCreate(grey.width(), grey.height(), 8));
    if (!pix)
        return pix;
    l_uint32 *data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    const int w = grey.width(), h = grey.height();
    for (int y = 0; y < h; ++y) {
        const uchar *src = grey.constScanLine(y);
        l_uint32 *line = data + y * wpl;
        for (int x = 0; x < w; ++x)
            SET_DATA_BYTE(line, x, src[x]);
    }
    return pix;
}

// How far the page must turn clockwise to lie straight; 0 when unsure.
float skewAngle(const QImage &page)
{
    PixPtr grey = greyPix(page);
    if (!grey)
        return 0;
    PixPtr binary(pixConvertTo1(grey.get(), 130));
    if (!binary)
        return 0;
    l_float32 angle = 0, confidence = 0;
    if (pixFindSkew(binary.get(), &angle, &confidence) != 0)
        return 0;
    if (confidence < kMinConfidence || std::fabs(angle) < kMinAngle || std::fabs(angle) > kMaxAngle)
        return 0;
    return angle;
}

QRgb rimColour(const QImage &img)
{
    // The median of the outermost pixels, channel by channel.
    std::vector<int> r, g, b;
    auto take = [&](int x, int y) {
        const QRgb c = img.pixel(x, y);
        r.push_back(qRed(c));
        g.push_back(qGreen(c));
        b.push_back(qBlue(c));
    };
    for (int x = 0; x < img.width(); ++x) {
        take(x, 0);
        take(x, img.height() - 1);
    }
    for (int y = 0; y < img.height(); ++y) {
        take(0, y);
        take(img.width() - 1, y);
    }
    auto median = [](std::vector<int> &v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return qRgb(median(r), median(g), median(b));
}

// A bed is close to one colour; white paper on a light lid must still stand out from it.
constexpr int kBedTolerance = 12;   // levels per channel
constexpr double kBedShare = 0.97;  // share of a line that must look like the bed

bool nearBed(QRgb c, QRgb bed)
{
    return std::abs(qRed(c) - qRed(bed)) <= kBedTolerance
           && std::abs(qGreen(c) - qGreen(bed)) <= kBedTolerance
           && std::abs(qBlue(c) - qBlue(bed)) <= kBedTolerance;
}

}  // namespace

QImage deskew(const QImage &page, float minDegrees)
{
    if (page.isNull() || page.width() < 64 || page.height() < 64)
        return page;
    const float angle = skewAngle(page);
    if (angle == 0 || std::fabs(angle) < minDegrees)
        return page;
    QImage src = page.convertToFormat(page.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    // Turned about the centre onto the colour of the rim, so that the corners the turn
    // uncovers look like the scanner bed and the border crop still finds it.
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(rimColour(src.convertToFormat(QImage::Format_RGB32)));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(src.width() / 2.0, src.height() / 2.0);
    p.rotate(angle);
    p.translate(-src.width() / 2.0, -src.height() / 2.0);
    p.drawImage(0, 0, src);
    p.end();
    out.setDotsPerMeterX(page.dotsPerMeterX());
    out.setDotsPerMeterY(page.dotsPerMeterY());
    if (page.format() == QImage::Format_Grayscale8)
        return out.convertToFormat(QImage::Format_Grayscale8);
    return out;
}

QImage cropBed(const QImage &page)
{
    if (page.isNull() || page.width() < 16 || page.height() < 16)
        return page;
    const QImage img = page.convertToFormat(QImage::Format_RGB32);
    const QRgb bed = rimColour(img);
    const int w = img.width(), h = img.height();
    auto rowIsBed = [&](int y, int x0, int x1) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += nearBed(line[x], bed);
        return n >= kBedShare * (x1 - x0 + 1);
    };
    auto columnIsBed = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += nearBed(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x], bed);
        return n >= kBedShare * (y1 - y0 + 1);
    };
    int top = 0, bottom = h - 1, left = 0, right = w - 1;
    while (top < bottom && rowIsBed(top, left, right))
        ++top;
    while (bottom > top && rowIsBed(bottom, left, right))
        --bottom;
    while (left < right && columnIsBed(left, top, bottom))
        ++left;
    while (right > left && columnIsBed(right, top, bottom))
        --right;
    const int cw = right - left + 1, ch = bottom - top + 1;
    // A blank page or a document that fills the bed: nothing sensible to crop.
    if (cw < w / 8 || ch < h / 8 || (cw == w && ch == h))
        return page;
    return page.copy(left, top, cw, ch);
}

QImage finishPage(const QImage &page, bool softwareDeskew, bool softwareBorders)
{
    QImage img = page;
    if (softwareDeskew)
        img = deskew(img);
    if (softwareBorders)
        img = cropBed(img);
    img = ImageOps::cropUniformBorders(img, qRgb(255, 255, 255));
    return PageTurn::turnUpright(img, PageTurn::TurnPlus90);
}

}  // namespace ScanFinish
