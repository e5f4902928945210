#include "recognition/zone/ZoneRepair.h"

#include "recognition/zone/StateCodes.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

const QChar kFiller = QLatin1Char('<');

bool isZoneChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '<';
}

QChar toDigit(QChar c)
{
    switch (c.unicode()) {
    case 'O': case 'Q': case 'D': case 'U': return QLatin1Char('0');
    case 'I': case 'L': case 'J': return QLatin1Char('1');
    case 'Z': return QLatin1Char('2');
    case 'S': return QLatin1Char('5');
    case 'G': return QLatin1Char('6');
    case 'T': return QLatin1Char('7');
    case 'B': return QLatin1Char('8');
    case 'A': return QLatin1Char('4');
    default: return c;
    }
}

QChar toLetter(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('O');
    case '1': return QLatin1Char('I');
    case '2': return QLatin1Char('Z');
    case '4': return QLatin1Char('A');
    case '5': return QLatin1Char('S');
    case '6': return QLatin1Char('G');
    case '7': return QLatin1Char('T');
    case '8': return QLatin1Char('B');
    default: return c;
    }
}

QChar toSex(QChar c)
{
    switch (c.unicode()) {
    case 'M': case 'F': case 'X': case '<': return c;
    case 'H': case 'N': case 'W': return QLatin1Char('M');
    case 'E': case 'P': return QLatin1Char('F');
    default: return kFiller;
    }
}

// Readings OCR confuses with each character of an alphanumeric field.
QString confusions(QChar c)
{
    switch (c.unicode()) {
    case 'O': return QStringLiteral("0");
    case '0': return QStringLiteral("O");
    case 'D': return QStringLiteral("0");
    case 'Q': return QStringLiteral("0O");
    case 'I': return QStringLiteral("1");
    case '1': return QStringLiteral("I");
    case 'B': return QStringLiteral("8");
    case '8': return QStringLiteral("B");
    case 'S': return QStringLiteral("5");
    case '5': return QStringLiteral("S");
    case 'Z': return QStringLiteral("2");
    case '2': return QStringLiteral("Z");
    case 'G': return QStringLiteral("6");
    case '6': return QStringLiteral("G");
    case 'K': return QStringLiteral("<");
    default: return QString();
    }
}

// Further look-alikes of OCR-B: its 9 is a round O with a short tail (clean scans read it
// as O), its 0 and D differ by a corner. Tried for one exchanged character only: among two
// exchanges they would let the check digits hold by chance too often.
QString rarerConfusions(QChar c)
{
    switch (c.unicode()) {
    case 'O': return QStringLiteral("9");
    case 'Q': return QStringLiteral("9");
    case '0': return QStringLiteral("D");
    default: return QString();
    }
}

struct Pos {
    int line;       // 0-based
    int idx;        // 0-based
    QString alts;   // the readings the character there may stand for
    QString rarer;  // more of them, for a single exchange
};

// The other digit a letter read where only digits stand may be: O and Q are 0 or OCR-B's 9.
QString otherDigitReading(QChar raw, QChar now)
{
    if (raw != QLatin1Char('O') && raw != QLatin1Char('Q'))
        return {};
    return now == QLatin1Char('9') ? QStringLiteral("0") : QStringLiteral("9");
}

bool inRange(const ZoneRange &r, int line, int idx)
{
    return r.line - 1 == line && idx >= r.first - 1 && idx <= r.last - 1;
}

bool inName(ZoneFormat f, int line, int idx) { return inRange(ZoneNameRange(f), line, idx); }

// Digits and letters where the class of the position allows only one of them.
ZoneRange nationalityRange(ZoneFormat f) { return ZoneNationalityRange(f); }
ZoneRange sexRange(ZoneFormat f) { return ZoneSexRange(f); }

// Digits and letters where the class of the position allows only one of them. `doubts`
// receives "UYRUK" / "CINSIYET" when those fields, which no check digit guards, had to be
// changed and nothing confirms the change.
void coerceClasses(ZoneFormat f, QStringList &lines, QStringList *doubts = nullptr)
{
    const int len = ZoneLineLength(f);
    // A nationality written in digits (some cards) stays as it is.
    const ZoneRange nat = nationalityRange(f);
    const QString natText = lines.value(nat.line - 1).mid(nat.first - 1, 3);
    const bool natDigits = natText.count(QRegularExpression(QStringLiteral("[0-9]"))) >= 2
                           && std::all_of(natText.begin(), natText.end(),
                                          [](QChar c) { return c.isDigit() || c == kFiller; });
    const QString sexBefore = lines.value(sexRange(f).line - 1).mid(sexRange(f).first - 1, 1);
    for (int l = 0; l < lines.size(); ++l) {
        QString &s = lines[l];
        for (int i = 0; i < len && i < s.size(); ++i) {
            if (inName(f, l, i))
                continue;
            const QChar c = s.at(i);
            switch (ZoneClassAt(f, l + 1, i + 1)) {
            case ZoneClass::Alpha:
                if (!(natDigits && inRange(nat, l, i)))
                    s[i] = toLetter(c);
                if (l == 0 && i == 1 && (s[i] == QLatin1Char('K') || s[i] == QLatin1Char('X')))
                    s[i] = kFiller;  // "P<" read as "PK"
                // "ID" is the card code that a zero stands for after an I, A or C ("10BEL").
                if (l == 0 && i == 1 && c == QLatin1Char('0') && QStringLiteral("IAC").contains(s.at(0)))
                    s[i] = QLatin1Char('D');
                break;
            case ZoneClass::Digit: s[i] = toDigit(c); break;
            case ZoneClass::Check:
                s[i] = c == QLatin1Char('K') ? kFiller : toDigit(c);
                break;
            case ZoneClass::Sex: s[i] = toSex(c); break;
            case ZoneClass::Alnum:
                // K and X inside or after a filler run are fillers OCR did not recognise.
                if ((c == QLatin1Char('K') || c == QLatin1Char('X')) && i > 0 && s.at(i - 1) == kFiller
                    && (i + 1 >= len || i + 1 >= s.size() || s.at(i + 1) == kFiller || s.at(i + 1) == QLatin1Char('K')
                        || s.at(i + 1) == QLatin1Char('X') || ZoneClassAt(f, l + 1, i + 2) == ZoneClass::Check))
                    s[i] = kFiller;
                break;
            }
        }
    }
    // A state code of one letter and two fillers is Germany's "D<<", the only such code: a
    // round letter or zero there is its D misread.
    const auto germany = [&](int line, int first) {
        if (line < 0 || line >= lines.size() || lines[line].size() < first + 2)
            return;
        QString &t = lines[line];
        if (QStringLiteral("0OQDU").contains(t.at(first)) && t.at(first + 1) == kFiller && t.at(first + 2) == kFiller)
            t[first] = QLatin1Char('D');
    };
    if (!natDigits)
        germany(nat.line - 1, nat.first - 1);
    germany(0, 2);
    if (doubts) {
        const QString natAfter = lines.value(nat.line - 1).mid(nat.first - 1, 3);
        const QString issuer = lines.value(0).mid(2, 3);
        // A changed nationality is believed when it names the issuing state or any state.
        if (natAfter != natText && natAfter != issuer && !IsStateCode(natAfter))
            *doubts << QStringLiteral("UYRUK");
        if (lines.value(sexRange(f).line - 1).mid(sexRange(f).first - 1, 1) != sexBefore)
            *doubts << QStringLiteral("CINSIYET");
    }
}

