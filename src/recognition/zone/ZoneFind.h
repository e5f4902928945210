#pragma once
#include "recognition/zone/ZoneRepair.h"
#include "recognition/zone/ZoneRows.h"

#include <QSet>
#include <QStringList>

class ReadSession;

// Words printed on the page outside the given rows, for settling zone doubts.
QSet<QString> PageTokensOutside(const QVector<ZoneRow> &rows, int first, int count);

// Finds the machine-readable zone of the current read before any reader runs, repairs it
// (reading the zone band of the page again, restricted to zone characters, when the first
// reading does not satisfy the check digits) and puts the repaired lines into ocrWords and
// ocrText in place of the garbled ones. The verdict goes to the read state (zoneLines,
// zoneFailedChecks, zoneNameDoubtful). Returns whether a zone was found. `shapesSeen`: the
// print's shapes show zone rows (ZoneRowsByShape), so the passes are spent even where the
// cheap look saw no band.
bool PrepareZone(ReadSession &s, bool shapesSeen = false);

// The repair of `raw` for a reader: the verdict of PrepareZone when these are its lines,
// otherwise a repair of the text as it stands.
ZoneRepairResult ReadZoneText(ReadSession &s, const QVector<ZoneRow> &rows, const QStringList &raw,
                              const QVector<int> &rowIndexes);

// Edits that a zone check guards, by ZoneCheck::what.
QString ZoneCheckField(const QString &what);
