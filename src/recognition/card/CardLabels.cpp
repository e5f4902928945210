#include "recognition/card/CardLabels.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Folded text with, for each folded letter, the index of the character it came from.
struct Folded {
    QString text;
    QVector<int> from;
};

Folded fold(const QString &raw)
{
    Folded f;
    for (int i = 0; i < raw.size(); ++i) {
        QChar c = raw.at(i);
        switch (c.unicode()) {
        case u'İ': case u'ı': case u'I': case u'Î': case u'î': c = QLatin1Char('i'); break;
        case u'Ş': case u'ş': c = QLatin1Char('s'); break;
        case u'Ğ': case u'ğ': c = QLatin1Char('g'); break;
        case u'Ü': case u'ü': c = QLatin1Char('u'); break;
        case u'Ö': case u'ö': c = QLatin1Char('o'); break;
        case u'Ç': case u'ç': c = QLatin1Char('c'); break;
        default: break;
        }
        const ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(u - 'A' + 'a');
        if (c.unicode() >= 'a' && c.unicode() <= 'z') {
            f.text += c;
            f.from << i;
        }
    }
    return f;
}

// End position (exclusive) in `text` of the best approximate occurrence of `key`, with the
// number of edits it needs; -1 when none within `allowed`.
int findApprox(const QString &text, const QString &key, int allowed, int *startOut)
{
    const int n = int(key.size()), m = int(text.size());
    if (n == 0 || m == 0)
        return -1;
    // Sellers: the occurrence may start anywhere in the text.
    QVector<int> prev(n + 1), cur(n + 1);
    QVector<int> startPrev(n + 1), startCur(n + 1);
    for (int i = 0; i <= n; ++i) {
        prev[i] = i;
        startPrev[i] = 0;
    }
    int bestEnd = -1, bestCost = allowed + 1, bestStart = 0;
    for (int j = 1; j <= m; ++j) {
        cur[0] = 0;
        startCur[0] = j;
        for (int i = 1; i <= n; ++i) {
            int v = prev[i - 1] + (key.at(i - 1) == text.at(j - 1) ? 0 : 1);
            int s = startPrev[i - 1];
            if (prev[i] + 1 < v) {
                v = prev[i] + 1;
                s = startPrev[i];
            }
            if (cur[i - 1] + 1 < v) {
                v = cur[i - 1] + 1;
                s = startCur[i - 1];
            }
            cur[i] = v;
            startCur[i] = s;
        }
        if (cur[n] < bestCost) {
            bestCost = cur[n];
            bestEnd = j;
            bestStart = startCur[n];
        }
        std::swap(prev, cur);
        std::swap(startPrev, startCur);
    }
    if (bestEnd < 0)
        return -1;
    if (startOut)
        *startOut = bestStart;
    return bestEnd;
}

int allowedEdits(const QString &key) { return key.size() >= 10 ? 2 : key.size() >= 5 ? 1 : 0; }

// "rn" and "m" look alike in small print.
QString merged(QString s) { return s.replace(QLatin1String("rn"), QLatin1String("m")); }

// Captions are printed in mixed case and values in capitals: a phrase without small letters
// is a value, whatever word it resembles (a given name "SERİN" is no "Seri No").
bool mixedCase(const QString &text)
{
    int small = 0;
    for (QChar c : text)
        small += c.isLower() ? 1 : 0;
    return small >= 2;
}

int editDistance(const QString &a, const QString &b)
{
    QVector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        prev[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (int j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// Whether `text` holds one of `keys`, and at which character of `text` the caption starts.
// A key "^word" must begin a word of the text (short captions such as "Adı" would otherwise
// be found inside "Soyadı"); other keys may stand anywhere, blanks and marks ignored.
bool matchCaption(const QString &text, const QStringList &keys, int *charIndex)
{
    const Folded f = fold(text);
    const QString joined = merged(f.text);
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1Char('^'))) {
            const QString k = merged(key.mid(1));
            static const QRegularExpression wordRe(QStringLiteral("[^\\s/]+"));
            for (auto it = wordRe.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString w = merged(fold(m.captured(0)).text);
                if (!w.isEmpty() && editDistance(w.left(k.size()), k) <= allowedEdits(k)) {
                    if (charIndex)
                        *charIndex = int(m.capturedStart(0));
                    return true;
                }
            }
            continue;
        }
        const QString k = merged(key);
        int start = 0;
        if (findApprox(joined, k, allowedEdits(k), &start) < 0)
            continue;
        // Back from the merged text to the folded one: each "rn" before the start is one
        // letter more there.
        int raw = 0;
        for (int seen = 0; seen < start && raw < f.text.size(); ++seen)
            raw += f.text.mid(raw, 2) == QLatin1String("rn") ? 2 : 1;
        if (charIndex)
            *charIndex = raw < f.from.size() ? f.from.at(raw) : 0;
        return true;
    }
    return false;
}

