#include "recognition/card/ChipCard.h"

#include "config/Settings.h"
#include "recognition/DocumentKinds.h"
#include "recognition/Districts.h"
#include "recognition/GivenNames.h"
#include "recognition/IdentityForm.h"
#include "recognition/PageResolution.h"
#include "recognition/ReadSession.h"
#include "recognition/ReadState.h"
#include "recognition/TextNormalise.h"
#include "recognition/TurkishNames.h"
#include "recognition/card/CardLabels.h"
#include "recognition/card/CardReader.h"
#include "recognition/card/CardTextChecks.h"
#include "recognition/card/FieldChecks.h"
#include "recognition/card/SmallPrint.h"
#include "recognition/card/ValueRegion.h"
#include "recognition/zone/ZoneFind.h"
#include "recognition/zone/ZoneLayout.h"
#include "recognition/zone/ZoneRows.h"
#include "recognition/zone/ZoneText.h"
#include "recognition/zone/ZoneVerdict.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>

namespace {

const QString kTcNo = QStringLiteral("EDIT_TCNO");
const QString kSurname = QStringLiteral("EDIT_SOYADI");
const QString kGiven = QStringLiteral("EDIT_ADI");
const QString kBirth = QStringLiteral("EDIT_DOGUMTARIHI");
const QString kSex = QStringLiteral("EDIT_PASS_CINSIYET");
const QString kNumber = QStringLiteral("EDIT_PASS_NO");
const QString kExpiry = QStringLiteral("EDIT_PASS_EXPIRE");
const QString kType = QStringLiteral("EDIT_BELGETIPI");

// Captions of the card, folded, in both languages.
const QStringList kTcCaption = {QStringLiteral("kimlikno"), QStringLiteral("identityno")};
const QStringList kSurnameCaption = {QStringLiteral("soyadi"), QStringLiteral("surname"), QStringLiteral("^soyad")};
const QStringList kGivenCaption = {QStringLiteral("givenname"), QStringLiteral("adigiven"), QStringLiteral("^given"),
                                   QStringLiteral("^adi")};
const QStringList kBirthCaption = {QStringLiteral("dogumtarihi"), QStringLiteral("dateofbirth"), QStringLiteral("^dogum")};
const QStringList kSexCaption = {QStringLiteral("cinsiyet"), QStringLiteral("gender")};
const QStringList kNumberCaption = {QStringLiteral("serino"), QStringLiteral("documentno"), QStringLiteral("^document")};
const QStringList kExpiryCaption = {QStringLiteral("songecerlilik"), QStringLiteral("validuntil"),
                                    QStringLiteral("^gecerlilik"), QStringLiteral("^valid")};
const QStringList kNationalityCaption = {QStringLiteral("uyrugu"), QStringLiteral("nationality")};
// "mothersname" and "fathersname" are two letters apart, as near as a misread allows: the
// parents' captions go by their first word.
const QStringList kMotherCaption = {QStringLiteral("anneadi"), QStringLiteral("^anne"), QStringLiteral("^mother")};
const QStringList kFatherCaption = {QStringLiteral("babaadi"), QStringLiteral("^baba"), QStringLiteral("^father")};
const QStringList kHeader = {QStringLiteral("kimlikkarti"), QStringLiteral("identitycard")};
const QStringList kAuthorityCaption = {QStringLiteral("verenmakam"), QStringLiteral("issuedby")};

QStringList allCaptions()
{
    return kTcCaption + kSurnameCaption + kGivenCaption + kBirthCaption + kSexCaption + kNumberCaption + kAuthorityCaption
           + kExpiryCaption + kNationalityCaption + kMotherCaption + kFatherCaption + kHeader;
}

QString valueUnder(const SWords &words, const QStringList &keys)
{
    const int i = ValueBelowCaption(words, keys, allCaptions());
    return i < 0 ? QString() : words[i].text.trimmed();
}

// A value with the phrases that continue it on its line ("AYNUR" and "AYŞE" OCR split apart).
QString lineUnder(const SWords &words, const QStringList &keys)
{
    QStringList parts;
    for (int i : ValueLine(words, ValueBelowCaption(words, keys, allCaptions()), allCaptions()))
        parts << words[i].text.trimmed();
    return parts.join(QLatin1Char(' '));
}

const QRegularExpression &dateRe()
{
    // Never a run of digits inside a longer one (an identity number is no date).
    static const QRegularExpression re(
        QStringLiteral("(?<!\\d)(\\d{2})\\s*[./,-]?\\s*(\\d{2})\\s*[./,-]?\\s*(\\d{4})(?!\\d)"));
    return re;
}

// The date inside a phrase (digits repaired), as "dd<sep>MM<sep>yyyy"; empty when none. Of
// several, the first that is a day of the calendar (a card number beside it is none).
QString dateIn(const QString &text, const QString &separator)
{
    // Repaired phrase by phrase (a number beside the date stays apart from it), then whole
    // (a date OCR broke with a blank).
    QStringList phrases;
    for (const QString &p : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        phrases << RepairDigits(p);
    QString first;
    for (const QString &t : {phrases.join(QLatin1Char(' ')), RepairDigits(text)})
        for (auto it = dateRe().globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString d = m.captured(1) + separator + m.captured(2) + separator + m.captured(3);
            if (QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid())
                return d;
            if (first.isEmpty())
                first = d;
        }
    return first;
}

QDate asDate(const QString &date, const QString &separator)
{
    const QStringList p = date.split(separator);
    return p.size() == 3 ? QDate(p[2].toInt(), p[1].toInt(), p[0].toInt()) : QDate();
}

// A date the card can print: a birth from 1900 to today, an expiry within a card's longest
// term (ten years) of today, either way (a card that ran out longer ago is no card to check in
// with).
bool plausibleDate(const QString &date, const QString &separator, bool birth)
{
    const QDate d = asDate(date, separator);
    const QDate today = QDate::currentDate();
    if (!d.isValid())
        return false;
    return birth ? d.year() >= 1900 && d <= today : d >= today.addYears(-10) && d <= today.addYears(11);
}

// Phrase `i` and the phrases that continue it rightwards on its line, a gap of two digits at
// most between them, as long as `piece` holds for each and `enough` does not yet for what
// they give: a number or date OCR broke in pieces ("286!" "14742802" when the caption above
// touches it, "16 08" "1 95 5"). `overlapping`: a piece may start inside the one before it
// (OCR read a date's middle twice). Empty when phrase `i` is no such piece.
QVector<int> piecesOnLine(const SWords &words, int i, const std::function<QString(const QString &)> &piece,
                          const std::function<bool(const QString &)> &enough, bool overlapping = false)
{
    QString digits = piece(words[i].text);
    if (digits.isEmpty())
        return {};
    QVector<int> run = {i};
    const int h = std::max(6, words[i].y2 - words[i].y1);
    for (int last = i, next = -1; !enough(digits); last = next, next = -1) {
        for (int j = 0; j < words.size(); ++j) {
            const int overlap = std::min(words[i].y2, words[j].y2) - std::max(words[i].y1, words[j].y1);
            const bool after = overlapping ? words[j].x1 > words[last].x1 && words[j].x2 > words[last].x2
                                           : words[j].x1 >= words[last].x2 - h / 2;
            if (!run.contains(j) && !piece(words[j].text).isEmpty() && overlap > h / 2 && after
                && words[j].x1 - words[last].x2 < 2 * h && (next < 0 || words[j].x1 < words[next].x1))
                next = j;
        }
        if (next < 0)
            break;
        digits += piece(words[next].text);
        run << next;
    }
    return run;
}

// The digits of a phrase that is a piece of a number: two at least, no date's dots, a letter
// at most (a speck).
QString numberPiece(const QString &text)
{
    QString d;
    int letters = 0;
    for (QChar c : RepairDigits(text)) {
        if (c.isDigit())
            d += c;
        letters += c.isLetter() ? 1 : 0;
    }
    return letters <= 1 && !text.contains(QLatin1Char('.')) && d.size() >= 2 ? d : QString();
}

// The digits and dots of a phrase that is a piece of a date: a speck read as a letter at most.
QString datePiece(const QString &text)
{
    QString d;
    int letters = 0;  // a card number's letters; a date holds at most a speck read as one
    for (QChar c : text) {
        if (c.isDigit() || c == QLatin1Char('.'))
            d += c;
        letters += c.isLetter() && !QStringLiteral("OQIlZSGB").contains(c) ? 1 : 0;
    }
    return letters <= 1 && DigitsOnly(RepairDigits(text)).size() >= 2 ? d : QString();
}

// The digits of phrase `i` and of the pieces of a number that continue it on its line.
QString digitPieces(const SWords &words, int i)
{
    QString digits;
    for (int j : piecesOnLine(words, i, numberPiece, [](const QString &d) { return d.size() >= 11; }))
        digits += numberPiece(words[j].text);
    return digits;
}

// Eleven digits that pass the identity-number rule, anywhere on the page: in one phrase, or
// in pieces on one line.
QString tcNoOnPage(const SWords &words)
{
    static const QRegularExpression re(QStringLiteral("(?<!\\d)\\d{11}(?!\\d)"));
    QString any;
    for (const SWord &w : words) {
        QString t = RepairDigits(w.text);
        t.remove(QLatin1Char('.'));
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const QString n = it.next().captured(0);
            if (IsValidTcNo(n))
                return n;
            if (any.isEmpty())
                any = n;
        }
    }
    for (int i = 0; i < words.size() && !IsValidTcNo(any); ++i)
        if (const QString joined = digitPieces(words, i); IsValidTcNo(joined))
            return joined;
    return any;
}

// Nine characters bent into the card number's shape "A12B34567": a letter, two digits, a
// letter, five digits.
QString inChipShape(QString c)
{
    c[0] = ZoneLetterFor(c[0]);
    c[3] = ZoneLetterFor(c[3]);
    for (int i : {1, 2, 4, 5, 6, 7, 8})
        c[i] = ZoneDigitFor(c[i]);
    return c;
}

// A digit read where the number prints a letter: the letter is a guess (7 is T or Z, 0 is O
// or D), which nothing on the front can check.
bool letterGuessed(const QString &read, const QString &shaped)
{
    for (int i : {0, 3})
        if (i < read.size() && i < shaped.size() && read.at(i) != shaped.at(i) && read.at(i).isDigit())
            return true;
    return false;
}

// The document number "A12B34567" inside a phrase; `guessed` set when a letter of it was
// read as a digit, `inexact` when no phrases of exactly its nine characters hold it: a
// letter read as two ("Z7" for a Z) leaves ten, of which any nine may be taken for it.
QString documentNumberIn(const QString &text, bool *guessed = nullptr, bool *inexact = nullptr)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z][0-9]{2}[A-Z][0-9]{5}$"));
    static const QRegularExpression notAlnum(QStringLiteral("[^A-Z0-9]"));
    QStringList tokens;
    for (QString t : text.toUpper().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!t.remove(notAlnum).isEmpty())
            tokens << t;
    // Phrases that together hold the number's nine characters, no more: the number as printed.
    for (int i = 0; i < tokens.size(); ++i) {
        QString run;
        for (int j = i; j < tokens.size() && run.size() < 9; ++j)
            run += tokens[j];
        if (run.size() != 9)
            continue;
        const QString c = inChipShape(run);
        if (shape.match(c).hasMatch()) {
            if (guessed)
                *guessed = letterGuessed(run, c);
            if (inexact)
                *inexact = false;
            return c;
        }
    }
    const QString t = tokens.join(QString());
    for (int at = 0; at + 9 <= t.size(); ++at) {
        const QString c = inChipShape(t.mid(at, 9));
        if (shape.match(c).hasMatch()) {
            if (guessed)
                *guessed = letterGuessed(t.mid(at, 9), c);
            if (inexact)
                *inexact = true;
            return c;
        }
    }
    return QString();
}

