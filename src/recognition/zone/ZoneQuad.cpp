#include "recognition/zone/ZoneQuad.h"

#include "recognition/zone/ZoneStraighten.h"

#include <QPainter>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Beyond this many shapes the picture is noise or a page of small print, not a zone.
constexpr int kMaxShapes = 40000;
// A zone row holds 30 to 44 characters; broken or merged letters still leave this many.
constexpr int kMinRowShapes = 18;

struct Shape {
    double x1, y1, x2, y2;
    double cx() const { return (x1 + x2) / 2; }
    double cy() const { return (y1 + y2) / 2; }
    double w() const { return x2 - x1; }
    double h() const { return y2 - y1; }
};

struct Row {
    std::vector<int> members;  // left to right
    double a = 0, b = 0;       // centre line y = a + b x
    double height = 0;         // median letter height
    double pitch = 0;          // median distance of neighbouring letters
    double x1 = 0, x2 = 0;
    double yAt(double x) const { return a + b * x; }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The centre line through the full-height letters (fillers sit lower and are smaller).
void fit(Row &r, const std::vector<Shape> &s)
{
    std::vector<double> hs;
    for (int i : r.members)
        hs.push_back(s[size_t(i)].h());
    r.height = median(hs);
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i : r.members) {
        const Shape &sh = s[size_t(i)];
        if (sh.h() < 0.75 * r.height)
            continue;
        n += 1;
        sx += sh.cx();
        sy += sh.cy();
        sxx += sh.cx() * sh.cx();
        sxy += sh.cx() * sh.cy();
    }
    const double d = n * sxx - sx * sx;
    r.b = n >= 2 && std::abs(d) > 1e-9 ? (n * sxy - sx * sy) / d : 0;
    r.a = n > 0 ? (sy - r.b * sx) / n : 0;
    r.x1 = s[size_t(r.members.front())].x1;
    r.x2 = s[size_t(r.members.back())].x2;
    std::vector<double> steps;
    for (size_t k = 1; k < r.members.size(); ++k) {
        const Shape &p = s[size_t(r.members[k - 1])], &q = s[size_t(r.members[k])];
        if (p.w() < 1.2 * r.height && q.w() < 1.2 * r.height)
            steps.push_back(q.cx() - p.cx());
    }
    r.pitch = median(steps);
}

// Letters chained to their nearest right neighbour on the same line.
std::vector<Row> chains(const std::vector<Shape> &s)
{
    const int n = int(s.size());
    std::vector<int> right(size_t(n), -1), left(size_t(n), -1);
    std::vector<double> leftCost(size_t(n), 1e18);
    for (int i = 0; i < n; ++i) {
        const Shape &a = s[size_t(i)];
        int best = -1;
        double bestCost = 1e18;
        for (int j = i + 1; j < n && s[size_t(j)].x1 <= a.x2 + 1.3 * a.h(); ++j) {
            const Shape &c = s[size_t(j)];
            const double hmax = std::max(a.h(), c.h());
            const double ratio = c.h() / a.h();
            const double gap = c.x1 - a.x2, dy = std::abs(c.cy() - a.cy());
            if (c.x1 < a.x1 + 0.3 * a.w() || gap < -0.3 * hmax || ratio < 0.45 || ratio > 2.2 || dy > 0.5 * hmax)
                continue;
            const double cost = std::max(0.0, gap) + 2 * dy;
            if (cost < bestCost)
                bestCost = cost, best = j;
        }
        if (best < 0 || bestCost >= leftCost[size_t(best)])
            continue;
        if (left[size_t(best)] >= 0)
            right[size_t(left[size_t(best)])] = -1;
        left[size_t(best)] = i;
        leftCost[size_t(best)] = bestCost;
        right[size_t(i)] = best;
    }
    std::vector<Row> out;
    for (int i = 0; i < n; ++i) {
        if (left[size_t(i)] >= 0 || right[size_t(i)] < 0)
            continue;
        Row r;
        for (int k = i; k >= 0; k = right[size_t(k)])
            r.members.push_back(k);
        if (r.members.size() >= 4) {
            fit(r, s);
            out.push_back(r);
        }
    }
    return out;
}

