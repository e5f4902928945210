// kovalix-cli ocr [--json] [--fast] [--lang NAMES] IMAGE
// Recognises one image the way a read does and prints the word listing and the plain text,
// or with --json one object {orientation, resolution, text, words[{text, x1, y1, x2, y2}]}.
#include "acquisition/ImageFile.h"
#include "acquisition/RecognizeImage.h"
#include "acquisition/TesseractEngine.h"
#include "cli/Commands.h"
#include "config/EException.h"
#include "config/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <exception>

namespace {

const char *kOcrUsage = "kullanım: kovalix-cli ocr [--json] [--fast|--accurate] [--lang DİLLER] RESİM\n";

void printRaw(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

QJsonObject toJson(int orientation, double resolution, const QString &text, const SWords &words)
{
    QJsonArray list;
    for (const SWord &w : words) {
        list.append(QJsonObject{{"text", w.text}, {"x1", w.x1}, {"y1", w.y1}, {"x2", w.x2},
                                {"y2", w.y2}});
    }
    return QJsonObject{{"orientation", orientation},
                       {"resolution", resolution},
                       {"text", text},
                       {"words", list}};
}

}  // namespace

int cmdOcr(const QStringList &args)
{
    // Until the settings catalogue is read here, the catalogue's defaults stand in:
    // "Turkish", fast mode as the window starts, R = 300 unless the file declares its dpi.
    const Settings defaults;
    bool json = false;
    OcrOptions options;
    options.languages = defaults.ocrLanguages;
    options.fast = defaults.startFastMode;
    QString path;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--fast") {
            options.fast = true;
        } else if (a == "--accurate") {
            options.fast = false;
        } else if (a == "--lang" && i + 1 < args.size()) {
            options.languages = args[++i];
        } else if (a.startsWith("--") || !path.isEmpty()) {
            std::fputs(kOcrUsage, stderr);
            return 2;
        } else {
            path = a;
        }
    }
    if (path.isEmpty()) {
        std::fputs(kOcrUsage, stderr);
        return 2;
    }

    try {
        const QImage image = ReadImageFile(path);
        const int declared = TesseractEngine::declaredDpi(image);
        double resolution = declared > 0 ? declared : defaults.resolution;
        TesseractEngine engine;
        SWords words;
        QString text, listing;
        const int orientation =
            RecognizeImage(engine, image, options, resolution, words, text, listing);
        if (json)
            printLine(QJsonDocument(toJson(orientation, resolution, text, words))
                          .toJson(QJsonDocument::Compact));
        else
            printRaw(listing + text);
        return 0;
    } catch (const EException &) {
        throw;
    } catch (const std::exception &e) {
        printError(QStringLiteral("OCR Hatası: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
