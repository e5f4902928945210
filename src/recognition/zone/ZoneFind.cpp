#include "recognition/zone/ZoneFind.h"

#include "recognition/PageResolution.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/ZoneBand.h"
#include "recognition/zone/ZoneLook.h"
#include "recognition/zone/ZoneNameAgain.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A page of thousands of phrases must not make the search slow.
constexpr int kMaxZoneTries = 40;

struct Candidate {
    int first = -1;
    QStringList raw;
    ZoneRepairResult r;
    int score = -1;
};

// A date of zeros satisfies its check digit without being a date (a garbled picture read as
// rows of "O" and "D"): such a check proves nothing and is not counted as held.
void discountEmptyDates(ZoneRepairResult &r)
{
    if (!r.ok())
        return;
    for (const ZoneCheck &c : ZoneChecks(r.format)) {
        if (c.what != QLatin1String("DOGUMTARIHI") && c.what != QLatin1String("SONGECERLILIK"))
            continue;
        QString text;
        for (const ZoneRange &g : c.guarded)
            text += r.lines.value(g.line - 1).mid(g.first - 1, g.last - g.first + 1);
        if (!text.isEmpty() && text.count(QLatin1Char('0')) == text.size() && ZoneCheckHolds(r.format, c, r.lines)) {
            --r.checksHeld;
            if (!r.failedChecks.contains(c.what))
                r.failedChecks << c.what;
        }
    }
}

int scoreOf(const ZoneRepairResult &r)
{
    if (!r.trusted())
        return -1;
    return r.checksHeld * 10 - int(r.failedChecks.size()) * 3 - (r.nameDoubtful ? 4 : 0)
           - 2 * int(r.doubtfulFields.size())
           + (r.checksHeld == r.checksTotal ? 5 : 0) - 2 * r.edits;
}

// The most credible zone among consecutive rows: three lines of a card or two of a passport.
// `shaped` (optional) receives the zone-shaped rows with the most checks holding, trusted or not.
Candidate bestZone(const QVector<ZoneRow> &rows, const QSet<QString> &pageTokens, Candidate *shaped = nullptr)
{
    Candidate best;
    int shapedHeld = -1;
    int tried = 0;
    for (int i = 0; i < rows.size() && tried < kMaxZoneTries; ++i) {
        // Zone lines hold fillers or are one long run of capitals and digits.
        const QString lead = rows[i].text;
        if (!lead.contains(QLatin1Char('<')) && lead.size() < 25)
            continue;
        for (int count : {3, 2}) {
            if (i + count > rows.size())
                continue;
            QStringList raw;
            bool longEnough = true;
            for (int k = 0; k < count; ++k) {
                raw << rows[i + k].text;
                longEnough = longEnough && CleanZoneLine(rows[i + k].text).size() >= 20;
            }
            if (!longEnough)
                continue;
            ++tried;
            QSet<QString> tokens = pageTokens;
            tokens.unite(PageTokensOutside(rows, i, count));
            ZoneRepairResult r = RepairZoneLines(raw, tokens);
            discountEmptyDates(r);
            const int sc = scoreOf(r);
            if (shaped && r.ok() && r.checksHeld > shapedHeld) {
                shapedHeld = r.checksHeld;
                shaped->first = i;
                shaped->raw = raw;
                shaped->r = r;
            }
            if (sc > best.score) {
                best.first = i;
                best.raw = raw;
                best.r = r;
                best.score = sc;
            }
        }
    }
    return best;
}

