#include "recognition/zone/ZoneRows.h"

#include <algorithm>

namespace {

bool sameRow(const ZoneRow &row, const SWord &w)
{
    const int wc = (w.y1 + w.y2) / 2;
    const int rc = (row.y1 + row.y2) / 2;
    return (wc >= row.y1 && wc <= row.y2) || (rc >= w.y1 && rc <= w.y2);
}

}  // namespace

QVector<ZoneRow> ZoneRows(const SWords &words)
{
    QVector<ZoneRow> rows;
    QVector<QVector<int>> members;
    // Top to bottom by centre: the reading order of the phrase list can put a line's pieces
    // apart when their tops differ.
    QVector<int> order(words.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return words[a].y1 + words[a].y2 < words[b].y1 + words[b].y2;
    });
    for (int i : order) {
        const SWord &w = words[i];
        if (!rows.isEmpty() && sameRow(rows.back(), w)) {
            ZoneRow &r = rows.back();
            r.x1 = std::min(r.x1, w.x1);
            r.x2 = std::max(r.x2, w.x2);
            r.y1 = std::min(r.y1, w.y1);
            r.y2 = std::max(r.y2, w.y2);
            members.back().push_back(i);
            continue;
        }
        ZoneRow r;
        r.x1 = w.x1;
        r.y1 = w.y1;
        r.x2 = w.x2;
        r.y2 = w.y2;
        r.firstWord = i;
        rows.push_back(r);
        members.push_back({i});
    }
    for (int k = 0; k < rows.size(); ++k) {
        QVector<int> &m = members[k];
        std::stable_sort(m.begin(), m.end(), [&](int a, int b) { return words[a].x1 < words[b].x1; });
        QStringList parts;
        for (int i : m)
            parts << words[i].text;
        rows[k].spaced = parts.join(QLatin1Char(' '));
        rows[k].text = QString(rows[k].spaced).remove(QLatin1Char(' '));
    }
    return rows;
}
