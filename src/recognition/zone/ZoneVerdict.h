#pragma once
#include "recognition/zone/ZoneRepair.h"

#include <QStringList>

struct Settings;

// The fields a zone reading leaves in doubt: those whose check digits still fail, fields no
// check digit guards that the repair changed, every field of a garbled reading, the names
// when their split needed a guess. `trusted` false (nothing could be verified): every field
// the zone gives.
QStringList ZoneRedFields(const ZoneRepairResult &z);

// The place of birth and the address filled from the nationality share its doubt.
void NationalityCopiesShareDoubt(QStringList &red, const Settings &settings);