// Anywhere on the page only a word printed in that shape counts, or one a letter or two
// away from it (I for 1, O for 0): other numbers and names must not be bent into one.
QString documentNumberOnPage(const SWords &words, bool *guessed = nullptr)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z][0-9]{2}[A-Z][0-9]{5}$"));
    for (const SWord &w : words) {
        const QString t = QString(w.text).remove(QLatin1Char(' '));
        if (shape.match(t).hasMatch())
            return t;
    }
    for (const SWord &w : words)
        for (const QString &token : w.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token.size() != 9 || !token.at(0).isLetter() || !token.at(3).isLetter())
                continue;
            const QString c = inChipShape(token.toUpper());
            int bent = 0;
            for (int i = 0; i < 9; ++i)
                bent += c.at(i) != token.at(i) ? 1 : 0;
            if (bent <= 2 && shape.match(c).hasMatch()) {
                if (guessed)
                    *guessed = letterGuessed(token.toUpper(), c);
                return c;
            }
        }
    return QString();
}

// "E/M" is a man, "K/F" a woman, in whatever shape OCR leaves it. `sure` when both the
// Turkish and the English letter were read and agree; letters of both sexes read nothing.
QString sexIn(const QString &text, bool *sure = nullptr)
{
    if (sure)
        *sure = false;
    QString t = text.toUpper();
    t.remove(QRegularExpression(QStringLiteral("[^A-Z]")));
    if (t.isEmpty() || t.size() > 3)
        return QString();
    const bool man = t.contains(QLatin1Char('E')) || t.contains(QLatin1Char('M'));
    const bool woman = t.contains(QLatin1Char('K')) || t.contains(QLatin1Char('F'));
    if (man == woman)
        return QString();
    if (sure)
        *sure = man ? t.contains(QLatin1Char('E')) && t.contains(QLatin1Char('M'))
                    : t.contains(QLatin1Char('K')) && t.contains(QLatin1Char('F'));
    return man ? QStringLiteral("M") : QStringLiteral("F");
}

QString sexOnPage(const SWords &words)
{
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z])(E\\s*[/|lI1]\\s*M|K\\s*[/|lI1]\\s*F)(?![A-Za-z])"));
    for (const SWord &w : words) {
        const QRegularExpressionMatch m = re.match(w.text);
        if (m.hasMatch())
            return sexIn(m.captured(1));
    }
    return QString();
}

// The card prints the sex beside the birth date, on its line in the next column: the words
// right of a date on the date's line. A phrase of both letters ("EM", "K F") there is the
// sex when its caption was lost.
QVector<int> besideDate(const SWords &words, int date)
{
    QVector<int> out;
    const SWord &d = words[date];
    const int h = std::max(6, d.y2 - d.y1);
    for (int i = 0; i < words.size(); ++i) {
        const SWord &w = words[i];
        const int overlap = std::min(w.y2, d.y2) - std::max(w.y1, d.y1);
        if (i != date && w.x1 > d.x2 + h / 2 && w.x1 < d.x2 + 16 * h && overlap * 2 >= std::min(h, w.y2 - w.y1))
            out << i;
    }
    return out;
}

QString sexBesideDate(const SWords &words)
{
    for (int i = 0; i < words.size(); ++i) {
        if (dateIn(words[i].text, QStringLiteral(".")).isEmpty())
            continue;
        for (int j : besideDate(words, i)) {
            bool sure = false;
            const QString sex = sexIn(words[j].text, &sure);
            if (sure)
                return sex;
        }
    }
    return QString();
}

// A name as printed: blanks tidied, stray marks OCR adds around it dropped.
QString cleanName(const QString &text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[^\\p{L} ]")));
    return t.simplified();
}

// Two letters that are no known given name are no name people have: letters of a garbled
// caption, or specks.
bool tooShortForAName(const QString &word) { return word.size() <= 2 && !IsKnownGivenName(word); }

// A value none of whose words can be a name.
bool noNameWords(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.cbegin(), words.cend(), tooShortForAName);
}

// The phrase of the identity number: eleven digits once OCR's letters for digits are
// repaired, most of them read as digits (a header's letters bent into digits are none); else
// the phrase of most of them (a digit or two lost at its ends), which still marks its place.
int tcNoWord(const SWords &words)
{
    static const QRegularExpression eleven(QStringLiteral("(?<!\\d)\\d{11}(?!\\d)"));
    static const QRegularExpression most(QStringLiteral("(?<!\\d)\\d{9,12}(?!\\d)"));
    for (const QRegularExpression *re : {&eleven, &most})
        for (int i = 0; i < words.size(); ++i) {
            int digits = 0, letters = 0;
            for (QChar c : words[i].text) {
                digits += c.isDigit() ? 1 : 0;
                letters += c.isLetter() ? 1 : 0;
            }
            if (digits >= 8 && letters <= 2 && QString(RepairDigits(words[i].text)).remove(QLatin1Char('.')).contains(*re))
                return i;
        }
    // The number OCR broke in pieces: the first piece marks its place.
    for (int i = 0; i < words.size(); ++i) {
        const QString digits = digitPieces(words, i);
        if (digits.size() >= 10 && digits.size() <= 12)
            return i;
    }
    return -1;
}

// A name below its caption; a line with digits is a date or number below a misread caption.
// The names stand in the identity number's column: a phrase far right of it (the sex "E/M"
// below a misread caption) is none.
QString nameUnder(const SWords &words, const QStringList &keys)
{
    const int v = ValueBelowCaption(words, keys, allCaptions());
    if (v < 0)
        return QString();
    if (const int tc = tcNoWord(words); tc >= 0) {
        const SWord &w = words[tc];
        if (words[v].x1 - w.x1 > 6 * std::max(6, w.y2 - w.y1))
            return QString();
    }
    const QString line = lineUnder(words, keys);
    static const QRegularExpression digits(QStringLiteral("\\d.*\\d"));
    return line.contains(digits) ? QString() : cleanName(line);
}

// A value OCR lost: the phrase below its caption stands below the next caption too (the given
// names below "Adı" when the surname was lost), and belongs to that one.
bool valueLost(const SWords &words, const QStringList &keys, const QStringList &nextKeys)
{
    const int v = ValueBelowCaption(words, keys, allCaptions());
    return v >= 0 && v == ValueBelowCaption(words, nextKeys, allCaptions())
           && CaptionBox(words, nextKeys).top() > CaptionBox(words, keys).top();
}

bool surnameLost(const SWords &words) { return valueLost(words, kSurnameCaption, kGivenCaption); }

// Surname and given names by their place when OCR garbled their captions: the two lines of
// capitals between the identity number and the birth date, in the number's column.
// `strayPiece` set when a stray piece of print was dropped from them.
QStringList namesByPlace(const SWords &words, bool *strayPiece = nullptr)
{
    int date = -1;
    const int tc = tcNoWord(words);
    if (tc < 0)
        return {};
    const SWord &t = words[tc];
    const int h = std::max(6, t.y2 - t.y1);
    // The birth date, read or broken ("117/12.19955", "6.09.2"), or the document number when
    // the date was lost: below them no name stands.
    // Digits as read: DigitsOnly would bend a name's letters (O, I, S) into digits first.
    const auto digitCount = [](const QString &text) {
        return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
    };
    const auto dateLike = [&](const QString &text) {
        const int digits = DigitsOnly(RepairDigits(text)).size();
        return !dateIn(text, QStringLiteral(".")).isEmpty() || digitCount(text) >= 4
               || (digits >= 6 && digits <= 10 && !datePiece(text).isEmpty() && text.contains(QLatin1Char('.')));
    };
    for (int i = 0; i < words.size(); ++i)
        if (words[i].y1 > t.y2 && dateLike(words[i].text) && (date < 0 || words[i].y1 < words[date].y1))
            date = i;
    const int bottom = date >= 0 ? words[date].y1 : t.y2 + 8 * h;
    struct Row {
        QRect box;
        QList<QPair<QRect, QString>> parts;
    };
    QList<Row> rows;
    for (const SWord &w : words) {
        const QString name = cleanName(w.text);
        if (w.y1 <= t.y2 || w.y2 >= bottom || w.x1 < t.x1 - 2 * h || name.size() < 2 || digitCount(w.text) >= 3
            || w.text.contains(QRegularExpression(QStringLiteral("\\p{Ll}"))) || CaptionOccurs(w.text, allCaptions(), true))
            continue;
        const QRect r(QPoint(w.x1, w.y1), QPoint(w.x2, w.y2));
        bool joined = false;
        for (Row &row : rows)
            if (std::min(row.box.bottom(), r.bottom()) - std::max(row.box.top(), r.top())
                > std::min(row.box.height(), r.height()) / 2) {
                row.parts.append({r, name});
                row.box = row.box.united(r);
                joined = true;
                break;
            }
        if (!joined)
            rows.append({r, {{r, name}}});
    }
    // Phrases of one line of print never overlap: of two that do, the one reaching further
    // above or below the line's other phrases is a stray piece (a caption's letters merged
    // with paper pattern), dropped, and the name is in doubt.
    bool stray = false;
    for (Row &row : rows) {
        auto &parts = row.parts;
        const auto misfit = [&](int i) {
            int off = 0;
            for (int j = 0; j < parts.size(); ++j)
                if (j != i)
                    off += std::abs(parts[i].first.top() - parts[j].first.top())
                           + std::abs(parts[i].first.bottom() - parts[j].first.bottom());
            return off;
        };
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j) {
                const QRect &a = parts[i].first, &b = parts[j].first;
                const int overlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
                if (overlap > std::min(a.height(), b.height()) / 3) {
                    parts.removeAt(misfit(i) > misfit(j) ? i : j);
                    stray = true;
                    i = -1;
                    break;
                }
            }
        std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first.left() < b.first.left(); });
        row.box = QRect();
        for (const auto &p : parts)
            row.box = row.box.united(p.first);
    }
    if (strayPiece)
        *strayPiece = stray;
    // Names start in the number's column: a line starting further right is another
    // column's value (the sex "E/M" beside the birth date).
    rows.removeIf([&](const Row &row) { return row.box.left() > t.x1 + 2 * h; });
    // A caption stands between the number and the surname and between the given names and
    // the date: of more than two lines, the one hugging the number or the date (closer than
    // most of a line) is a garbled caption in capitals ("SAFE", "BAP").
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.box.top() < b.box.top(); });
    while (rows.size() > 2) {
        const int above = rows.front().box.top() - t.y2;
        const int below = date >= 0 ? words[date].y1 - rows.back().box.bottom() : h;
        if (std::min(above, below) >= h * 7 / 10)
            break;
        if (above < below)
            rows.removeFirst();
        else
            rows.removeLast();
    }
    // Captions in small print, whatever case OCR gave them, are lower than the values.
    int tallest = 0;
    for (const Row &row : rows)
        tallest = std::max(tallest, row.box.height());
    // (Two lines are the two names, whatever heights OCR gave their boxes.)
    if (rows.size() > 2)
        rows.removeIf([&](const Row &row) { return row.box.height() * 10 < tallest * 7; });
    if (rows.size() != 2)
        return {};
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.box.top() < b.box.top(); });
    const auto text = [](const Row &row) {
        QStringList out;
        for (const auto &p : row.parts)
            out << p.second;
        return out.join(QLatin1Char(' '));
    };
    return {text(rows[0]), text(rows[1])};
}

QString sexLetter(const QString &s)
{
    if (s == QLatin1String("E"))
        return QStringLiteral("M");
    if (s == QLatin1String("K"))
        return QStringLiteral("F");
    return s;
}

// A zone name part against the printed one: the zone folds the Turkish letters and may cut a
// long name at the end of its line.
bool zoneNameMatches(const QString &printed, const QString &zone, bool zoneLineFull)
{
    const QString folded = FoldTurkish(printed, true).toUpper().simplified();
    if (folded == zone)
        return true;
    return zoneLineFull && !zone.isEmpty() && folded.startsWith(zone);
}

// The card's number from the zone in its printed shape (A12B34567). The check digit cannot
// tell G from 6 or I from 8 (their values differ by ten): the shape settles those, as long
// as the check still holds.
// A number whose check holds only out of the card's shape (an O where a digit is printed)
// is `doubtful`.
QString chipNumber(const QString &line1, bool *doubtful)
{
    *doubtful = false;
    const QString read = ZoneSlice(line1, 6, 14);
    if (read.size() != 9)
        return read;
    const QString shaped = inChipShape(read);
    const QChar check = line1.at(14);
    if (check.isDigit() && IcaoCheckDigit(shaped) == check.digitValue())
        return shaped;
    *doubtful = shaped != read;
    return read;
}

