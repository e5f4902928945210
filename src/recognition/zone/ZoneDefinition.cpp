#include "recognition/zone/ZoneDefinition.h"

#include "config/Definitions.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/Nationality.h"
#include "recognition/zone/ZoneFind.h"
#include "recognition/zone/ZoneVerdict.h"
#include "recognition/zone/ZoneText.h"

namespace {

// Field codes and the edits they fill.
QStringList editsOf(const QString &code)
{
    if (code == QLatin1String("SOYADAD"))
        return {QStringLiteral("EDIT_SOYADI"), QStringLiteral("EDIT_ADI")};
    if (code == QLatin1String("ADI"))
        return {QStringLiteral("EDIT_ADI")};
    if (code == QLatin1String("SOYADI"))
        return {QStringLiteral("EDIT_SOYADI")};
    if (code == QLatin1String("NO"))
        return {QStringLiteral("EDIT_PASS_NO")};
    if (code == QLatin1String("DOGUMTARIHI"))
        return {QStringLiteral("EDIT_DOGUMTARIHI")};
    if (code == QLatin1String("SONGECERLILIK"))
        return {QStringLiteral("EDIT_PASS_EXPIRE")};
    return {};
}

bool overlaps(const Definitions::FieldRange &f, const ZoneRange &r)
{
    return f.line == r.line && f.first <= r.last && f.last >= r.first;
}

// The lines of `zoneLines` that form the zone (three lines of 30, or two), repaired.
ZoneRepairResult repairZoneLines(ReadSession &s, const QVector<ZoneRow> &rows, const QStringList &zoneLines,
                                 const QVector<int> &rowOf)
{
    ZoneRepairResult best;
    for (int count : {3, 2}) {
        QStringList raw;
        QVector<int> idx;
        for (int i = 0; i < count; ++i) {
            raw << zoneLines.value(i);
            idx << rowOf.value(i, -1);
        }
        if (raw.contains(QString()))
            continue;
        const ZoneRepairResult r = ReadZoneText(s, rows, raw, idx);
        if (r.ok() && (!best.ok() || r.checksHeld > best.checksHeld))
            best = r;
    }
    return best;
}

}  // namespace

QString ZoneField(const QString &kindName, const QStringList &zoneLines, const QString &code)
{
    const Definitions::FieldRange r = Definitions::zoneFieldRange(kindName, code);
    if (r.isAbsent())
        return QString();
    const QString line = zoneLines.value(r.line - 1);
    QString s;
    const int from = qMax(r.first, 1);
    const int to = qMin(r.last, int(line.size()));
    if (to >= from)
        s = line.mid(from - 1, to - from + 1);
    if (code == QLatin1String("SOYADAD") && s.startsWith(QStringLiteral("P<")))
        s.remove(0, 5);
    if (code != QLatin1String("ADI") && code != QLatin1String("SOYADAD") && code != QLatin1String("DOGUMTARIHI"))
        s.remove(QLatin1Char('<'));
    int lead = 0;
    while (lead < s.size() && s.at(lead) == QLatin1Char('_'))
        ++lead;
    return s.mid(lead);
}

