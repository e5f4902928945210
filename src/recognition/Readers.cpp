#include "recognition/Readers.h"

#include "config/Definitions.h"
#include "config/IniFile.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "recognition/card/SessionCardReaders.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/ReferenceText.h"
#include "recognition/detection/SessionDetection.h"
#include "recognition/template/TemplateReader.h"
#include "recognition/zone/PassportZone.h"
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

}  // namespace

bool RecognitionReaders::readPassportZone(ReadSession &s)
{
    // The first branch of every read: a zone verdict belongs to the read that made it.
    s.state().zoneRedFields.clear();
    PrepareZone(s);
    return ReadPassportZone(s);
}

bool RecognitionReaders::readZoneDefinition(ReadSession &s)
{
    if (!findReference(s, Definitions::RefSource::Zone))
        return false;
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
    QStringList kinds = {DocumentKind::CardFront, DocumentKind::CardBack, DocumentKind::Passport,
                         DocumentKind::Undefined};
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
    } else if (kind == DocumentKind::Passport) {
        ReadPassportZone(s);
    } else {
        // A definition picked by hand is always read by lines, with no reference position.
        s.state().kindName = kind;
        ReadByLines(s);
    }
}