// A parent's caption takes one or two lines of small print: more lines of it between the
// caption and the value below are the next caption, unread, and the value is that one's
// (the father's name lost, the authority's place below it).
bool captionsBetween(const SWords &words, const QStringList &keys)
{
    const int v = ValueBelowCaption(words, keys, allCaptions());
    const QRect cap = CaptionBox(words, keys);
    if (v < 0 || cap.isNull())
        return false;
    static const QRegularExpression small(QStringLiteral("\\p{Ll}.*\\p{Ll}"));
    const int h = std::max(4, words[v].y2 - words[v].y1);
    QVector<QPair<int, int>> rows;
    for (const SWord &w : words) {
        const int middle = (w.y1 + w.y2) / 2;
        if (middle <= cap.bottom() || middle >= words[v].y1 || w.x2 < cap.left() - h || w.x1 > cap.left() + 12 * h
            || !w.text.contains(small))
            continue;
        const bool known = std::any_of(rows.cbegin(), rows.cend(), [&](const QPair<int, int> &r) {
            return std::min(r.second, w.y2) - std::max(r.first, w.y1) > (w.y2 - w.y1) / 2;
        });
        if (!known)
            rows.append({w.y1, w.y2});
    }
    // One line of it, and more room than a line of small print takes: the next caption,
    // its two lines read as one, and a value lost above it.
    return rows.size() >= 2 || (!rows.isEmpty() && words[v].y1 - cap.bottom() > 3 * h / 2);
}

bool parentValueLost(const SWords &words, const QStringList &keys, const QStringList &other)
{
    return valueLost(words, keys, other) || valueLost(words, keys, kAuthorityCaption) || captionsBetween(words, keys);
}

// "Anne Adı" and "Baba Adı" on the back; a caption not read leaves its field as it is.
void readParents(IdentityForm &form, const SWords &words)
{
    // A value below the next caption (the other parent's, the authority's) is that one's.
    const auto value = [&](const QStringList &keys, const QStringList &other) {
        return parentValueLost(words, keys, other) ? QString() : cleanName(valueUnder(words, keys));
    };
    const QString mother = value(kMotherCaption, kFatherCaption);
    const QString father = value(kFatherCaption, kMotherCaption);
    // A lone letter is a speck of the security print, two a garbled caption: no name.
    if (!noNameWords(mother))
        form.setText(QStringLiteral("EDIT_ANAADI"), mother);
    if (!noNameWords(father))
        form.setText(QStringLiteral("EDIT_BABAADI"), father);
}

}  // namespace

bool IsTurkishCardDocument(const QString &documentType)
{
    return documentType == CardDocumentType || documentType == ChipCardDocumentType;
}

bool ShowsChipCardHeader(const QString &text) { return CaptionOccurs(text, kHeader, true); }

ChipNumberReading ChipNumberIn(const QString &text)
{
    ChipNumberReading r;
    bool guessed = false, inexact = false;
    r.number = documentNumberIn(text, &guessed, &inexact);
    r.unsure = guessed || inexact;
    return r;
}

QString ChipNumberOfReadings(const QList<ChipNumberReading> &readings, bool *confirmed)
{
    QStringList sure;
    QString number;
    for (const ChipNumberReading &r : readings) {
        if (!r.number.isEmpty() && !r.unsure)
            sure << r.number;
        if (number.isEmpty())
            number = r.number;
    }
    *confirmed = false;
    if (!sure.isEmpty()) {
        number = sure.front();
        for (const QString &c : sure)
            if (sure.count(c) > sure.count(number))
                number = c;
        *confirmed = sure.count(number) >= 2 && sure.count(number) == sure.size();
    }
    return number;
}

int ChipCardFrontCaptions(const QString &text)
{
    int captions = 0;
    for (const QStringList *keys : {&kTcCaption, &kSurnameCaption, &kGivenCaption, &kBirthCaption, &kSexCaption,
                                    &kNumberCaption, &kExpiryCaption, &kNationalityCaption})
        captions += CaptionOccurs(text, *keys) ? 1 : 0;
    return captions;
}

bool ShowsTurkishChipCardFront(const ReadState &state)
{
    return CaptionOccurs(state.ocrText, {QStringLiteral("kimlikkarti")}, true) && LooksLikeChipCardFront(state);
}

namespace {

// The booklet, a passport page or a licence names itself.
bool namesOtherDocument(const QString &text)
{
    const QString folded = FoldCaption(text);
    for (const char *other : {"nufuscuzdani", "passport", "pasaport", "driving", "surucubelgesi"})
        if (folded.contains(QLatin1String(other)))
            return true;
    return false;
}

// The identity number's caption in both its languages, which only this card prints together.
bool numberCaptionsBoth(const QString &text)
{
    return CaptionOccurs(text, {QStringLiteral("kimlikno")}) && CaptionOccurs(text, {QStringLiteral("identityno")});
}

}  // namespace

bool MayBeChipCardFront(const QString &text)
{
    return !namesOtherDocument(text) && (CaptionOccurs(text, {QStringLiteral("kimlikkarti")}, true) || numberCaptionsBoth(text));
}

bool LooksLikeChipCardFront(const ReadState &state)
{
    const QString &text = state.ocrText;
    if (namesOtherDocument(text))
        return false;
    const int captions = ChipCardFrontCaptions(text);
    // Captions only this card prints.
    const bool own = CaptionOccurs(text, kNumberCaption) || CaptionOccurs(text, kExpiryCaption)
                     || CaptionOccurs(text, {QStringLiteral("givenname"), QStringLiteral("identityno")});
    const bool header = ShowsChipCardHeader(text);
    if (own && (captions >= 4 || (captions >= 3 && header)))
        return true;
    // Captions in small print may be lost to OCR: the header with a valid identity number
    // tells the card too (the booklet, passport and licence name themselves above), and so
    // does its Turkish header with the card's own number or two dates below it.
    const bool validNumber = IsValidTcNo(tcNoOnPage(state.ocrWords));
    int dates = 0;
    for (const SWord &w : state.ocrWords)
        dates += dateIn(w.text, QStringLiteral(".")).isEmpty() ? 0 : 1;
    const bool lowerRows = !documentNumberOnPage(state.ocrWords).isEmpty() || dates >= 2;
    // With the header lost too: the identity number's caption in both its languages above a
    // valid number, and the card's own number or two dates below.
    if (!header)
        return validNumber && lowerRows && numberCaptionsBoth(text);
    if (validNumber)
        return true;
    return CaptionOccurs(text, {QStringLiteral("kimlikkarti")}, true) && lowerRows;
}

void ReadChipCardFrontFields(IdentityForm &form, ReadState &state, const Settings &settings)
{
    const SWords &words = state.ocrWords;
    const QString sep = settings.dateSeparator;

    QString tc = DigitsOnly(valueUnder(words, kTcCaption));
    if (!IsValidTcNo(tc)) {
        const QString found = tcNoOnPage(words);
        if (!found.isEmpty() && (IsValidTcNo(found) || tc.size() != 11))
            tc = found;
    }
    form.setText(kTcNo, tc);
    QString surname = nameUnder(words, kSurnameCaption);
    QString given = nameUnder(words, kGivenCaption);
    if (surnameLost(words))
        surname.clear();
    {
        bool stray = false;
        const QStringList placed = namesByPlace(words, &stray);
        // A caption read where another stands takes the other line's name: "adı" left of a
        // lost "Soy" gives the surname as given name, a surname caption above a value OCR
        // merged with it gives the given names as surname. Their places then hold.
        const auto firstWord = [](const QString &name) { return name.section(QLatin1Char(' '), 0, 0); };
        const bool displaced = placed.size() == 2
                               && ((!given.isEmpty() && firstWord(given) == firstWord(placed[0]))
                                   || (!surname.isEmpty() && firstWord(surname) == firstWord(placed[1])));
        if (placed.size() == 2
            && (displaced
                || ((surname.isEmpty() || given.isEmpty()) && (surname.isEmpty() || surname == placed[0])
                    && (given.isEmpty() || given == placed[1])))) {
            surname = placed[0];
            given = placed[1];
            if (stray)
                state.zoneRedFields << kSurname << kGiven;
        }
    }
    form.setText(kSurname, surname);
    form.setText(kGiven, given);

    // Dates by their captions; the earliest date on the card is the birth, the latest the
    // expiry, when a caption was not read.
    QString birth = dateIn(valueUnder(words, kBirthCaption), sep);
    QString expiry = dateIn(valueUnder(words, kExpiryCaption), sep);
    if (!plausibleDate(birth, sep, true))
        birth.clear();
    if (!plausibleDate(expiry, sep, false))
        expiry.clear();
    if (birth.isEmpty() || expiry.isEmpty()) {
        QStringList dates;
        for (const SWord &w : words) {
            const QString d = dateIn(w.text, sep);
            if (!d.isEmpty() && asDate(d, sep).isValid())
                dates << d;
        }
        std::sort(dates.begin(), dates.end(),
                  [&](const QString &a, const QString &b) { return asDate(a, sep) < asDate(b, sep); });
        // Nobody is born in the future: a lone expiry date is no birth date.
        if (birth.isEmpty() && !dates.isEmpty() && dates.front() != expiry && plausibleDate(dates.front(), sep, true))
            birth = dates.front();
        if (expiry.isEmpty() && dates.size() >= 2 && dates.back() != birth && plausibleDate(dates.back(), sep, false))
            expiry = dates.back();
    }
    form.setText(kBirth, ApplyDateOrder(birth, dateOrderOf(settings)));
    form.setText(kExpiry, expiry);

    bool sureSex = false;
    QString sex = sexIn(valueUnder(words, kSexCaption), &sureSex);
    if (!sureSex && !sexOnPage(words).isEmpty()) {
        sex = sexOnPage(words);
        sureSex = true;
    }
    if (!sureSex && !sexBesideDate(words).isEmpty()) {
        sex = sexBesideDate(words);
        sureSex = true;
    }
    form.setText(kSex, sex);
    if (!sex.isEmpty() && !sureSex)
        state.zoneRedFields << kSex;  // one letter of the two: read again, red unless settled

    bool guessedLetter = false, inexact = false;
    QString number = documentNumberIn(valueUnder(words, kNumberCaption), &guessedLetter, &inexact);
    if (number.isEmpty())
        number = documentNumberOnPage(words, &guessedLetter);
    form.setText(kNumber, number);
    if (guessedLetter || inexact)
        state.zoneRedFields << kNumber;

    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("TC"));
    form.setText(kType, ChipCardDocumentType);
    state.kindName = DocumentKind::IdCardFront;
}

QStringList ChipCardBackZone(const ReadState &state)
{
    const QStringList &z = state.zoneLines;
    if (z.size() == 3 && z[0].startsWith(QLatin1Char('I')) && z[0].mid(2, 3) == QLatin1String("TUR"))
        return z;
    return {};
}

QStringList ReadChipCardBackFields(IdentityForm &form, ReadState &state, const ZoneRepairResult &z)
{
    const QStringList zoneRed = ZoneRedFields(z);
    QStringList red;
    const QString l1 = z.lines.value(0), l2 = z.lines.value(1), l3 = z.lines.value(2);
    // The front of this card read before: its printed values stay where the zone is unsure.
    const bool front = form.text(kType) == ChipCardDocumentType
                       && !(form.text(kSurname).isEmpty() && form.text(kGiven).isEmpty());

    auto put = [&](const QString &field, const QString &value, bool doubtful,
                   const std::function<QString(const QString &)> &same = nullptr) {
        // A value the zone vouches for, or the front's that the zone repeats, is settled:
        // the front's doubt about it goes.
        const QString have = form.text(field);
        if (!doubtful || !front || have.isEmpty()) {
            form.setText(field, value);
            if (doubtful)
                red << field;
            else
                form.setColour(field, FieldColour::White);
            return;
        }
        const bool agree = same ? same(have) == same(value) : have == value;
        if (!agree)
            red << field;
        else
            form.setColour(field, FieldColour::White);
    };

    bool offShape = false;
    const QString number = chipNumber(l1, &offShape);
    put(kNumber, number, offShape || zoneRed.contains(kNumber));
    const QString tc = DigitsOnly(ZoneSlice(l1, 16, 30));
    put(kTcNo, tc, !z.trusted() || !IsValidTcNo(tc) || z.failedChecks.contains(QStringLiteral("COMPOSITE")));
    put(kBirth, ZoneBirthDate(ZoneSlice(l2, 1, 6)), zoneRed.contains(kBirth));
    const QString sex = l2.mid(7, 1);
    put(kSex, sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QString(),
        zoneRed.contains(kSex) || !z.trusted(), sexLetter);
    put(kExpiry, ZoneExpiryDate(ZoneSlice(l2, 9, 14)), zoneRed.contains(kExpiry));

    const ZoneName name = SplitZoneName(l3);
    if (front) {
        const bool full = !l3.endsWith(QLatin1Char('<'));
        if (!zoneNameMatches(form.text(kSurname), name.surname, full))
            red << kSurname;
        if (!zoneNameMatches(form.text(kGiven), name.givenNames, full))
            red << kGiven;
    } else {
        form.setText(kSurname, name.surname);
        form.setText(kGiven, name.givenNames);
        if (zoneRed.contains(kSurname))
            red << kSurname << kGiven;
        // Turkish names have no Q, W or X: such a letter is a misread.
        static const QRegularExpression foreign(QStringLiteral("[QWX]"));
        for (const auto &[field, value] : {std::pair{kSurname, name.surname}, std::pair{kGiven, name.givenNames}})
            if (value.contains(foreign))
                red << field;
    }

    readParents(form, state.ocrWords);
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("TC"));
    form.setText(kType, ChipCardDocumentType);
    state.kindName = DocumentKind::IdCardBack;
    red.removeDuplicates();
    return red;
}

