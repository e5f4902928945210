#include "recognition/zone/ZoneLetters.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<");
const QChar kFiller = QLatin1Char('<');

// A character's shape in a cell of the grid: mean removed, scaled to unit length.
struct Shape {
    int w = 0, h = 0;
    std::vector<double> v;
};

// The cell a letter is drawn in: one pitch wide, the letter's centre line 0.8 letter heights
// below its top.
constexpr double kCellAbove = 0.8;
constexpr double kCellHeight = 1.6;

std::vector<double> normalised(std::vector<double> v)
{
    double mean = 0;
    for (double x : v)
        mean += x;
    mean /= std::max<size_t>(1, v.size());
    double len = 0;
    for (double &x : v) {
        x -= mean;
        len += x * x;
    }
    len = std::sqrt(len);
    for (double &x : v)
        x = len > 1e-9 ? x / len : 0;
    return v;
}

bool fontUsable()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QFontInfo(QFont(QStringLiteral("OCR B"))).family().startsWith(QLatin1String("OCR B"));
}

// The zone characters drawn in the zone font at the grid's size (drawn large, reduced
// smoothly as a picture's pixels average the print), ink dark.
QVector<Shape> shapesFor(const ZoneGrid &g)
{
    static QMutex mutex;
    static QHash<QString, QVector<Shape>> cache;
    const int w = std::max(3, int(std::lround(g.pitch)));
    const int h = std::max(5, int(std::lround(kCellHeight * g.letterHeight)));
    const QString key = QStringLiteral("%1x%2x%3").arg(w).arg(h).arg(g.letterHeight, 0, 'f', 1);
    QMutexLocker lock(&mutex);
    const auto at = cache.constFind(key);
    if (at != cache.constEnd())
        return at.value();
    if (!fontUsable())
        return {};
    constexpr int kScale = 8;
    QFont font(QStringLiteral("OCR B"));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(100);
    const double capAt100 = QFontMetricsF(font).capHeight();
    if (capAt100 <= 1)
        return {};
    font.setPixelSize(std::max(1, int(std::lround(100.0 * g.letterHeight * kScale / capAt100))));
    const QFontMetricsF fm(font);
    QVector<Shape> out;
    for (QChar c : kAlphabet) {
        QImage big(w * kScale, h * kScale, QImage::Format_Grayscale8);
        big.fill(255);
        QPainter p(&big);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        const double baseline = (kCellAbove + 0.5) * g.letterHeight * kScale;
        const double x = (w * kScale - fm.horizontalAdvance(c)) / 2.0;
        p.drawText(QPointF(x, baseline), QString(c));
        p.end();
        const QImage small = big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Shape s;
        s.w = w;
        s.h = h;
        for (int y = 0; y < h; ++y) {
            const uchar *line = small.constScanLine(y);
            for (int xx = 0; xx < w; ++xx)
                s.v.push_back(255.0 - line[xx]);
        }
        s.v = normalised(std::move(s.v));
        out << s;
    }
    cache.insert(key, out);
    return out;
}

// How well each shape fits the picture with its cell's top left at (x, y).
void fitsAt(const QImage &level, const QVector<Shape> &shapes, int x, int y, std::vector<double> &fits)
{
    const Shape &s0 = shapes.front();
    fits.assign(size_t(shapes.size()), -1.0);
    if (x < 0 || y < 0 || x + s0.w > level.width() || y + s0.h > level.height())
        return;
    std::vector<double> patch;
    patch.reserve(size_t(s0.w * s0.h));
    for (int yy = 0; yy < s0.h; ++yy) {
        const uchar *line = level.constScanLine(y + yy);
        for (int xx = 0; xx < s0.w; ++xx)
            patch.push_back(255.0 - line[x + xx]);
    }
    patch = normalised(std::move(patch));
    for (int k = 0; k < shapes.size(); ++k) {
        double dot = 0;
        const std::vector<double> &v = shapes[k].v;
        for (size_t i = 0; i < v.size(); ++i)
            dot += v[i] * patch[i];
        fits[size_t(k)] = dot;
    }
}

struct CellFit {
    std::vector<double> fits;  // per shape, the best over the shifts tried
    double bestX = 0;          // where the best shape fitted best
};

// The shapes at each shift of the cell within reach of (cx, cy); per shape the best.
CellFit fitCell(const QImage &level, const QVector<Shape> &shapes, double left, double top, int reachX, int reachY)
{
    CellFit out;
    out.fits.assign(size_t(shapes.size()), -1.0);
    double best = -2;
    std::vector<double> fits;
    for (int dy = -reachY; dy <= reachY; ++dy)
        for (int dx = -reachX; dx <= reachX; ++dx) {
            const int x = int(std::lround(left)) + dx, y = int(std::lround(top)) + dy;
            fitsAt(level, shapes, x, y, fits);
            for (size_t k = 0; k < fits.size(); ++k) {
                out.fits[k] = std::max(out.fits[k], fits[k]);
                if (fits[k] > best) {
                    best = fits[k];
                    out.bestX = x;
                }
            }
        }
    return out;
}

