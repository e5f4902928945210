#include "recognition/zone/ZoneNameAgain.h"

#include "recognition/PageResolution.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/ZoneBand.h"
#include "recognition/zone/ZoneNameShapes.h"
#include "recognition/zone/ZoneStraighten.h"


#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <exception>

namespace {

const QChar kFiller = QLatin1Char('<');

// The name row cut out of the page, its letters brought to `letter` pixels, read as one
// line of zone characters. Empty when there is no picture or OCR fails.
QString readNameRow(ReadSession &s, const QRect &box, int reach, int letter, bool binarised)
{
    const QImage &page = s.images().temp;
    if (page.isNull() || box.isEmpty())
        return {};
    const double dpi = PageResolution::of(s);
    const auto px = [&](double u) { return int(u * dpi / 150.0); };
    const int h = std::max(2, box.height());
    // A row's first and last letters lie at its box's edges: a letter's room on each side.
    QRect crop(QPoint(px(box.left() - h), px(box.top() - reach - h / 2 - 2)),
               QPoint(px(box.right() + h), px(box.bottom() + reach + h / 2 + 2)));
    crop = crop.intersected(page.rect());
    if (crop.width() < 8 || crop.height() < 4)
        return {};
    QImage grey = page.copy(crop).convertToFormat(QImage::Format_Grayscale8);
    const double scale = std::clamp(double(letter) / std::max(1, px(h)), 0.5, 4.0);
    if (std::abs(scale - 1.0) > 0.02)
        grey = grey.scaled(std::max(1, int(grey.width() * scale)), std::max(1, int(grey.height() * scale)),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (binarised)
        grey = LocallyBinarised(grey);
    const int dotsPerMeter = int(400 / 0.0254);
    grey.setDotsPerMeterX(dotsPerMeter);
    grey.setDotsPerMeterY(dotsPerMeter);
    OcrOptions options = ZoneReadOptions();
    OcrPageResult result;
    try {
        s.ocr().start();
        result = s.ocr().recognize(grey, options);
    } catch (const std::exception &) {
        return {};
    }
    // The crop's margins may hold the edges of the neighbouring lines: the row in its middle.
    // Print beside the row (a card's edge, its security print) is no part of it.
    const double left = (px(box.left()) - crop.left()) * scale, right = (px(box.right()) - crop.left()) * scale;
    const double slack = px(h) * scale / 2;
    SWords words;
    for (const OcrRawWord &w : result.words) {
        const double mid = w.box.center().x();
        if (!w.text.isEmpty() && w.box.isValid() && mid >= left - slack && mid <= right + slack)
            words.push_back(SWord{w.text, w.box.left(), w.box.top(), w.box.right(), w.box.bottom()});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const SWord &a, const SWord &b) { return (a.y1 + a.y2) / 2 < (b.y1 + b.y2) / 2; });
    // The longest row across the middle, else the one nearest it.
    const int middle = grey.height() / 2;
    QString text;
    int nearest = INT_MAX;
    bool across = false;
    for (const ZoneRow &row : ZoneRows(words)) {
        const bool spans = row.y1 <= middle && row.y2 >= middle;
        const int off = std::abs((row.y1 + row.y2) / 2 - middle);
        if (spans ? (!across || row.text.size() > text.size()) : (!across && off < nearest)) {
            nearest = off;
            text = row.text;
            across = across || spans;
        }
    }
    return CleanZoneLine(text);
}

// The re-read row in place of the name line of `r`, its head (document code and state, where
// the format has one) found again in case OCR lost or added a character before it.
QStringList withNameRow(const ZoneRepairResult &r, const QString &row)
{
    const ZoneRange name = ZoneNameRange(r.format);
    QStringList lines = r.lines;
    const QString line = lines.value(name.line - 1);
    QString placed = row;
    // Print read beside the row (glued to its ends) makes it longer than a zone line: the
    // line is where it matches the line taken best; the letters themselves still vote.
    const int len = ZoneLineLength(r.format);
    if (row.size() > len) {
        int bestAt = 0, bestSame = -1;
        for (int o = 0; o + len <= row.size(); ++o) {
            int same = 0;
            for (int i = 0; i < len; ++i)
                same += i < line.size() && row.at(o + i) == line.at(i) ? 1 : 0;
            if (same > bestSame) {
                bestSame = same;
                bestAt = o;
            }
        }
        placed = row.mid(bestAt, len);
    } else if (name.first > 1) {
        const QString state = line.mid(2, 3);
        for (int o : {2, 1, 3, 0, 4}) {
            if (row.mid(o, 3) == state) {
                placed = line.left(name.first - 1) + row.mid(o + 3);
                break;
            }
        }
    }
    lines[name.line - 1] = placed;
    return lines;
}

// A filler read as a letter sticks to the name part before it ("THOMAS<" read "THOMASS"): a
// part the page prints without its last letter is that part.
QString withoutStuckFillers(const QString &name, const QSet<QString> &pageTokens)
{
    QStringList parts = name.split(kFiller);
    for (QString &p : parts)
        if (p.size() >= 3 && !ZoneTokenPrinted(p, pageTokens) && ZoneTokenPrinted(p.chopped(1), pageTokens))
            p.chop(1);
    return parts.join(kFiller);
}

// `a` differs from `b` only where `a` has a filler and `b` a K or X.
bool fillersForLetters(const QString &a, const QString &b)
{
    if (a.size() != b.size() || a == b)
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i)
            && (a.at(i) != kFiller || (b.at(i) != QLatin1Char('K') && b.at(i) != QLatin1Char('X'))))
            return false;
    return true;
}

