#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// What an engine reports for one word, before conversion: pixel box, engine reading order.
struct OcrRawWord {
    QString text;
    QRect box;  // image pixels; an empty text may carry an invalid box
};

struct OcrPageResult {
    QString plainText;
    QVector<OcrRawWord> words;  // text and table blocks only, in engine order
    int rotation = 0;           // 0 none, 1 turn +90, 2 turn -90, 3 turn 180
};

struct OcrOptions {
    QString languages = QStringLiteral("Turkish");  // the "OCR"/"VarsayilanDil" text
    bool fast = false;                              // "Hızlı Mod Aktif"
    bool detectOrientation = true;
    // Optional engine hints for a region read (a single line, a zone band).
    QString charWhitelist;
    bool singleLine = false;
    // Words scattered over the page (a card's captions and values): found one by one
    // rather than by the page's blocks, which may take a noisy card for a picture.
    bool sparseText = false;
};

// An OCR engine: loaded on first use, kept until the program ends. Errors are EException
// with a Turkish text naming what to install or fix.
class OcrEngine {
public:
    virtual ~OcrEngine() = default;
    virtual bool isStarted() const = 0;
    // Loads the engine; does nothing when it runs already.
    virtual void start() = 0;
    virtual OcrPageResult recognize(const QImage &image, const OcrOptions &options) = 0;
    // Starts loading the engine for `options.languages` in the background, so that a later
    // read in those languages need not wait for it; nothing when it is loaded already.
    virtual void preload(const OcrOptions &options) { (void)options; }
};
