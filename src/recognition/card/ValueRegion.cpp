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
QString recognise(ReadSession &session, QImage image, const QString &alphabet, bool oneLine = false,
                  const QString &languages = QString())
{
    const int dotsPerMeter = int(300 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    OcrOptions options = session.ocrOptions();
    options.detectOrientation = false;
    options.fast = false;
    options.charWhitelist = alphabet;
    options.singleLine = oneLine || !alphabet.isEmpty();
    if (!languages.isEmpty())
        options.languages = languages;
    try {
        session.ocr().start();
        return session.ocr().recognize(image, options).plainText.trimmed();
    } catch (const std::exception &) {
        return QString();
    }
}

// Print is strokes: a dark pixel whose neighbours right, below and across are dark too, which
// the grain of a noisy scan seldom is. (`x`, `y`) short of the last column and row.
bool strokeAt(const QImage &levelledGrey, int x, int y)
{
    const uchar *row = levelledGrey.constScanLine(y);
    const uchar *next = levelledGrey.constScanLine(y + 1);
    return row[x] < 128 && row[x + 1] < 128 && next[x] < 128 && next[x + 1] < 128;
}

// Per row, the strokes of its first `columns`.
QVector<int> strokeRows(const QImage &levelledGrey, int columns, int *most)
{
    const int h = levelledGrey.height();
    QVector<int> ink(h, 0);
    *most = 0;
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < columns; ++x)
            ink[y] += strokeAt(levelledGrey, x, y) ? 1 : 0;
        *most = std::max(*most, ink[y]);
    }
    return ink;
}

// The runs of rows holding at least `enough` strokes.
QVector<QPair<int, int>> inkBands(const QVector<int> &ink, int enough)
{
    QVector<QPair<int, int>> bands;
    for (int y = 0; y < ink.size(); ++y) {
        if (ink[y] < enough)
            continue;
        if (!bands.isEmpty() && y - bands.last().second <= 1)
            bands.last().second = y + 1;
        else
            bands.append({y, y + 1});
    }
    return bands;
}

// A cut-out line enlarged by `scale`, on white paper around it as the engine likes it.
QImage onPaper(const QImage &crop, double scale)
{
    const QImage big = crop.scaled(std::max(1, int(crop.width() * scale)), std::max(1, int(crop.height() * scale)),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int pad = std::max(12, big.height() / 3);
    QImage padded(big.width() + 2 * pad, big.height() + 2 * pad, QImage::Format_Grayscale8);
    padded.fill(255);
    {
        QPainter p(&padded);
        p.drawImage(pad, pad, big);
    }
    return padded;
}

}  // namespace

QPair<int, int> ValueInkBand(const QImage &levelledGrey)
{
    const int h = levelledGrey.height();
    int most = 0;
    const QVector<int> ink = strokeRows(levelledGrey, levelledGrey.width(), &most);
    if (most == 0)
        return {0, h};
    // A row carries print when it holds a fair share of the busiest row's ink.
    const QVector<QPair<int, int>> bands = inkBands(ink, std::max(2, most / 8));
    if (bands.isEmpty())
        return {0, h};
    // Of the tall lines (values print larger than captions), the one nearest the middle of
    // the picture, which is cut around where the value should stand.
    int tallest = 0;
    for (const auto &b : bands)
        tallest = std::max(tallest, b.second - b.first);
    int main = -1;
    const auto offCentre = [&](const QPair<int, int> &b) { return std::abs(b.first + b.second - h); };
    for (int i = 0; i < bands.size(); ++i)
        if ((bands[i].second - bands[i].first) * 10 >= tallest * 6 && (main < 0 || offCentre(bands[i]) < offCentre(bands[main])))
            main = i;
    QPair<int, int> band = bands[main];
    // Dots, breves and cedillas of the value's own letters stand apart by a hair: small
    // bands that close are the value's; a caption line is taller and further off.
    const int height = band.second - band.first;
    for (int i = main - 1; i >= 0 && bands[i].second - bands[i].first < height * 35 / 100
                           && band.first - bands[i].second <= std::max(2, height * 3 / 10);
         --i)
        band.first = bands[i].first;
    for (int i = main + 1; i < bands.size() && bands[i].second - bands[i].first < height * 35 / 100
                           && bands[i].first - band.second <= std::max(2, height * 3 / 10);
         ++i)
        band.second = bands[i].second;
    // Some paper around it, never into the next band.
    const int margin = std::max(2, (band.second - band.first) * 3 / 10);
    int top = std::max(0, band.first - margin), bottom = std::min(h, band.second + margin);
    for (const auto &b : bands) {
        // Accents and cedillas sit near their own line: two thirds of a gap are the value's.
        if (b.second <= band.first)
            top = std::max(top, b.second + (band.first - b.second) / 3);
        if (b.first >= band.second)
            bottom = std::min(bottom, b.first - (b.first - band.second) / 3);
    }
    return {top, bottom};
}