bool ParentsSwappedByName(const QString &mother, const QString &father)
{
    const NameSex m = GivenNameSex(mother), f = GivenNameSex(father);
    const bool against = m == NameSex::Man || f == NameSex::Woman;
    const bool along = m == NameSex::Woman || f == NameSex::Man;
    return against && !along;
}

QString NameMarksInDoubt(const QString &name, bool *doubtful)
{
    *doubtful = false;
    QStringList out;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString known = GivenNameByMarks(word);
        if (!known.isEmpty()) {
            out << known;
            *doubtful = true;
            continue;
        }
        out << word;
        if (IsKnownGivenName(word))
            continue;
        // A letter from a known name: a letter misread or lost at an edge, or a rarer name.
        if (!GivenNameNear(word).isEmpty())
            *doubtful = true;
        // Undotted I beside E, İ, Ö or Ü is rare in a name and the dot the mark OCR loses
        // most ("SERIFE"); so is a word holding both I and İ.
        static const QRegularExpression front(QStringLiteral("[EİÖÜ]"));
        if (word.contains(QLatin1Char('I')) && word.contains(front))
            *doubtful = true;
    }
    return out.join(QLatin1Char(' '));
}

bool IsTurkishNameText(const QString &name)
{
    static const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZÂÎÛ");
    for (QChar c : name)
        if (c != QLatin1Char(' ') && !letters.contains(c))
            return false;
    return true;
}

QString BetterChipName(const QString &page, const QString &again, bool *doubtful)
{
    *doubtful = false;
    const auto plain = [](const QString &t) { return FoldTurkish(t, true).toUpper(); };
    const auto marks = [](const QString &t) {
        int n = 0;
        for (QChar c : t)
            n += QStringLiteral("ÇĞİÖŞÜ").contains(c) ? 1 : 0;
        return n;
    };
    const QStringList pw = page.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList aw = again.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pw.isEmpty()) {
        // Only the second look read a name: believed when it looks like one (no name of
        // one or two letters: those are specks or a neighbour's "E/M").
        for (const QString &w : aw)
            *doubtful = *doubtful || w.size() < 3;
        *doubtful = *doubtful || aw.size() > 3;
        return aw.join(QLatin1Char(' '));
    }
    if (aw.isEmpty())
        return page.simplified();
    // Word by word: the second reading may hold stray print around the name, never a word
    // of its own; it lends its Turkish letters and a first letter the page lost.
    QStringList out;
    for (const QString &w : pw) {
        QString chosen;
        for (int i = 0; i < aw.size() && chosen.isEmpty(); ++i) {
            const QString a = plain(aw[i]), p = plain(w);
            if (a == p)
                chosen = marks(aw[i]) > marks(w) ? aw[i] : w;
            else if (a.size() == p.size() + 1 && a.endsWith(p) && p.size() >= 3)
                chosen = aw[i];
            else if (!p.isEmpty() && a.size() <= p.size() + 5 && a.contains(p)) {
                chosen = aw[i];  // the page read a piece of it: the whole, in doubt
                *doubtful = true;
            }
            if (!chosen.isEmpty())
                aw.removeAt(i);
        }
        if (chosen.isEmpty()) {
            *doubtful = true;  // the readings disagree: the page's stands, in doubt
            chosen = w;
        }
        out << chosen;
    }
    return out.join(QLatin1Char(' '));
}

namespace {

// A caption found by its later words only ("/ Gender", "No / TR Identity No") starts right
// of its column: the column's edge is where several lines near it start, a little to its
// left. The caption's own left edge when no such lines are there.
int columnEdge(const SWords &words, const QRect &cap, int h)
{
    int edge = INT_MIN;
    for (const SWord &w : words) {
        if (w.x1 >= cap.left() - h / 2 || w.x1 < cap.left() - 10 * h || std::abs(w.y1 - cap.top()) > 8 * h)
            continue;
        int alike = 0;
        for (const SWord &o : words)
            alike += std::abs(o.x1 - w.x1) <= h / 2 && std::abs(o.y1 - cap.top()) <= 8 * h ? 1 : 0;
        if (alike >= 2)
            edge = std::max(edge, w.x1);
    }
    return edge == INT_MIN ? cap.left() : edge;
}

// The box of a value (page units): its phrases on their line, widened for letters lost at
// its edges. Values start where their caption starts: a value OCR read only in part (the end
// of a number, the middle of a name) is widened back to the caption's left edge and, for a
// name (`wide`), well to the right, where nothing else is printed on its line.
QRect valueBox(const SWords &words, const QStringList &keys, int *height, bool wide = false)
{
    QRect box;
    for (int i : ValueLine(words, ValueBelowCaption(words, keys, allCaptions()), allCaptions()))
        box = box.united(QRect(QPoint(words[i].x1, words[i].y1), QPoint(words[i].x2, words[i].y2)));
    if (box.isNull())
        return box;
    const int h = std::max(6, box.height());
    *height = h;
    box.adjust(-3 * h / 2, -h / 4, 3 * h / 2, h / 4);
    QRect cap = CaptionBox(words, keys);
    if (!cap.isNull())
        cap.setLeft(columnEdge(words, cap, std::max(6, cap.height() > 16 ? cap.height() / 2 : cap.height())));
    if (!cap.isNull() && cap.left() < box.left() + h && cap.left() > box.left() - 20 * h) {
        box.setLeft(std::min(box.left(), cap.left() - h / 2));
        box.setRight(std::max(box.right(), wide ? cap.right() + 6 * h : cap.right()));
    }
    return box;
}

// Where a caption's value stands when OCR found none below it: under the caption and its
// other language.
QRect belowCaption(const SWords &words, const QStringList &keys, const QStringList &next, int *height,
                   bool tight = false)
{
    QRect cap = CaptionBox(words, keys);
    if (cap.isNull())
        return cap;
    const int h = std::max(6, cap.height() > 16 ? cap.height() / 2 : cap.height());
    cap.setLeft(columnEdge(words, cap, h));
    // Below the caption's other language (garbled beyond recognition), above the next caption.
    int top = cap.bottom();
    const auto column = [&](const SWord &w) { return w.x2 >= cap.left() - h && w.x1 <= cap.left() + 8 * h; };
    const auto otherCaption = [&](const SWord &w) { return CaptionOccurs(w.text, next); };
    for (const SWord &w : words) {
        const bool small = w.text.contains(QRegularExpression(QStringLiteral("\\p{Ll}")));
        if (small && column(w) && w.y1 >= top - h / 2 && w.y1 <= top + h && !otherCaption(w))
            top = std::max(top, w.y2);
    }
    int bottom = top + 1 + (tight ? 5 * h / 2 + 2 : 3 * h);
    // Values print in capitals and digits: small letters a line below are the next caption,
    // however garbled.
    const auto smallLetters = [](const SWord &w) { return w.text.contains(QRegularExpression(QStringLiteral("\\p{Ll}{2}"))); };
    for (const SWord &w : words)
        if (column(w) && w.y1 > top && w.y1 < bottom && (otherCaption(w) || (w.y1 > top + h && smallLetters(w))))
            bottom = w.y1;
    *height = h * 3 / 2;
    return QRect(QPoint(cap.left() - h, top + 1), QPoint(cap.left() + 11 * h, std::max(top + 2, bottom)));
}

// Where the sex stands when its caption was lost: right of the birth date (the highest date
// on the card but the expiry), on its line.
QRect besideBirthDate(const SWords &words, const QString &expiry, const QString &separator, int *height)
{
    int date = -1;
    for (int i = 0; i < words.size(); ++i)
        if (const QString d = dateIn(words[i].text, separator);
            asDate(d, separator).isValid() && d != expiry && (date < 0 || words[i].y1 < words[date].y1))
            date = i;
    if (date < 0)
        return QRect();
    const SWord &d = words[date];
    // A date merged with a caption's line reads taller than its print: the identity
    // number's digits, of the same size, tell the letters' height then.
    int h = std::max(6, d.y2 - d.y1);
    if (const int tc = tcNoWord(words); tc >= 0)
        h = std::min(h, std::max(6, words[tc].y2 - words[tc].y1));
    *height = h;
    return QRect(QPoint(d.x2 + h / 2, d.y1 - h / 3), QPoint(d.x2 + 16 * h, d.y2 + h / 3));
}

// How far below its caption's top the card prints a value: the middle of what the rows
// read with both show (0 when none did).
int captionToValue(const SWords &words)
{
    QVector<int> drops;
    for (const QStringList *keys : {&kTcCaption, &kSurnameCaption, &kGivenCaption, &kBirthCaption, &kSexCaption,
                                    &kNumberCaption, &kExpiryCaption}) {
        const QRect cap = CaptionBox(words, *keys);
        const int v = ValueBelowCaption(words, *keys, allCaptions());
        if (!cap.isNull() && v >= 0 && words[v].y1 > cap.top())
            drops << words[v].y1 - cap.top();
    }
    if (drops.size() < 3)
        return 0;
    std::nth_element(drops.begin(), drops.begin() + drops.size() / 2, drops.end());
    return drops[drops.size() / 2];
}

QRect regionOf(const SWords &words, const QStringList &keys, const QStringList &next, int *height, bool wide = false)
{
    // A value far lower below its caption than the card prints values is the next row's: the
    // value itself was lost, and stands right under its caption.
    const int v = ValueBelowCaption(words, keys, allCaptions());
    const QRect cap = CaptionBox(words, keys);
    const int drop = captionToValue(words);
    if (v >= 0 && !cap.isNull() && drop > 0 && words[v].y1 - cap.top() > drop * 8 / 5 + 2)
        return belowCaption(words, keys, next, height);
    const QRect box = valueBox(words, keys, height, wide);
    return box.isNull() ? belowCaption(words, keys, next, height) : box;
}

// The first line in capitals of a reading: captions are in small letters.
QString capitalsLine(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString name = cleanName(line);
        if (!name.isEmpty() && !name.contains(QRegularExpression(QStringLiteral("\\p{Ll}"))))
            return TurkishUpper(name);
    }
    return QString();
}

// The phrases the page read `name` from, on one line, a little widened: a name whose
// caption was lost is read again there. Null when they are not found.
QRect nameWordsBox(const SWords &words, const QString &name, int *height)
{
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QRect box;
    for (const SWord &w : words) {
        const QString t = TurkishUpper(cleanName(w.text));
        if (t.isEmpty() || !parts.contains(t.split(QLatin1Char(' ')).value(0)))
            continue;
        const QRect r(QPoint(w.x1, w.y1), QPoint(w.x2, w.y2));
        if (box.isNull() || std::min(box.bottom(), r.bottom()) - std::max(box.top(), r.top()) > r.height() / 2)
            box = box.united(r);
    }
    if (box.isNull())
        return box;
    const int h = std::max(6, box.height());
    *height = h;
    return box.adjusted(-h, -h / 3, h, h / 4);
}

