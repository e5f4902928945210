#pragma once
// The placement search as written down, for comparing and timing the fast one: every anchor,
// every word against every entry.
#include "recognition/detection/Layout.h"
#include "recognition/detection/Pattern.h"

#include <cstdint>

inline Placement naivePlacement(const SScanInfos &layout, const SWords &words)
{
    if (words.isEmpty())
        return {};
    double best = -1;
    Placement out;
    for (int i = 0; i < words.size(); ++i)
        for (int j = 0; j < layout.size(); ++j) {
            const int64_t ax = (int64_t(words[i].x1) + words[i].x2) / 2 - layout[j].x;
            const int64_t ay = (int64_t(words[i].y1) + words[i].y2) / 2 - layout[j].y;
            double sum = 0;
            for (const SWord &w : words)
                for (const SScanInfo &e : layout) {
                    const int64_t ex = e.x + ax, ey = e.y + ay;
                    if (w.x1 < ex + 10 && w.x2 > ex - 10 && w.y1 < ey + 10 && w.y2 > ey - 10)
                        sum += PatternScore(*e.ptrn, w.text);
                }
            if (sum > best) {
                best = sum;
                out = {sum / layout.size(), i, j};
            }
        }
    return out;
}
