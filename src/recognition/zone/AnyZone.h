#pragma once
#include <QString>
#include <QStringList>

class ReadSession;

// The reader of any ICAO 9303 zone no definition claims (TD1, TD2, TD3, MRV-A, MRV-B), by
// its format: the zone found and repaired before the readers ran. Kind "PASAPORT" for TD3,
// "VİZE" for visas, "YABANCI KİMLİK" otherwise. False (nothing changed) without a zone.
bool ReadAnyZone(ReadSession &s);

// The name field of repaired zone lines as they stand (free text, fillers kept); empty when
// the lines are no zone.
QString ZoneNameText(const QStringList &lines);