// A printed name read again (`next`: the caption printed below its own); the Turkish
// letters and lost edge letters of the second look taken, a disagreement in doubt.
// `twice`: a name the page lost is read a second time on its own line, the box raised for
// the accents above the capitals; unless the two readings agree it is red (the second
// stands).
void nameAgain(ReadSession &session, const QString &field, const QStringList &keys, const QStringList &next,
               bool twice = false, bool whereRead = false)
{
    ReadState &st = session.state();
    const SWords &words = st.ocrWords;
    int h = 0;
    const bool parent = &keys == &kMotherCaption || &keys == &kFatherCaption;
    const bool lost = parent ? parentValueLost(words, keys, next)
                             : valueLost(words, keys, next) || valueLost(words, keys, kAuthorityCaption);
    QRect box = lost ? belowCaption(words, keys, next, &h) : regionOf(words, keys, next, &h, true);
    IdentityForm &form = session.form();
    // Its caption lost: read again where the page read it. That look places the name by the
    // page's reading only, so a letter it changes stays in doubt.
    bool byPage = false;
    if (box.isNull() && whereRead) {
        box = nameWordsBox(words, form.text(field), &h);
        byPage = !box.isNull();
    }
    if (box.isNull())
        return;
    const QString raw = ReadValueRegion(session, box, h);
    QString read = capitalsLine(raw);
    // On the front, a second look that read the name's line only with small letters among
    // its capitals ("i İSMÂATİ") is still a reading: it must agree, or the name is in doubt.
    // It lends no letters (a speck read as a dot is no İ).
    bool lenient = false;
    if (read.isEmpty() && whereRead) {
        read = TurkishUpper(cleanName(raw.section(QLatin1Char('\n'), 0, 0)));
        lenient = !read.isEmpty();
    }
    bool doubtful = false;
    if (twice && form.text(field).isEmpty()) {
        const QString own = capitalsLine(ReadValueRegion(session, box.adjusted(0, -h / 2, 0, h / 4), h, QString(), true));
        // Read once only, or two readings at odds: in doubt.
        doubtful = own.isEmpty() || read.isEmpty() || own != read;
        if (!own.isEmpty())
            read = own;
    }
    bool worse = false;
    const QString before = form.text(field);
    const QString better = BetterChipName(before, read, &worse);
    if (lenient && before.isEmpty())
        return;  // nothing to check it against, and no name to take from it
    if (!lenient)
        form.setText(field, better);
    worse = worse || (byPage && form.text(field) != before);
    if (doubtful || worse) {
        st.zoneRedFields << field;
        form.setColour(field, FieldColour::Red);
    }
}

// A stored birth date back in the card's day-first order.
QString dayFirst(const QString &stored, const QString &separator, DateOrder order)
{
    const QStringList p = stored.split(separator);
    if (p.size() != 3 || order == DateOrder::DayMonthYear)
        return stored;
    return order == DateOrder::MonthDayYear ? p[1] + separator + p[0] + separator + p[2]
                                            : p[2] + separator + p[1] + separator + p[0];
}

// The card prints its values in evenly spaced rows: number, surname, given names, birth
// date (and sex), document number (and expiry). Where OCR lost a row's caption and value
// both, the rows read tell where it stands: the bottoms of the values read and their spacing.
struct ValueRows {
    int bottom[5] = {-1, -1, -1, -1, -1};
    int left = INT_MAX;
    int height = INT_MAX;
    double pitch = 0;

    // The bottom of row `r` by the nearest row read; -1 when too few were read.
    int bottomOf(int r) const
    {
        int best = -1;
        for (int k = 0; k < 5; ++k)
            if (bottom[k] >= 0 && (best < 0 || std::abs(k - r) < std::abs(best - r)))
                best = k;
        return best < 0 || pitch <= 0 ? -1 : int(bottom[best] + (r - best) * pitch);
    }
};

ValueRows valueRows(const SWords &words, const IdentityForm &form, const QString &birthDayFirst, const QString &sep)
{
    ValueRows rows;
    const auto mark = [&](int row, const SWord &w) {
        if (rows.bottom[row] < 0) {
            rows.bottom[row] = w.y2;
            rows.left = std::min(rows.left, w.x1);
            rows.height = std::min(rows.height, std::max(6, w.y2 - w.y1));
        }
    };
    if (const int tc = tcNoWord(words); tc >= 0)
        mark(0, words[tc]);
    for (const SWord &w : words) {
        // A name read in part (ŞİM of ŞİMŞEK) still marks its row.
        const QString first = TurkishUpper(cleanName(w.text)).split(QLatin1Char(' ')).value(0);
        for (const auto &[row, field] : {std::pair{1, kSurname}, std::pair{2, kGiven}}) {
            const QString name = form.text(field).split(QLatin1Char(' ')).value(0);
            if (first.size() >= 2 && name.size() >= 2 && (first.contains(name) || name.contains(first)))
                mark(row, w);
        }
        if (!birthDayFirst.isEmpty() && dateIn(w.text, sep) == birthDayFirst)
            mark(3, w);
        if ((!form.text(kNumber).isEmpty() && documentNumberOnPage({w}) == form.text(kNumber))
            || (!form.text(kExpiry).isEmpty() && dateIn(w.text, sep) == form.text(kExpiry)))
            mark(4, w);
    }
    // A row whose value was lost ends above the next row's caption, if that was read, by as
    // much as the rows read show (half a caption when none does).
    const QStringList *nextCaption[] = {&kSurnameCaption, &kGivenCaption, &kBirthCaption, &kNumberCaption,
                                        &kNationalityCaption};
    QRect next[5];
    int captionHeight = INT_MAX;
    QList<int> gaps;
    for (int r = 0; r < 5; ++r) {
        next[r] = CaptionBox(words, *nextCaption[r]);
        if (next[r].isNull())
            continue;
        captionHeight = std::min(captionHeight, next[r].height());
        if (rows.bottom[r] >= 0 && next[r].top() > rows.bottom[r])
            gaps << next[r].top() - rows.bottom[r];
    }
    std::sort(gaps.begin(), gaps.end());
    const int gap = !gaps.isEmpty() ? gaps[gaps.size() / 2] : captionHeight == INT_MAX ? 0 : captionHeight / 2;
    for (int r = 0; r < 5; ++r)
        if (rows.bottom[r] < 0 && !next[r].isNull()) {
            rows.bottom[r] = next[r].top() - gap;
            rows.left = std::min(rows.left, next[r].left());
        }
    // Values print a little larger than captions: a value's box much taller holds a caption too.
    if (captionHeight != INT_MAX)
        rows.height = std::min(rows.height, std::max(6, captionHeight * 3 / 2));
    QList<double> pitches;
    for (int k = 0; k < 5; ++k)
        for (int l = k + 1; l < 5; ++l)
            if (rows.bottom[k] >= 0 && rows.bottom[l] >= 0)
                pitches << double(rows.bottom[l] - rows.bottom[k]) / (l - k);
    if (pitches.isEmpty())
        return rows;
    std::sort(pitches.begin(), pitches.end());
    const double pitch = pitches[pitches.size() / 2];
    // A row holds a caption and a value: rows closer than two values' heights are misplaced.
    if (pitch >= 2 * rows.height && pitch <= 6 * rows.height)
        rows.pitch = pitch;
    return rows;
}

// Where the sex stands when its caption and the birth date were both lost: on the birth
// date's row, which the rows read give, in the expiry's column.
QRect inExpiryColumn(ReadSession &session, int *height)
{
    const SWords &words = session.state().ocrWords;
    const IdentityForm &form = session.form();
    const QString sep = session.settings().dateSeparator;
    if (form.text(kExpiry).isEmpty())
        return QRect();
    const ValueRows rows = valueRows(words, form, dayFirst(form.text(kBirth), sep, dateOrderOf(session.settings())), sep);
    const int bottom = rows.bottomOf(3);
    if (bottom < 0)
        return QRect();
    for (const SWord &w : words)
        if (dateIn(w.text, sep) == form.text(kExpiry) && w.y1 > bottom) {
            const int h = rows.height;
            *height = h;
            return QRect(QPoint(w.x1 - h, bottom - 2 * h), QPoint(w.x1 + 8 * h, bottom + h));
        }
    return QRect();
}

// "K/F" is short and small and the whole-page read often misses it: read again under its
// caption (beside the birth date when the caption was lost), as free text and then on its
// own line as those letters only. Letters the engine is told to expect it may make out of
// specks: such a reading is believed when a free reading (of this place or of the page)
// read one of its letters too; alone it is red.
void sexAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const SWords &words = st.ocrWords;
    if (!form.text(kSex).isEmpty() && !st.zoneRedFields.contains(kSex))
        return;
    int h = 0;
    QRect box = belowCaption(words, kSexCaption, kExpiryCaption, &h);
    if (box.isNull())
        box = besideBirthDate(words, form.text(kExpiry), session.settings().dateSeparator, &h);
    if (box.isNull())
        box = inExpiryColumn(session, &h);
    if (box.isNull())
        return;
    QString half = form.text(kSex);  // one letter read by the page
    // Letters this small are easily lost: the height the words give is a guess on a grainy
    // scan, so the own line is read at twice that size as well.
    for (const auto &[ownLine, size] : {std::pair{false, h}, std::pair{true, h}, std::pair{true, std::max(6, h / 2)}}) {
        for (const QString &line : ReadValueRegion(session, box, size, QString(), ownLine).split(QLatin1Char('\n'))) {
            bool sure = false;
            QString sex = sexOnPage({SWord{line, 0, 0, 0, 0}});
            sure = !sex.isEmpty();
            if (sex.isEmpty() && !CaptionOccurs(line, kSexCaption))
                sex = sexIn(line, &sure);
            if (sure) {
                form.setText(kSex, sex);
                st.zoneRedFields.removeAll(kSex);
                return;
            }
            if (!sex.isEmpty() && half.isEmpty())
                half = sex;
        }
    }
    bool sure = false;
    const QString letters = sexIn(ReadValueRegion(session, box, h, QStringLiteral("EKMF/"), true), &sure);
    const QString sex = letters.isEmpty() ? half : letters;
    if (sex.isEmpty())
        return;
    form.setText(kSex, sex);
    st.zoneRedFields.removeAll(kSex);
    if (!(sure && half == letters))
        st.zoneRedFields << kSex;  // half read, or letters nothing else confirms: in doubt
}

const QString kNumberAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

using NumberReading = ChipNumberReading;

bool confirmNumber(const NumberReading &page, const QList<NumberReading> &again, IdentityForm &form, QStringList &red)
{
    bool confirmed = false;
    form.setText(kNumber, ChipNumberOfReadings(QList<NumberReading>{page} + again, &confirmed));
    if (!confirmed)
        red << kNumber;
    return confirmed;
}


// The box of a phrase read again: `sideways` of its height to each side for letters lost at
// its ends, a quarter above and below. `height` gets the phrase's height.
QRect widenedBox(const SWord &w, int sideways, int *height)
{
    const int h = std::max(6, w.y2 - w.y1);
    *height = h;
    return QRect(QPoint(w.x1 - sideways * h, w.y1 - h / 4), QPoint(w.x2 + sideways * h, w.y2 + h / 4));
}

// The box of the phrase the page read `date` from (day-first), a little widened; null when none.
QRect dateWordBox(const SWords &words, const QString &date, const QString &separator, int *height)
{
    for (const SWord &w : words)
        if (dateIn(w.text, separator) == date)
            return widenedBox(w, 1, height);
    return QRect();
}