// Positions of `ranges` (and of the check digit `digit`, when given) whose reading has
// look-alikes: letters and digits of numbers by their confusions, digits of dates and check
// digits that were read as O or Q (`raw`, the lines before the classes were applied).
QVector<Pos> lookalikePositions(ZoneFormat f, const QVector<ZoneRange> &ranges, const QStringList &lines,
                                const QStringList &raw, bool withRarer, const ZoneRange *digit = nullptr)
{
    QVector<Pos> out;
    QVector<ZoneRange> all = ranges;
    if (digit)
        all << *digit;
    for (const ZoneRange &r : all)
        for (int i = r.first - 1; i <= r.last - 1; ++i) {
            const QChar now = lines.at(r.line - 1).at(i);
            QString alts, rarer;
            switch (ZoneClassAt(f, r.line, i + 1)) {
            case ZoneClass::Alnum:
                alts = confusions(now);
                rarer = rarerConfusions(now);
                break;
            case ZoneClass::Digit:
            case ZoneClass::Check: {
                const QString rawLine = raw.value(r.line - 1);
                rarer = otherDigitReading(i < rawLine.size() ? rawLine.at(i) : QChar(), now);
                break;
            }
            default: break;
            }
            if (!withRarer)
                rarer.clear();
            if (!alts.isEmpty() || !rarer.isEmpty())
                out.push_back({r.line - 1, i, alts, rarer});
        }
    return out;
}

using TieBreak = std::function<bool(const QStringList &)>;

// Tries the confusions of `positions`, fewest changes first, until `check` holds. A single
// variant at the lowest number of changes is taken; several are settled by the first tie
// break that exactly one of them passes. Returns whether the check holds afterwards.
bool resolveByConfusions(ZoneFormat f, const ZoneCheck &check, QStringList &lines,
                         QVector<Pos> positions, const QVector<TieBreak> &tieBreaks, int *changes = nullptr,
                         bool cautious = false, bool *guessed = nullptr)
{
    if (ZoneCheckHolds(f, check, lines))
        return true;
    if (positions.size() > 16)
        positions.resize(16);
    const int n = int(positions.size());
    // Letters and digits of a number come in runs (L898902C3): the number of changes
    // between them measures how likely a reading is.
    auto shapeCost = [&](const QStringList &l) {
        int cost = 0;
        QChar prev;
        for (const ZoneRange &r : check.guarded)
            for (int i = r.first - 1; i < r.last; ++i) {
                const QChar c = l[r.line - 1][i];
                if (c == kFiller)
                    continue;
                if (!prev.isNull() && prev.isDigit() != c.isDigit())
                    ++cost;
                prev = c;
            }
        return cost;
    };
    // Cautious (no composite check to catch a chance hit): one change, and only one that
    // makes the number's runs more regular.
    const int maxChanges = cautious ? 1 : 2;
    for (int k = 1; k <= maxChanges && k <= n; ++k) {
        QVector<QStringList> hits;
        QVector<int> chosen(k);
        std::function<void(int, int, QStringList &)> walk = [&](int start, int depth, QStringList &cur) {
            if (hits.size() > 8)
                return;
            if (depth == k) {
                if (ZoneCheckHolds(f, check, cur))
                    hits.push_back(cur);
                return;
            }
            for (int p = start; p < n; ++p) {
                const Pos pos = positions[p];
                const QChar orig = cur[pos.line][pos.idx];
                for (QChar alt : k == 1 ? pos.alts + pos.rarer : pos.alts) {
                    cur[pos.line][pos.idx] = alt;
                    walk(p + 1, depth + 1, cur);
                }
                cur[pos.line][pos.idx] = orig;
            }
        };
        QStringList work = lines;
        walk(0, 0, work);
        if (cautious) {
            const int before = shapeCost(lines);
            hits.erase(std::remove_if(hits.begin(), hits.end(),
                                      [&](const QStringList &h) { return shapeCost(h) >= before; }),
                       hits.end());
        }
        if (hits.isEmpty())
            continue;
        if (hits.size() == 1) {
            lines = hits.front();
            if (changes)
                *changes += k;
            return true;
        }
        // The reading with the fewest changes between letters and digits is the likely one.
        QVector<TieBreak> all = tieBreaks;
        int fewest = INT_MAX;
        for (const QStringList &h : hits)
            fewest = std::min(fewest, shapeCost(h));
        all << [&](const QStringList &l) { return shapeCost(l) == fewest; };
        for (const TieBreak &tieBreak : all) {
            QVector<QStringList> settled;
            for (const QStringList &h : hits)
                if (tieBreak(h))
                    settled.push_back(h);
            if (settled.size() == 1) {
                lines = settled.front();
                if (changes)
                    *changes += k;
                // Several readings satisfied the check digit: the one taken is likely, not sure.
                if (guessed)
                    *guessed = true;
                return true;
            }
        }
        return false;  // ambiguous: keep what was read
    }
    return false;
}

QString rangeText(const QVector<ZoneRange> &ranges, const QStringList &lines)
{
    QString s;
    for (const ZoneRange &r : ranges)
        s += lines.at(r.line - 1).mid(r.first - 1, r.last - r.first + 1);
    return s;
}

