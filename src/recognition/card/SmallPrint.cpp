#include "recognition/card/SmallPrint.h"

#include "acquisition/RecognizeImage.h"
#include "recognition/PageResolution.h"
#include "recognition/ReadSession.h"
#include "recognition/ReadState.h"
#include "recognition/card/CardLabels.h"
#include "recognition/card/ChipCard.h"

#include <algorithm>
#include <cmath>

namespace {

// Phrases of capitals about this high (pixels, accents included) read best.
constexpr double kGoodHeight = 36.0;
// An enlarged page stays within what a 300-dpi A4 scan holds.
constexpr double kMaxPixels = 9.0e6;

}  // namespace

double SmallPrintEnlargement(const SWords &words, double resolution)
{
    if (!(resolution > 0))
        return 1.0;
    QVector<double> heights;
    for (const SWord &w : words) {
        int letters = 0;
        for (QChar c : w.text)
            letters += c.isLetterOrNumber() ? 1 : 0;
        if (letters >= 3 && w.y2 > w.y1)
            heights << (w.y2 - w.y1) * resolution / 150.0;
    }
    if (heights.size() < 2)
        return 1.0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const double median = heights[heights.size() / 2];
    const double k = kGoodHeight / std::max(1.0, median);
    return k < 1.4 ? 1.0 : std::min(k, 3.0);
}

bool ReadPageEnlarged(ReadSession &session, ReadState &read, QString *listing)
{
    const ReadState &st = session.state();
    const double resolution = PageResolution::of(session);
    const QImage &page = session.images().original.isNull() ? session.images().temp : session.images().original;
    if (page.isNull())
        return false;
    double k = SmallPrintEnlargement(st.ocrWords, resolution);
    k = std::max(1.0, std::min(k, std::sqrt(kMaxPixels / std::max(1.0, double(page.width()) * page.height()))));
    QImage again = k > 1.0 ? page.scaled(int(page.width() * k), int(page.height() * k), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                           : page;
    const int dotsPerMeter = int(std::lround(resolution * k / 0.0254));
    again.setDotsPerMeterX(dotsPerMeter);
    again.setDotsPerMeterY(dotsPerMeter);
    OcrOptions options = session.ocrOptions();
    options.detectOrientation = false;  // the page stands upright by now
    options.sparseText = true;
    OcrPageResult result;
    try {
        session.ocr().start();
        result = session.ocr().recognize(again, options);
    } catch (const std::exception &) {
        return false;  // the first reading stands
    }
    double againResolution = resolution * k;
    QString text;
    TakePageResult(result, againResolution, read.ocrWords, read.ocrText, listing ? *listing : text);
    return true;
}

bool ReadChipFrontPageAgain(ReadSession &session)
{
    ReadState &st = session.state();
    // Only Turkish words: foreign identity cards print "IDENTITY CARD" too.
    if (!MayBeChipCardFront(st.ocrText) || LooksLikeChipCardFront(st))
        return false;
    ReadState read;
    QString listing;
    if (!ReadPageEnlarged(session, read, &listing) || !LooksLikeChipCardFront(read))
        return false;
    st.ocrWords = read.ocrWords;
    st.ocrText = read.ocrText;
    st.wordListing = listing;
    return true;
}