// Phrases of a date OCR broke (a separator lost, a digit misread: "1711.2050"; in pieces:
// "16 08" "1 95 5"), its caption lost too: six to eight digits on a line that are no date the
// card prints, with a dot rather than without. Boxes of the best two, the highest first for
// the birth, the lowest for the expiry; never one of the other date (`other`).
QList<QPair<QRect, int>> brokenDateBoxes(const SWords &words, bool birth, const QString &other,
                                         const QString &separator)
{
    struct Candidate {
        QRect box;
        int height;
        bool dotted;
    };
    QList<Candidate> found;
    for (int i = 0; i < words.size(); ++i) {
        QString text;
        QRect box;
        const QVector<int> run = piecesOnLine(words, i, datePiece,
                                              [](const QString &d) { return DigitsOnly(d).size() >= 8; }, true);
        for (int j : run) {
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words[j].text;
            box |= QRect(QPoint(words[j].x1, words[j].y1), QPoint(words[j].x2, words[j].y2));
        }
        const QString digits = DigitsOnly(RepairDigits(text));
        const QString d = dateIn(text, separator);
        if (run.isEmpty() || digits.size() < 6 || digits.size() > 8 || (!d.isEmpty() && d == other)
            || (!d.isEmpty() && plausibleDate(d, separator, birth)))
            continue;
        if (std::any_of(found.cbegin(), found.cend(), [&](const Candidate &c) { return c.box.contains(box); }))
            continue;  // the end of a run already found
        // Widened by the height of its first piece. A date prints its dots, which a piece of a
        // number lacks.
        const int h = std::max(6, words[i].y2 - words[i].y1);
        found.append({box.adjusted(-h, -h / 4, h, h / 4), h, text.contains(QLatin1Char('.'))});
    }
    std::stable_sort(found.begin(), found.end(), [&](const Candidate &a, const Candidate &b) {
        if (a.dotted != b.dotted)
            return a.dotted;
        return birth ? a.box.top() < b.box.top() : a.box.top() > b.box.top();
    });
    QList<QPair<QRect, int>> boxes;
    for (int k = 0; k < std::min<qsizetype>(2, found.size()); ++k)
        boxes.append({found[k].box, found[k].height});
    return boxes;
}

// The dates have no check digit: each is read again, in English digits only (a model other
// than the page's), where the page read it, else below its caption. The page's date stands
// when that reading gives it too; else a third reading (as free text) decides which date two
// readings give, red unless the English one is among them. A date only one reading gives, a
// date no card prints, or an expiry not after the birth stays red.
void datesAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const QString sep = session.settings().dateSeparator;
    const DateOrder order = dateOrderOf(session.settings());
    QString chosen[2];
    bool sure[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        const bool birth = k == 0;
        const QString field = birth ? kBirth : kExpiry;
        const QStringList &keys = birth ? kBirthCaption : kExpiryCaption;
        const QStringList &next = birth ? kNumberCaption : kNationalityCaption;
        const auto plausible = [&](const QString &d) { return !d.isEmpty() && plausibleDate(d, sep, birth) ? d : QString(); };
        const QString have = plausible(birth ? dayFirst(form.text(field), sep, order) : form.text(field));
        // Where the page read it; else below its caption, then a phrase of a broken date.
        QList<QPair<QRect, int>> boxes;
        int h = 0;
        if (const QRect b = have.isEmpty() ? QRect() : dateWordBox(st.ocrWords, have, sep, &h); !b.isNull())
            boxes.append({b, h});
        else {
            if (const QRect c = regionOf(st.ocrWords, keys, next, &h); !c.isNull())
                boxes.append({c, h});
            boxes += brokenDateBoxes(st.ocrWords, birth, k == 1 ? chosen[0] : QString(), sep);
        }
        chosen[k] = have;
        sure[k] = !have.isEmpty() && boxes.isEmpty();  // nothing to read again: nothing speaks against it
        for (const auto &[box, height] : boxes) {
            const auto read = [&, box = box, height = height](const QString &alphabet, const QString &languages) {
                return ReadValueRegion(session, box, height, alphabet, !alphabet.isEmpty(), languages);
            };
            const QString secondText = read(QStringLiteral("0123456789./"), QStringLiteral("English"));
            const QString second = plausible(dateIn(secondText, sep));
            sure[k] = !have.isEmpty() && second == have;
            if (sure[k])
                break;
            const QString thirdText = read(QString(), QString());
            const QString third = plausible(dateIn(thirdText, sep));
            if (secondText.isEmpty() && thirdText.isEmpty()) {
                sure[k] = !have.isEmpty();  // nothing read again at all
            } else if (!third.isEmpty() && (third == have || third == second)) {
                // The date two readings give; white only when the English one is among them
                // (the page and a second Turkish reading may share a misreading).
                chosen[k] = third;
                sure[k] = third == second;
            } else if (have.isEmpty() && chosen[k].isEmpty()) {
                chosen[k] = second.isEmpty() ? third : second;
            }
            if (sure[k] || !chosen[k].isEmpty())
                break;
        }
    }
    // Nobody's card runs out before its holder was born.
    if (!chosen[0].isEmpty() && !chosen[1].isEmpty() && asDate(chosen[1], sep) <= asDate(chosen[0], sep))
        sure[0] = sure[1] = false;
    for (int k = 0; k < 2; ++k) {
        const QString field = k == 0 ? kBirth : kExpiry;
        if (!chosen[k].isEmpty())
            form.setText(field, k == 0 ? ApplyDateOrder(chosen[k], order) : chosen[k]);
        if (!sure[k] && !form.text(field).isEmpty())
            st.zoneRedFields << field;  // read once only, readings at odds, or a date no card prints
    }
}

// A second look at the values a whole-page read loses most: the names' Turkish letters and
// words, a sex, number or date that was not read.
void lookAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const SWords &words = st.ocrWords;
    const QString sep = session.settings().dateSeparator;
    const auto again = [&](const QStringList &keys, const QStringList &next, bool below = false,
                           const QString &alphabet = QString(), const QString &languages = QString()) {
        int h = 0;
        const QRect box = below ? belowCaption(words, keys, next, &h, !alphabet.isEmpty()) : regionOf(words, keys, next, &h);
        return box.isNull() ? QString() : ReadValueRegion(session, box, h, alphabet, !alphabet.isEmpty(), languages);
    };
    nameAgain(session, kSurname, kSurnameCaption, kGivenCaption, true, true);
    nameAgain(session, kGiven, kGivenCaption, kBirthCaption, true, true);
    sexAgain(session);
    // The identity number's check settles which reading is right: as any text, then as
    // digits only on the number's own line.
    for (const QString &alphabet : {QString(), QStringLiteral("0123456789")}) {
        if (IsValidTcNo(form.text(kTcNo)))
            break;
        const QString tc = DigitsOnly(RepairDigits(again(kTcCaption, kSurnameCaption, false, alphabet)));
        if (IsValidTcNo(tc))
            form.setText(kTcNo, tc);
    }
    // Its caption lost too: the phrase of most of its digits, read again with room for the
    // digits lost at either end.
    for (int i = 0; i < words.size() && !IsValidTcNo(form.text(kTcNo)); ++i) {
        const QString digits = DigitsOnly(RepairDigits(words[i].text));
        if (digits.size() < 8 || digits.size() > 12 || words[i].text.size() > 14)
            continue;
        int h = 0;
        const QRect box = widenedBox(words[i], 3, &h);
        const QString tc = DigitsOnly(ReadValueRegion(session, box, h, QStringLiteral("0123456789"), true));
        if (IsValidTcNo(tc))
            form.setText(kTcNo, tc);
    }
    // Nothing of it read, or the names lost with their captions: the values' column above the
    // birth date, below the header, read again as a block. A line of eleven digits that pass
    // the check is the number; the two lines in capitals below it the names (read once, in
    // doubt).
    if (!IsValidTcNo(form.text(kTcNo)) || form.text(kSurname).isEmpty() || form.text(kGiven).isEmpty()) {
        int date = -1, header = 0;
        for (int i = 0; i < words.size(); ++i) {
            if (!dateIn(words[i].text, QStringLiteral(".")).isEmpty() && (date < 0 || words[i].y1 < words[date].y1))
                date = i;
            if (ShowsChipCardHeader(words[i].text))
                header = std::max(header, words[i].y2);
        }
        if (date >= 0 && words[date].y1 > header) {
            const SWord &d = words[date];
            const int h = std::max(6, d.y2 - d.y1);
            const QRect column(QPoint(d.x1 - h, header + 1), QPoint(d.x1 + 16 * h, d.y1 - 1));
            bool number = false;
            QStringList names;
            static const QRegularExpression small(QStringLiteral("\\p{Ll}"));
            for (const QString &line : ReadTextBlock(session, column, h).split(QLatin1Char('\n'))) {
                const QString tc = DigitsOnly(RepairDigits(line));
                if (IsValidTcNo(tc)) {
                    if (!IsValidTcNo(form.text(kTcNo)))
                        form.setText(kTcNo, tc);
                    number = true;
                    names.clear();
                    continue;
                }
                const QString name = cleanName(line);
                if (number && name.size() >= 2 && !line.contains(small) && !CaptionOccurs(line, allCaptions(), true))
                    names << TurkishUpper(name);
            }
            if (number && names.size() == 2)
                for (const auto &[field, name] : {std::pair{kSurname, names[0]}, std::pair{kGiven, names[1]}})
                    if (form.text(field).isEmpty()) {
                        form.setText(field, name);
                        st.zoneRedFields << field;
                    }
        }
    }
    const auto numberIn = [](const QString &text) { return ChipNumberIn(text); };
    NumberReading page;
    page.number = form.text(kNumber);
    page.unsure = st.zoneRedFields.contains(kNumber);
    st.zoneRedFields.removeAll(kNumber);
    // Below its caption; its caption lost, where the page read it.
    int numberHeight = 0;
    QRect numberBox = regionOf(words, kNumberCaption, kNationalityCaption, &numberHeight);
    for (int i = 0; numberBox.isNull() && !page.number.isEmpty() && i < words.size(); ++i) {
        const SWord &w = words[i];
        if (documentNumberIn(w.text) == page.number || documentNumberOnPage({w}) == page.number) {
            numberBox = widenedBox(w, 1, &numberHeight);
        }
    }
    const auto numberAgain = [&](const QString &alphabet, const QString &languages) {
        return numberBox.isNull() ? NumberReading()
                                  : numberIn(ReadValueRegion(session, numberBox, numberHeight, alphabet, !alphabet.isEmpty(),
                                                             languages));
    };
    // A sure page reading that the English model (which shares none of the Turkish one's
    // misreadings) gives again is settled: the Turkish second looks are spent only on doubt.
    std::optional<NumberReading> english;
    if (!page.unsure && !page.number.isEmpty())
        english = numberAgain(kNumberAlphabet, QStringLiteral("English"));
    if (english && !english->unsure && english->number == page.number) {
        confirmNumber(page, {*english}, form, st.zoneRedFields);
    } else {
        QList<NumberReading> readings = {numberAgain(QString(), QString()), numberAgain(kNumberAlphabet, QString()),
                                         english ? *english : numberAgain(kNumberAlphabet, QStringLiteral("English"))};
        if (!confirmNumber(page, readings, form, st.zoneRedFields) && !numberBox.isNull()) {
            // Still in doubt: once more in English as free text.
            st.zoneRedFields.removeAll(kNumber);
            readings << numberAgain(QString(), QStringLiteral("English"));
            confirmNumber(page, readings, form, st.zoneRedFields);
        }
    }
    datesAgain(session);
    for (const QString &f : st.zoneRedFields)
        form.setColour(f, FieldColour::Red);
}

// An identity number that passes the check of its last digit but not the registry's rule
// for its tenth (two digits misread so that their sum holds) is read once more where the page
// read it, in English digits: a reading that gives it again settles it; an issued number
// read instead takes its place, in doubt like a number no second reading gives.
void issuedNumberAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const QString tc = form.text(kTcNo);
    if (!IsValidTcNo(tc) || IsIssuedTcNo(tc))
        return;
    const SWords &words = st.ocrWords;
    int h = 0;
    QRect box = regionOf(words, kTcCaption, kSurnameCaption, &h);
    if (const int i = tcNoWord(words); box.isNull() && i >= 0)
        box = widenedBox(words[i], 3, &h);
    const QString again = box.isNull() ? QString()
                                       : DigitsOnly(ReadValueRegion(session, box, h, QStringLiteral("0123456789"), true,
                                                                    QStringLiteral("English")));
    if (again == tc)
        return;
    if (IsIssuedTcNo(again))
        form.setText(kTcNo, again);
    st.zoneRedFields << kTcNo;
    form.setColour(kTcNo, FieldColour::Red);
}