// A letter and a digit whose values differ by a multiple of ten weigh the same in every check
// digit (G 16 and 6, R 27 and 7, A 10 and 0): a number read with one for the other passes its
// checks. The characters of the other kind that `c` may stand for unseen by the checks.
QString checkTwins(QChar c)
{
    const int v = IcaoCharValue(c);
    if (v < 0 || c == kFiller)
        return {};
    QString out;
    if (c.isDigit()) {
        for (int l = 10; l < 36; ++l)
            if (l % 10 == v)
                out += QChar(u'A' + (l - 10));
    } else {
        out += QChar(u'0' + v % 10);
    }
    return out;
}

// A printed word as OCR reads a number's print: round letters for 0, strokes for 1 and the
// like folded, so that a print misread where the zone is sure still names the number.
// Letters the checks cannot tell from a digit (G and 6) stay apart.
QString printShape(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        switch (c.unicode()) {
        case 'O': case 'Q': case 'D': c = QLatin1Char('0'); break;
        case 'I': case 'L': c = QLatin1Char('1'); break;
        case 'Z': c = QLatin1Char('2'); break;
        case 'S': c = QLatin1Char('5'); break;
        case 'B': c = QLatin1Char('8'); break;
        default: break;
        }
    return out;
}

// Changes between letters and digits along a text: numbers come in runs (L898902C3).
int kindChanges(const QString &text)
{
    int n = 0;
    for (int i = 1; i < text.size(); ++i)
        n += text.at(i).isDigit() != text.at(i - 1).isDigit() ? 1 : 0;
    return n;
}

// The number printed elsewhere on the page tells the check's twins apart: when the reading is
// not printed there but exactly one twin reading of it is (one or two characters exchanged),
// that is the number. The print is compared by its shape (printShape): it is misread too.
// Returns false when the print's reading was taken against the zone's without more than the
// print to back it: neither OCR-B's G and 6 nor a number of more regular runs. The print
// is read less surely than the zone, so that number stays in doubt.
bool settleByPrint(ZoneFormat f, const ZoneCheck &check, QStringList &lines, const QSet<QString> &pageTokens)
{
    if (pageTokens.isEmpty() || !ZoneCheckHolds(f, check, lines))
        return true;
    const auto valueOf = [&](const QStringList &l) { return rangeText(check.guarded, l).remove(kFiller); };
    const QString read = valueOf(lines);
    if (read.size() < 4)
        return true;
    QSet<QString> shapes;
    for (const QString &t : pageTokens)
        if (t.size() == read.size())
            shapes.insert(printShape(t));
    if (shapes.isEmpty() || shapes.contains(printShape(read)))
        return true;
    struct Place {
        int line, idx;
        QString twins;
    };
    QVector<Place> places;
    for (const ZoneRange &r : check.guarded)
        for (int i = r.first - 1; i <= r.last - 1; ++i)
            if (ZoneClassAt(f, r.line, i + 1) == ZoneClass::Alnum)
                if (const QString t = checkTwins(lines[r.line - 1][i]); !t.isEmpty())
                    places.push_back({r.line - 1, i, t});
    if (places.size() > 12)
        return true;
    // One exchange first, then two: a second exchange the print's shape does not see (1 for
    // L) would otherwise make a rival of the one that matters.
    for (int exchanges = 1; exchanges <= 2; ++exchanges) {
        QVector<QStringList> printed;
        const auto tryVariant = [&](const QStringList &v) {
            if (shapes.contains(printShape(valueOf(v))) && ZoneCheckHolds(f, check, v))
                printed.push_back(v);
        };
        for (int a = 0; a < places.size(); ++a)
            for (QChar ca : places[a].twins) {
                QStringList one = lines;
                one[places[a].line][places[a].idx] = ca;
                if (exchanges == 1) {
                    tryVariant(one);
                    continue;
                }
                for (int b = a + 1; b < places.size(); ++b)
                    for (QChar cb : places[b].twins) {
                        QStringList two = one;
                        two[places[b].line][places[b].idx] = cb;
                        tryVariant(two);
                    }
            }
        if (printed.size() > 1)
            return true;
        if (printed.size() == 1) {
            const QString taken = valueOf(printed.front());
            bool lookAlikes = true;
            for (int i = 0; i < read.size() && i < taken.size(); ++i)
                if (read.at(i) != taken.at(i))
                    lookAlikes = lookAlikes && QStringLiteral("G6").contains(read.at(i)) && QStringLiteral("G6").contains(taken.at(i));
            lines = printed.front();
            return lookAlikes || kindChanges(taken) < kindChanges(read);
        }
    }
    return true;
}

// The optional data, what the holder's state adds. The rest of a long TD1 number (a filler
// where its check digit stands) is no part of it.
QVector<ZoneRange> optionalRanges(ZoneFormat f, const QStringList &lines)
{
    switch (f) {
    case ZoneFormat::TD1: {
        const QString first = lines.value(0);
        int from = 16;
        if (first.size() > 15 && first.at(14) == kFiller && first.at(15) != kFiller) {
            const int end = int(first.indexOf(kFiller, 15));
            from = end < 0 ? 31 : end + 1;
        }
        QVector<ZoneRange> r;
        if (from <= 30)
            r.push_back({1, from, 30});
        r.push_back({2, 19, 29});
        return r;
    }
    case ZoneFormat::TD2: return {{2, 29, 35}};
    case ZoneFormat::TD3: return {{2, 29, 42}};
    case ZoneFormat::MRVA: return {{2, 29, 44}};
    case ZoneFormat::MRVB: return {{2, 29, 36}};
    default: return {};
    }
}

