#include "recognition/zone/ZoneBand.h"

#include "recognition/PageResolution.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/ZoneLetters.h"
#include "recognition/zone/ZoneLook.h"
#include "recognition/zone/ZoneQuad.h"
#include "recognition/zone/ZoneStraighten.h"

#include <QLineF>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace {

const QString kZoneCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<");

bool looksLikeZone(const ZoneRow &r)
{
    if (r.text.contains(QStringLiteral("<<")))
        return true;
    return r.text.size() >= 20;
}

// Rows of a prepared grey picture read with zone characters only; boxes in its pixels.
QVector<ZoneRow> readZoneImage(ReadSession &s, QImage crop)
{
    // Zone letters about 40 pixels high are what a 400 dpi scan gives; saying so keeps the
    // engine from taking an enlarged small picture for huge print.
    const int dotsPerMeter = int(400 / 0.0254);
    crop.setDotsPerMeterX(dotsPerMeter);
    crop.setDotsPerMeterY(dotsPerMeter);

    OcrPageResult result;
    try {
        s.ocr().start();
        result = s.ocr().recognize(crop, ZoneReadOptions());
    } catch (const std::exception &) {
        return {};  // the first reading stands
    }

    SWords words;
    for (const OcrRawWord &w : result.words) {
        if (w.text.isEmpty() || !w.box.isValid())
            continue;
        words.push_back(SWord{w.text, w.box.left(), w.box.top(), w.box.right(), w.box.bottom()});
    }
    std::stable_sort(words.begin(), words.end(), [](const SWord &a, const SWord &b) {
        return (a.y1 + a.y2) / 2 < (b.y1 + b.y2) / 2;
    });
    return ZoneRows(words);
}

ZoneBandReading readBand(ReadSession &s, const QRect &band, double scale, double dpi, int quarterTurns = 0)
{
    ZoneBandReading out;
    const QImage &page = s.images().temp;
    // Coloured marks over the zone (annotation boxes, stamps) are no print.
    QImage crop = page.copy(band).convertToFormat(QImage::Format_Grayscale8);
    if (quarterTurns % 4 != 0)
        crop = crop.transformed(QTransform().rotate(90.0 * (quarterTurns % 4)));
    if (scale > 1.01)
        crop = crop.scaled(int(crop.width() * scale), int(crop.height() * scale), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    out.rows = readZoneImage(s, crop);
    const auto back = [&](double v, int origin) { return int((origin + v / scale) * 150.0 / dpi); };
    for (const ZoneRow &r : out.rows)
        out.boxes << QRect(QPoint(back(r.x1, band.left()), back(r.y1, band.top())),
                           QPoint(back(r.x2, band.left()), back(r.y2, band.top())));
    return out;
}

double pageDpi(ReadSession &s) { return PageResolution::of(s); }

}  // namespace

OcrOptions ZoneReadOptions()
{
    OcrOptions o;
    o.languages = QStringLiteral("English");
    o.fast = false;
    o.detectOrientation = false;
    o.charWhitelist = kZoneCharacters;
    return o;
}

ZoneBandReading ReadWholePageForZone(ReadSession &s, int quarterTurns)
{
    const QImage &page = s.images().temp;
    if (page.isNull())
        return {};
    const double dpi = pageDpi(s);
    const int across = quarterTurns % 2 ? page.height() : page.width();
    const double scale = std::clamp(1600.0 / std::max(1, across), 1.0, 4.0);
    return readBand(s, page.rect(), scale, dpi, quarterTurns);
}

ZoneBandReading ReadZoneBand(ReadSession &s, const QVector<ZoneRow> &rows, int first, int count)
{
    ZoneBandReading out;
    const QImage &page = s.images().temp;
    if (page.isNull())
        return out;
    const double dpi = pageDpi(s);
    if (rows.isEmpty() || first < -1)
        return ReadWholePageForZone(s, 0);

    // The band in 1/150 inch.
    int y1 = INT_MAX, y2 = INT_MIN, x1 = INT_MAX, x2 = INT_MIN, heights = 0, n = 0;
    auto take = [&](const ZoneRow &r) {
        y1 = std::min(y1, r.y1);
        y2 = std::max(y2, r.y2);
        x1 = std::min(x1, r.x1);
        x2 = std::max(x2, r.x2);
        heights += r.y2 - r.y1;
        ++n;
    };
    if (first >= 0) {
        for (int k = first; k < first + count && k < rows.size(); ++k)
            take(rows[k]);
    } else {
        for (const ZoneRow &r : rows)
            if (looksLikeZone(r))
                take(r);
    }
    if (n == 0)
        return out;
    const int lineHeight = std::max(4, heights / n);
    // Missing neighbour lines of a remnant lie within a few line heights.
    const int reach = first >= 0 ? lineHeight / 2 + 2 : lineHeight * 3;
    y1 -= reach;
    y2 += reach;
    x1 -= lineHeight * 2;
    x2 += lineHeight * 2;

    const auto px = [&](int u) { return int(double(u) * dpi / 150.0); };
    const int wMargin = page.width() / 20;
    QRect band(QPoint(px(x1) - wMargin, px(y1)), QPoint(px(x2) + wMargin, px(y2)));
    band = band.intersected(page.rect());
    if (band.width() < 8 || band.height() < 8)
        return out;

    // A letter height of about 40 pixels reads best; tiny pages are enlarged up to four times.
    const double lineHeightPx = std::max(1.0, double(px(lineHeight)));
    const double scale = std::clamp(40.0 / lineHeightPx, 1.0, 4.0);
    return readBand(s, band, scale, dpi);
}