// Pieces of one line broken by a merged or lost letter joined again.
void joinPieces(std::vector<Row> &rows, const std::vector<Shape> &s)
{
    std::sort(rows.begin(), rows.end(), [](const Row &p, const Row &q) { return p.x1 < q.x1; });
    std::vector<char> gone(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (gone[i])
            continue;
        Row &p = rows[i];
        // Pieces lie left to right: each is joined to the nearest one that continues it.
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const Row &q = rows[j];
            // A mark across the line (a stroke of a coloured box) may leave pieces that overlap.
            if (gone[j] || q.x2 <= p.x2 || q.x1 - p.x2 > 3.5 * p.height)
                continue;
            const double ratio = q.height / p.height;
            const Shape &head = s[size_t(q.members.front())];
            if (ratio < 0.7 || ratio > 1.4 || std::abs(p.yAt(head.cx()) - q.yAt(head.cx())) > 0.4 * p.height)
                continue;
            p.members.insert(p.members.end(), q.members.begin(), q.members.end());
            std::sort(p.members.begin(), p.members.end(), [&](int a, int b) { return s[size_t(a)].cx() < s[size_t(b)].cx(); });
            fit(p, s);
            gone[j] = 1;
        }
    }
    std::vector<Row> kept;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!gone[i])
            kept.push_back(rows[i]);
    rows.swap(kept);
}

// Row `q` continues the zone below row `p`: as long, as high, level with it, aligned at both ends.
bool nextRow(const Row &p, const Row &q)
{
    const double h = p.height;
    const double mid = (std::max(p.x1, q.x1) + std::min(p.x2, q.x2)) / 2;
    const double spacing = q.yAt(mid) - p.yAt(mid);
    const double ratio = q.height / p.height;
    return spacing > 1.1 * h && spacing < 3.2 * h && ratio > 0.65 && ratio < 1.55 && std::abs(q.x1 - p.x1) < 2.5 * h
           && std::abs(q.x2 - p.x2) < 2.5 * h && std::abs(q.b - p.b) < 0.1;
}

}  // namespace