QString ReadValueRegion(ReadSession &session, const QRect &box, int textHeight, const QString &alphabet, bool ownLine,
                        const QString &languages)
{
    const QImage &page = pageOf(session);
    const double k = session.state().pageResolution / 150.0;
    const QRect pixels = pixelsOf(session, box);
    if (pixels.isNull())
        return QString();
    // Capitals some 40 pixels high: enlarged, never shrunk beyond half.
    const double scale = std::clamp(40.0 / std::max(1.0, textHeight * k), 0.5, 4.0);
    QImage crop = levelled(page.copy(pixels));
    // Only the value's own line, no cut piece of a caption above or below.
    if (ownLine) {
        const auto [top, bottom] = ValueInkBand(crop);
        crop = crop.copy(0, top, crop.width(), bottom - top);
    }
    return recognise(session, onPaper(crop, scale), alphabet, ownLine, languages);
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

QString ReadTextLines(ReadSession &session, const QRect &box, int textHeight,
                      const std::function<bool(const QString &)> &good)
{
    const QRect pixels = pixelsOf(session, box);
    if (pixels.isNull())
        return QString();
    const QImage g = levelled(MedianSmoothed(pageOf(session).copy(pixels).convertToFormat(QImage::Format_Grayscale8)));
    const int w = g.width(), h = g.height();
    // The lines are found in the left half, where the names start, away from a photo or pattern.
    int most = 0;
    const QVector<int> ink = strokeRows(g, w / 2, &most);
    if (most == 0)
        return QString();
    QVector<QPair<int, int>> bands = inkBands(ink, std::max(2, most / 10));
    // Dots, breves and cedillas stand a hair apart from their line: small bands that close
    // join the taller one beside them.
    for (int i = 0; i + 1 < bands.size();) {
        const int a = bands[i].second - bands[i].first, b = bands[i + 1].second - bands[i + 1].first;
        const int gap = bands[i + 1].first - bands[i].second;
        if (std::min(a, b) * 100 < std::max(a, b) * 35 && gap <= std::max(2, std::max(a, b) * 3 / 10)) {
            bands[i].second = bands[i + 1].second;
            bands.removeAt(i + 1);
        } else {
            ++i;
        }
    }
    const double k = session.state().pageResolution / 150.0;
    const int speck = std::max(3, int(textHeight * k / 4));
    QStringList lines;
    for (const auto &[top, bottom] : bands) {
        const int bh = bottom - top;
        if (bh < speck)
            continue;
        // The line runs from its first stroke to a gap wider than two of its heights.
        int left = -1, right = -1;
        for (int x = 0; x + 1 < w; ++x) {
            bool any = false;
            for (int y = top; y < bottom && y + 1 < h && !any; ++y)
                any = strokeAt(g, x, y);
            if (!any)
                continue;
            if (left >= 0 && x - right > 2 * bh)
                break;
            if (left < 0)
                left = x;
            right = x;
        }
        if (left < 0)
            continue;
        const int margin = std::max(2, bh * 3 / 10);
        const QRect cut = QRect(QPoint(left - margin, top - margin), QPoint(right + margin, bottom + margin)).intersected(g.rect());
        // Capitals some 40 pixels high.
        QImage padded = onPaper(g.copy(cut), std::clamp(40.0 / bh, 0.5, 4.0));
        QString line = recognise(session, padded, QString(), true).simplified();
        if (good && !good(line)) {
            // Blurred bold print reads better made black and white, its grey edges paper.
            for (int y = 0; y < padded.height(); ++y) {
                uchar *row = padded.scanLine(y);
                for (int x = 0; x < padded.width(); ++x)
                    row[x] = row[x] < 100 ? 0 : 255;
            }
            const QString again = recognise(session, padded, QString(), true).simplified();
            line = good(again) ? again : QStringLiteral("?");
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