void ReadStraightenedZoneArea(ReadSession &s, const std::function<bool(const ZoneBandReading &)> &take)
{
    const QImage &page = s.images().temp;
    if (page.isNull())
        return;
    const double dpi = pageDpi(s);
    // Zones sit in the lower part of a page: its lower 55 % keeps the lean measured on the
    // zone and not on the photo or the printed fields.
    const int top = page.height() * 45 / 100;
    const QImage lower = page.copy(0, top, page.width(), page.height() - top).convertToFormat(QImage::Format_Grayscale8);
    double scale = 1;
    const QImage enlarged = EnlargeSmallPage(lower, &scale);
    const double lean = TextSkewDegrees(enlarged);
    const QImage level = Straightened(enlarged, lean);
    // A line leaning by `lean` spans this much height over the picture; its box must cover
    // the leaning remnants of the first reading.
    const int spread = int(std::abs(std::tan(lean * M_PI / 180.0)) * page.width() / 2.0);
    const auto back = [&](double v, int origin) { return int((origin + v / scale) * 150.0 / dpi); };
    QList<std::function<QImage()>> pictures = {[&] { return level; }, [&] { return LocallyBinarised(level); }};
    // Coloured marks over the zone (annotation boxes, stamps) are no print: a third reading
    // without them when the lower page shows colour.
    QImage ink;
    if (HasColouredMarks(page.copy(0, top, page.width(), page.height() - top))) {
        const auto inkOnly = [&]() -> const QImage & {
            if (ink.isNull())
                ink = Straightened(EnlargeSmallPage(InkOnly(page.copy(0, top, page.width(), page.height() - top))), lean);
            return ink;
        };
        pictures << [inkOnly] { return inkOnly(); } << [inkOnly] { return LocallyBinarised(inkOnly()); };
    }
    for (const auto &picture : pictures) {
        ZoneBandReading reading;
        reading.rows = readZoneImage(s, picture());
        for (const ZoneRow &r : reading.rows)
            reading.boxes << QRect(QPoint(back(r.x1, 0), back(r.y1, top)), QPoint(back(r.x2, 0), back(r.y2, top)));
        reading.reach = int(spread * 150.0 / dpi);
        if (take(reading))
            return;
    }
}

