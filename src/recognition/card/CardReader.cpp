#include "recognition/card/CardReader.h"

#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/Districts.h"
#include "recognition/Provinces.h"
#include "recognition/StringAligner.h"
#include "recognition/TextNormalise.h"
#include "recognition/card/CardTextChecks.h"
#include "recognition/card/FieldChecks.h"
#include "recognition/detection/Layout.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kSex = QStringLiteral("EDIT_PASS_CINSIYET");

// Order matters: the male list is tried completely first, so "SERAP" (holding "ER") is male.
const char16_t *const kMaleNames[] = {
    u"EMRE",  u"MURAT", u"ÖMER",   u"MUTLU",  u"KEMAL", u"ALİ",    u"MERT",  u"OSMAN",
    u"MEHMET", u"KADİR", u"HAKAN", u"AHMET",  u"VELİ",  u"HASAN",  u"ATAKAN", u"ŞABAN",
    u"ABDUL", u"CEM",   u"KEMAL",  u"MUSTA",  u"BAR",   u"ER",     u"CÜNEYT", u"LEVENT",
    u"FARUK", u"FATİH", u"HALİL",  u"KAZ",    u"METE",  u"MURAT",  u"NİHAT", u"AYKUT",
    u"ONUR",
};
const char16_t *const kFemaleNames[] = {
    u"NUR",   u"AYŞE",  u"CANAN",  u"BERNA", u"DENİZ", u"HATİCE", u"SERAP",
    u"ZEYNEP", u"SULTAN", u"HÜLYA", u"DİLEK", u"SERAP", u"ELİF",   u"YASEMİN",
    u"İREM",  u"FİLİZ", u"ESRA",   u"YAĞMUR", u"RAHİME", u"EMİNE", u"ÖZLEM",
};

template <size_t N>
bool anyIn(const QString &text, const char16_t *const (&names)[N])
{
    for (const char16_t *n : names) {
        if (text.contains(QString::fromUtf16(n)))
            return true;
    }
    return false;
}

// The layout's words with the blanks OCR left at their ends dropped.
void readCardLayout(const SScanInfos &layout, ReadState &state, IdentityForm &form)
{
    ReadLayout(layout, state.ocrWords, form);
    for (const SScanInfo &e : layout)
        form.setText(e.target, form.text(e.target).trimmed());
}

// Names and places the register writes in Turkish capitals: a reading with other letters
// (W, Q, X) or marks (©, |) is a misreading, whatever the face the card is printed in, and so
// is a name or place broken into pieces of single letters (a spaced face: "Y AĞ IZ"). The
// text is judged as the read's own repairs will leave it (0 for O, small letters raised).
void doubtForeignLetters(const IdentityForm &form, ReadState &state, std::initializer_list<const char *> fields,
                         bool numbersToo = false)
{
    for (const char *name : fields) {
        const QString field = QString::fromLatin1(name);
        const QString shown = TurkishUpper(FixNameCharacters(form.text(field))).simplified();
        if (shown.isEmpty())
            continue;
        const QStringList words = shown.split(QLatin1Char(' '));
        const bool pieces = !numbersToo && std::any_of(words.begin(), words.end(), [](const QString &w) { return w.size() == 1; });
        // Repairs drop an angle or a star, which no print of a name holds: a letter misread.
        static const QRegularExpression misread(QStringLiteral("[<>*]"));
        if (pieces || !IsTurkishCapitals(shown, numbersToo) || form.text(field).contains(misread))
            state.zoneRedFields << field;
    }
}

}  // namespace