// The identity number, a name, the birth date, document number or expiry still missing after
// the second looks: their row, found by the rows read, read again on its own line. A value
// found there only by its shape or place is in doubt; the identity number has its check.
void lostRowsAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const QString sep = session.settings().dateSeparator;
    const DateOrder order = dateOrderOf(session.settings());
    const bool lostNumber = !IsValidTcNo(form.text(kTcNo));
    const bool lostBirth = form.text(kBirth).isEmpty();
    const bool lostLower = form.text(kNumber).isEmpty() || form.text(kExpiry).isEmpty();
    // Two letters of a name the rest of which noise took are no name either.
    const bool lostName[2] = {noNameWords(form.text(kSurname)), noNameWords(form.text(kGiven))};
    if (!lostNumber && !lostBirth && !lostLower && !lostName[0] && !lostName[1])
        return;
    const QString birth = dayFirst(form.text(kBirth), sep, order);
    const ValueRows rows = valueRows(st.ocrWords, form, birth, sep);
    for (const int row : {0, 1, 2, 3, 4}) {
        const int bottom = rows.bottomOf(row);
        if ((row == 0 && !lostNumber) || (row == 1 && !lostName[0]) || (row == 2 && !lostName[1]) || (row == 3 && !lostBirth)
            || (row == 4 && !lostLower) || bottom < 0)
            continue;
        const int h = rows.height;
        // Room for a row a little off its place: the value is the tallest print in the box.
        // The rows above the number's hold one value in the values' column; a wider box
        // would take in the other column and, on a card scanned askew, lines above or below.
        const QRect box(QPoint(rows.left - h, bottom - 2 * h), QPoint(rows.left + (row == 4 ? 40 : 16) * h, bottom + h));
        const auto take = [&](const QString &field, const QString &value) {
            form.setText(field, value);
            st.zoneRedFields << field;
        };
        const auto read = [&](const QString &alphabet, bool english) {
            return ReadValueRegion(session, box, h, alphabet, true, english ? QStringLiteral("English") : QString());
        };
        if (row == 1 || row == 2) {
            // A name in capitals, no caption: in doubt, found by its place only.
            const QString line = capitalsLine(read(QString(), false));
            const QString name = TurkishUpper(cleanName(line));
            if (name.size() >= 2 && !noNameWords(name) && !CaptionOccurs(line, allCaptions(), true)
                && !line.contains(QRegularExpression(QStringLiteral("\\d"))))
                take(row == 1 ? kSurname : kGiven, name);
            continue;
        }
        const auto takeDate = [&](const QString &line) {
            const QString date = dateIn(line, sep);
            if (date.isEmpty())
                return;
            if (row == 3 && form.text(kBirth).isEmpty() && plausibleDate(date, sep, true))
                take(kBirth, ApplyDateOrder(date, order));
            if (row == 4 && form.text(kExpiry).isEmpty() && plausibleDate(date, sep, false) && date != birth
                && (birth.isEmpty() || asDate(date, sep) > asDate(birth, sep)))
                take(kExpiry, date);
        };
        if (row == 0) {
            // Its check tells a right reading from a wrong one.
            for (const bool english : {true, false})
                if (const QString tc = DigitsOnly(RepairDigits(read(QStringLiteral("0123456789"), english)));
                    IsValidTcNo(tc) && !IsValidTcNo(form.text(kTcNo))) {
                    form.setText(kTcNo, tc);
                    st.zoneRedFields.removeAll(kTcNo);
                }
            continue;
        }
        // The dates in English digits (a model other than the page's), then as free text.
        const QString dateField = row == 3 ? kBirth : kExpiry;
        for (const bool digits : {true, false})
            if (form.text(dateField).isEmpty())
                takeDate(read(digits ? QStringLiteral("0123456789./") : QString(), digits));
        if (row != 4 || !form.text(kNumber).isEmpty())
            continue;
        // The number has no check digit: the one most readings give, in its alphabet and
        // free, in Turkish and English, until two agree.
        QList<NumberReading> readings;
        for (const auto &[alphabet, english] : {std::pair{kNumberAlphabet, false}, std::pair{kNumberAlphabet, true},
                                                std::pair{QString(), false}, std::pair{QString(), true}}) {
            bool guessed = false;
            const QString line = read(alphabet, english);
            const QString n = documentNumberOnPage({SWord{line, 0, 0, 0, 0}}, &guessed);
            readings.append({n, guessed});
            bool agreed = false;
            ChipNumberOfReadings(readings, &agreed);
            if (agreed)
                break;
        }
        bool agreed = false;
        if (const QString n = ChipNumberOfReadings(readings, &agreed); !n.isEmpty())
            take(kNumber, n);
    }
    for (const QString &f : st.zoneRedFields)
        form.setColour(f, FieldColour::Red);
}

// True when `word` is no known given name but a piece of one (RAY, URAY of NURAY): noise
// took the rest of the name; or no name at all.
bool pieceOfAGivenName(const QString &word)
{
    if (word.size() > 4 || IsKnownGivenName(word) || IsKnownSurname(word))
        return false;
    if (tooShortForAName(word))
        return true;
    const QStringList names = KnownGivenNames();
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString &n) { return n.size() > word.size() && n.contains(word); });
}

// Values under the wrong caption, or what noise left of a name, read like names: red, never
// changed. A piece of a known given name is no name; with the other name lost or in doubt,
// a surname in the given name's place (KILIÇ for AHMET), given names in the surname's
// (KÜRŞAT ÇETİN for CAN), or either name alone may be the other's.
void doubtNamesByWhatTheyAre(const IdentityForm &form, ReadState &st)
{
    const QString surname = form.text(kSurname), given = form.text(kGiven);
    const QStringList surnameWords = surname.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList givenWords = given.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool surnameDoubt = surname.isEmpty() || st.zoneRedFields.contains(kSurname);
    const bool givenDoubt = given.isEmpty() || st.zoneRedFields.contains(kGiven);
    // One value under both captions is one of them read twice.
    const bool twice = !surname.isEmpty() && surname == given;
    bool redGiven = twice || std::any_of(givenWords.cbegin(), givenWords.cend(), pieceOfAGivenName);
    if (surnameDoubt && !given.isEmpty())
        redGiven = redGiven || surname.isEmpty()
                   || std::any_of(givenWords.cbegin(), givenWords.cend(),
                                  [](const QString &w) { return IsKnownSurname(w) && !IsKnownGivenName(w); });
    bool redSurname = twice;
    if (givenDoubt && !surname.isEmpty())
        redSurname = given.isEmpty()
                     || (surnameWords.size() >= 2 && std::all_of(surnameWords.cbegin(), surnameWords.cend(), IsKnownGivenName));
    if (redGiven)
        st.zoneRedFields << kGiven;
    if (redSurname)
        st.zoneRedFields << kSurname;
}

// A front in small print (a 150-dpi scan) loses values a whole-page read cannot make out:
// the page is read once more enlarged, word by word, and what only that reading found is
// taken, with its doubts. The reading that found more captions guides the second looks.
void smallPrintAgain(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const QStringList fields = {kTcNo, kSurname, kGiven, kBirth, kSex, kNumber, kExpiry};
    const auto lacking = [](const IdentityForm &f, const QString &field) {
        return field == kTcNo ? !IsValidTcNo(f.text(field)) : f.text(field).isEmpty();
    };
    bool missing = false;
    for (const QString &f : fields)
        missing = missing || lacking(form, f);
    if (!missing || SmallPrintEnlargement(st.ocrWords, PageResolution::of(session)) <= 1.0)
        return;
    ReadState read;
    if (!ReadPageEnlarged(session, read) || !LooksLikeChipCardFront(read))
        return;
    IdentityForm more;
    ReadChipCardFrontFields(more, read, session.settings());
    for (const QString &f : fields) {
        if (!lacking(form, f) || lacking(more, f))
            continue;
        form.setText(f, more.text(f));
        st.zoneRedFields.removeAll(f);
        // Small print loses the dots and breves of a name (Ğ read G): a name only this
        // reading found is in doubt.
        if (read.zoneRedFields.contains(f) || f == kSurname || f == kGiven)
            st.zoneRedFields << f;
    }
    if (ChipCardFrontCaptions(read.ocrText) > ChipCardFrontCaptions(st.ocrText)) {
        st.ocrWords = read.ocrWords;
        st.ocrText = read.ocrText;
    }
}

}  // namespace

void ReadChipCardFront(ReadSession &session)
{
    session.images().setActivePage(ReadImages::FrontPage);
    session.PlaceImage();
    ReadChipCardFrontFields(session.form(), session.state(), session.settings());
    smallPrintAgain(session);
    lookAgain(session);
    issuedNumberAgain(session);
    lostRowsAgain(session);
    PutBackNameMarks(session.form(), session.state(), {"EDIT_SOYADI", "EDIT_ADI"});
    doubtNamesByWhatTheyAre(session.form(), session.state());
}

namespace {

const QStringList &authorityCaption()
{
    static const QStringList keys = kAuthorityCaption + QStringList{QStringLiteral("^veren"), QStringLiteral("^issued")};
    return keys;
}

// A line of the back's upper part that is a value: a name in capitals, no caption.
bool isValueLine(const QString &line)
{
    static const QRegularExpression small(QStringLiteral("\\p{Ll}"));
    const QString t = line.trimmed();
    return cleanName(t).size() >= 2 && !t.contains(small) && !CaptionOccurs(t, allCaptions(), true);
}

}  // namespace

ParentNames ParentNamesInText(const QStringList &lines, const QString &motherRead, const QString &fatherRead)
{
    const QStringList &authority = authorityCaption();
    enum class Cap { None, Mother, Father, Other };
    ParentNames out;
    Cap caption = Cap::None;  // the caption read since the last name
    int pairs = 0;
    bool anyCaption = false;
    QStringList uncaptioned, values;
    bool authoritySeen = false;
    // Lines since the last name: a caption takes one or two; more, and a value between
    // them was read as garble, so the names' places no longer tell whose they are.
    int between = 0;
    bool valueLostBetween = false;
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (CaptionOccurs(t, authority, true)) {
            authoritySeen = true;
            break;
        }
        const QString name = cleanName(t);
        const bool value = isValueLine(t);
        if (value)
            values << TurkishUpper(name);
        if (!value) {
            anyCaption = true;
            ++between;
            // A caption, read or garbled (captions are in small letters).
            if (CaptionOccurs(t, kMotherCaption))
                caption = Cap::Mother;
            else if (CaptionOccurs(t, kFatherCaption))
                caption = Cap::Father;
            else if (caption == Cap::None)
                caption = Cap::Other;
            continue;
        }
        if (caption == Cap::None) {
            uncaptioned << TurkishUpper(name);
            between = 0;
            continue;  // print above the first caption, or a second line of a value
        }
        ++pairs;
        valueLostBetween = valueLostBetween || (caption == Cap::Other && between > 2);
        between = 0;
        const QString upper = TurkishUpper(name);
        if (caption == Cap::Mother && (out.mother.isEmpty() || out.motherByPlace)) {
            out.mother = upper;
            out.motherByPlace = false;
        } else if (caption == Cap::Father && (out.father.isEmpty() || out.fatherByPlace)) {
            out.father = upper;
            out.fatherByPlace = false;
        } else if (caption == Cap::Other && pairs <= 2 && out.mother.isEmpty()) {
            out.mother = upper;
            out.motherByPlace = true;
        } else if (caption == Cap::Other && pairs <= 2 && out.father.isEmpty()) {
            out.father = upper;
            out.fatherByPlace = true;
        }
        caption = Cap::None;
    }
    // No caption legible at all, only the values: the two above the authority's are the
    // parents', by their place (a guess).
    if (!anyCaption && uncaptioned.size() >= 3) {
        out.mother = uncaptioned[0];
        out.father = uncaptioned[1];
        out.motherByPlace = out.fatherByPlace = true;
    }
    // The card's three names and no more, the parents' not both by their captions: they are
    // the mother's, the father's and the authority's in this order (a guess). Above the
    // authority's caption, three are one too many, and two are the parents'.
    out.values = int(values.size());
    if (((values.size() == 3 && !authoritySeen) || (values.size() == 2 && authoritySeen))
        && (out.mother.isEmpty() || out.motherByPlace) && (out.father.isEmpty() || out.fatherByPlace)) {
        out.mother = values[0];
        out.father = values[1];
        out.motherByPlace = out.fatherByPlace = true;
    }
    // A name by its place that another caption claims is no guess worth keeping.
    if (out.motherByPlace && out.mother == out.father)
        out.mother.clear();
    // One parent known and among the two names here: the other name is the other parent's,
    // whatever the order.
    const auto same = [](const QString &x, const QString &y) {
        return !y.isEmpty() && FoldTurkish(x, true).toUpper() == FoldTurkish(y, true).toUpper();
    };
    if (!out.mother.isEmpty() && !out.father.isEmpty() && (out.motherByPlace || out.fatherByPlace) && !valueLostBetween) {
        const QString a = out.mother, b = out.father;
        if (same(a, fatherRead) != same(b, fatherRead)) {
            out.father = same(a, fatherRead) ? a : b;
            out.mother = same(a, fatherRead) ? b : a;
            out.motherByPlace = out.fatherByPlace = false;
        } else if (same(a, motherRead) != same(b, motherRead)) {
            out.mother = same(a, motherRead) ? a : b;
            out.father = same(a, motherRead) ? b : a;
            out.motherByPlace = out.fatherByPlace = false;
        } else if (out.motherByPlace && out.fatherByPlace && ParentsSwappedByName(a, b)) {
            // Both by place, and the names say whose they are: the father's caption came
            // first. Still a guess.
            std::swap(out.mother, out.father);
        }
    }
    return out;
}

