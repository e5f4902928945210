#include "recognition/zone/AnyZone.h"

#include "recognition/DocumentKinds.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/Nationality.h"
#include "recognition/zone/ZoneFind.h"
#include "recognition/zone/ZoneText.h"
#include "recognition/zone/ZoneVerdict.h"

#include <algorithm>

namespace {

QString slice(const QStringList &lines, const ZoneRange &r)
{
    return ZoneSlice(lines.value(r.line - 1), r.first, r.last);
}

ZoneRange checkedRange(ZoneFormat f, const char *what)
{
    for (const ZoneCheck &c : ZoneChecks(f))
        if (c.what == QLatin1String(what))
            return c.guarded.front();
    return {0, 0, 0};
}

// The optional data: what the holder's state adds (a personal number, mostly).
QString optionalData(ZoneFormat f, const QStringList &l)
{
    switch (f) {
    case ZoneFormat::TD1: {
        // Line 1 holds the rest of a long document number first, ended by its check digit.
        QString first = l.value(0).mid(15);
        if (l.value(0).mid(14, 1) == QLatin1String("<") && !first.startsWith(QLatin1Char('<'))) {
            const int end = int(first.indexOf(QLatin1Char('<')));
            first = end < 0 ? QString() : first.mid(end);
        }
        const QString a = ZoneSlice(first, 1, 15);
        return a.isEmpty() ? ZoneSlice(l.value(1), 19, 29) : a;
    }
    case ZoneFormat::TD2: return ZoneSlice(l.value(1), 29, 35);
    case ZoneFormat::TD3: return ZoneSlice(l.value(1), 29, 42);
    case ZoneFormat::MRVA: return ZoneSlice(l.value(1), 29, 44);
    case ZoneFormat::MRVB: return ZoneSlice(l.value(1), 29, 36);
    default: return QString();
    }
}

// The document number without fillers; a TD1 number longer than nine characters goes on in
// the optional data up to its check digit.
QString documentNumber(ZoneFormat f, const QStringList &l)
{
    QString n = slice(l, checkedRange(f, "NO"));
    if (f == ZoneFormat::TD1 && l.value(0).mid(14, 1) == QLatin1String("<")) {
        const QString rest = l.value(0).mid(15);
        const int end = int(rest.indexOf(QLatin1Char('<')));
        if (end > 1)
            n += rest.left(end - 1);
    }
    return n;
}

}  // namespace

QString ZoneNameText(const QStringList &lines)
{
    const ZoneFormat f = GuessZoneFormat(lines);
    if (f == ZoneFormat::None)
        return QString();
    const ZoneRange r = ZoneNameRange(f);
    return lines.value(r.line - 1).mid(r.first - 1, r.last - r.first + 1);
}

bool ReadAnyZone(ReadSession &s)
{
    ReadState &st = s.state();
    if (st.zoneLines.isEmpty())
        return false;
    const ZoneRepairResult z = ReadZoneText(s, ZoneRows(st.ocrWords), st.zoneLines, {});
    if (!z.ok() || z.lines.size() != ZoneLineCount(z.format))
        return false;
    const ZoneFormat f = z.format;
    const QStringList &l = z.lines;
    // Fillers satisfy a check digit too: a reading counts as a zone only when the document
    // number or the birth date holds real characters under a check that holds.
    const auto holds = [&](const char *what) {
        const QString v = slice(l, checkedRange(f, what));
        return !v.isEmpty() && !z.failedChecks.contains(QLatin1String(what));
    };
    const QString birth = slice(l, checkedRange(f, "DOGUMTARIHI"));
    const bool birthDigits = birth.size() == 6 && std::all_of(birth.begin(), birth.end(), [](QChar c) { return c.isDigit(); });
    // A number of letters only is a word of the page's print that met its check by chance
    // (one in ten): documents number with digits.
    const QString number = slice(l, checkedRange(f, "NO"));
    const bool numberDigits = std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
    if (!(holds("NO") && numberDigits) && !(holds("DOGUMTARIHI") && birthDigits))
        return false;
    const bool visa = f == ZoneFormat::MRVA || f == ZoneFormat::MRVB;
    const QString kind = f == ZoneFormat::TD3 ? DocumentKind::Passport
                         : visa               ? DocumentKind::Visa
                                              : DocumentKind::ForeignId;
    st.kindName = kind;
    s.images().setActivePage(ReadImages::FrontPage);
    s.PlaceImage();

    IdentityForm &form = s.form();
    const ZoneName n = SplitZoneName(ZoneNameText(l));
    form.setText(QStringLiteral("EDIT_ADI"), n.givenNames);
    form.setText(QStringLiteral("EDIT_SOYADI"), n.surname);
    form.setText(QStringLiteral("EDIT_PASS_NO"), documentNumber(f, l));
    QString nationality = slice(l, ZoneNationalityRange(f));
    if (nationality.isEmpty())
        nationality = ZoneSlice(l.value(0), 3, 5);  // the issuing state
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), MapNationality(nationality));
    form.setText(QStringLiteral("EDIT_DOGUMTARIHI"), ZoneBirthDate(slice(l, checkedRange(f, "DOGUMTARIHI"))));
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"), ZoneExpiryDate(slice(l, checkedRange(f, "SONGECERLILIK"))));
    const ZoneRange sexAt = ZoneSexRange(f);
    const QString sex = l.value(sexAt.line - 1).mid(sexAt.first - 1, 1);
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"),
                 sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QString());
    form.setText(QStringLiteral("EDIT_PASS_IDNO"), optionalData(f, l));
    form.setText(QStringLiteral("EDIT_BELGETIPI"), f == ZoneFormat::TD3 ? QStringLiteral("PASAPORT")
                                                   : visa               ? QStringLiteral("VİZE")
                                                                        : QStringLiteral("KİMLİK"));

    QStringList red = ZoneRedFields(z);
    const Settings &settings = s.settings();
    const QString mapped = form.text(QStringLiteral("EDIT_PASS_UYRUK"));
    if (settings.nationalityToBirthPlace)
        form.setText(QStringLiteral("EDIT_DOGUMYERI"), mapped);
    if (settings.nationalityToAddress)
        form.setText(QStringLiteral("EDIT_ADRES"), mapped);
    NationalityCopiesShareDoubt(red, settings);
    red.removeDuplicates();
    st.zoneRedFields = red;
    for (const QString &f2 : red)
        form.setColour(f2, FieldColour::Red);
    return true;
}