// The name row of zone `r` read by its letters' shapes (see ZoneNameLineByShape).
ZoneNameShapes shapesOf(ReadSession &s, const ZoneRepairResult &r, const QRect &nameBox, const QRect &zoneBox, int reach)
{
    if (zoneBox.isEmpty() || nameBox.isEmpty())
        return {};
    const double dpi = PageResolution::of(s);
    const auto px = [&](double u) { return int(u * dpi / 150.0); };
    const QRect box(QPoint(px(zoneBox.left()), px(zoneBox.top() - reach)),
                    QPoint(px(zoneBox.right()), px(zoneBox.bottom() + reach)));
    return ZoneNameLineByShape(s.images().temp, box, px(nameBox.height()), r.format);
}

}  // namespace

QString ZoneNameField(const ZoneRepairResult &r)
{
    if (!r.ok())
        return {};
    const ZoneRange n = ZoneNameRange(r.format);
    QString field = r.lines.value(n.line - 1).mid(n.first - 1, n.last - n.first + 1);
    while (field.endsWith(kFiller))
        field.chop(1);
    return field;
}

bool ZoneNamePrinted(const QString &nameField, const QSet<QString> &pageTokens)
{
    bool any = false;
    for (const QString &part : nameField.split(kFiller, Qt::SkipEmptyParts)) {
        // A lone letter between name parts is mostly a filler read as K or X
        // ("JANSEN<K<FEMKE"): the print vouches for it only where it holds it as a word.
        if (part.size() < 2) {
            if (!pageTokens.contains(part))
                return false;
            continue;
        }
        if (!ZoneTokenPrinted(part, pageTokens))
            return false;
        any = true;
    }
    return any;
}

QString ZoneNameAgreedByShapes(const ZoneNameShapes &shapes, ZoneFormat format, const QStringList &readings)
{
    if (shapes.isEmpty())
        return {};
    static const QRegularExpression fillerRun(QStringLiteral("<{3,}"));
    const auto tidy = [](QString n) {
        n.replace(fillerRun, QStringLiteral("<<"));
        while (n.endsWith(kFiller))
            n.chop(1);
        while (n.startsWith(kFiller))
            n.remove(0, 1);
        return n;
    };
    for (const QString &n : readings) {
        if (n.isEmpty())
            continue;
        QStringList variants{n};
        QVector<int> habit;
        for (int i = 0; i < n.size(); ++i)
            if ((n.at(i) == QLatin1Char('K') || n.at(i) == QLatin1Char('X'))
                && ((i > 0 && n.at(i - 1) == kFiller) || i + 1 == n.size() || n.at(i + 1) == kFiller))
                habit << i;
        for (int i : habit)
            variants << tidy(QString(n).remove(i, 1));
        if (habit.size() > 1) {
            QString all = n;
            for (int k = int(habit.size()) - 1; k >= 0; --k)
                all.remove(habit[k], 1);
            variants << tidy(all);
        }
        for (const QString &v : variants)
            if (shapes.agrees(format, v))
                return v;
    }
    return {};
}

