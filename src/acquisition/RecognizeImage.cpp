#include "acquisition/RecognizeImage.h"

#include "acquisition/ImageFile.h"

#include <cmath>
#include <cstdlib>
#include <utility>

int32_t PixelsToUnits(int pixel, double &resolution)
{
    if (resolution == 0)
        resolution = 150;
    const qint64 product = qint64(pixel) * 150;
    // The default floating-point rounding mode rounds half to even.
    return int32_t(std::nearbyint(double(product) / resolution));
}

SWords ConvertWords(const QVector<OcrRawWord> &raw, double &resolution)
{
    SWords out;
    out.reserve(raw.size());
    for (const OcrRawWord &w : raw) {
        int x1 = 5000, y1 = 5000, x2 = 0, y2 = 0;
        if (!w.text.isEmpty()) {
            x1 = w.box.left();
            y1 = w.box.top();
            x2 = w.box.left() + w.box.width();
            y2 = w.box.top() + w.box.height();
        }
        SWord s;
        s.text = w.text;
        s.x1 = PixelsToUnits(x1, resolution);
        s.y1 = PixelsToUnits(y1, resolution);
        s.x2 = PixelsToUnits(x2, resolution);
        s.y2 = PixelsToUnits(y2, resolution);
        out << s;
    }
    return out;
}

void SortReadingOrder(SWords &w)
{
    const qsizetype n = w.size();
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = i + 1; j < n; ++j) {
            const bool higher = w[j].y1 < w[i].y1 - 15;
            const bool sameLineLeft =
                std::abs(w[j].y1 - w[i].y1) < 15 && w[j].x1 < w[i].x1 + 5;
            if (higher || sameLineLeft)
                std::swap(w[i], w[j]);
        }
    }
}

void JoinPhrases(const SWords &sorted, SWords &words)
{
    if (sorted.isEmpty())
        return;
    words << sorted.first();
    for (qsizetype k = 1; k < sorted.size(); ++k) {
        const SWord &w = sorted[k];
        SWord &last = words.last();
        if (std::abs(w.y1 - last.y1) < 10 && std::abs(w.y2 - last.y2) < 10 &&
            std::abs(w.x1 - last.x2) < 30) {
            last.text += QLatin1Char(' ') + w.text;
            last.x2 = w.x2;
            last.y1 = std::min(last.y1, w.y1);
            last.y2 = std::max(last.y2, w.y2);
        } else {
            words << w;
        }
    }
}

QString WordListing(const SWords &words)
{
    QString out;
    for (qsizetype k = 0; k < words.size(); ++k) {
        const SWord &w = words[k];
        out += QString::number(k + 1) + QStringLiteral(". ") + w.text + QLatin1Char('\n');
        out += QStringLiteral("[%1 %2 %3 %4]\n").arg(w.x1).arg(w.y1).arg(w.x2).arg(w.y2);
        out += QLatin1Char('\n');
    }
    out += QStringLiteral("###############\n");
    return out;
}

int TakePageResult(const OcrPageResult &page, double &resolution, SWords &words,
                   QString &plainText, QString &listing)
{
    plainText = page.plainText;
    SWords sorted = ConvertWords(page.words, resolution);
    SortReadingOrder(sorted);
    if (!sorted.isEmpty()) {
        JoinPhrases(sorted, words);
        listing = WordListing(words);
    }
    return page.rotation;
}

int RecognizeImage(OcrEngine &engine, const QImage &image, const OcrOptions &options,
                   double &resolution, SWords &words, QString &plainText, QString &listing)
{
    engine.start();
    const OcrPageResult page = engine.recognize(image, options);
    return TakePageResult(page, resolution, words, plainText, listing);
}

int RecognizeImage(OcrEngine &engine, const QString &imagePath, const OcrOptions &options,
                   double &resolution, SWords &words, QString &plainText, QString &listing)
{
    return RecognizeImage(engine, ReadImageFile(imagePath), options, resolution, words,
                          plainText, listing);
}
