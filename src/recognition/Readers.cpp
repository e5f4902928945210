#include "recognition/Readers.h"

#include "config/Definitions.h"
#include "config/IniFile.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "recognition/DocumentKinds.h"
#include "recognition/card/CardLabels.h"
#include "recognition/card/ChipCard.h"
#include "recognition/card/SessionCardReaders.h"
#include "recognition/card/SmallPrint.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/ReferenceText.h"
#include "recognition/detection/SessionDetection.h"
#include "recognition/template/TemplateReader.h"
#include "recognition/zone/AnyZone.h"
#include "recognition/zone/PassportZone.h"
#include "recognition/zone/ZoneBand.h"
#include "recognition/zone/ZoneDefinition.h"
#include "recognition/zone/ZoneFind.h"

namespace {

bool debugShown()
{
    return IsOn(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Gorunum"), QStringLiteral("Debug Aktif"),
                            QStringLiteral("0")));
}

bool findReference(ReadSession &s, Definitions::RefSource source)
{
    return FindReferenceText(source, s.state(), debugShown());
}

// A zone definition is known by its reference text in the zone's document code and issuer,
// or on the page outside the zone. Found only in the holder's data it is a coincidence ("P<"
// in "ALP<<AYSE", or after the nationality "ESP<<<"): such a page is not that document.
bool findZoneReference(ReadSession &s)
{
    ReadState &st = s.state();
    const QStringList &zone = st.zoneLines;
    if (zone.isEmpty())
        return findReference(s, Definitions::RefSource::Zone);
    const QString kept = st.ocrText;
    const QString name = ZoneNameText(zone);
    QStringList placed;  // the zone's lines as masked
    for (int i = 0; i < zone.size(); ++i) {
        // The first line keeps its code, issuer and (on cards) document number.
        QString masked = zone[i];
        if (i > 0)
            masked.fill(QLatin1Char(' '));
        else if (!name.isEmpty() && masked.endsWith(name))
            masked = masked.left(masked.size() - name.size()) + QString(name.size(), QLatin1Char(' '));
        st.ocrText.replace(zone[i], masked);
        placed << masked;
    }
    // The first reading's own text of the zone rows (fillers and all) stays in the text
    // beside the repaired lines: "ESP<<<" there is no reference either.
    QStringList lines = st.ocrText.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.contains(QStringLiteral("<<")) && !placed.contains(line))
            line.fill(QLatin1Char(' '));
    st.ocrText = lines.join(QLatin1Char('\n'));
    const bool found = findReference(s, Definitions::RefSource::Zone);
    st.ocrText = kept;
    return found;
}

}  // namespace

bool RecognitionReaders::readPassportZone(ReadSession &s)
{
    // The first branch of every read: a zone verdict belongs to the read that made it.
    ReadState &st = s.state();
    st.earlierRedFields.clear();
    for (const QString &f : st.zoneRedFields)
        st.earlierRedFields.insert(f, s.form().text(f));
    st.zoneRedFields.clear();
    ReadChipFrontPageAgain(s);
    // The chip card's front prints no zone: its lines are not read as one.
    if (ShowsTurkishChipCardFront(s.state()) && !s.state().ocrText.contains(QLatin1String("<<")))
        return false;
    PrepareZone(s);
    // The chip card's back first: its three-line zone must never pass for a passport.
    if (ReadChipCardBack(s))
        return true;
    return ReadPassportZone(s);
}

bool RecognitionReaders::readZoneDefinition(ReadSession &s)
{
    // Definitions first; a zone none of them claims is read by its format. The chip card's
    // front prints no zone: what looks like one there is its print misread.
    if (!findZoneReference(s))
        return !ShowsTurkishChipCardFront(s.state()) && ReadAnyZone(s);
    ReadZoneDefinition(s);
    return true;
}

bool RecognitionReaders::readAreaDefinition(ReadSession &s, bool lineMethod)
{
    if (!findReference(s, Definitions::RefSource::Settings))
        return false;
    if (lineMethod)
        ReadByLines(s);
    else
        ReadByRegions(s);
    return true;
}

bool RecognitionReaders::readIdCard(ReadSession &s)
{
    // The chip card's front by its header and captions, before the booklet's layouts: its
    // captions name it, so the look for zone rows below is not spent on it.
    if (LooksLikeChipCardFront(s.state())) {
        ReadChipCardFront(s);
        return true;
    }
    // A photo whose zone the cheap look missed (glare, a steep angle) but whose print shows
    // zone rows is a zone document: no booklet layout may claim it. The booklet's front
    // names itself, which no zone document does.
    const bool namesBooklet = FoldCaption(s.state().ocrText).contains(QLatin1String("nufuscuzdani"));
    if (!namesBooklet && s.state().zoneLines.isEmpty() && ZoneRowsByShape(s.images().temp) && PrepareZone(s, true)
        && (ReadChipCardBack(s) || ReadPassportZone(s) || readZoneDefinition(s)))
        return true;
    const QString side = DetectIdCardSide(s);
    if (side == CardSide::Front)
        ReadIdCardFront(s);
    else if (side == CardSide::Back)
        ReadIdCardBack(s);
    else
        return false;
    return true;
}

QStringList RecognitionReaders::pickerKinds(ReadSession &)
{
    QStringList kinds = DocumentKind::pickerFixedKinds();
    IniFile ini;
    if (IniFile::load(Definitions::areaFilePath(), ini))
        for (const QString &name : ini.sections())
            if (!name.isEmpty() && !kinds.contains(name))
                kinds << name;
    return kinds;
}

void RecognitionReaders::readAsKind(ReadSession &s, const QString &kind)
{
    if (kind == DocumentKind::CardFront) {
        ReadIdCardFront(s);
    } else if (kind == DocumentKind::CardBack) {
        ReadIdCardBack(s);
    } else if (kind == DocumentKind::IdCardFront) {
        ReadChipCardFront(s);
    } else if (kind == DocumentKind::IdCardBack) {
        ReadChipCardBackAsPicked(s);
    } else if (kind == DocumentKind::Passport) {
        ReadPassportZone(s);
    } else {
        // A definition picked by hand is always read by lines, with no reference position.
        s.state().kindName = kind;
        ReadByLines(s);
    }
}