ZoneLetterChoices choicesOf(const std::vector<double> &fits)
{
    std::vector<int> order(fits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return fits[size_t(a)] > fits[size_t(b)]; });
    ZoneLetterChoices c;
    for (int i : order) {
        c.chars += kAlphabet.at(i);
        c.fits << fits[size_t(i)];
    }
    return c;
}

// Where a row's letters stand across it: the start and pitch whose cells hold the row's ink
// in their middles and leave the gaps between them light. `ink`: darkness per column.
void placeColumns(const std::vector<double> &ink, int columns, double pitch, double *start, double *step)
{
    std::vector<double> sum(ink.size() + 1, 0);
    for (size_t x = 0; x < ink.size(); ++x)
        sum[x + 1] = sum[x] + ink[x];
    const auto mean = [&](double a, double b) {
        const int i = std::clamp(int(std::lround(a)), 0, int(ink.size()));
        const int j = std::clamp(int(std::lround(b)), 0, int(ink.size()));
        return j > i ? (sum[size_t(j)] - sum[size_t(i)]) / (j - i) : 0.0;
    };
    const auto score = [&](double x0, double p) {
        double sc = 0;
        for (int i = 0; i < columns; ++i) {
            const double l = x0 + i * p;
            sc += mean(l + 0.3 * p, l + 0.7 * p) - 0.5 * (mean(l - 0.1 * p, l + 0.1 * p) + mean(l + 0.9 * p, l + 1.1 * p));
        }
        return sc;
    };
    // Coarse over a wide range, then fine: a pitch off by a hundredth puts the last letters
    // of a 44-letter row half a letter away.
    double best = -1e18;
    const double s0 = *start;
    for (double p = 0.85 * pitch; p <= 1.2 * pitch; p += 0.01 * pitch)
        for (double x0 = s0 - 3 * pitch; x0 <= s0 + 3 * pitch; x0 += 0.5)
            if (const double sc = score(x0, p); sc > best)
                best = sc, *start = x0, *step = p;
    const double p0 = *step, x00 = *start;
    for (double p = p0 - 0.01 * pitch; p <= p0 + 0.01 * pitch; p += 0.001 * pitch)
        for (double x0 = x00 - 1; x0 <= x00 + 1; x0 += 0.25)
            if (const double sc = score(x0, p); sc > best)
                best = sc, *start = x0, *step = p;
}

}  // namespace

QImage LevelZoneRows(const QImage &grey, const ZoneQuad &quad, int letterHeight, ZoneGrid *grid, QTransform *toPicture)
{
    if (!quad.found() || grey.isNull() || quad.rowSpacing <= 0)
        return {};
    const QPointF tl = quad.corners[0], tr = quad.corners[1], br = quad.corners[2], bl = quad.corners[3];
    const QPointF dir = (tr - tl) + (br - bl);
    const double angle = std::atan2(dir.y(), dir.x()) * 180.0 / M_PI;
    const QLineF down(QLineF(tl, tr).center(), QLineF(bl, br).center());
    const double srcHeight = down.length() / ((quad.rows - 1) * quad.rowSpacing);
    if (srcHeight < 2)
        return {};
    const double h = letterHeight, scale = h / srcHeight;
    const double pitch = h * 1.05;
    const double mx = 3 * pitch, my = 1.6 * h;
    const double rowsSpan = (quad.rows - 1) * quad.rowSpacing * h;
    const double width = std::max(QLineF(tl, tr).length(), QLineF(bl, br).length()) * scale;
    // Top row's left end to (mx, my), rows level.
    QTransform t;
    t.translate(mx, my);
    t.scale(scale, scale);
    t.rotate(-angle);
    t.translate(-tl.x(), -tl.y());
    if (toPicture)
        *toPicture = t.inverted();
    if (grid) {
        grid->rows = quad.rows;
        grid->columns = quad.columns;
        grid->letterHeight = h;
        grid->pitch = (width - 0.7 * pitch) / std::max(1, quad.columns - 1);
        grid->left = mx;
        grid->top = my;
        grid->rowSpacing = quad.rowSpacing * h;
    }
    return WarpedOntoWhite(grey, t, QSize(int(2 * mx + width), int(2 * my + rowsSpan)));
}