// An empty optional field is all fillers, and OCR reads a filler now and then as a stray
// character or a run of K. "0", "A", "K" and "U" weigh what a filler weighs, so no check digit
// tells them apart from it. A field of fillers but for one such stray run is taken empty when
// the run weighs nothing or the field's check holds only without it; a run the check holds
// with is kept, in doubt where only the composite vouches for it; one no check settles is
// taken empty, in doubt. `guard`: the check over the field (its own, else the composite).
void settleOptionalData(ZoneFormat f, QStringList &lines, const ZoneCheck *guard, QStringList &doubts, int &changes)
{
    const int len = ZoneLineLength(f);
    for (const ZoneRange &r : optionalRanges(f, lines)) {
        QString &line = lines[r.line - 1];
        if (line.size() != len)
            continue;
        int first = -1, last = -1, runs = 0;
        for (int i = r.first - 1; i <= r.last - 1; ++i) {
            if (line.at(i) == kFiller)
                continue;
            if (last != i - 1 || first < 0)
                ++runs;
            if (first < 0)
                first = i;
            last = i;
        }
        if (runs != 1)
            continue;
        const QString run = line.mid(first, last - first + 1);
        int weightless = 0, fillerLetters = 0;
        for (QChar c : run) {
            weightless += IcaoCharValue(c) % 10 == 0 ? 1 : 0;
            fillerLetters += (c == QLatin1Char('K') || c == QLatin1Char('X')) ? 1 : 0;
        }
        const bool stray = run.size() == 1 || (run.size() >= 2 && fillerLetters >= run.size() - 1)
                           || weightless == run.size();
        if (!stray)
            continue;
        QStringList blank = lines;
        blank[r.line - 1].replace(first, run.size(), QString(run.size(), kFiller));
        const bool fromComposite = guard && guard->what == QLatin1String("COMPOSITE");
        bool take = true, doubt = false;
        if (weightless == run.size()) {
            // The checks hold alike either way: a filler is what such fields hold.
        } else if (guard) {
            const bool now = ZoneCheckHolds(f, *guard, lines);
            const bool without = ZoneCheckHolds(f, *guard, blank);
            if (now && !without) {
                take = false;
                doubt = fromComposite && run.size() == 1;
            } else if (!without) {
                doubt = true;
            }
        } else {
            // No check at all (visas): a run of K is fillers; a lone character may be either.
            take = fillerLetters >= run.size() - 1 && run.size() >= 2;
            doubt = !take;
        }
        if (take) {
            lines = blank;
            changes += weightless == run.size() ? 0 : 1;
        }
        if (doubt && !doubts.contains(QStringLiteral("IDNO")))
            doubts << QStringLiteral("IDNO");
    }
}

struct FieldPass {
    QStringList lines;
    QStringList failed;
    int held = 0;
    int total = 0;
    int changes = 0;
    bool guessed = false;  // a check digit held for more than one reading
    int numberExchanges = 0;  // characters of numbers and optional data exchanged
    int zerosForO = 0;        // of them, an O read for the digit 0
    QStringList doubts;
};

// `rarer`: OCR-B's rarer look-alikes are tried too (see rarerConfusions). Not while the
// length of a line is being fitted: more readings would let a shifted line hold by chance.
// `fitting`: the lines are being shifted into place; empty optional data is left as it stands
// there (a shifted number's last digit lands among its fillers).
FieldPass repairFields(ZoneFormat f, QStringList lines, const QSet<QString> &pageTokens, bool rarer = true,
                       bool fitting = false)
{
    FieldPass r;
    const QStringList raw = lines;
    coerceClasses(f, lines, &r.doubts);
    const QStringList coerced = lines;
    const QVector<ZoneCheck> &checks = ZoneChecks(f);
    // Visas carry no composite check digit.
    const ZoneCheck *composite = checks.back().what == QLatin1String("COMPOSITE") ? &checks.back() : nullptr;
    auto compositeHolds = [&](const QStringList &l) { return !composite || ZoneCheckHolds(f, *composite, l); };
    QVector<ZoneRange> settled;
    for (const ZoneCheck &c : checks) {
        if (&c == composite)
            continue;
        // The same number printed elsewhere on the page settles a tie first.
        auto printed = [&](const QStringList &l) {
            const QString v = rangeText(c.guarded, l).remove(kFiller);
            return v.size() >= 2 && pageTokens.contains(v);
        };
        if (!ZoneCheckHolds(f, c, lines)) {
            // Letters among the digits of a number are digits misread (S0OD2068 for S0002068);
            // the first character may be a letter.
            QStringList shaped = lines;
            int changed = 0;
            for (int pass = 0; pass < 3; ++pass)  // a converted letter makes its neighbours digits
            for (const ZoneRange &g : c.guarded) {
                QString &t = shaped[g.line - 1];
                for (int i = g.first; i < g.last; ++i) {  // from the field's second character
                    const QChar d = toDigit(t.at(i));
                    if (d == t.at(i) || !d.isDigit())
                        continue;
                    int digits = 0, letters = 0;
                    for (int j = std::max(g.first - 1, i - 3); j <= std::min(g.last - 1, i + 3); ++j) {
                        if (j == i)
                            continue;
                        if (t.at(j).isDigit())
                            ++digits;
                        else if (t.at(j).isLetter())
                            ++letters;
                    }
                    if (digits >= 2 && digits >= letters) {
                        t[i] = d;
                        ++changed;
                    }
                }
            }
            if (changed > 0 && ZoneCheckHolds(f, c, shaped)) {
                lines = shaped;
                r.changes += changed;
            }
        }
        // Without a composite check (visas) nothing would catch an exchange that makes a
        // field's digit hold by chance: such repairs are cautious.
        if (resolveByConfusions(f, c, lines, lookalikePositions(f, c.guarded, lines, raw, rarer, &c.digit),
                                {printed, compositeHolds}, &r.changes, !composite, &r.guessed)) {
            if (!settleByPrint(f, c, lines, pageTokens) && !r.doubts.contains(c.what))
                r.doubts << c.what;
            settled += c.guarded;
        }
    }
    if (!fitting) {
        const ZoneCheck *optionalCheck = composite;
        for (const ZoneCheck &c : checks)
            if (c.what == QLatin1String("IDNO"))
                optionalCheck = &c;
        settleOptionalData(f, lines, optionalCheck, r.doubts, r.changes);
    }
    if (composite && !compositeHolds(lines)) {
        // Only what no field check has settled may still change for the composite.
        QVector<Pos> open;
        for (const Pos &p : lookalikePositions(f, composite->guarded, lines, raw, rarer)) {
            const bool fixed = std::any_of(settled.begin(), settled.end(), [&](const ZoneRange &r) {
                return inRange(r, p.line, p.idx);
            });
            if (!fixed)
                open.push_back(p);
        }
        resolveByConfusions(f, *composite, lines, open, {}, &r.changes, false, &r.guessed);
    }
    for (const ZoneCheck &c : checks) {
        ++r.total;
        if (ZoneCheckHolds(f, c, lines))
            ++r.held;
        else
            r.failed << c.what;
    }
    const QVector<ZoneRange> optional = optionalRanges(f, lines);
    for (int l = 0; l < lines.size(); ++l)
        for (int i = 0; i < lines[l].size() && i < coerced.value(l).size(); ++i)
            // (A stray character of empty optional data taken for the filler it was is no
            // exchange of look-alikes.)
            if (lines[l].at(i) != coerced[l].at(i) && ZoneClassAt(f, l + 1, i + 1) == ZoneClass::Alnum
                && !(lines[l].at(i) == kFiller && std::any_of(optional.begin(), optional.end(), [&](const ZoneRange &o) {
                         return inRange(o, l, i);
                     }))) {
                ++r.numberExchanges;
                if (coerced[l].at(i) == QLatin1Char('O') && lines[l].at(i) == QLatin1Char('0'))
                    ++r.zerosForO;
            }
    r.lines = lines;
    return r;
}

