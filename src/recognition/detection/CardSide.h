#pragma once
#include "acquisition/Word.h"

#include <QString>

struct Settings;

namespace CardSide {
inline const QString Front = QStringLiteral("NUFUSON");
inline const QString Back = QStringLiteral("NUFUSARKA");
}  // namespace CardSide

struct CardSideResult {
    double front = 0;  // layout score plus marker bonuses, keyword bonuses and penalties
    double back = 0;
    QString side;      // CardSide::Front, CardSide::Back, or empty when neither is above 0
    double best = 0;   // the chosen side's score (0 when none): becomes kindScore
    bool accepted = false;  // best > settings.minKindScore
};

// Front or back of a Turkish identity card: the front and back layouts fitted onto the words,
// +1 per marker word in its band, -1 on both per passport/licence keyword in the text, +1
// (twice at most) for "NÜFUS C" / "NUFUS C". A tie goes to the front.
CardSideResult DetectIdCardSide(const SWords &words, const QString &ocrText,
                                const Settings &settings);