void GuessSex(IdentityForm &form, const QString &maleNames, const QString &femaleNames)
{
    const QString name = form.text(QStringLiteral("EDIT_ADI"));
    if (anyIn(name, kMaleNames))
        form.setText(kSex, QStringLiteral("M"));
    else if (anyIn(name, kFemaleNames))
        form.setText(kSex, QStringLiteral("F"));

    if (form.text(kSex).isEmpty() && !name.isEmpty()) {
        if (maleNames.contains(name))
            form.setText(kSex, QStringLiteral("M"));
        else if (femaleNames.contains(name))
            form.setText(kSex, QStringLiteral("F"));
    }

    if (form.text(kSex).isEmpty()) {
        QString series = form.text(QStringLiteral("EDIT_SERI"));
        series.remove(QLatin1Char(' '));
        if (!series.isEmpty()) {
            const char16_t last = series.back().unicode();
            if (last >= u'0' && last <= u'9')
                form.setText(kSex, (last - u'0') % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        }
    }
}

QString RepairSeries(const QString &text, bool *sure)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (t.size() != 3)
        t = AlignToMask(QStringLiteral("DBB"), text);
    *sure = t.size() == 3;
    if (!*sure)
        return t;
    // What a capital looks like as a digit and the other way round; only O and I are taken
    // without doubt.
    static const QString asDigitSure = QStringLiteral("OoQDIl|i"), asDigitSureTo = QStringLiteral("00001111");
    static const QString asDigit = QStringLiteral("ZzSsGbB"), asDigitTo = QStringLiteral("2255668");
    static const QString asLetter = QStringLiteral("012568"), asLetterTo = QStringLiteral("OIZSGB");
    const QChar first = t.at(0).toUpper();
    if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
        t[0] = first;
    } else {
        *sure = false;
        if (const qsizetype k = asLetter.indexOf(first); k >= 0)
            t[0] = asLetterTo.at(k);
    }
    for (int i = 1; i < 3; ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (const qsizetype k = asDigitSure.indexOf(c); k >= 0) {
            t[i] = asDigitSureTo.at(k);
            continue;
        }
        *sure = false;
        if (const qsizetype k = asDigit.indexOf(c); k >= 0)
            t[i] = asDigitTo.at(k);
    }
    return t;
}

void ReadIdCardFrontFields(IdentityForm &form, ReadState &state, const Settings &settings)
{
    readCardLayout(frontLayout(settings), state, form);

    const QString birth = QStringLiteral("EDIT_DOGUMTARIHI");
    form.setText(birth, NormaliseDate(RepairDigits(form.text(birth)), settings));
    const QString tcNo = QStringLiteral("EDIT_TCNO");
    form.setText(tcNo, RepairDigits(form.text(tcNo)));

    // A series that was not found stays empty rather than becoming "___".
    const QString series = QStringLiteral("EDIT_SERI");
    if (!form.text(series).isEmpty()) {
        bool sure = false;
        form.setText(series, RepairSeries(form.text(series), &sure));
        if (!sure)
            state.zoneRedFields << series;
    }
    // A birth date the card could not carry: in the future, or of someone 120 years old.
    const QDate born = QDate::fromString(DigitsOnly(form.text(birth)), QStringLiteral("ddMMyyyy"));
    const int age = born.isValid() ? QDate::currentDate().year() - born.year() : 0;
    if (born.isValid() && (born > QDate::currentDate() || age > 120))
        state.zoneRedFields << birth;

    // A birth place that names a province gets the marks OCR dropped back (CORUM: ÇORUM).
    const QString birthPlace = QStringLiteral("EDIT_DOGUMYERI");
    if (const QString province = ProvinceSpelling(form.text(birthPlace)); !province.isEmpty())
        form.setText(birthPlace, province);
    else if (const QString district = DistrictSpellingAnywhere(form.text(birthPlace)); !district.isEmpty())
        form.setText(birthPlace, district);  // so does a district's (BIGA: BİGA)
    doubtForeignLetters(form, state, {"EDIT_SOYADI", "EDIT_ADI", "EDIT_BABAADI", "EDIT_ANAADI", "EDIT_DOGUMYERI"});
    PutBackNameMarks(form, state, {"EDIT_SOYADI", "EDIT_ADI", "EDIT_BABAADI", "EDIT_ANAADI"});

    const QString serialNo = QStringLiteral("EDIT_SERINO");
    form.setText(serialNo, DigitsOnly(form.text(serialNo)));
    // The card prints its series and a serial number of five digits: a placed card without
    // them, or a shorter number, was read in part.
    if (!form.text(tcNo).isEmpty() && form.text(series).isEmpty())
        state.zoneRedFields << series;
    if (form.text(serialNo).size() < 5 && !form.text(tcNo).isEmpty())
        state.zoneRedFields << serialNo;
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("TC"));
    GuessSex(form, settings.maleNames, settings.femaleNames);
    form.setText(QStringLiteral("EDIT_BELGETIPI"), CardDocumentType);
    state.kindName = DocumentKind::CardFront;
}