namespace {

// The page's ink at a size where shapes are told apart best (letters of 20 to 40 pixels):
// small pictures enlarged, huge ones reduced. `f` receives the factor.
QImage shapeGrey(const QImage &page, double *f)
{
    const int longer = std::max(page.width(), page.height());
    *f = 1.0;
    if (longer < 1400)
        *f = std::min(4.0, 1800.0 / std::max(1, longer));
    else if (longer > 3000)
        *f = 3000.0 / longer;
    QImage grey = InkOnly(page);
    if (std::abs(*f - 1.0) > 0.01)
        grey = grey.scaled(int(page.width() * *f), int(page.height() * *f), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    return grey;
}

// Zone letters of under ten pixels in the picture (a web or messenger picture) are too small
// for the engine to tell 8 from B or E: read letter by letter against the zone font instead,
// the check digits choosing among close shapes. `f`: how much `grey` enlarges the page;
// `k`: its pixels to page units.
ZoneBandReading readSmallLetters(const QImage &grey, const ZoneQuad &quad, double f, double k)
{
    ZoneBandReading out;
    const QLineF down(QLineF(quad.corners[0], quad.corners[1]).center(), QLineF(quad.corners[3], quad.corners[2]).center());
    const double letter = down.length() / std::max(0.1, (quad.rows - 1) * quad.rowSpacing);
    if (letter / f >= 10)
        return out;
    QTransform back;
    ZoneGrid grid;
    const QImage level = LevelZoneRows(grey, quad, 16, &grid, &back);
    const QVector<QVector<ZoneLetterChoices>> letters = ZoneLettersByShape(level, grid);
    if (letters.isEmpty())
        return out;
    QString head;
    for (const ZoneLetterChoices &c : letters.front())
        head += c.chars.front();
    ZoneFormat format = ZoneFormat::TD1;
    if (grid.rows == 2)
        format = grid.columns == 44 ? (head.startsWith(QLatin1Char('V')) ? ZoneFormat::MRVA : ZoneFormat::TD3)
                                    : (head.startsWith(QLatin1Char('V')) ? ZoneFormat::MRVB : ZoneFormat::TD2);
    const QStringList lines = ZoneLinesByChecks(format, letters);
    for (int r = 0; r < lines.size(); ++r) {
        const double y = grid.top + r * grid.rowSpacing;
        const QRectF row(QPointF(grid.left, y - grid.letterHeight / 2),
                         QPointF(grid.left + grid.pitch * grid.columns, y + grid.letterHeight / 2));
        const QRectF onPage = back.mapRect(row);
        ZoneRow zr;
        zr.text = zr.spaced = lines[r];
        zr.x1 = int(onPage.left() * k);
        zr.x2 = int(onPage.right() * k);
        zr.y1 = int(onPage.top() * k);
        zr.y2 = int(onPage.bottom() * k);
        out.rows << zr;
        out.boxes << QRect(QPoint(zr.x1, zr.y1), QPoint(zr.x2, zr.y2));
        out.reach = std::max(out.reach, int(onPage.height() * k / 2));
    }
    return out;
}

}  // namespace

bool ZoneRowsByShape(const QImage &page)
{
    if (page.isNull())
        return false;
    // Zone letters stay 15 pixels or more on a page reduced to 1100 across: the look costs
    // a fraction of the full search.
    const int longer = std::max(page.width(), page.height());
    const QImage small = longer > 1100 ? page.scaled(page.width() * 1100 / longer, page.height() * 1100 / longer,
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       : page;
    return FindZoneQuad(InkOnly(small)).found();
}

void ReadLevelledZone(ReadSession &s, const std::function<bool(const ZoneBandReading &)> &take)
{
    const QImage &page = s.images().temp;
    if (page.isNull())
        return;
    double f = 1.0;
    QImage grey = shapeGrey(page, &f);
    ZoneQuad quad = FindZoneQuad(grey);
    // A small picture the first reading took the wrong side up of (too few letters to tell)
    // may show its zone's rows upright: the other ways round are looked at too, cheaply at
    // that size. Boxes are then of the turned page (rows must stay rows for the readers).
    for (int turn : {1, 3, 2}) {
        if (quad.found() || std::max(page.width(), page.height()) >= 1000)
            break;
        const QTransform rot = QImage::trueMatrix(QTransform().rotate(90.0 * turn), grey.width(), grey.height());
        QImage turned = grey.transformed(rot);
        quad = FindZoneQuad(turned);
        if (quad.found())
            grey = turned;
    }
    if (!quad.found())
        return;
    const double dpi = pageDpi(s);
    if (const ZoneBandReading byShape = readSmallLetters(grey, quad, f, 150.0 / dpi / f); !byShape.rows.isEmpty())
        if (take(byShape))
            return;
    // Letters of 40 pixels read best; a second size where the first misreads a letter.
    for (int letter : {40, 30}) {
        QTransform back;
        const QImage level = LevelZone(grey, quad, letter, &back);
        if (level.isNull())
            return;
        // Each row's box is level in the page (rows that lean stay apart and in order): as
        // wide as the row's mapped ends, as high as its letters, at its mapped middle; the
        // reach covers how far the leaning row strays from that box.
        const double k = 150.0 / dpi / f;
        int reach = 0;
        const auto toPage = [&](const QRect &r) {
            const QRectF spanned = back.mapRect(QRectF(r));
            const double cx = QRectF(r).center().x();
            const QPointF mid = back.map(QRectF(r).center());
            const double half =
                std::max(2.0, QLineF(back.map(QPointF(cx, r.top())), back.map(QPointF(cx, r.bottom()))).length() / 2);
            reach = std::max(reach, int((spanned.height() / 2) * k));
            return QRect(QPoint(int(spanned.left() * k), int((mid.y() - half) * k)),
                         QPoint(int(spanned.right() * k), int((mid.y() + half) * k)));
        };
        const QList<QImage> pictures =
            letter == 40 ? QList<QImage>{level, LocallyBinarised(level)} : QList<QImage>{level};
        for (const QImage &picture : pictures) {
            ZoneBandReading reading;
            reading.rows = readZoneImage(s, picture);
            for (const ZoneRow &r : reading.rows)
                reading.boxes << toPage(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)));
            reading.reach = reach + 2;
            if (take(reading))
                return;
        }
    }
}
