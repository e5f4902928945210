#include "recognition/detection/CardSide.h"

#include "config/Settings.h"
#include "recognition/detection/Layout.h"

namespace {

int markerWords(const SWords &words, const QString &marker, int yMin, int yMax)
{
    if (marker.isEmpty())
        return 0;
    int n = 0;
    for (const SWord &w : words) {
        if (w.text.contains(marker) && w.y1 > yMin && w.y2 < yMax)
            ++n;
    }
    return n;
}

}  // namespace

CardSideResult DetectIdCardSide(const SWords &words, const QString &ocrText,
                                const Settings &settings)
{
    CardSideResult r;
    r.front = FindBestPlacement(frontLayout(settings), words).score;
    r.back = FindBestPlacement(backLayout(), words).score;

    r.front += markerWords(words, settings.cardFrontMarker, settings.frontMarkerYMin,
                           settings.frontMarkerYMax);
    r.back += markerWords(words, settings.cardBackMarker, settings.backMarkerYMin,
                          settings.backMarkerYMax);

    for (const QString &other :
         {QStringLiteral("PASSPORT"), QStringLiteral("<<<<<"), QStringLiteral("DRIVING LICENCE"),
          QStringLiteral("SÜRÜCÜ BELGESİ"), QStringLiteral("TIBBEN")}) {
        if (ocrText.contains(other)) {
            r.front -= 1;
            r.back -= 1;
        }
    }
    if (ocrText.contains(QStringLiteral("NÜFUS C")))
        r.front += 1;
    if (ocrText.contains(QStringLiteral("NUFUS C")))
        r.front += 1;

    if (r.front > r.best) {
        r.best = r.front;
        r.side = CardSide::Front;
    }
    if (r.back > r.best) {
        r.best = r.back;
        r.side = CardSide::Back;
    }
    r.accepted = r.best > settings.minKindScore;
    return r;
}
