#include "recognition/zone/PassportZone.h"

#include "recognition/ReadSession.h"
#include "recognition/zone/Nationality.h"
#include "recognition/zone/ZoneFind.h"
#include "recognition/zone/ZoneLayout.h"
#include "recognition/zone/ZoneText.h"
#include "recognition/zone/ZoneVerdict.h"

namespace {

const QString kPassport = QStringLiteral("PASAPORT");

// The plain rule first: the first row with "<<" must begin with "P". When OCR lost every
// "<<" or garbled the name line, a "P" line followed by a data line whose check digits hold
// is a passport zone too.
int findNameRow(ReadSession &s, const QVector<ZoneRow> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].text.contains(QStringLiteral("<<")))
            continue;
        if (rows[i].text.startsWith(QLatin1Char('P')))
            return i;
        break;
    }
    for (int i = 0; i + 1 < rows.size(); ++i) {
        const QString name = CleanZoneLine(rows[i].text);
        const QString data = CleanZoneLine(rows[i + 1].text);
        if (!name.startsWith(QLatin1Char('P')) || name.size() < 30 || data.size() < 30)
            continue;
        const ZoneRepairResult r = ReadZoneText(s, rows, {rows[i].text, rows[i + 1].text}, {i, i + 1});
        if (r.ok() && r.checksHeld >= 2)
            return i;
    }
    return -1;
}

bool isSex(QChar c) { return c == QLatin1Char('M') || c == QLatin1Char('F'); }

}  // namespace

bool ReadPassportZone(ReadSession &s)
{
    ReadState &st = s.state();
    const QVector<ZoneRow> rows = ZoneRows(st.ocrWords);
    const int at = findNameRow(s, rows);
    if (at < 0)
        return false;
    QString nameLine = RemoveBlanks(rows[at].text);
    QString dataLine = at + 1 < rows.size() ? RemoveBlanks(rows[at + 1].text) : QString();

    st.kindName = kPassport;
    s.images().setActivePage(ReadImages::FrontPage);
    s.PlaceImage();

    const ZoneRepairResult z = ReadZoneText(s, rows, {nameLine, dataLine}, {at, at + 1 < rows.size() ? at + 1 : -1});
    QStringList red = ZoneRedFields(z);
    // OCR may drop a passport's run of empty optional data: its lines come out as long as a
    // card's (TD2), whose checks the same fields satisfy, the composite included.
    const bool cardLong = z.trusted() && z.format == ZoneFormat::TD2;
    if (z.trusted()) {
        nameLine = z.lines.at(0);
        dataLine = z.lines.at(1);
    }

    IdentityForm &form = s.form();
    QString names = nameLine.mid(5, 44);
    if (names.startsWith(QStringLiteral("P<")))
        names.remove(0, 5);
    const ZoneName n = SplitZoneName(names);
    form.setText(QStringLiteral("EDIT_ADI"), n.givenNames);
    form.setText(QStringLiteral("EDIT_SOYADI"), n.surname);

    QString number = ZoneSlice(dataLine, 1, 9);
    number.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    form.setText(QStringLiteral("EDIT_PASS_NO"), number);

    QString nationality = ZoneSlice(dataLine, 11, 13);
    if (nationality.isEmpty())
        nationality = ZoneSlice(nameLine, 3, 5);
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), MapNationality(nationality));

    form.setText(QStringLiteral("EDIT_DOGUMTARIHI"), ZoneBirthDate(ZoneSlice(dataLine, 14, 19)));
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"), ZoneExpiryDate(ZoneSlice(dataLine, 22, 27)));

    QString sex;
    if (dataLine.size() > 21) {
        if (isSex(dataLine.at(20)))
            sex = dataLine.at(20);
        else if (isSex(dataLine.at(19)))
            sex = dataLine.at(19);
        else if (isSex(dataLine.at(21)))
            sex = dataLine.at(21);
    }
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), sex);
    if (cardLong) {
        // Where the fillers were lost is unknown: optional data read there, or a name that
        // fills its shortened line to the end, may have lost characters too.
        const QString optional = ZoneSlice(dataLine, 29, 35);
        form.setText(QStringLiteral("EDIT_PASS_IDNO"), optional);
        if (!optional.isEmpty())
            red << QStringLiteral("EDIT_PASS_IDNO");
        if (!nameLine.endsWith(QLatin1Char('<')))
            red << QStringLiteral("EDIT_SOYADI") << QStringLiteral("EDIT_ADI");
    } else {
        form.setText(QStringLiteral("EDIT_PASS_IDNO"), ZoneSlice(dataLine, 29, 42));
    }
    form.setText(QStringLiteral("EDIT_BELGETIPI"), kPassport);

    const Settings &settings = s.settings();
    if (settings.nationalityToBirthPlace)
        form.setText(QStringLiteral("EDIT_DOGUMYERI"), MapNationality(form.text(QStringLiteral("EDIT_PASS_UYRUK"))));
    if (settings.nationalityToAddress)
        form.setText(QStringLiteral("EDIT_ADRES"), MapNationality(form.text(QStringLiteral("EDIT_PASS_UYRUK"))));

    NationalityCopiesShareDoubt(red, settings);
    red.removeDuplicates();
    st.zoneRedFields = red;
    for (const QString &f : red)
        form.setColour(f, FieldColour::Red);
    return true;
}