// Rows that look like a zone line as OCR left it: one long run without blanks, or fillers.
bool zoneHint(const QVector<ZoneRow> &rows, const SWords &words)
{
    for (const SWord &w : words)
        for (const QString &tok : w.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (tok.size() >= 20 || tok.contains(QStringLiteral("<<")))
                return true;
    for (const ZoneRow &r : rows)
        if (r.text.contains(QStringLiteral("<<")))
            return true;
    return false;
}

// The repaired lines replace the phrases of their rows (or are added where the first
// reading had no rows for them), and join the plain text.
void putIntoWords(ReadSession &s, const QVector<ZoneRow> &rows, int first, const QStringList &lines,
                  const QVector<QRect> &boxes, int reach)
{
    ReadState &st = s.state();
    const int count = int(lines.size());
    // The first reading's phrases on the zone's rows go, whichever reading the lines came from.
    QVector<QPair<int, int>> bands;
    if (first >= 0)
        for (int k = first; k < first + count && k < rows.size(); ++k)
            bands << qMakePair(rows[k].y1, rows[k].y2);
    for (const QRect &b : boxes)
        bands << qMakePair(b.top() - reach, b.bottom() + reach);
    QVector<int> drop;
    for (int i = 0; i < st.ocrWords.size(); ++i) {
        const SWord &w = st.ocrWords[i];
        const int c = (w.y1 + w.y2) / 2;
        for (const auto &b : bands)
            if (c >= b.first && c <= b.second) {
                drop << i;
                break;
            }
    }
    for (int i : drop)
        if (!st.ocrWords[i].text.isEmpty())
            st.ocrText.replace(st.ocrWords[i].text, QString());
    SWords kept;
    for (int i = 0; i < st.ocrWords.size(); ++i)
        if (!drop.contains(i))
            kept << st.ocrWords[i];
    for (int k = 0; k < count; ++k) {
        const QRect b = boxes.value(k);
        SWord w{lines[k], b.left(), b.top(), b.right(), b.bottom()};
        int at = 0;
        while (at < kept.size() && kept[at].y1 <= w.y1)
            ++at;
        kept.insert(at, w);
    }
    st.ocrWords = kept;
    st.ocrText += QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The document numbers of the readings whose number check holds. A check digit satisfied
// by two different numbers proves neither: the one taken is then doubtful. A rival counts
// only when it needed no more repair than the reading taken: a line shifted and patched
// until a check holds is no second witness against one read as printed.
//
// Several letters misread at once can satisfy the number's check digit and the composite
// together (Z, J, 8 read L, I, 3 move the sum by 80): another reading of the same lines (its
// dates read alike) that reads the number otherwise in two or three places, look-alikes
// aside, disputes it whether or not its own check holds.
class NumberVotes {
public:
    void add(const ZoneRepairResult &r)
    {
        if (r.ok())
            m_readings << r;
        const QString n = number(r);
        if (n.isEmpty())
            return;
        const auto at = m_numbers.find(n);
        if (at == m_numbers.end() || r.edits < at.value())
            m_numbers.insert(n, r.edits);
    }
    bool disputed(const ZoneRepairResult &chosen) const
    {
        const QString n = number(chosen);
        for (auto it = m_numbers.begin(); it != m_numbers.end(); ++it)
            if (it.key() != n && it.value() <= chosen.edits)
                return true;
        const QString mine = guardedText(chosen, QStringLiteral("NO"));
        const QString dates = guardedText(chosen, QStringLiteral("DOGUMTARIHI")) + guardedText(chosen, QStringLiteral("SONGECERLILIK"));
        for (const ZoneRepairResult &other : m_readings) {
            if (other.format != chosen.format || dates.isEmpty()
                || guardedText(other, QStringLiteral("DOGUMTARIHI")) + guardedText(other, QStringLiteral("SONGECERLILIK")) != dates)
                continue;
            const QString theirs = guardedText(other, QStringLiteral("NO"));
            if (theirs.size() != mine.size())
                continue;
            int differ = 0;
            // A filler against a character is a line fitted to length, not a second reading.
            for (int i = 0; i < mine.size(); ++i)
                if (mine.at(i) != QLatin1Char('<') && theirs.at(i) != QLatin1Char('<')
                    && ZoneDigitFor(mine.at(i)) != ZoneDigitFor(theirs.at(i)))
                    ++differ;
            // One character apart, the check digit tells which reading is right; two or
            // three apart, their changes may make up for each other.
            if ((differ == 1 && !other.failedChecks.contains(QStringLiteral("NO"))) || differ == 2 || differ == 3)
                return true;
        }
        return false;
    }

private:
    // The characters a check guards, with its digit.
    static QString guardedText(const ZoneRepairResult &r, const QString &what)
    {
        for (const ZoneCheck &c : ZoneChecks(r.format))
            if (c.what == what) {
                QString text;
                QVector<ZoneRange> ranges = c.guarded;
                ranges << c.digit;
                for (const ZoneRange &g : ranges)
                    text += r.lines.value(g.line - 1).mid(g.first - 1, g.last - g.first + 1);
                return text;
            }
        return {};
    }
    QVector<ZoneRepairResult> m_readings;
    static QString number(const ZoneRepairResult &r)
    {
        if (!r.ok() || r.failedChecks.contains(QStringLiteral("NO")))
            return {};
        for (const ZoneCheck &c : ZoneChecks(r.format))
            if (c.what == QLatin1String("NO") && ZoneCheckHolds(r.format, c, r.lines)) {
                QString text;
                for (const ZoneRange &g : c.guarded)
                    text += r.lines.value(g.line - 1).mid(g.first - 1, g.last - g.first + 1);
                // A long TD1 number (a filler where its check digit stands) goes on in the
                // optional data.
                const QString first = r.lines.value(0);
                if (r.format == ZoneFormat::TD1 && first.size() > 15 && first.at(14) == QLatin1Char('<'))
                    text += first.mid(15).section(QLatin1Char('<'), 0, 0);
                return text;
            }
        return {};
    }
    QHash<QString, int> m_numbers;  // number, fewest edits of a reading giving it
};

// A zone read off a flat scan: the rows run level (none higher than about two letter pitches,
// as a row leaning by more than a degree or two is) on a page of 200 dpi or more, letters of
// twelve pixels or more, and no coloured mark lies over them. Warping such rows level reads
// the same print again.
bool flatZone(ReadSession &s, const ZoneRepairResult &r, const QVector<QRect> &boxes)
{
    if (!r.ok() || boxes.size() != r.lines.size())
        return false;
    const double dpi = PageResolution::of(s);
    if (dpi < 200)
        return false;
    QRect zone;
    for (int k = 0; k < boxes.size(); ++k) {
        const QRect &b = boxes[k];
        const double pitch = double(b.width()) / std::max<qsizetype>(1, r.lines[k].size());
        if (b.isEmpty() || b.height() > 1.8 * pitch)
            return false;
        // Letters of a few pixels (a small picture of a page) are read letter by letter by
        // the levelled pass, level or not.
        if (b.height() * dpi / 150.0 < 12)
            return false;
        zone |= b;
    }
    const auto px = [&](int u) { return int(double(u) * dpi / 150.0); };
    const QRect inPage = QRect(QPoint(px(zone.left()), px(zone.top())), QPoint(px(zone.right()), px(zone.bottom())))
                             .intersected(s.images().temp.rect());
    return !inPage.isEmpty() && !HasColouredMarks(s.images().temp.copy(inPage));
}

// The zone's lines as one key: a reading that repeats lines already read adds nothing.
QString linesKey(const Candidate &c) { return c.r.lines.join(QLatin1Char('|')); }

// Words of the page outside anything that looks like a zone row: what the page prints.
QSet<QString> PrintedTokens(const QVector<ZoneRow> &rows)
{
    QVector<ZoneRow> printed;
    for (const ZoneRow &r : rows) {
        bool zoneLike = r.text.contains(QLatin1Char('<'));
        for (const QString &tok : r.spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            zoneLike = zoneLike || tok.size() >= 20;
        if (!zoneLike)
            printed << r;
    }
    return PageTokensOutside(printed, 0, 0);
}

// The names the zone readings gave, by format: each reading of the print is a vote.
struct NameReadings {
    QVector<QPair<ZoneFormat, QString>> names;
    void add(const Candidate &c)
    {
        if (c.score >= 0 && c.r.ok())
            names << qMakePair(c.r.format, ZoneNameField(c.r));
    }
    // The other readings' names for the zone taken: its own reading once left out.
    QStringList others(const ZoneRepairResult &taken) const
    {
        QStringList out;
        const QString own = ZoneNameField(taken);
        bool skipped = false;
        for (const auto &[f, n] : names) {
            if (f != taken.format)
                continue;
            if (!skipped && n == own) {
                skipped = true;
                continue;
            }
            out << n;
        }
        return out;
    }
};

}  // namespace

QSet<QString> PageTokensOutside(const QVector<ZoneRow> &rows, int first, int count)
{
    QStringList texts;
    for (int i = 0; i < rows.size(); ++i)
        if (i < first || i >= first + count)
            texts << rows[i].spaced;
    return PageTokens(texts);
}

QString ZoneCheckField(const QString &what)
{
    if (what == QLatin1String("NO"))
        return QStringLiteral("EDIT_PASS_NO");
    if (what == QLatin1String("DOGUMTARIHI"))
        return QStringLiteral("EDIT_DOGUMTARIHI");
    if (what == QLatin1String("SONGECERLILIK"))
        return QStringLiteral("EDIT_PASS_EXPIRE");
    if (what == QLatin1String("IDNO"))
        return QStringLiteral("EDIT_PASS_IDNO");
    if (what == QLatin1String("UYRUK"))
        return QStringLiteral("EDIT_PASS_UYRUK");
    if (what == QLatin1String("CINSIYET"))
        return QStringLiteral("EDIT_PASS_CINSIYET");
    return QString();
}

bool PrepareZone(ReadSession &s, bool shapesSeen)
{
    ReadState &st = s.state();
    st.zoneLines.clear();
    st.zoneFailedChecks.clear();
    st.zoneNameDoubtful = false;
    st.zoneEdits = 0;
    const QVector<ZoneRow> rows = ZoneRows(st.ocrWords);
    const bool hinted = zoneHint(rows, st.ocrWords);
    Candidate shaped;
    Candidate best = bestZone(rows, {}, &shaped);
    NumberVotes votes;
    NameReadings names;
    if (best.score >= 0)
        votes.add(best.r);
    names.add(best);
    // The zone-shaped reading with the most checks holding, trusted or not: when no reading
    // can be trusted, its lines still tell the document's kind, every field red.
    Candidate fallback;
    QVector<QRect> fallbackBoxes;
    int fallbackReach = 0;
    const auto keepShaped = [&](const Candidate &c, const QVector<QRect> &rowBoxes, int rowReach) {
        if (c.first < 0 || !c.r.ok() || c.r.checksHeld < 1
            || (fallback.first >= 0 && c.r.checksHeld <= fallback.r.checksHeld))
            return;
        fallback = c;
        fallbackBoxes.clear();
        for (int k = 0; k < c.r.lines.size(); ++k)
            fallbackBoxes << rowBoxes.value(c.first + k);
        fallbackReach = rowReach;
    };
    {
        QVector<QRect> rowBoxes;
        for (const ZoneRow &r : rows)
            rowBoxes << QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
        keepShaped(shaped, rowBoxes, 0);
    }
    // A small picture on which OCR found next to nothing may still carry a zone (card backs).
    const QImage &page = s.images().temp;
    const bool bare = !page.isNull() && st.ocrWords.size() < 4 && std::max(page.width(), page.height()) < 1200;
    // A zone the first reading missed (blur, a lean, glare, a coloured mark) still shows as a
    // band of evenly spaced print along an edge: only then are the zone passes spent.
    // Web pictures are too coarse for the look: their few pixels are searched anyway.
    const bool tiny = !page.isNull() && page.width() < 600;
    if (best.score < 0 && !hinted && !bare && !tiny && !shapesSeen && !ZoneBandVisible(page))
        return false;  // nothing on this page looks like a zone
    if (best.score < 0 && shaped.first >= 0)
        best.first = shaped.first, best.raw = shaped.raw;  // rows to read again and replace

    QVector<QRect> boxes;
    if (best.first >= 0)
        for (int k = 0; k < best.raw.size(); ++k) {
            const ZoneRow &r = rows[best.first + k];
            boxes << QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
        }
    // A reading that needed characters added, dropped or exchanged is read again too: a
    // shifted line can satisfy its check digits by chance. Not one of a flat scan whose
    // checks, the composite among them, settled a single look-alike alone
    // (ZoneRepairResult::settled); a photo's reading is always read again.
    const bool perfect = best.score >= 0
                         && ((best.r.failedChecks.isEmpty() && !best.r.nameDoubtful
                              && best.r.doubtfulFields.isEmpty() && best.r.edits == 0)
                             || (best.r.settled() && flatZone(s, best.r, boxes)));

    // The zones read so far, each once (see linesKey).
    QSet<QString> readLines;
    if (best.score >= 0)
        readLines.insert(linesKey(best));
    if (!perfect && !s.images().temp.isNull()) {
        // The band again, alone and restricted to zone characters.
        const QSet<QString> pageTokens = best.first >= 0 ? PageTokensOutside(rows, best.first, int(best.raw.size()))
                                                         : PageTokensOutside(rows, 0, 0);
        ZoneBandReading band =
            ReadZoneBand(s, rows, best.first >= 0 ? best.first : (hinted ? -1 : -2), int(best.raw.size()));
        Candidate bandShaped;
        Candidate again = bestZone(band.rows, pageTokens, &bandShaped);
        keepShaped(bandShaped, band.boxes, band.reach);
        if (again.score >= 0)
            votes.add(again.r);
        names.add(again);
        if (again.score >= 0)
            readLines.insert(linesKey(again));
        // A bare small picture may lie on its side: the other three ways up, the best kept.
        const bool perfectAgain = again.score >= 0 && again.r.failedChecks.isEmpty() && !again.r.nameDoubtful;
        for (int turn = 1; turn < 4 && !perfectAgain && bare && best.first < 0 && !hinted; ++turn) {
            const ZoneBandReading turned = ReadWholePageForZone(s, turn);
            const Candidate c = bestZone(turned.rows, pageTokens);
            if (c.score >= 0)
                votes.add(c.r);
            if (c.score > again.score) {
                again = c;
                band = turned;
            }
        }
        if (again.score >= 0) {
            // Line by line, the better reading of each.
            Candidate merged = again;
            if (best.first >= 0 && best.raw.size() == again.raw.size()) {
                const int n = int(again.raw.size());
                for (int mask = 0; mask < (1 << n); ++mask) {
                    QStringList mix;
                    for (int k = 0; k < n; ++k)
                        mix << ((mask & (1 << k)) ? best.raw[k] : again.raw[k]);
                    ZoneRepairResult r = RepairZoneLines(mix, pageTokens);
                    discountEmptyDates(r);
                    if (scoreOf(r) > merged.score) {
                        merged.r = r;
                        merged.score = scoreOf(r);
                    }
                }
            }
            // On a tie the reading of the band alone wins: it saw zone characters only.
            if (merged.score >= best.score) {
                const bool hadRows = best.first >= 0;
                const int first = best.first;
                best = merged;
                best.first = first;
                if (!hadRows || boxes.size() != merged.r.lines.size()) {
                    boxes.clear();
                    for (int k = 0; k < merged.r.lines.size(); ++k)
                        boxes << band.boxes.value(again.first + k);
                }
            }
        }
    }
    int reach = 0;
    // Two or more letters exchanged to make the checks hold may be a wrong reading that
    // satisfies them by chance.
    const bool allHeld = best.score >= 0 && best.r.failedChecks.isEmpty() && best.r.edits < 2;
    // On a flat scan whose checks all hold, the passes for poor pictures (warped level,
    // straightened, binarised against glare, coloured marks dropped) would read the same
    // print again.
    const bool flat = best.score >= 0 && flatZone(s, best.r, boxes);
    if (!allHeld && !page.isNull() && !(flat && best.r.failedChecks.isEmpty())) {
        // The zone's rows warped level from their perspective first, then the lower page
        // levelled, enlarged and (second) binarised; the reading with the better checks wins.
        const QSet<QString> pageTokens = PageTokensOutside(rows, 0, 0);
        readLines.insert(linesKey(best));
        // Only more check digits holding replace a reading, or as many with fewer letters
        // exchanged: with as many and as sure, a new reading's letters are no surer than the
        // old one's. True when every check holds without exchanges.
        const auto take = [&](const ZoneBandReading &level) {
            Candidate levelShaped;
            const Candidate c = bestZone(level.rows, pageTokens, &levelShaped);
            keepShaped(levelShaped, level.boxes, level.reach);
            if (c.score >= 0)
                votes.add(c.r);
            names.add(c);
            const bool better = best.score < 0 || c.r.checksHeld > best.r.checksHeld
                                || (c.r.checksHeld == best.r.checksHeld && c.r.edits < best.r.edits);
            // Another picture of the same print reading the lines already read, no surer:
            // the pictures still to come read them again.
            if (c.score >= 0 && !better && readLines.contains(linesKey(c)))
                return true;
            if (c.score >= 0)
                readLines.insert(linesKey(c));
            if (c.score < 0 || !better)
                return false;
            best = c;
            best.first = -1;
            reach = level.reach;
            boxes.clear();
            for (int k = 0; k < c.r.lines.size(); ++k)
                boxes << level.boxes.value(c.first + k);
            return c.r.failedChecks.isEmpty() && !c.r.nameDoubtful && c.r.edits == 0;
        };
        bool settled = false;
        if (!flat)
            ReadLevelledZone(s, [&](const ZoneBandReading &level) { return settled = take(level); });
        if (!settled)
            ReadStraightenedZoneArea(s, take);
    }
    if (best.score < 0) {
        if (fallback.first < 0)
            return false;
        putIntoWords(s, rows, -1, fallback.r.lines, fallbackBoxes, fallbackReach);
        st.zoneLines = fallback.r.lines;
        for (const ZoneCheck &c : ZoneChecks(fallback.r.format))
            st.zoneFailedChecks << c.what;
        st.zoneNameDoubtful = true;
        st.zoneEdits = std::max(1, fallback.r.edits);
        return true;
    }
    // The zone's name has no check digit: the page's print, its letters' shapes or a second
    // reading settle it.
    const QRect nameBox = boxes.size() == best.r.lines.size() ? boxes.value(ZoneNameRange(best.r.format).line - 1) : QRect();
    QRect zoneBox;
    if (boxes.size() == best.r.lines.size())
        for (const QRect &b : boxes)
            zoneBox |= b;
    SettleZoneName(s, best.r, nameBox, reach, PrintedTokens(rows), names.others(best.r), zoneBox);
    putIntoWords(s, rows, best.first, best.r.lines, boxes, reach);
    st.zoneLines = best.r.lines;
    st.zoneFailedChecks = best.r.failedChecks + best.r.doubtfulFields;
    if (votes.disputed(best.r) && !st.zoneFailedChecks.contains(QStringLiteral("NO")))
        st.zoneFailedChecks << QStringLiteral("NO");
    st.zoneNameDoubtful = best.r.nameDoubtful;
    st.zoneEdits = best.r.edits;
    return true;
}

ZoneRepairResult ReadZoneText(ReadSession &s, const QVector<ZoneRow> &rows, const QStringList &raw,
                              const QVector<int> &rowIndexes)
{
    const ReadState &st = s.state();
    QStringList clean;
    for (const QString &l : raw)
        clean << QString(l).remove(QLatin1Char(' '));
    if (!st.zoneLines.isEmpty() && clean == st.zoneLines) {
        ZoneRepairResult r = RepairZoneLines(clean);
        r.failedChecks = st.zoneFailedChecks;
        r.doubtfulFields.clear();
        r.nameDoubtful = st.zoneNameDoubtful;
        r.edits = st.zoneEdits;
        return r;
    }
    int first = int(rows.size());
    for (int i : rowIndexes)
        if (i >= 0)
            first = std::min(first, i);
    return RepairZoneLines(raw, PageTokensOutside(rows, first, int(rowIndexes.size())));
}