bool ReadZoneDefinition(ReadSession &s)
{
    ReadState &st = s.state();
    const QString kind = st.kindName;
    if (kind.isEmpty())
        throw EException(QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    ShowStatus(kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    s.PlaceImage();
    if (!st.ocrText.contains(QStringLiteral("<<<")))
        return false;

    // The lines: from the last row holding the reference text on.
    const QVector<ZoneRow> rows = ZoneRows(st.ocrWords);
    QStringList zoneLines(4);
    QVector<int> rowOf(4, -1);
    if (!st.refText.isEmpty()) {
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows[i].text.contains(st.refText))
                continue;
            zoneLines = QStringList(4);
            rowOf = QVector<int>(4, -1);
            zoneLines[0] = rows[i].text;
            rowOf[0] = i;
            if (i + 1 >= rows.size())
                continue;
            zoneLines[1] = rows[i + 1].text;
            rowOf[1] = i + 1;
            if (i + 2 >= rows.size())
                continue;
            zoneLines[2] = rows[i + 2].text;
            rowOf[2] = i + 2;
            if (i + 3 >= rows.size() || !rows[i + 3].text.contains(QLatin1Char('<')))
                continue;
            zoneLines[3] = rows[i + 3].text;
            rowOf[3] = i + 3;
        }
    }
    for (QString &l : zoneLines)
        l = RemoveBlanks(l);

    // A layout the check digits do not confirm (not ICAO, or destroyed) is read as it stands
    // and nothing is marked: there is nothing to verify it against.
    const ZoneRepairResult z = repairZoneLines(s, rows, zoneLines, rowOf);
    if (z.trusted())
        for (int i = 0; i < z.lines.size(); ++i)
            zoneLines[i] = z.lines.at(i);

    IdentityForm &form = s.form();
    const QString t = ZoneField(kind, zoneLines, QStringLiteral("SOYADAD"));
    if (!t.isEmpty()) {
        const ZoneName n = SplitZoneName(t);
        form.setText(QStringLiteral("EDIT_ADI"), n.givenNames);
        form.setText(QStringLiteral("EDIT_SOYADI"), n.surname);
    } else {
        const ZoneName u = SplitZoneName(ZoneField(kind, zoneLines, QStringLiteral("ADI")));
        form.setText(QStringLiteral("EDIT_ADI"), u.surname + QLatin1Char(' ') + u.givenNames);
        form.setText(QStringLiteral("EDIT_SOYADI"), ZoneField(kind, zoneLines, QStringLiteral("SOYADI")));
    }
    form.setText(QStringLiteral("EDIT_PASS_NO"), ZoneField(kind, zoneLines, QStringLiteral("NO")));
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), ZoneField(kind, zoneLines, QStringLiteral("UYRUK")));
    form.setText(QStringLiteral("EDIT_DOGUMTARIHI"), ZoneBirthDate(ZoneField(kind, zoneLines, QStringLiteral("DOGUMTARIHI"))));
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), ZoneField(kind, zoneLines, QStringLiteral("CINSIYET")));
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"),
                 ZoneExpiryDate(ZoneField(kind, zoneLines, QStringLiteral("SONGECERLILIK"))));

    const Definitions::DocumentDefaults defaults = Definitions::zoneDefaults(kind);
    form.setText(QStringLiteral("EDIT_BELGETIPI"), defaults.documentType);
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), defaults.nationality);
    form.setText(QStringLiteral("EDIT_PASS_UYRUK"), MapNationality(form.text(QStringLiteral("EDIT_PASS_UYRUK"))));
    if (s.settings().nationalityToBirthPlace)
        form.setText(QStringLiteral("EDIT_DOGUMYERI"), form.text(QStringLiteral("EDIT_PASS_UYRUK")));

    // Fields whose ranges a failed check guards, and the name where it was guessed.
    QStringList red;
    if (z.trusted()) {
        for (const ZoneCheck &c : ZoneChecks(z.format)) {
            if (!z.failedChecks.contains(c.what) || c.what == QLatin1String("COMPOSITE"))
                continue;
            for (const QString &code : {QStringLiteral("NO"), QStringLiteral("DOGUMTARIHI"), QStringLiteral("SONGECERLILIK")}) {
                const Definitions::FieldRange f = Definitions::zoneFieldRange(kind, code);
                for (const ZoneRange &g : c.guarded)
                    if (overlaps(f, g))
                        red << editsOf(code);
            }
        }
        const QStringList doubts = z.failedChecks + z.doubtfulFields;
        if (doubts.contains(QStringLiteral("CINSIYET"))) {
            const ZoneRange sex = ZoneSexRange(z.format);
            if (overlaps(Definitions::zoneFieldRange(kind, QStringLiteral("CINSIYET")), sex))
                red << QStringLiteral("EDIT_PASS_CINSIYET");
        }
        if (z.nameDoubtful) {
            const ZoneRange name = ZoneNameRange(z.format);
            const QStringList nameCodes = t.isEmpty() ? QStringList{QStringLiteral("ADI"), QStringLiteral("SOYADI")}
                                                      : QStringList{QStringLiteral("SOYADAD")};
            for (const QString &code : nameCodes)
                if (overlaps(Definitions::zoneFieldRange(kind, code), name))
                    red << editsOf(code);
        }
    }
    // An ICAO zone whose check digits do not confirm it was read from a garbled picture:
    // what it says stands unverified, so the fields the checks guard are red.
    if (!z.trusted() && z.ok()) {
        red << ZoneRedFields(z);
        NationalityCopiesShareDoubt(red, s.settings());
    }
    red.removeDuplicates();
    st.zoneRedFields = red;
    for (const QString &f : red)
        form.setColour(f, FieldColour::Red);
    return true;
}