// Brings a data line to `len` characters: fillers dropped or added where the check digits
// say so, one character at a time. Only places next to fillers and the two ends are tried:
// anywhere else a shift would let the search make some check digit hold by chance.
QString fitDataLine(ZoneFormat f, QStringList lines, int which, int len, const QSet<QString> &pageTokens, int *edits)
{
    QString line = lines.at(which);
    auto score = [&](const QString &candidate) {
        QStringList l = lines;
        l[which] = candidate.size() == len ? candidate : candidate.leftJustified(len, kFiller, true);
        return repairFields(f, l, pageTokens, false, true).held;
    };
    auto nearFiller = [&](int i) {
        return (i >= 0 && i < line.size() && line.at(i) == kFiller);
    };
    for (int guard = 0; line.size() != len && guard < 4; ++guard) {
        QString best;
        int bestScore = -1;
        int droppedAt = -1;
        const int n = int(line.size());
        if (n > len) {
            // Drop a character: fillers first, later positions first on ties.
            for (int i = n - 1; i >= 0; --i) {
                if (!(nearFiller(i) || nearFiller(i - 1) || nearFiller(i + 1) || i == 0 || i == n - 1))
                    continue;
                QString c = line;
                c.remove(i, 1);
                const int sc = score(c) * 2 + (line.at(i) == kFiller ? 1 : 0);
                if (sc > bestScore) {
                    bestScore = sc;
                    best = c;
                    droppedAt = i;
                }
            }
        } else {
            // The line ends in check digits: fillers lost before them are tried first.
            int tailStart = n;
            while (tailStart > 0 && line.at(tailStart - 1) != kFiller)
                --tailStart;
            QVector<int> order;
            if (tailStart > 0 && tailStart < n && n - tailStart <= 2
                && ZoneClassAt(f, which + 1, len) == ZoneClass::Check)
                order << tailStart;
            for (int i = n; i >= 0; --i)
                if (!order.contains(i))
                    order << i;
            for (int i : order) {
                if (!(nearFiller(i) || nearFiller(i - 1) || i == 0 || i == n))
                    continue;
                // Before the first character goes a "0" (OCR drops leading zeros), never a
                // filler: "<" counts as "0" in a check digit and would pass for any lost digit.
                QString c = line;
                c.insert(i, i == 0 ? QLatin1Char('0') : kFiller);
                const int sc = score(c);
                if (sc > bestScore) {
                    bestScore = sc;
                    best = c;
                }
            }
        }
        // A filler added at the end is what OCR usually lost, and a mark after the line's last
        // character a speck it read; anywhere else a change is a guess.
        const bool lostFiller = best.size() > line.size() && best.endsWith(kFiller) && best.left(line.size()) == line;
        const bool speck = best.size() < line.size() && line.endsWith(kFiller) && line.left(best.size()) == best
                           && ZoneClassAt(f, which + 1, len) == ZoneClass::Check && best.size() >= len
                           && best.at(len - 1).isDigit();
        // OCR miscounts long runs of fillers: one of three or more dropped changes no character.
        int run = 0;
        if (droppedAt >= 0 && line.at(droppedAt) == kFiller) {
            int a = droppedAt, b = droppedAt;
            while (a > 0 && line.at(a - 1) == kFiller)
                --a;
            while (b + 1 < line.size() && line.at(b + 1) == kFiller)
                ++b;
            run = b - a + 1;
        }
        if (!lostFiller && !speck && run < 3)
            ++*edits;
        line = best;
    }
    // Fillers lost at the end cost nothing: that is where OCR loses them most.
    if (line.size() > len)
        *edits += int(line.size() - len);
    return line.leftJustified(len, kFiller, true);
}

// A zone name part printed on the page, also where the print has the letter the zone spells
// out (KÖHLER read as KOHLER for KOEHLER). Not SS for S: a printed ß reads SS already, and
// "THOMASS" is a filler read as S after THOMAS.
bool printedOnPage(const QString &tok, const QSet<QString> &pageTokens)
{
    if (pageTokens.contains(tok))
        return true;
    static const QList<QPair<QString, QString>> spelled = {
        {QStringLiteral("AE"), QStringLiteral("A")}, {QStringLiteral("OE"), QStringLiteral("O")},
        {QStringLiteral("UE"), QStringLiteral("U")}, {QStringLiteral("AA"), QStringLiteral("A")},
    };
    QString plain = tok;
    for (const auto &[from, to] : spelled)
        plain.replace(from, to);
    return plain != tok && pageTokens.contains(plain);
}

