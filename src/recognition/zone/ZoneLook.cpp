#include "recognition/zone/ZoneLook.h"

#include "recognition/zone/ZoneQuad.h"

#include <QMutex>

#include <algorithm>
#include <array>
#include <vector>

namespace {

bool lookForBand(const QImage &page);

constexpr int kSegments = 16;
// The look works on a copy this large along its longer side.
constexpr int kLookSize = 720;

int otsu(const QImage &grey)
{
    std::array<qint64, 256> hist{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++hist[line[x]];
    }
    const qint64 total = qint64(grey.width()) * grey.height();
    double sum = 0;
    for (int i = 0; i < 256; ++i)
        sum += double(i) * double(hist[size_t(i)]);
    double sumB = 0, best = -1;
    qint64 wB = 0;
    int threshold = 128;
    for (int t = 0; t < 256; ++t) {
        wB += hist[size_t(t)];
        if (wB == 0)
            continue;
        const qint64 wF = total - wB;
        if (wF == 0)
            break;
        sumB += double(t) * double(hist[size_t(t)]);
        const double mB = sumB / double(wB), mF = (sum - sumB) / double(wF);
        const double between = double(wB) * double(wF) * (mB - mF) * (mB - mF);
        if (between > best) {
            best = between;
            threshold = t;
        }
    }
    return threshold;
}

// Lines of `ink` (rows of a 0/1 raster `w` wide and `h` high, read along `at(line, i)`) that
// are zone-like: dark runs in most of the segments across. Looks for two or more such text
// lines close together in the outer 45 % at either end.
template <typename At>
bool bandAlong(int lines, int across, At at)
{
    if (lines < 8 || across < 40)
        return false;
    std::vector<char> zoneLike(size_t(lines), 0);
    for (int l = 0; l < lines; ++l) {
        std::array<int, kSegments> runs{};
        bool prev = false;
        for (int i = 0; i < across; ++i) {
            const bool dark = at(l, i);
            if (dark && !prev)
                ++runs[size_t(std::min(kSegments - 1, i * kSegments / across))];
            prev = dark;
        }
        int covered = 0, longestGap = 0, gap = 0;
        for (int r : runs) {
            if (r >= 2) {
                ++covered;
                gap = 0;
            } else {
                longestGap = std::max(longestGap, ++gap);
            }
        }
        zoneLike[size_t(l)] = covered >= kSegments * 5 / 8 && longestGap <= 3;
    }
    // Text lines: runs of zone-like raster lines, at least 2 raster lines high.
    struct Band {
        int first, last;
    };
    std::vector<Band> textLines;
    for (int l = 0; l < lines;) {
        if (!zoneLike[size_t(l)]) {
            ++l;
            continue;
        }
        int e = l;
        while (e + 1 < lines && zoneLike[size_t(e + 1)])
            ++e;
        if (e - l + 1 >= 2)
            textLines.push_back({l, e});
        l = e + 1;
    }
    for (size_t k = 0; k + 1 < textLines.size(); ++k) {
        const Band &a = textLines[k], &b = textLines[k + 1];
        const int height = std::max(a.last - a.first, b.last - b.first) + 1;
        if (b.first - a.last > 3 * height)
            continue;
        const int centre = (a.first + b.last) / 2;
        if (centre > lines * 55 / 100 || centre < lines * 45 / 100)
            return true;
    }
    return false;
}

}  // namespace

QImage InkOnly(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            o[x] = uchar(std::max({qRed(in[x]), qGreen(in[x]), qBlue(in[x])}));
    }
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}

bool HasColouredMarks(const QImage &image)
{
    if (image.isNull() || image.isGrayscale())
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 coloured = 0, seen = 0;
    // Every fourth pixel of every fourth line is enough to tell.
    for (int y = 0; y < rgb.height(); y += 4) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 4, ++seen) {
            const int hi = std::max({qRed(in[x]), qGreen(in[x]), qBlue(in[x])});
            const int lo = std::min({qRed(in[x]), qGreen(in[x]), qBlue(in[x])});
            if (hi - lo > 90)
                ++coloured;
        }
    }
    return seen > 0 && coloured * 100 > seen;
}

bool ZoneBandVisible(const QImage &page)
{
    if (page.isNull() || page.width() < 16 || page.height() < 16)
        return false;
    // A read looks at its page before recognising it and again when no zone was read: the
    // same picture (same cache key, never reused by Qt) gets the answer it got.
    static QMutex lastMutex;
    static qint64 lastKey = 0;
    static bool lastSeen = false;
    {
        QMutexLocker lock(&lastMutex);
        if (lastKey == page.cacheKey())
            return lastSeen;
    }
    const bool seen = lookForBand(page);
    QMutexLocker lock(&lastMutex);
    lastKey = page.cacheKey();
    lastSeen = seen;
    return seen;
}

namespace {

bool lookForBand(const QImage &page)
{
    QImage small = page;
    if (std::max(page.width(), page.height()) > kLookSize)
        small = page.scaled(kLookSize, kLookSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage grey = InkOnly(small);
    const int t = otsu(grey);
    const int w = grey.width(), h = grey.height();
    std::vector<char> dark(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < w; ++x)
            dark[size_t(y) * size_t(w) + size_t(x)] = line[x] <= t;
    }
    const auto px = [&](int x, int y) { return dark[size_t(y) * size_t(w) + size_t(x)] != 0; };
    if (bandAlong(h, w, [&](int l, int i) { return px(i, l); }) || bandAlong(w, h, [&](int l, int i) { return px(l, i); }))
        return true;
    // Rows that lean (a photo taken from one side) cross no raster line: their letters' shapes.
    QImage bilevel(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar *line = bilevel.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = px(x, y) ? 0 : 255;
    }
    return FindZoneQuad(bilevel, true).found();
}

}  // namespace
