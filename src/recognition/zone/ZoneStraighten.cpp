#include "recognition/zone/ZoneStraighten.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

namespace {

Pix *toPix8(const QImage &grey)
{
    const QImage src = grey.convertToFormat(QImage::Format_Grayscale8);
    Pix *pix = pixCreate(src.width(), src.height(), 8);
    if (!pix)
        return nullptr;
    const int wpl = pixGetWpl(pix);
    l_uint32 *data = pixGetData(pix);
    for (int y = 0; y < src.height(); ++y) {
        const uchar *in = src.constScanLine(y);
        l_uint32 *line = data + y * wpl;
        for (int x = 0; x < src.width(); ++x)
            SET_DATA_BYTE(line, x, in[x]);
    }
    return pix;
}

// From 8 bpp, or 1 bpp (set bits black).
QImage fromPix(Pix *pix)
{
    if (!pix)
        return QImage();
    const int depth = pixGetDepth(pix);
    if (depth != 8 && depth != 1)
        return QImage();
    const int w = int(pixGetWidth(pix)), h = int(pixGetHeight(pix));
    QImage img(w, h, QImage::Format_Grayscale8);
    const int wpl = pixGetWpl(pix);
    const l_uint32 *data = pixGetData(pix);
    for (int y = 0; y < h; ++y) {
        uchar *out = img.scanLine(y);
        const l_uint32 *line = data + y * wpl;
        for (int x = 0; x < w; ++x)
            out[x] = depth == 8 ? uchar(GET_DATA_BYTE(line, x)) : (GET_DATA_BIT(line, x) ? 0 : 255);
    }
    return img;
}

}  // namespace

QImage MedianSmoothed(const QImage &grey)
{
    Pix *pix = toPix8(grey);
    Pix *median = pix ? pixRankFilterGray(pix, 3, 3, 0.5f) : nullptr;
    const QImage out = median ? fromPix(median) : grey.convertToFormat(QImage::Format_Grayscale8);
    pixDestroy(&median);
    pixDestroy(&pix);
    return out;
}

namespace {

// Print as set bits, whatever the lighting.
Pix *printBits(Pix *pix8)
{
    Pix *bits = nullptr;
    // A window of about two letter heights on a normal page; small pages are enlarged first.
    if (pixSauvolaBinarizeTiled(pix8, 20, 0.34f, 1, 1, nullptr, &bits) != 0)
        return nullptr;
    return bits;
}

}  // namespace

QImage EnlargeSmallPage(const QImage &grey, double *scale)
{
    double f = 1.0;
    if (grey.width() > 0 && grey.width() < 1000)
        f = std::clamp(1600.0 / grey.width(), 2.0, 4.0);
    if (scale)
        *scale = f;
    if (f == 1.0)
        return grey;
    return grey.scaled(int(grey.width() * f), int(grey.height() * f), Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
}

double TextSkewDegrees(const QImage &grey)
{
    Pix *pix = toPix8(grey);
    if (!pix)
        return 0;
    Pix *bits = printBits(pix);
    pixDestroy(&pix);
    if (!bits)
        return 0;
    l_float32 angle = 0, confidence = 0;
    // Photos lean far more than scans: up to 25 degrees either way.
    const bool found = pixFindSkew(bits, &angle, &confidence) == 0;
    pixDestroy(&bits);
    // A weak answer is no answer: leaning pictures and lines turn the wrong way otherwise.
    if (!found || confidence < 2.5f || !std::isfinite(angle))
        return 0;
    return angle;
}

QImage Straightened(const QImage &grey, double degrees)
{
    if (std::abs(degrees) < 0.1)
        return grey;
    Pix *pix = toPix8(grey);
    if (!pix)
        return grey;
    Pix *turned = pixRotate(pix, float(degrees * M_PI / 180.0), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0);
    pixDestroy(&pix);
    const QImage out = fromPix(turned);
    pixDestroy(&turned);
    return out.isNull() ? grey : out;
}

QImage LocallyBinarised(const QImage &grey)
{
    Pix *pix = toPix8(grey);
    if (!pix)
        return grey;
    Pix *bits = printBits(pix);
    pixDestroy(&pix);
    const QImage out = fromPix(bits);
    pixDestroy(&bits);
    return out.isNull() ? grey : out;
}

QVector<QRect> PrintShapes(const QImage &grey, bool bilevel)
{
    QVector<QRect> out;
    Pix *pix = toPix8(grey);
    if (!pix)
        return out;
    Pix *bits = bilevel ? pixThresholdToBinary(pix, 128) : printBits(pix);
    pixDestroy(&pix);
    if (!bits)
        return out;
    Boxa *boxes = pixConnCompBB(bits, 8);
    pixDestroy(&bits);
    if (!boxes)
        return out;
    const int n = boxaGetCount(boxes);
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        if (boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h) == 0)
            out << QRect(x, y, w, h);
    }
    boxaDestroy(&boxes);
    return out;
}
