#include "recognition/card/CardReader.h"

#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/StringAligner.h"
#include "recognition/TextNormalise.h"
#include "recognition/detection/Layout.h"

#include <QRegularExpression>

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

void ReadIdCardFrontFields(IdentityForm &form, ReadState &state, const Settings &settings)
{
    ReadLayout(frontLayout(settings), state.ocrWords, form);

    const QString birth = QStringLiteral("EDIT_DOGUMTARIHI");
    form.setText(birth, NormaliseDate(RepairDigits(form.text(birth)), settings));
    const QString tcNo = QStringLiteral("EDIT_TCNO");
    form.setText(tcNo, RepairDigits(form.text(tcNo)));

    // A series that was not found stays empty rather than becoming "___".
    const QString series = QStringLiteral("EDIT_SERI");
    if (!form.text(series).isEmpty())
        form.setText(series, AlignToMask(QStringLiteral("DBB"), form.text(series)));

    const QString serialNo = QStringLiteral("EDIT_SERINO");
    form.setText(serialNo, DigitsOnly(form.text(serialNo)));
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("TC"));
    GuessSex(form, settings.maleNames, settings.femaleNames);
    form.setText(QStringLiteral("EDIT_BELGETIPI"), CardDocumentType);
    state.kindName = DocumentKind::CardFront;
}

QString RepairBloodGroup(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('*'), QLatin1Char('+'));
    static const QRegularExpression re(QStringLiteral("^(AB|A|B|0|O)\\s*(R)\\s*(H)\\s*([+-])$"),
                                       QRegularExpression::CaseInsensitiveOption);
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
    ReadLayout(backLayout(), state.ocrWords, form);
    const QString blood = form.text(QStringLiteral("EDIT_KANGRUBU"));
    if (!blood.isEmpty())
        form.setText(QStringLiteral("EDIT_KANGRUBU"), RepairBloodGroup(blood));
    for (const char *name : {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO", "EDIT_NKO_SIRANO"}) {
        const QString n = QString::fromLatin1(name);
        form.setText(n, RepairDigits(form.text(n)));
    }
    form.setText(QStringLiteral("EDIT_BELGETIPI"), CardDocumentType);
    state.kindName = DocumentKind::CardBack;
}