QVector<QVector<ZoneLetterChoices>> ZoneLettersByShape(const QImage &picture, const ZoneGrid &g, int onlyRow)
{
    QVector<QVector<ZoneLetterChoices>> out;
    if (picture.isNull() || g.rows < 2 || g.columns < 20 || g.pitch < 3 || g.letterHeight < 5)
        return out;
    const QVector<Shape> shapes = shapesFor(g);
    if (shapes.isEmpty())
        return out;
    const QImage level = picture.convertToFormat(QImage::Format_Grayscale8);
    const int reachY = std::max(1, int(std::lround(g.letterHeight * 0.2)));
    double sumBest = 0;
    int cells = 0;
    for (int r = 0; r < g.rows; ++r) {
        if (onlyRow >= 0 && r != onlyRow) {
            out << QVector<ZoneLetterChoices>();
            continue;
        }
        const double top = g.top + r * g.rowSpacing - kCellAbove * g.letterHeight;
        // The letter's left edge sits about 0.15 pitch inside its cell.
        const auto cellLeft = [&](int i) { return g.left + i * g.pitch - 0.15 * g.pitch; };
        // The row's own start and pitch, from its ink: the grid's are estimates.
        std::vector<double> ink(size_t(level.width()), 0);
        const int y1 = std::max(0, int(g.top + r * g.rowSpacing - 0.5 * g.letterHeight));
        const int y2 = std::min(level.height(), int(g.top + r * g.rowSpacing + 0.5 * g.letterHeight) + 1);
        for (int y = y1; y < y2; ++y) {
            const uchar *line = level.constScanLine(y);
            for (int x = 0; x < level.width(); ++x)
                ink[size_t(x)] += 255 - line[x];
        }
        double a = cellLeft(0), b = g.pitch;
        placeColumns(ink, g.columns, g.pitch, &a, &b);
        QVector<ZoneLetterChoices> row;
        const int reachNear = std::max(1, int(std::lround(g.pitch * 0.12)));
        for (int i = 0; i < g.columns; ++i) {
            const CellFit f = fitCell(level, shapes, a + b * i + 0.5 * (b - g.pitch), top, reachNear, reachY);
            row << choicesOf(f.fits);
            sumBest += row.back().fits.front();
            ++cells;
        }
        out << row;
    }
    // Print that fits no shape well is not this font, or not level: no reading.
    if (cells == 0 || sumBest / cells < 0.6)
        return {};
    return out;
}

namespace {

bool allowed(ZoneFormat f, int line, int pos, QChar c, const ZoneRange &name)
{
    if (c == kFiller)
        return true;
    if (line == name.line && pos >= name.first && pos <= name.last)
        return c.isLetter();
    switch (ZoneClassAt(f, line, pos)) {
    case ZoneClass::Alpha: return c.isLetter();
    case ZoneClass::Digit:
    case ZoneClass::Check: return c.isDigit();
    case ZoneClass::Sex: return c == QLatin1Char('M') || c == QLatin1Char('F') || c == QLatin1Char('X');
    case ZoneClass::Alnum: return true;
    }
    return true;
}

// A second choice is worth trying when it fits nearly as well as the first.
constexpr double kCloseFit = 0.12;

}  // namespace

QStringList ZoneLinesByChecks(ZoneFormat f, const QVector<QVector<ZoneLetterChoices>> &rows)
{
    const int len = ZoneLineLength(f);
    if (f == ZoneFormat::None || rows.size() != ZoneLineCount(f))
        return {};
    for (const auto &r : rows)
        if (r.size() != len)
            return {};
    const ZoneRange name = ZoneNameRange(f);
    // Per position the characters its class allows, best first, with their loss against the best.
    struct Pick {
        QString chars;
        QVector<double> loss;
    };
    QVector<QVector<Pick>> picks(rows.size());
    QStringList lines;
    for (int l = 0; l < rows.size(); ++l) {
        QString line;
        for (int i = 0; i < len; ++i) {
            const ZoneLetterChoices &c = rows[l][i];
            Pick p;
            double top = -2;
            for (int k = 0; k < c.chars.size(); ++k) {
                if (!allowed(f, l + 1, i + 1, c.chars.at(k), name))
                    continue;
                if (top < -1)
                    top = c.fits[k];
                if (top - c.fits[k] > kCloseFit && !p.chars.isEmpty())
                    break;
                p.chars += c.chars.at(k);
                p.loss << top - c.fits[k];
            }
            if (p.chars.isEmpty())
                p.chars = QString(kFiller), p.loss = {0};
            line += p.chars.front();
            picks[l] << p;
        }
        lines << line;
    }
    // Where a field's check fails, one close second choice that alone makes it hold is taken;
    // none or several, the field stays as read (failing). The composite check is never made
    // to hold by choosing: on print that fits no shape well, choosing among many would satisfy
    // it by chance.
    for (const ZoneCheck &c : ZoneChecks(f)) {
        if (c.what == QLatin1String("COMPOSITE") || ZoneCheckHolds(f, c, lines))
            continue;
        QVector<ZoneRange> ranges = c.guarded;
        ranges << c.digit;
        QVector<QStringList> found;
        for (const ZoneRange &g : ranges)
            for (int i = g.first - 1; i < g.last; ++i) {
                const Pick &p = picks[g.line - 1][i];
                for (int k = 1; k < p.chars.size(); ++k) {
                    QStringList v = lines;
                    v[g.line - 1][i] = p.chars.at(k);
                    if (ZoneCheckHolds(f, c, v))
                        found << v;
                }
            }
        if (found.size() == 1)
            lines = found.front();
    }
    return lines;
}