ZoneQuad FindZoneQuad(const QImage &grey, bool bilevel)
{
    ZoneQuad out;
    if (grey.isNull() || grey.width() < 64 || grey.height() < 32)
        return out;
    const QVector<QRect> boxes = PrintShapes(grey, bilevel);
    if (boxes.size() > kMaxShapes)
        return out;
    std::vector<Shape> shapes;
    const int tallest = std::max(8, grey.height() / 8);
    for (const QRect &b : boxes) {
        const int w = b.width(), h = b.height();
        if (h >= 6 && h <= tallest && w <= 4 * h)
            shapes.push_back(Shape{double(b.left()), double(b.top()), double(b.left() + w), double(b.top() + h)});
    }
    std::sort(shapes.begin(), shapes.end(), [](const Shape &p, const Shape &q) { return p.x1 < q.x1; });
    std::vector<Row> rows = chains(shapes);
    joinPieces(rows, shapes);
    std::vector<Row> longRows;
    for (const Row &r : rows)
        if (int(r.members.size()) >= kMinRowShapes && r.x2 - r.x1 > 12 * r.height && r.pitch > 0)
            longRows.push_back(r);
    std::sort(longRows.begin(), longRows.end(), [](const Row &p, const Row &q) {
        return p.yAt((p.x1 + p.x2) / 2) < q.yAt((q.x1 + q.x2) / 2);
    });

    // The best run of two or three consecutive rows: more rows, then more letters.
    std::vector<size_t> best;
    size_t bestLetters = 0;
    for (size_t i = 0; i < longRows.size(); ++i) {
        std::vector<size_t> group{i};
        for (size_t k = i + 1; k < longRows.size() && group.size() < 3; ++k)
            if (nextRow(longRows[group.back()], longRows[k]))
                group.push_back(k);
        if (group.size() < 2)
            continue;
        size_t letters = 0;
        for (size_t g : group)
            letters += longRows[g].members.size();
        if (group.size() > best.size() || (group.size() == best.size() && letters > bestLetters))
            best = group, bestLetters = letters;
    }
    if (best.size() < 2)
        return out;

    const Row &top = longRows[best.front()], &bottom = longRows[best.back()];
    std::vector<double> heights;
    for (size_t g : best) {
        heights.push_back(longRows[g].height);
    }
    const double height = median(heights);
    // The rows' length in letters: counted, since under perspective the letters' spacing
    // changes along the row (a shape as wide as two steps of its neighbourhood is two
    // letters), each row's count settled on the nearest format length; a mark across one row
    // (extra shapes) or letters run together are outvoted by the other rows.
    QVector<int> votes;
    for (size_t g : best) {
        const std::vector<int> &m = longRows[g].members;
        std::vector<double> steps;
        for (size_t k = 1; k < m.size(); ++k)
            steps.push_back(shapes[size_t(m[k])].cx() - shapes[size_t(m[k - 1])].cx());
        int letters = 0;
        for (size_t k = 0; k < m.size(); ++k) {
            const size_t from = k >= 4 ? k - 4 : 0, to = std::min(steps.size(), k + 4);
            const double local = median(std::vector<double>(steps.begin() + long(from), steps.begin() + long(to)));
            const double w = shapes[size_t(m[k])].w();
            letters += local > 0 ? std::max(1, int(std::lround(w / local + 0.25))) : 1;
        }
        for (int c : {30, 36, 44})
            if (std::abs(letters - c) <= 3)
                votes << c;
    }
    // Three rows are a card's 30 letters, two rows 36 or 44: other rows are no zone, or
    // letters too small to stand apart, and warping them by a wrong length garbles them.
    int columns = 0;
    for (int c : best.size() == 3 ? QVector<int>{30} : QVector<int>{44, 36})
        if (votes.count(c) > votes.count(columns))
            columns = c;
    if (columns == 0)
        return out;
    // The rows' ends: under perspective the page's sides lean, and the zone's ends with them.
    out.corners = QPolygonF({QPointF(top.x1, top.yAt(top.x1)), QPointF(top.x2, top.yAt(top.x2)),
                             QPointF(bottom.x2, bottom.yAt(bottom.x2)), QPointF(bottom.x1, bottom.yAt(bottom.x1))});
    out.rows = int(best.size());
    out.columns = columns;
    const double mid = (top.x1 + top.x2) / 2;
    out.rowSpacing = std::clamp((bottom.yAt(mid) - top.yAt(mid)) / (out.rows - 1) / height, 1.2, 3.2);
    return out;
}

QImage LevelZone(const QImage &grey, const ZoneQuad &quad, int letterHeight, QTransform *toPicture)
{
    if (!quad.found() || grey.isNull())
        return {};
    const double h = letterHeight;
    // Zone letters stand about as wide apart as they are high.
    const double pitch = h * 1.05;
    const double width = (quad.columns - 0.3) * pitch;
    const double mx = 1.5 * pitch, my = 1.6 * h;
    const double rowsSpan = (quad.rows - 1) * quad.rowSpacing * h;
    const QPolygonF level({QPointF(mx, my), QPointF(mx + width, my), QPointF(mx + width, my + rowsSpan),
                           QPointF(mx, my + rowsSpan)});
    QTransform t;
    if (!QTransform::quadToQuad(quad.corners, level, t))
        return {};
    if (toPicture)
        *toPicture = t.inverted();
    return WarpedOntoWhite(grey, t, QSize(int(2 * mx + width), int(2 * my + rowsSpan)));
}

QImage WarpedOntoWhite(const QImage &grey, const QTransform &t, const QSize &size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setTransform(t);
    p.drawImage(0, 0, grey);
    p.end();
    return out.convertToFormat(QImage::Format_Grayscale8);
}
