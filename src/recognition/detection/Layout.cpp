#include "recognition/detection/Layout.h"

#include "config/Settings.h"
#include "recognition/detection/LabelFilter.h"
#include "recognition/IdentityForm.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using i64 = int64_t;

struct Point {
    i64 x;
    i64 y;
};

// Anchor that puts entry `e` on the centre of word `w`; division truncates toward zero.
Point anchorOf(const SWord &w, const SScanInfo &e)
{
    return {(i64(w.x1) + i64(w.x2)) / 2 - e.x, (i64(w.y1) + i64(w.y2)) / 2 - e.y};
}

bool fallsOn(const SWord &w, const SScanInfo &e, Point a)
{
    const i64 ex = e.x + a.x;
    const i64 ey = e.y + a.y;
    const i64 t = PlacementTolerance;
    return w.x1 < ex + t && w.x2 > ex - t && w.y1 < ey + t && w.y2 > ey - t;
}

i64 floorDiv(i64 a, i64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A word/entry pair with a positive score, as the open box of anchors for which the word
// falls on the entry's field.
struct Hit {
    i64 xLo, xHi, yLo, yHi;  // anchor x in (xLo, xHi), y in (yLo, yHi)
    double score;
};

// Distinct anchors sorted by (row band of y, x), so the anchors a hit covers are found by
// one binary search per band.
class AnchorIndex {
public:
    static constexpr i64 Band = 16;

    explicit AnchorIndex(const std::vector<Point> &points)
    {
        m_entries.reserve(points.size());
        for (size_t id = 0; id < points.size(); ++id)
            m_entries.push_back({floorDiv(points[id].y, Band), points[id].x, points[id].y, int(id)});
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.band != b.band ? a.band < b.band : a.x < b.x;
        });
    }

    template <typename F>
    void forEachInside(const Hit &h, F &&f) const
    {
        if (h.xLo + 1 > h.xHi - 1 || h.yLo + 1 > h.yHi - 1)
            return;
        const i64 b0 = floorDiv(h.yLo + 1, Band);
        const i64 b1 = floorDiv(h.yHi - 1, Band);
        if (b1 - b0 >= i64(m_entries.size())) {
            // A huge box: scanning everything is cheaper than walking its bands.
            for (const Entry &e : m_entries)
                if (e.x > h.xLo && e.x < h.xHi && e.y > h.yLo && e.y < h.yHi)
                    f(e.id);
            return;
        }
        for (i64 band = b0; band <= b1; ++band) {
            auto it = std::lower_bound(m_entries.begin(), m_entries.end(), band,
                                       [&h](const Entry &e, i64 b) {
                                           return e.band != b ? e.band < b : e.x <= h.xLo;
                                       });
            for (; it != m_entries.end() && it->band == band && it->x < h.xHi; ++it) {
                if (it->y > h.yLo && it->y < h.yHi)
                    f(it->id);
            }
        }
    }

private:
    struct Entry {
        i64 band;
        i64 x;
        i64 y;
        int id;
    };
    std::vector<Entry> m_entries;
};

}  // namespace

SScanInfos frontLayout(const Settings &s)
{
    return {
        {0, 0, QStringLiteral("EDIT_TCNO"), &TcNoPattern},
        {6, 42, QStringLiteral("EDIT_SOYADI"), &NamePattern},
        {6, 82, QStringLiteral("EDIT_ADI"), &NamePattern},
        {6, 122, QStringLiteral("EDIT_BABAADI"), &NamePattern},
        {6, 166, QStringLiteral("EDIT_ANAADI"), &NamePattern},
        {s.birthPlaceX, s.birthY, QStringLiteral("EDIT_DOGUMYERI"), &NamePattern},
        {s.birthDateX, s.birthY, QStringLiteral("EDIT_DOGUMTARIHI"), &DatePattern},
        {-33, -39, QStringLiteral("EDIT_SERI"), &SeriesPattern},
        {130, -39, QStringLiteral("EDIT_SERINO"), &Digits5Pattern},
    };
}

