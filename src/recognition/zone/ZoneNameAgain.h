#pragma once
#include "recognition/zone/ZoneNameShapes.h"
#include "recognition/zone/ZoneRepair.h"

#include <QRect>
#include <QSet>
#include <QStringList>

class ReadSession;

// A zone name has no check digit: a letter misread in it (ENGIIN, JAVLER, DUGAN) passes every
// check. It is believed when the page prints it, when the shapes of its letters read it alike,
// or when two readings of the zone agree on it; otherwise its row is read again alone and the
// readings vote.

// The name field of repaired zone lines (fillers kept); empty when there is none.
QString ZoneNameField(const ZoneRepairResult &r);

// Every part of a zone name (at least two letters) printed elsewhere on the page, in the
// zone's spelling of marked letters (KÖHLER as KOEHLER or KOHLER, ŞAHİN as SAHIN).
bool ZoneNamePrinted(const QString &nameField, const QSet<QString> &pageTokens);

// The choice among readings of one name field: `readings[0]` is the reading taken. A name
// printed on the page wins; then the first name two readings agree on; otherwise the first
// reading stands, in doubt. The engine errs alike on every reading of the same print
// (WILLTAMS twice): where the letters' `shapes` were read (a zone of `format`), readings
// that agree settle nothing the shapes spell otherwise.
struct ZoneNameVote {
    QString name;
    bool settled = false;  // printed on the page or read alike twice
};
ZoneNameVote ChooseZoneName(const QStringList &readings, const QSet<QString> &pageTokens,
                            const ZoneNameShapes &shapes = {}, ZoneFormat format = ZoneFormat::None);

// The first of `readings` (name fields) the shapes read alike: as read, or without the K or X
// the engine makes of a filler beside a filler or at the name's end (OZCAN<K<<ILGAZ,
// ASLAN<K<IPEK, JAVIERK). Empty when none.
QString ZoneNameAgreedByShapes(const ZoneNameShapes &shapes, ZoneFormat format, const QStringList &readings);

// Settles the name of `r`, the zone taken: `earlier` are the names other readings of the
// zone gave. A name the page does not print is read by its letters' shapes (the zone in
// `zoneBox`, the name row in `nameBox`, both in 1/150 inch of the page, `reach` above and
// below): where they agree with it, it is settled. When nothing confirms it, the name row
// alone is read again with zone characters only, binarised too when that reading disagrees.
// A name the readings dispute and nothing settles is doubtful; one they settle otherwise
// replaces it.
void SettleZoneName(ReadSession &s, ZoneRepairResult &r, const QRect &nameBox, int reach,
                    const QSet<QString> &pageTokens, const QStringList &earlier, const QRect &zoneBox = QRect());