// One insertion, deletion or substitution turns a into b.
bool oneEditApart(const QString &a, const QString &b)
{
    const qsizetype la = a.size(), lb = b.size();
    if (std::abs(la - lb) > 1 || a == b)
        return false;
    qsizetype i = 0, j = 0;
    bool edited = false;
    while (i < la && j < lb) {
        if (a.at(i) == b.at(j)) {
            ++i;
            ++j;
            continue;
        }
        if (edited)
            return false;
        edited = true;
        if (la > lb)
            ++i;
        else if (lb > la)
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    return true;
}

// The name field of a zone: misread fillers, digits for letters, the "<<" separator.
QString repairName(const QString &raw, int len, const QSet<QString> &pageTokens, bool *doubtful,
                   bool *endLetterOnly)
{
    QString s;
    int firstCoerced = -1;  // a digit read inside the name, not in the fillers after it
    for (QChar c : raw) {
        const QChar l = toLetter(c);
        if (l != c && firstCoerced < 0)
            firstCoerced = int(s.size());
        s += l.isDigit() ? kFiller : l;  // a digit with no letter twin cannot be in a name
    }
    // Letters OCR makes of "<": K and X always, and any letter this line shows after three
    // fillers in a row, where only fillers can stand (HASAN<<<ICI<IC).
    QSet<QChar> misreads = {QLatin1Char('K'), QLatin1Char('X')};
    const int firstTriple = int(s.indexOf(QStringLiteral("<<<")));
    // The letters this line shows where fillers stand: only those are its habit.
    QSet<QChar> seen;
    if (firstTriple >= 0)
        for (int i = firstTriple; i < s.size(); ++i)
            if (s.at(i) != kFiller) {
                misreads.insert(s.at(i));
                seen.insert(s.at(i));
            }
    const auto misread = [&](QChar c) { return misreads.contains(c); };

    // The tail of fillers and misread letters. A single such letter stuck to the name and
    // followed by a filler stays for now (NOVAK<<, FELIX<<); see below.
    int tail = int(s.size());
    while (tail > 0 && (s.at(tail - 1) == kFiller || misread(s.at(tail - 1))))
        --tail;
    int attached = -1;
    if (tail < s.size() && misread(s.at(tail)) && tail + 1 < s.size() && s.at(tail + 1) == kFiller
        && tail > 0 && s.at(tail - 1) != kFiller)
        attached = tail++;
    // The letter stuck to the name is no evidence of the habit by itself (IPEK<<<).
    for (int i = tail; i < s.size(); ++i)
        if (misread(s.at(i)))
            seen.insert(s.at(i));
    // Three fillers in a row end every name.
    const int triple = int(s.left(tail).indexOf(QStringLiteral("<<<")));
    if (triple >= 0) {
        tail = triple;
        // The letter just before them is one of this line's misreads when it is one.
        if (tail >= 2 && misread(s.at(tail - 1)) && s.at(tail - 2) != kFiller)
            attached = tail - 1;
    }
    const bool coerced = firstCoerced >= 0 && firstCoerced < tail;
    QString content = s.left(tail);
    while (content.endsWith(kFiller))
        content.chop(1);
    if (attached >= content.size())
        attached = -1;

    // Fillers only stand between name parts and at the end: after the surname separator a
    // doubled one is a filler read twice (CAMILLE<<LEA).
    const int separator = int(content.indexOf(QStringLiteral("<<")));
    if (separator >= 0) {
        QString given = content.mid(separator + 2);
        while (given.contains(QStringLiteral("<<")))
            given.replace(QStringLiteral("<<"), QStringLiteral("<"));
        content = content.left(separator + 2) + given;
        if (attached >= content.size())
            attached = -1;
    }

    // "<" read as two characters ("KX", "XK") inside the name.
    static const QRegularExpression pair(QStringLiteral("(?<=[A-Z])(KX|XK)(?=[A-Z<])"));
    if (content.contains(pair)) {
        const int before = int(content.size());
        content.replace(pair, QStringLiteral("<"));
        seen << QLatin1Char('K') << QLatin1Char('X');
        if (attached >= 0)
            attached -= before - int(content.size());
    }

    // Places where a "<" may have been read as a letter: K and X when this line shows that
    // habit, and letters next to a single "<" when the surname separator is missing.
    QVector<int> doubtPos;
    const bool noSeparator = !content.contains(QStringLiteral("<<"));
    for (int i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        if (c == kFiller)
            continue;
        const bool nextToFiller = (i > 0 && content.at(i - 1) == kFiller)
                                  || (i + 1 < content.size() && content.at(i + 1) == kFiller);
        if ((misread(c) && seen.contains(c)) || (noSeparator && nextToFiller))
            doubtPos.push_back(i);
    }
    // A K or X opening or closing a later given name at a single filler (MIA<KLEA, MIAK<LEA for
    // MIA<LEA): a filler read twice. Names begin and end with K too: the page settles it, and
    // unsettled the name is in doubt.
    bool fillerTwice = false;
    const auto isLetter = [&](int i) { return i >= 0 && i < content.size() && content.at(i) != kFiller; };
    const auto isFiller = [&](int i) { return i >= 0 && i < content.size() && content.at(i) == kFiller; };
    for (int i = separator + 3; separator >= 0 && i < content.size(); ++i) {
        const QChar c = content.at(i);
        if ((c != QLatin1Char('K') && c != QLatin1Char('X')) || doubtPos.contains(i))
            continue;
        const bool opens = isFiller(i - 1) && isLetter(i - 2) && isLetter(i + 1) && i - 1 > separator + 1;
        const bool closes = isLetter(i - 1) && isFiller(i + 1) && isLetter(i + 2);
        if (opens || closes) {
            doubtPos.push_back(i);
            fillerTwice = true;
        }
    }
    // A letter that cannot be a filler where it stands ("<<<" or a leading filler would
    // follow) leaves no doubt: the S of "<<SUKRU" on a line that reads fillers as S.
    doubtPos.removeIf([&](int i) {
        QString v = content;
        v[i] = kFiller;
        return v.startsWith(kFiller) || v.contains(QStringLiteral("<<<"));
    });
    // The letter stuck to the name's end before the fillers may be a filler itself (CARMENK<<
    // for CARMEN<<<) or the name's own (IPEK<<): the page settles it, else it is in doubt.
    if (attached >= 0 && attached < content.size() && !doubtPos.contains(attached))
        doubtPos.prepend(attached);
    if (doubtPos.size() > 10)
        doubtPos.resize(10);
    // Where this line reads fillers as K, the K stuck to the end of the name is one of them,
    // unless the page prints the name with it.
    int defaultMask = 0;
    for (int b = 0; b < doubtPos.size(); ++b)
        if (doubtPos[b] == attached && seen.contains(content.at(attached)))
            defaultMask |= 1 << b;

    auto tokensOf = [](const QString &t) { return t.split(kFiller, Qt::SkipEmptyParts); };
    auto confirmed = [&](const QString &t) {
        int score = 0;
        for (const QString &tok : tokensOf(t))
            if (tok.size() >= 2 && printedOnPage(tok, pageTokens))
                score += int(tok.size());
        return score;
    };
    auto variant = [&](int mask) {
        QString v = content;
        for (int b = 0; b < doubtPos.size(); ++b)
            if (mask & (1 << b))
                v[doubtPos[b]] = kFiller;
        // A filler put where the given names had one already stands for that one.
        if (separator >= 0)
            while (v.indexOf(QStringLiteral("<<"), separator + 2) >= 0)
                v.replace(v.indexOf(QStringLiteral("<<"), separator + 2), 2, kFiller);
        while (v.endsWith(kFiller))
            v.chop(1);
        return v;
    };
    QString best = variant(defaultMask);
    if (!pageTokens.isEmpty()) {
        int bestScore = confirmed(best);
        int bestChanges = 0;
        const int n = int(doubtPos.size());
        for (int mask = 0; mask < (1 << n); ++mask) {
            const QString v = variant(mask);
            if (v.startsWith(kFiller) || v.contains(QStringLiteral("<<<")))
                continue;
            const int sc = confirmed(v);
            const int changes = __builtin_popcount(unsigned(mask ^ defaultMask));
            if (sc > bestScore || (sc == bestScore && changes < bestChanges)) {
                best = v;
                bestScore = sc;
                bestChanges = changes;
            }
        }
    }
    // A K or X, the letters OCR makes of a filler, stuck to the edge of a name part that the
    // page prints without it is no letter of the name (MAUS<<KKETTY, page "Ketty").
    if (!pageTokens.isEmpty()) {
        QStringList parts = best.split(kFiller);
        for (QString &part : parts) {
            if (part.size() < 4 || printedOnPage(part, pageTokens))
                continue;
            const auto fillerLetter = [](QChar c) { return c == QLatin1Char('K') || c == QLatin1Char('X'); };
            if (fillerLetter(part.front()) && printedOnPage(part.mid(1), pageTokens))
                part.remove(0, 1);
            else if (fillerLetter(part.back()) && printedOnPage(part.left(part.size() - 1), pageTokens))
                part.chop(1);
        }
        best = parts.join(kFiller);
    }
    bool allConfirmed = true;
    bool unprinted = false;
    for (const QString &tok : tokensOf(best)) {
        const bool found = tok.size() >= 2 && printedOnPage(tok, pageTokens);
        allConfirmed = allConfirmed && found;
        // The page prints a name one letter away from this part of the zone name: one of the
        // two was misread (JULTIA for JULIA), and the zone has no check digit to tell which.
        // A printed word with a letter more is the print misread (ERIIKSSON): OCR adds
        // letters far more often than it loses them.
        if (!found && tok.size() >= 4)
            for (const QString &p : pageTokens)
                if (p.size() >= 4 && p.size() <= tok.size() && oneEditApart(tok, p)) {
                    unprinted = true;
                    break;
                }
    }
    // A letter taken for a filler (IPEK<< read as IPE) is a guess unless the page prints it so.
    const bool guessed = best != variant(0);
    *doubtful = unprinted || coerced || ((fillerTwice || guessed) && !allConfirmed) || int(best.size()) > len || (!doubtPos.isEmpty() && !allConfirmed)
                || (!best.isEmpty() && !best.contains(QStringLiteral("<<")) && !allConfirmed);
    *endLetterOnly = *doubtful && !unprinted && !coerced && !fillerTwice && !guessed && int(best.size()) <= len
                     && best.contains(QStringLiteral("<<")) && doubtPos.size() == 1 && doubtPos.front() == attached;
    return best.leftJustified(len, kFiller, true);
}

}  // namespace

