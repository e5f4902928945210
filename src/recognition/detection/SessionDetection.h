#pragma once
#include "config/Definitions.h"

#include <QString>

class ReadSession;

// Entry points of document detection for the reader chain.

// Identity-card side of the current read (state().ocrWords / ocrText, settings()).
// Sets state().kindScore to the best side score (also when it fails). Returns
// CardSide::Front ("NUFUSON") or CardSide::Back ("NUFUSARKA") when that score is greater than
// the minimum, otherwise an empty string. Changes nothing else.
QString DetectIdCardSide(ReadSession &session);

// Reference texts of the zone definitions file (Definitions::RefSource::Zone) or of
// Kovalix.Ini (RefSource::Settings) against state().ocrText: on a match sets kindName,
// refText, refX, refY and returns true (reporting the match when the debug page is on).
bool FindReferenceText(ReadSession &session, Definitions::RefSource source);