SScanInfos backLayout()
{
    const QString null = QStringLiteral("EDIT_NULL");
    return {
        {-5, 5, QStringLiteral("EDIT_NKO_AILESIRANO"), &Digits5Pattern},
        {-97, -96, QStringLiteral("EDIT_NKO_IL"), &NamePattern},
        {86, -94, QStringLiteral("EDIT_NKO_ILCE"), &NamePattern},
        {-3, -48, QStringLiteral("EDIT_NKO_MAHALLEKOY"), &NamePattern},
        {-129, 1, QStringLiteral("EDIT_NKO_CILTNO"), &Digits4Pattern},
        {120, 0, QStringLiteral("EDIT_NKO_SIRANO"), &Digits4Pattern},
        {-142, -146, QStringLiteral("EDIT_MEDENIHALI"), &NamePattern},
        {-11, -148, null, &NamePattern},
        {120, -147, QStringLiteral("EDIT_KANGRUBU"), &BloodGroupPattern},
        {-96, 45, null, &NamePattern},
        {87, 49, null, &NamePattern},
        {-97, 96, null, &DigitsPattern},
    };
}

Placement FindBestPlacement(const SScanInfos &layout, const SWords &words)
{
    const int nw = words.size();
    const int ne = layout.size();
    if (nw == 0 || ne == 0)
        return {};

    // The score of a word for an entry does not depend on the anchor: compute each once and
    // keep the pairs that can add something, in word-then-entry order. Sums built from these
    // pairs in this order are bit-identical to adding every pair's score (zeros included)
    // anchor by anchor.
    std::vector<Hit> hits;
    for (int k = 0; k < nw; ++k) {
        const SWord &w = words.at(k);
        for (int l = 0; l < ne; ++l) {
            const SScanInfo &e = layout.at(l);
            const double s = e.ptrn ? PatternScore(*e.ptrn, w.text) : 0.0;
            if (!(s > 0))
                continue;
            const i64 t = PlacementTolerance;
            hits.push_back({i64(w.x1) - e.x - t, i64(w.x2) - e.x + t, i64(w.y1) - e.y - t,
                            i64(w.y2) - e.y + t, s});
        }
    }

    // Anchors that coincide have the same sum: work on the distinct ones.
    std::vector<Point> anchors(size_t(nw) * size_t(ne));
    for (int i = 0; i < nw; ++i)
        for (int j = 0; j < ne; ++j)
            anchors[size_t(i) * size_t(ne) + size_t(j)] = anchorOf(words.at(i), layout.at(j));
    std::vector<int> order(anchors.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&anchors](int a, int b) {
        const Point &p = anchors[size_t(a)];
        const Point &q = anchors[size_t(b)];
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    std::vector<int> distinctOf(anchors.size());
    std::vector<Point> distinct;
    for (size_t n = 0; n < order.size(); ++n) {
        const Point &p = anchors[size_t(order[n])];
        if (distinct.empty() || distinct.back().x != p.x || distinct.back().y != p.y)
            distinct.push_back(p);
        distinctOf[size_t(order[n])] = int(distinct.size()) - 1;
    }

    std::vector<double> sums(distinct.size(), 0.0);
    const AnchorIndex index(distinct);
    for (const Hit &h : hits)
        index.forEachInside(h, [&sums, &h](int id) { sums[size_t(id)] += h.score; });

    double best = -1;
    Placement out;
    for (int i = 0; i < nw; ++i) {
        for (int j = 0; j < ne; ++j) {
            const double sum = sums[size_t(distinctOf[size_t(i) * size_t(ne) + size_t(j)])];
            if (sum > best) {
                best = sum;
                out.score = sum / ne;
                out.wordIndex = i;
                out.entryIndex = j;
            }
        }
    }
    return out;
}

void FillLayout(const SScanInfos &layout, const SWords &words, int wordIndex, int entryIndex,
                IdentityForm &form)
{
    if (wordIndex < 0 || wordIndex >= words.size() || entryIndex < 0
        || entryIndex >= layout.size())
        return;
    const Point a = anchorOf(words.at(wordIndex), layout.at(entryIndex));
    for (const SWord &w : words) {
        for (const SScanInfo &e : layout) {
            if (fallsOn(w, e, a))
                form.setText(e.target, w.text);
        }
    }
}

Placement ReadLayout(const SScanInfos &layout, const SWords &words, IdentityForm &form)
{
    const SWords values = WithoutCardLabels(words);
    const Placement p = FindBestPlacement(layout, values);
    FillLayout(layout, values, p.wordIndex, p.entryIndex, form);
    return p;
}