QString CleanZoneLine(const QString &raw)
{
    QString out;
    const QString decomposed = raw.normalized(QString::NormalizationForm_D);
    for (QChar c : decomposed) {
        if (c.isSpace() || c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x0131))  // dotless i
            c = QLatin1Char('I');
        if (c == QChar(0x00AB) || c == QChar(0x2039)) {  // « ‹
            out += c == QChar(0x00AB) ? QStringLiteral("<<") : QStringLiteral("<");
            continue;
        }
        if (c.isLower()) {
            // Zones are capitals only: a small letter is mostly a filler OCR could not place.
            if (c == QLatin1Char('o'))
                c = QLatin1Char('O');
            else if (c == QLatin1Char('l') || c == QLatin1Char('i'))
                c = QLatin1Char('I');
            else
                c = kFiller;
        }
        out += isZoneChar(c) ? c : kFiller;
    }
    return out;
}

ZoneFormat GuessZoneFormat(const QStringList &lines)
{
    // OCR often drops trailing fillers: a line may come out much shorter than it is.
    if (lines.size() == 3) {
        for (const QString &l : lines)
            if (l.size() < 15 || l.size() > 38)
                return ZoneFormat::None;
        return ZoneFormat::TD1;
    }
    if (lines.size() != 2)
        return ZoneFormat::None;
    const QString &data = lines.at(1);
    if (data.size() < 28 || data.size() > 52 || lines.at(0).size() < 20)
        return ZoneFormat::None;
    const bool long44 = std::abs(int(data.size()) - 44) <= std::abs(int(data.size()) - 36);
    // A visa's document code is "V" (MRV-A on the passport's page size, MRV-B smaller).
    if (lines.at(0).startsWith(QLatin1Char('V')))
        return long44 ? ZoneFormat::MRVA : ZoneFormat::MRVB;
    return long44 ? ZoneFormat::TD3 : ZoneFormat::TD2;
}

