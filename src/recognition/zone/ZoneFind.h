#pragma once
#include "recognition/zone/ZoneRepair.h"
#include "recognition/zone/ZoneRows.h"

#include <QSet>
#include <QStringList>

class ReadSession;

// Words printed on the page outside the given rows, for settling zone doubts.
QSet<QString> PageTokensOutside(const QVector<ZoneRow> &rows, int first, int count);

// Repairs `raw` (two or three zone lines, as read) and, where the page image is at hand,
// reads the band of those rows again restricted to zone characters; the reading whose
// check digits hold best wins. `rowIndexes` name the rows the lines came from (-1: none).
ZoneRepairResult ReadZoneText(ReadSession &s, const QVector<ZoneRow> &rows, const QStringList &raw,
                              const QVector<int> &rowIndexes);

// Edits that a zone check guards, by ZoneCheck::what.
QString ZoneCheckField(const QString &what);
