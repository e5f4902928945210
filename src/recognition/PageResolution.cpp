#include "recognition/PageResolution.h"

#include "acquisition/RecognizeImage.h"
#include "config/Settings.h"
#include "recognition/ReadSession.h"
#include "recognition/detection/LabelFilter.h"
#include "recognition/detection/Layout.h"

#include <algorithm>
#include <cmath>

namespace PageResolution {

namespace {

// A zone line as OCR gives it: one long run of capitals, digits and fillers.
int zoneCharacters(const QString &text)
{
    int zone = 0;
    for (QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit() || c == QLatin1Char('<'))
            ++zone;
    return zone;
}

double cardFit(const OcrPageResult &page, const Settings &settings, double dpi)
{
    double r = dpi;
    SWords sorted = ConvertWords(page.words, r);
    SortReadingOrder(sorted);
    SWords phrases;
    JoinPhrases(sorted, phrases);
    const SWords values = WithoutCardLabels(phrases);
    return std::max(FindBestPlacement(frontLayout(settings), values).score,
                    FindBestPlacement(backLayout(), values).score);
}

}  // namespace

int declared(const QImage &image)
{
    static const int defaultDpm = QImage(1, 1, QImage::Format_Mono).dotsPerMeterX();
    const int dpmX = image.dotsPerMeterX();
    const int dpmY = image.dotsPerMeterY();
    if (dpmX <= 0 || (dpmX == defaultDpm && dpmY == defaultDpm))
        return 0;
    const int dpi = qRound(dpmX * 0.0254);
    // Screen defaults say nothing about a scan.
    if (dpi == 72 || dpi == 96 || dpi < kMinScanDpi || dpi > kMaxScanDpi)
        return 0;
    return dpi;
}

double fromZonePitch(const QVector<OcrRawWord> &words)
{
    QVector<double> found;
    for (const OcrRawWord &w : words) {
        const QString t = QString(w.text).remove(QLatin1Char(' '));
        const int n = int(t.size());
        if (n < 20 || !w.box.isValid() || w.box.height() >= w.box.width())
            continue;
        if (zoneCharacters(t) < n * 9 / 10 || (!t.contains(QLatin1Char('<')) && n < 28))
            continue;
        // The box runs from the first glyph's left edge to the last one's right edge: about
        // n - 0.3 pitches.
        found << w.box.width() / ((n - 0.3) * 0.1);
    }
    if (found.isEmpty())
        return 0;
    std::sort(found.begin(), found.end());
    const double dpi = found[found.size() / 2];
    return dpi >= 100 && dpi <= 1500 ? dpi : 0;
}

double fromCardLayouts(const OcrPageResult &page, const Settings &settings, double minScore, double lowest,
                       double highest)
{
    if (page.words.size() < 4)
        return 0;
    // Steps of 2 %: a field 250 units from the anchor then lies within the placement tolerance.
    QVector<QPair<double, double>> tried;  // dpi, fit
    double bestScore = 0;
    for (double dpi = lowest; dpi <= highest; dpi *= 1.02) {
        tried.append({dpi, cardFit(page, settings, dpi)});
        bestScore = std::max(bestScore, tried.last().second);
    }
    if (bestScore < minScore)
        return 0;
    // The fit holds over a range of scales around the true one: its middle is the measure.
    int first = -1, last = -1, bestFirst = -1, bestLast = -1;
    for (int i = 0; i < tried.size(); ++i) {
        if (tried[i].second >= bestScore - 0.01) {
            if (first < 0)
                first = i;
            last = i;
            if (bestFirst < 0 || last - first > bestLast - bestFirst)
                bestFirst = first, bestLast = last;
        } else {
            first = -1;
        }
    }
    return std::sqrt(tried[bestFirst].first * tried[bestLast].first);
}

double resolve(const QImage &image, const OcrPageResult &page, const Settings &settings, double configured)
{
    if (const int d = declared(image))
        return d;
    if (const double z = fromZonePitch(page.words); z > 0)
        return z;
    if (const double size = fromCardSize(image); size > 0) {
        // A margin left by the crop makes the size's measure a few per cent short.
        const double c = fromCardLayouts(page, settings, settings.minKindScore, size * 0.94, size * 1.08);
        return c > 0 ? c : size;
    }
    // The configured resolution keeps a card it fits as well as any other scale.
    const double atConfigured = configured > 0 ? cardFit(page, settings, configured) : 0;
    const double c = fromCardLayouts(page, settings, settings.minKindScore);
    if (c > 0 && cardFit(page, settings, c) > atConfigured + 0.05)
        return c;
    return configured;
}

double fromCardSize(const QImage &image)
{
    if (image.width() < 2 || image.height() < 2)
        return 0;
    const double longSide = std::max(image.width(), image.height());
    const double aspect = longSide / std::min(image.width(), image.height());
    if (std::abs(aspect / (85.6 / 54.0) - 1) >= 0.05)
        return 0;
    const double dpi = longSide / (85.6 / 25.4);
    return dpi >= 100 && dpi <= 1500 ? dpi : 0;
}

QImage forRecognition(const QImage &page, double *toPage)
{
    *toPage = 1;
    int dpi = declared(page);
    if (dpi == 0)
        dpi = qRound(fromCardSize(page));
    // A little finer than the OCR scale gains nothing from a resampling.
    if (dpi <= 400 || page.isNull())
        return page;
    const double f = double(kOcrDpi) / dpi;
    const QSize size(std::max(1, qRound(page.width() * f)), std::max(1, qRound(page.height() * f)));
    QImage scaled = page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int dpm = qRound(kOcrDpi / 0.0254);
    scaled.setDotsPerMeterX(dpm);
    scaled.setDotsPerMeterY(dpm);
    *toPage = double(page.width()) / size.width();
    return scaled;
}

void toPagePixels(OcrPageResult &result, double toPage)
{
    if (toPage == 1)
        return;
    for (OcrRawWord &w : result.words) {
        if (!w.box.isValid())
            continue;
        const QRectF r(w.box.x() * toPage, w.box.y() * toPage, w.box.width() * toPage, w.box.height() * toPage);
        w.box = r.toRect();
    }
}

double of(ReadSession &s)
{
    if (s.state().pageResolution > 0)
        return s.state().pageResolution;
    return s.settings().resolution > 0 ? s.settings().resolution : 150;
}

}  // namespace PageResolution