namespace {

// The Turkish page engine reads a zone's I, serifs and all, as "İI": its dot is no letter of
// the name. A name's own II (NIILO) folded so is put right when another reading disagrees.
QString withoutDottedI(const QString &raw)
{
    QString t = raw.normalized(QString::NormalizationForm_C);
    const QChar dotted(0x0130);
    t.replace(QString(dotted) + QLatin1Char('I'), QStringLiteral("I"));
    t.replace(QLatin1Char('I') + QString(dotted), QStringLiteral("I"));
    return t;
}

// `fitted` receives the edits that brought the lines to their length.
ZoneRepairResult repairAsRead(const QStringList &rawLines, const QSet<QString> &pageTokens, int *fitted = nullptr)
{
    ZoneRepairResult r;
    QStringList lines;
    for (const QString &l : rawLines)
        lines << CleanZoneLine(l);
    r.format = GuessZoneFormat(lines);
    if (r.format == ZoneFormat::None)
        return r;
    const ZoneFormat f = r.format;
    const int len = ZoneLineLength(f);
    const ZoneRange name = ZoneNameRange(f);
    const int nameLine = name.line - 1;

    // The name line: its head (document code, state) by position, its name by the name rules.
    lines[nameLine] = CleanZoneLine(withoutDottedI(rawLines.at(nameLine)));
    QString head = lines.at(nameLine).left(name.first - 1);
    head = head.leftJustified(name.first - 1, kFiller, true);
    lines[nameLine] = head + repairName(lines.at(nameLine).mid(name.first - 1), name.last - name.first + 1,
                                        pageTokens, &r.nameDoubtful, &r.nameEndLetterDoubt);

    // Data lines: length by the check digits, then classes and confusions.
    int edits = 0;
    for (int l = 0; l < lines.size(); ++l) {
        if (l == nameLine)
            continue;
        if (lines.at(l).size() != len)
            lines[l] = fitDataLine(f, [&] {
                QStringList padded = lines;
                for (int k = 0; k < padded.size(); ++k)
                    if (k != l)
                        padded[k] = padded[k].leftJustified(len, kFiller, true);
                return padded;
            }(), l, len, pageTokens, &edits);
    }
    // The rarer look-alikes only on lines read at their length: on a line shifted into place
    // they would let more checks hold by chance.
    const FieldPass pass = repairFields(f, lines, pageTokens, edits == 0);
    if (fitted)
        *fitted = edits;
    r.lines = pass.lines;
    r.failedChecks = pass.failed;
    r.checksHeld = pass.held;
    r.checksTotal = pass.total;
    r.edits = edits + pass.changes;
    r.guessed = pass.guessed;
    r.numberExchanges = pass.numberExchanges;
    r.zerosForO = pass.zerosForO;
    r.doubtfulFields = pass.doubts;
    // A composite check digit that was read and fails while every field's own check holds
    // puts all of them in doubt: one holds by chance (a shifted line, for instance).
    const ZoneCheck &composite = ZoneChecks(f).back();
    if (composite.what != QLatin1String("COMPOSITE"))
        return r;
    const QString digitLine = r.lines.value(composite.digit.line - 1);
    const bool compositeRead = composite.digit.first - 1 < digitLine.size()
                               && digitLine.at(composite.digit.first - 1).isDigit();
    if (r.failedChecks == QStringList{composite.what} && compositeRead)
        for (const ZoneCheck &c : ZoneChecks(f))
            if (&c != &composite && !r.failedChecks.contains(c.what))
                r.failedChecks << c.what;
    return r;
}

}  // namespace

bool ZoneRepairResult::settled() const
{
    const QVector<ZoneCheck> &checks = ZoneChecks(format);
    const bool composite = !checks.isEmpty() && checks.back().what == QLatin1String("COMPOSITE");
    return ok() && composite && failedChecks.isEmpty() && doubtfulFields.isEmpty() && !nameDoubtful && !guessed
           && checksHeld == checksTotal && numberExchanges == zerosForO && zerosForO <= 1 && edits - zerosForO <= 1;
}

ZoneRepairResult RepairZoneLines(const QStringList &rawLines, const QSet<QString> &pageTokens)
{
    ZoneRepairResult best = repairAsRead(rawLines, pageTokens);
    if (!best.ok() || best.failedChecks.isEmpty())
        return best;
    // OCR-B's 9 is also read as two characters, a 9 and an O (or 0) after it: such an O
    // dropped is taken when more check digits hold without it.
    QStringList clean;
    for (const QString &l : rawLines)
        clean << CleanZoneLine(l);
    const int nameLine = ZoneNameRange(best.format).line - 1;
    int tried = 0;
    for (int l = 0; l < clean.size() && tried < 6; ++l) {
        if (l == nameLine)
            continue;
        for (int i = 1; i < clean[l].size() && tried < 6; ++i) {
            if (clean[l].at(i - 1) != QLatin1Char('9') || (clean[l].at(i) != QLatin1Char('O') && clean[l].at(i) != QLatin1Char('0')))
                continue;
            ++tried;
            QStringList variant = clean;
            variant[l].remove(i, 1);
            int fitted = 0;
            ZoneRepairResult r = repairAsRead(variant, pageTokens, &fitted);
            // Only where the lines then fit as they stand: on a garbled line a dropped
            // character makes some check hold by chance.
            if (!r.ok() || r.format != best.format || r.checksHeld <= best.checksHeld || fitted > 0)
                continue;
            ++r.edits;
            best = r;
        }
    }
    return best;
}

QSet<QString> PageTokens(const QStringList &texts)
{
    // Zones write Ä, Ö, Ü, ß, Å, Æ, Ø as AE, OE, UE, SS, AA, AE, OE: a printed name counts in
    // that form and with its marks merely dropped (KÖHLER: KOEHLER and KOHLER).
    static const QList<QPair<QString, QString>> transliteration = {
        {QStringLiteral("Ä"), QStringLiteral("AE")}, {QStringLiteral("Ö"), QStringLiteral("OE")},
        {QStringLiteral("Ü"), QStringLiteral("UE")}, {QStringLiteral("ß"), QStringLiteral("SS")},
        {QStringLiteral("Å"), QStringLiteral("AA")}, {QStringLiteral("Æ"), QStringLiteral("AE")},
        {QStringLiteral("Ø"), QStringLiteral("OE")},
    };
    auto fold = [](const QString &t) {
        QString folded;
        for (QChar c : t.normalized(QString::NormalizationForm_D)) {
            if (c.category() == QChar::Mark_NonSpacing)
                continue;
            if (c == QChar(0x0131))
                c = QLatin1Char('I');
            const QChar u = c.toUpper();
            const bool keep = (u.unicode() >= 'A' && u.unicode() <= 'Z') || u.isDigit();
            folded += keep ? u : QChar(QLatin1Char(' '));
        }
        return folded;
    };
    QSet<QString> out;
    for (const QString &t : texts) {
        QString upper = t.toUpper();
        QString spelled = upper;
        for (const auto &[from, to] : transliteration)
            spelled.replace(from, to);
        for (const QString &form : {fold(upper), fold(spelled)})
            for (const QString &tok : form.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (tok.size() >= 2)
                    out.insert(tok);
    }
    return out;
}

bool ZoneTokenPrinted(const QString &token, const QSet<QString> &pageTokens) { return printedOnPage(token, pageTokens); }

QChar ZoneDigitFor(QChar c) { return toDigit(c); }

QChar ZoneLetterFor(QChar c) { return toLetter(c); }

bool SixBesideALetter(const QString &number)
{
    for (int i = 0; i < number.size(); ++i)
        if (number.at(i) == QLatin1Char('6')
            && ((i > 0 && number.at(i - 1).isLetter()) || (i + 1 < number.size() && number.at(i + 1).isLetter())))
            return true;
    return false;
}
