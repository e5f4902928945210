#include "recognition/zone/ZoneVerdict.h"

#include "config/Settings.h"
#include "recognition/zone/ZoneFind.h"
#include "recognition/zone/ZoneRepair.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// YYMMDD as a calendar can have it; fillers stand for an unknown part (a birth date "8501<<").
bool PlausibleZoneDate(const QString &d)
{
    if (d.size() != 6)
        return false;
    for (const QChar c : d)
        if (!c.isDigit() && c != QLatin1Char('<'))
            return false;
    const auto part = [&](int at) { return d.mid(at, 2).contains(QLatin1Char('<')) ? -1 : d.mid(at, 2).toInt(); };
    const int month = part(2), day = part(4);
    if (month == 0 || month > 12 || day == 0 || day > 31)
        return false;
    // A leap year, so 29 February stands whatever the century.
    return month < 0 || day < 0 || QDate(2000, month, day).isValid();
}

// Turkey prints its card numbers as letter, two digits, letter, five digits and its passport
// numbers as a letter and eight digits: a 6 where that shape has a digit is one.
bool TurkishNumberShape(const QString &state, const QString &number)
{
    static const QRegularExpression shape(QStringLiteral("^(?:[A-Z][0-9]{2}[A-Z][0-9]{5}|[A-Z][0-9]{8})$"));
    return state == QLatin1String("TUR") && shape.match(number).hasMatch();
}

}  // namespace

QStringList ZoneRedFields(const ZoneRepairResult &z)
{
    QStringList red;
    if (!z.trusted()) {
        // Nothing could be verified: the lines stay as read.
        red << QStringLiteral("EDIT_SOYADI") << QStringLiteral("EDIT_ADI") << QStringLiteral("EDIT_PASS_NO")
            << QStringLiteral("EDIT_DOGUMTARIHI") << QStringLiteral("EDIT_PASS_EXPIRE")
            << QStringLiteral("EDIT_PASS_UYRUK") << QStringLiteral("EDIT_PASS_IDNO") << QStringLiteral("EDIT_PASS_CINSIYET");
        return red;
    }
    for (const QString &what : z.failedChecks + z.doubtfulFields)
        if (!ZoneCheckField(what).isEmpty())
            red << ZoneCheckField(what);
    // A date no calendar has (a letter in it, month 70) is wrong however its check digit
    // came out: one reading in ten holds its check by chance.
    for (const ZoneCheck &check : ZoneChecks(z.format)) {
        if (check.what != QLatin1String("DOGUMTARIHI") && check.what != QLatin1String("SONGECERLILIK"))
            continue;
        const ZoneRange &r = check.guarded.first();
        if (r.line <= z.lines.size()
            && !PlausibleZoneDate(z.lines.at(r.line - 1).mid(r.first - 1, r.last - r.first + 1)))
            red << ZoneCheckField(check.what);
    }
    // Two characters or more of the numbers exchanged for look-alikes until the checks held
    // (O for 0 aside): a state that printed a wrong check digit is made right by chance
    // just so (121278219 turned 121278ZI9).
    if (z.numberExchanges - z.zerosForO >= 2)
        red << QStringLiteral("EDIT_PASS_NO") << QStringLiteral("EDIT_PASS_IDNO");
    // G and 6 weigh the same in the checks, and poor print makes a G a 6: a 6 beside a
    // letter of the number (41GS7 read 416S7) is a guess. Only the verdict: the reading taken
    // stays the one the checks chose.
    for (const ZoneCheck &check : ZoneChecks(z.format))
        if (check.what == QLatin1String("NO")) {
            QString number;
            for (const ZoneRange &r : check.guarded)
                number += z.lines.value(r.line - 1).mid(r.first - 1, r.last - r.first + 1);
            number.remove(QLatin1Char('<'));
            const QString state = z.lines.value(0).mid(2, 3);
            if (SixBesideALetter(number) && !TurkishNumberShape(state, number))
                red << QStringLiteral("EDIT_PASS_NO");
            // Every Turkish identity card number has one shape: another is a misreading whose
            // check digit held by chance (L65J42542 read LESJ4Z54).
            if (z.format == ZoneFormat::TD1 && state == QLatin1String("TUR") && !TurkishNumberShape(state, number))
                red << QStringLiteral("EDIT_PASS_NO");
        }
    // On cards the composite alone guards the optional data: failing, it leaves it unverified.
    if (z.failedChecks.contains(QStringLiteral("COMPOSITE"))
        && (z.format == ZoneFormat::TD1 || z.format == ZoneFormat::TD2))
        red << QStringLiteral("EDIT_PASS_IDNO");
    // Checks still failing after the repair had to change characters: the reading is
    // garbled, and a check that holds may hold by chance (or by the repair's own edit).
    // (A nationality or sex letter changed without a check digit is no failed check.)
    QStringList failedDigits = z.failedChecks;
    failedDigits.removeAll(QStringLiteral("UYRUK"));
    failedDigits.removeAll(QStringLiteral("CINSIYET"));
    const bool garbled = !failedDigits.isEmpty() && z.edits > 0;
    if (garbled)
        red << QStringLiteral("EDIT_PASS_NO") << QStringLiteral("EDIT_PASS_IDNO") << QStringLiteral("EDIT_PASS_UYRUK")
            << QStringLiteral("EDIT_DOGUMTARIHI") << QStringLiteral("EDIT_PASS_EXPIRE")
            << QStringLiteral("EDIT_PASS_CINSIYET");
    if (z.nameDoubtful || garbled)
        red << QStringLiteral("EDIT_SOYADI") << QStringLiteral("EDIT_ADI");
    red.removeDuplicates();
    return red;
}

void NationalityCopiesShareDoubt(QStringList &red, const Settings &settings)
{
    if (!red.contains(QStringLiteral("EDIT_PASS_UYRUK")))
        return;
    if (settings.nationalityToBirthPlace)
        red << QStringLiteral("EDIT_DOGUMYERI");
    if (settings.nationalityToAddress)
        red << QStringLiteral("EDIT_ADRES");
}