namespace {

// Every word of `name` is a known given name (and there is one).
bool knownGivenNames(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return !words.isEmpty() && std::all_of(words.cbegin(), words.cend(), IsKnownGivenName);
}

// A line of the back read alone that can stand as it is: a caption, or a name of letters
// only (no specks of grain between them, no word of one letter, three letters at least:
// a garbled caption reads "PE").
bool plainLine(const QString &line)
{
    if (!isValueLine(line))
        return CaptionOccurs(line, allCaptions(), true) || CaptionOccurs(line, authorityCaption(), true);
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return IsTurkishNameText(line) && cleanName(line).size() >= 3
           && std::none_of(words.cbegin(), words.cend(), [](const QString &w) { return w.size() < 2; });
}

// A whole-page read of a small card loses captions and the names below them: the part of
// the back above its zone is read again, enlarged to the zone's letter size, and the
// parents' names are taken below their captions in that reading.
void parentsAboveZone(ReadSession &session)
{
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    const QStringList fields = {QStringLiteral("EDIT_ANAADI"), QStringLiteral("EDIT_BABAADI")};
    bool wanted = false;
    for (const QString &f : fields) {
        bool marks = false;
        NameMarksInDoubt(form.text(f), &marks);
        wanted = wanted || form.text(f).size() < 2 || st.zoneRedFields.contains(f) || !IsTurkishNameText(form.text(f))
                 || marks;
    }
    if (!wanted || st.zoneLines.isEmpty() || !(st.pageResolution > 0))
        return;
    int top = -1, height = 0;
    for (const SWord &w : st.ocrWords)
        if (w.text == st.zoneLines.front()) {
            top = w.y1;
            height = w.y2 - w.y1;
        }
    if (top <= 0 || height <= 0)
        return;
    const QImage &page = session.images().original.isNull() ? session.images().temp : session.images().original;
    const int width = int(page.width() * 150.0 / st.pageResolution) + 1;
    // Enlarged for the names first, then further for their small captions, then line by
    // line (a grainy block may show the engine no text at all).
    const QRect block(0, 0, width, top - height / 2);
    ParentNames found;
    for (int pass = 0; pass < 3; ++pass) {
        const auto known = [&](const QString &f) {
            return form.text(f).size() >= 2 && !st.zoneRedFields.contains(f) && IsTurkishNameText(form.text(f))
                       ? form.text(f)
                       : QString();
        };
        const QString blockText = pass < 2 ? ReadTextBlock(session, block, pass == 0 ? height : height / 2)
                                           : ReadTextLines(session, block, height, plainLine);
        const ParentNames more = ParentNamesInText(blockText.split(QLatin1Char('\n')), known(fields[0]), known(fields[1]));
        // Names by their place are surer the more of the card's names were read (one name
        // alone may as well be the authority's), and when they are names people have.
        const auto better = [&](const QString &foundName, bool foundByPlace, const QString &moreName, bool moreByPlace) {
            return !moreName.isEmpty() && foundByPlace
                   && (!moreByPlace || more.values > found.values || (knownGivenNames(moreName) && !knownGivenNames(foundName)));
        };
        const bool motherBetter = better(found.mother, found.motherByPlace, more.mother, more.motherByPlace);
        const bool fatherBetter = better(found.father, found.fatherByPlace, more.father, more.fatherByPlace);
        if (found.mother.isEmpty() || motherBetter)
            found.mother = more.mother, found.motherByPlace = more.motherByPlace;
        if (found.father.isEmpty() || fatherBetter)
            found.father = more.father, found.fatherByPlace = more.fatherByPlace;
        found.values = std::max(found.values, more.values);
        if (!found.mother.isEmpty() && !found.father.isEmpty() && !found.motherByPlace && !found.fatherByPlace)
            break;
    }
    for (const auto &[field, read, guess] : {std::tuple{fields[0], found.mother, found.motherByPlace},
                                             std::tuple{fields[1], found.father, found.fatherByPlace}}) {
        if (read.size() < 2)
            continue;
        const QString have = form.text(field);
        bool doubtful = false;
        if (guess) {
            // Only where nothing was read, or a district (the authority's) was: a guess
            // stays red.
            if (have.size() < 2 || (IsPlaceName(have) && !IsKnownGivenName(have) && !IsPlaceName(read))) {
                form.setText(field, read);
                if (!st.zoneRedFields.contains(field))
                    st.zoneRedFields << field;
                form.setColour(field, FieldColour::Red);
            }
            continue;
        }
        const QString chosen = have.size() < 2 ? read : BetterChipName(have, read, &doubtful);
        form.setText(field, chosen);
        // Read alike twice, or only now and as a name can be: no doubt left.
        if (!doubtful && IsTurkishNameText(chosen) && st.zoneRedFields.removeAll(field) > 0)
            form.setColour(field, FieldColour::Window);
    }
}

// The issuing authority's words ("T.C. İÇİŞLERİ BAKANLIĞI") under a parent's caption: the
// parent's name was lost and the next value taken.
bool authorityWords(const QString &name)
{
    static const QStringList words = {QStringLiteral("TC"), QStringLiteral("ICISLERI"), QStringLiteral("BAKANLIGI")};
    for (const QString &w : FoldTurkish(name, true).toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (words.contains(w))
            return true;
    return false;
}

// The parents' names against what is known of Turkish names: a known name read without its
// marks gets them back, in doubt; a mother's name that is a man's (or a father's that is a
// woman's) was placed wrong, and both swap when both say so.
void parentsByName(ReadSession &session)
{
    IdentityForm &form = session.form();
    QStringList &red = session.state().zoneRedFields;
    const QString motherField = QStringLiteral("EDIT_ANAADI"), fatherField = QStringLiteral("EDIT_BABAADI");
    for (const QString &field : {motherField, fatherField}) {
        bool doubtful = false;
        const QString name = NameMarksInDoubt(form.text(field), &doubtful);
        // The issuing authority's place (a district) below a parent's caption: the name was
        // lost and the next value taken, unless it is a given name too (AYDIN).
        if (IsPlaceName(name) && !IsKnownGivenName(name))
            doubtful = true;
        if (!doubtful)
            continue;
        form.setText(field, name);
        red << field;
    }
    const QString mother = form.text(motherField), father = form.text(fatherField);
    const NameSex m = GivenNameSex(mother), f = GivenNameSex(father);
    if (!mother.isEmpty() && !father.isEmpty() && ParentsSwappedByName(mother, father)
        && m == NameSex::Man && f == NameSex::Woman) {
        form.setText(motherField, father);
        form.setText(fatherField, mother);
        red << motherField << fatherField;
    } else {
        if (m == NameSex::Man)
            red << motherField;
        if (f == NameSex::Woman)
            red << fatherField;
    }
}

void parentsAgain(ReadSession &session)
{
    nameAgain(session, QStringLiteral("EDIT_ANAADI"), kMotherCaption, kFatherCaption);
    nameAgain(session, QStringLiteral("EDIT_BABAADI"), kFatherCaption, kMotherCaption);
    parentsAboveZone(session);
    parentsByName(session);
    // The back prints both: one not read is red, never quietly empty; one with a letter no
    // Turkish name has (Q, W, X, accents of other languages) is a misread.
    for (const QString &field : {QStringLiteral("EDIT_ANAADI"), QStringLiteral("EDIT_BABAADI")})
        if (session.form().text(field).isEmpty() || !IsTurkishNameText(session.form().text(field))
            || noNameWords(session.form().text(field))
            || authorityWords(session.form().text(field)) || session.state().zoneRedFields.contains(field)) {
            session.state().zoneRedFields << field;
            session.form().setColour(field, FieldColour::Red);
        }
    session.state().zoneRedFields.removeDuplicates();
}

// The zone of the back: the one found before the readers ran, or three rows starting
// "I<TUR" as OCR left them.
bool backZone(ReadSession &session, ZoneRepairResult &z)
{
    ReadState &st = session.state();
    const QVector<ZoneRow> rows = ZoneRows(st.ocrWords);
    const QStringList found = ChipCardBackZone(st);
    if (!found.isEmpty()) {
        z = ReadZoneText(session, rows, found, {});
        return z.ok();
    }
    // A first line shifted by a speck before it or a lost first letter: the card's code and
    // issuer put back in their places, and the check digits say whether that was right.
    const QStringList &lines = st.zoneLines;
    const int tur = lines.size() == 3 ? int(lines[0].left(7).indexOf(QLatin1String("TUR"))) : -1;
    if (tur >= 0) {
        z = RepairZoneLines({QStringLiteral("I<") + lines[0].mid(tur), lines[1], lines[2]}, PageTokensOutside(rows, 0, 0));
        if (z.format == ZoneFormat::TD1 && z.trusted() && z.lines[1].mid(15, 3) == QLatin1String("TUR"))
            return true;
    }
    for (int i = 0; i + 2 < rows.size(); ++i) {
        const QString clean = CleanZoneLine(rows[i].text);
        if (!clean.startsWith(QLatin1String("I<TUR")) && !clean.startsWith(QLatin1String("1<TUR")))
            continue;
        z = RepairZoneLines({rows[i].text, rows[i + 1].text, rows[i + 2].text}, PageTokensOutside(rows, i, 3));
        if (z.format == ZoneFormat::TD1)
            return true;
    }
    return false;
}

// The parents' names are read from one block: one of them in doubt or lost, the other is
// sure only when every word of it is a known given name (DİYAD for KADİR beside a garbled
// mother's name).
void doubtParentsTogether(IdentityForm &form, ReadState &st)
{
    const QString fields[2] = {QStringLiteral("EDIT_ANAADI"), QStringLiteral("EDIT_BABAADI")};
    const auto inDoubt = [&](const QString &f) { return form.text(f).isEmpty() || st.zoneRedFields.contains(f); };
    for (int k = 0; k < 2; ++k) {
        const QString &field = fields[k];
        if (form.text(field).trimmed().isEmpty() || inDoubt(field) || !inDoubt(fields[1 - k]))
            continue;
        if (!knownGivenNames(form.text(field))) {
            st.zoneRedFields << field;
            form.setColour(field, FieldColour::Red);
        }
    }
}

void readBack(ReadSession &session, const ZoneRepairResult &z)
{
    session.images().setActivePage(ReadImages::BackPage);
    session.PlaceImage();
    ReadState &st = session.state();
    const QStringList red = ReadChipCardBackFields(session.form(), st, z);
    st.zoneRedFields = red;
    for (const QString &f : red)
        session.form().setColour(f, FieldColour::Red);
    parentsAgain(session);
    doubtParentsTogether(session.form(), st);
}

}  // namespace

bool ReadChipCardBack(ReadSession &session)
{
    ZoneRepairResult z;
    if (!backZone(session, z))
        return false;
    readBack(session, z);
    return true;
}

void ReadChipCardBackAsPicked(ReadSession &session)
{
    ZoneRepairResult z;
    if (backZone(session, z)) {
        readBack(session, z);
        return;
    }
    // No zone: the parents' names by their captions.
    session.images().setActivePage(ReadImages::BackPage);
    session.PlaceImage();
    ReadState &st = session.state();
    IdentityForm &form = session.form();
    readParents(form, st.ocrWords);
    parentsAgain(session);
    doubtParentsTogether(form, st);
    form.setText(kType, ChipCardDocumentType);
    st.kindName = DocumentKind::IdCardBack;
}



