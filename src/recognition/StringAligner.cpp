#include "recognition/StringAligner.h"

#include <algorithm>
#include <vector>

namespace {

enum Move : unsigned char { Diag, Left, Up, Origin };

struct Path {
    std::vector<Move> moves;  // first move first
    int32_t weight = 0;
};

// Fills the table and walks back from T[n][k]. The moves stand in for the strings each cell
// would hold: following them back rebuilds exactly the two sides of the final cell.
Path align(const QString &mask, const QString &text)
{
    const int n = mask.size();
    const int k = text.size();
    const size_t cols = size_t(k) + 1;
    std::vector<Move> move((size_t(n) + 1) * cols, Origin);
    std::vector<int32_t> weight((size_t(n) + 1) * cols, 0);
    auto at = [cols](int i, int j) { return size_t(i) * cols + size_t(j); };
    for (int i = 1; i <= n; ++i)
        move[at(i, 0)] = Up;
    for (int j = 1; j <= k; ++j)
        move[at(0, j)] = Left;

    for (int j = 1; j <= k; ++j) {
        for (int i = 1; i <= n; ++i) {
            const int32_t diag = weight[at(i - 1, j - 1)]
                                 + (MaskCharMatch(mask.at(i - 1), text.at(j - 1)) ? 2 : 0);
            const int32_t left = weight[at(i, j - 1)] - 1;
            const int32_t up = weight[at(i - 1, j)] - 1;
            Move m;
            int32_t w;
            if (diag >= left && diag >= up) {
                m = Diag;
                w = diag;
            } else if (left > up) {
                m = Left;
                w = left;
            } else {
                m = Up;
                w = up;
            }
            move[at(i, j)] = m;
            weight[at(i, j)] = w;
        }
    }

    Path p;
    p.weight = weight[at(n, k)];
    int i = n;
    int j = k;
    while (move[at(i, j)] != Origin) {
        const Move m = move[at(i, j)];
        p.moves.push_back(m);
        if (m != Left)
            --i;
        if (m != Up)
            --j;
    }
    std::reverse(p.moves.begin(), p.moves.end());
    return p;
}

}  // namespace

bool MaskCharMatch(QChar mask, QChar c)
{
    const char16_t m = mask.unicode();
    const char16_t x = c.unicode();
    return ((m & 4) && x >= u'A' && x <= u'Z') || ((m & 2) && x >= u'0' && x <= u'9')
           || ((m & 1) && x == u'<');
}

MyData AlignMaskAndText(const QString &mask, const QString &text)
{
    const Path p = align(mask, text);
    MyData d;
    d.weight = p.weight;
    int i = 0;
    int j = 0;
    for (Move m : p.moves) {
        d.a.append(m == Left ? QChar(u'_') : mask.at(i++));
        d.b.append(m == Up ? QChar(u'_') : text.at(j++));
    }
    return d;
}

QString AlignToMask(const QString &mask, const QString &text)
{
    const Path p = align(mask, text);
    QString out;
    out.reserve(mask.size());
    int j = 0;
    for (Move m : p.moves) {
        if (m == Diag)
            out.append(text.at(j++));
        else if (m == Up)
            out.append(QChar(u'_'));
        else
            ++j;
    }
    return out;
}