namespace {

const QRegularExpression &bloodGroupRe()
{
    static const QRegularExpression re(QStringLiteral("^(AB|A|B|0|O)\\s*(R)\\s*(H)\\s*([+-])$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

bool IsBloodGroup(const QString &text)
{
    static const QRegularExpression printed(QStringLiteral("^(AB|A|B|0) R[Hh][+-]$"));
    return printed.match(text).hasMatch();
}

QString RepairBloodGroup(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('*'), QLatin1Char('+'));
    // Faces with a long minus read as a dash (en, em, figure dash, minus sign).
    static const QRegularExpression dashes(QStringLiteral("[\\x{2010}-\\x{2015}\\x{2212}]"));
    t.replace(dashes, QStringLiteral("-"));
    // Specks after the sign are no part of it.
    static const QRegularExpression trailing(QStringLiteral("(?<=[+-])[^+\\-\\w]+$"));
    t.remove(trailing);
    const QRegularExpression &re = bloodGroupRe();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return t;
    QString group = m.captured(1).toUpper();
    if (group == QLatin1String("O"))
        group = QStringLiteral("0");
    // The letters keep the case they were printed in ("Rh" or "RH").
    return group + QLatin1Char(' ') + m.captured(2) + m.captured(3) + m.captured(4);
}

void ReadIdCardBackFields(IdentityForm &form, ReadState &state)
{
    readCardLayout(backLayout(), state, form);
    const QString blood = QStringLiteral("EDIT_KANGRUBU");
    if (!form.text(blood).isEmpty()) {
        form.setText(blood, RepairBloodGroup(form.text(blood)));
        // A sign lost or doubled is no blood group the card prints.
        if (!IsBloodGroup(form.text(blood)))
            state.zoneRedFields << blood;
    }
    for (const char *name : {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO", "EDIT_NKO_SIRANO"}) {
        const QString n = QString::fromLatin1(name);
        form.setText(n, RepairDigits(form.text(n)));
        if (!form.text(n).isEmpty() && !IsAllDigits(form.text(n)))
            state.zoneRedFields << n;
    }
    // The register's province is one of the state's: its marks put back, or a doubt.
    const QString province = QStringLiteral("EDIT_NKO_IL");
    if (!form.text(province).isEmpty()) {
        const QString named = ProvinceSpelling(form.text(province));
        if (named.isEmpty())
            state.zoneRedFields << province;
        else
            form.setText(province, named);
    }
    // So is its district: the marks OCR dropped come back (BIGA: BİGA).
    const QString district = QStringLiteral("EDIT_NKO_ILCE");
    if (const QString named = DistrictSpelling(form.text(province), form.text(district)); !named.isEmpty())
        form.setText(district, named);
    doubtForeignLetters(form, state, {"EDIT_NKO_ILCE"});
    doubtForeignLetters(form, state, {"EDIT_NKO_MAHALLEKOY"}, true);
    // Villages are named "...KÖY" (village); "...KOY" (cove) is rare: a reading of it may be a
    // KÖY that lost its dieresis.
    static const QRegularExpression cove(QStringLiteral("KOY\\b"));
    if (form.text(QStringLiteral("EDIT_NKO_MAHALLEKOY")).contains(cove))
        state.zoneRedFields << QStringLiteral("EDIT_NKO_MAHALLEKOY");
    form.setText(QStringLiteral("EDIT_BELGETIPI"), CardDocumentType);
    state.kindName = DocumentKind::CardBack;
}

namespace {

// Whether `shorter` is `longer` with characters left out (its characters in their order).
bool keptInOrder(const QString &shorter, const QString &longer)
{
    qsizetype at = 0;
    for (QChar c : longer)
        if (at < shorter.size() && shorter.at(at) == c)
            ++at;
    return at == shorter.size();
}

}  // namespace

bool RereadingsSettleRegisterNumber(const QString &page, const QString &before, const QString &free,
                                    const QString &digits)
{
    if (free.isEmpty() || free != digits || free != before)
        return false;
    return keptInOrder(page, free) || keptInOrder(free, page);
}