ZoneNameVote ChooseZoneName(const QStringList &readings, const QSet<QString> &pageTokens,
                            const ZoneNameShapes &shapes, ZoneFormat format)
{
    for (const QString &n : readings)
        if (!n.isEmpty() && ZoneNamePrinted(n, pageTokens))
            return {n, true};
    for (int i = 0; i < readings.size(); ++i)
        for (int j = i + 1; j < readings.size(); ++j)
            if (!readings[i].isEmpty() && readings[i] == readings[j]) {
                // OCR reads a filler as K or X far more often than a letter as a filler: where
                // the name taken has fillers for the agreed name's K or X only, two readings of
                // the same habit do not outvote it (MARIA<OLIVIA read MARIAKOLIVIA twice).
                if (fillersForLetters(readings.value(0), readings[i]))
                    return {readings.value(0), false};
                if (!shapes.isEmpty() && !shapes.agrees(format, readings[i]))
                    return {readings.value(0), false};
                return {readings[i], true};
            }
    return {readings.value(0), false};
}

void SettleZoneName(ReadSession &s, ZoneRepairResult &r, const QRect &nameBox, int reach,
                    const QSet<QString> &pageTokens, const QStringList &earlier, const QRect &zoneBox)
{
    const QString taken = ZoneNameField(r);
    if (taken.isEmpty())
        return;
    const ZoneRange n = ZoneNameRange(r.format);
    QString &line = r.lines[n.line - 1];
    const auto writeName = [&](const QString &name) {
        line = line.left(n.first - 1) + name.leftJustified(n.last - n.first + 1, kFiller, true) + line.mid(n.last);
    };
    const QString unstuck = withoutStuckFillers(taken, pageTokens);
    if (unstuck != taken && ZoneNamePrinted(unstuck, pageTokens)) {
        writeName(unstuck);
        r.nameDoubtful = r.nameEndLetterDoubt = false;
        return;
    }
    QStringList readings{taken};
    QList<bool> doubts{r.nameDoubtful};
    for (const QString &n : earlier)
        if (!n.isEmpty()) {
            readings << n;
            doubts << true;  // its repair's doubt is not known here: only agreement counts
        }
    ZoneNameVote vote = ChooseZoneName(readings, pageTokens);
    // Not printed on the page: the letters' shapes read the name without the engine. A reading
    // they spell alike is settled: two readers that err differently agree.
    ZoneNameShapes shapes;
    const auto settledByShapes = [&](const QStringList &names) {
        const QString agreed = ZoneNameAgreedByShapes(shapes, r.format, names);
        if (agreed.isEmpty())
            return false;
        if (agreed != taken)
            writeName(agreed);
        r.nameDoubtful = r.nameEndLetterDoubt = false;
        return true;
    };
    if (!ZoneNamePrinted(vote.name, pageTokens)) {
        shapes = shapesOf(s, r, nameBox, zoneBox, reach);
        if (settledByShapes(readings))
            return;
        vote = ChooseZoneName(readings, pageTokens, shapes, r.format);
    }
    QVector<ZoneRepairResult> again;
    // Letters of 40 pixels read zones best; binarised, then smaller, while the readings disagree.
    const QList<QPair<int, bool>> pictures = {{40, false}, {40, true}, {30, false}};
    for (const auto &[letter, binarised] : pictures) {
        if (vote.settled)
            break;
        const QString row = readNameRow(s, nameBox, reach, letter, binarised);
        if (row.size() < 5)
            continue;
        const ZoneRepairResult a = RepairZoneLines(withNameRow(r, row), pageTokens);
        if (a.format != r.format)
            continue;
        again << a;
        if (settledByShapes({ZoneNameField(a)}))
            return;
        readings << ZoneNameField(a);
        doubts << a.nameDoubtful;
        vote = ChooseZoneName(readings, pageTokens, shapes, r.format);
    }
    // Readings that disagree and nothing settling them: the name is in doubt. Where no
    // second reading could be made at all, the repair's verdict stands, unless the shapes
    // read a letter of it otherwise.
    if (!vote.settled) {
        r.nameDoubtful = r.nameDoubtful || readings.size() > 1 || !shapes.isEmpty();
        return;
    }
    if (vote.name == taken) {
        // Every reading of the print keeps the letter at the name's end: it is the name's.
        if (r.nameEndLetterDoubt && readings.size() >= 2 && readings.count(taken) == readings.size())
            r.nameDoubtful = r.nameEndLetterDoubt = false;
        return;
    }
    // The readings settled on another name: it takes the name's place, as doubtful as the
    // surest repair that gave it.
    writeName(vote.name);
    bool doubtful = true;
    for (int i = 0; i < readings.size(); ++i)
        if (readings[i] == vote.name)
            doubtful = doubtful && doubts[i];
    r.nameDoubtful = doubtful && !ZoneNamePrinted(vote.name, pageTokens);
}