// Left edge (page units) of the caption `keys` names inside phrase `w`, or INT_MIN.
int captionLeft(const SWord &w, const QStringList &keys)
{
    int at = 0;
    if (!mixedCase(w.text) || !matchCaption(w.text, keys, &at))
        return INT_MIN;
    const int len = std::max(1, int(w.text.size()));
    return w.x1 + int(std::lround(double(w.x2 - w.x1) * at / len));
}

}  // namespace

QString FoldCaption(const QString &text) { return fold(text).text; }

bool CaptionOccurs(const QString &text, const QStringList &keys, bool anyCase)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!anyCase && !mixedCase(line))
            continue;
        if (matchCaption(line, keys, nullptr))
            return true;
    }
    return false;
}

int ValueBelowCaption(const SWords &words, const QStringList &keys, const QStringList &allCaptions)
{
    int best = -1;
    double bestCost = 1e18;
    for (int c = 0; c < words.size(); ++c) {
        const SWord &cap = words[c];
        const int left = captionLeft(cap, keys);
        if (left == INT_MIN)
            continue;
        const int h = std::max(4, cap.y2 - cap.y1);
        for (int v = 0; v < words.size(); ++v) {
            if (v == c)
                continue;
            const SWord &w = words[v];
            // Below the caption's middle, within a few caption heights.
            const int dy = w.y1 - cap.y2;
            if (w.y1 < (cap.y1 + cap.y2) / 2 || dy > 4 * h + 8)
                continue;
            const int dx = std::abs(w.x1 - left);
            const bool overlaps = w.x1 <= cap.x2 && w.x2 >= left;
            if (dx > 6 * h + 10 && !overlaps)
                continue;
            // Values are printed in capitals; a phrase in mixed case is a caption.
            if (mixedCase(w.text) || CaptionOccurs(w.text, allCaptions))
                continue;
            const double cost = std::max(0, dy) + 0.5 * dx;
            if (cost < bestCost) {
                bestCost = cost;
                best = v;
            }
        }
    }
    return best;
}

QRect CaptionBox(const SWords &words, const QStringList &keys)
{
    QRect box;
    for (const SWord &w : words) {
        const int left = captionLeft(w, keys);
        if (left == INT_MIN)
            continue;
        const QRect r(QPoint(left, w.y1), QPoint(std::max(left, w.x2), w.y2));
        const int h = std::max(4, w.y2 - w.y1);
        if (box.isNull())
            box = r;
        else if (std::abs(r.top() - box.bottom()) <= 2 * h && std::abs(r.left() - box.left()) <= 8 * h)
            box = box.united(r);
    }
    return box;
}

QVector<int> ValueLine(const SWords &words, int index, const QStringList &allCaptions)
{
    QVector<int> line;
    if (index < 0 || index >= words.size())
        return line;
    line << index;
    QRect box(QPoint(words[index].x1, words[index].y1), QPoint(words[index].x2, words[index].y2));
    const int h = std::max(4, box.height());
    for (bool grown = true; grown;) {
        grown = false;
        for (int v = 0; v < words.size(); ++v) {
            const SWord &w = words[v];
            if (line.contains(v) || w.text.trimmed().isEmpty())
                continue;
            const int overlap = std::min(w.y2, box.bottom()) - std::max(w.y1, box.top());
            const int gap = std::max(w.x1 - box.right(), box.left() - w.x2);
            if (overlap * 2 < std::min(h, w.y2 - w.y1) || gap < 0 || gap > 4 * h)
                continue;
            if (mixedCase(w.text) || CaptionOccurs(w.text, allCaptions))
                continue;
            line << v;
            box = box.united(QRect(QPoint(w.x1, w.y1), QPoint(w.x2, w.y2)));
            grown = true;
        }
    }
    std::sort(line.begin(), line.end(), [&](int a, int b) { return words[a].x1 < words[b].x1; });
    return line;
}
