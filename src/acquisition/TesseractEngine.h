#pragma once
#include "acquisition/OcrEngine.h"

#include <QString>
#include <memory>

// OCR through the Tesseract 5 library with Debian's language data (LSTM models).
//
// Loaded on first use and kept until the object goes. One read at a time: calls from several
// threads (the window may read on a worker thread) are serialised by a lock. OpenMP is held to
// one thread on the reading thread: for one page that is several times faster than the default.
//
// Orientation: the page is read as it lies; when its words do not read level and sure, the
// other senses are read and the surest reading wins (Tesseract's orientation detector alone
// was right for 12 of 56 quarter-turned specimen pages; it only decides the axis here when too
// few words were read to tell, and its data, tesseract-ocr-osd, is optional).
// Words and text come from the page turned upright by the orientation found; their boxes are
// pixels of that turned page, which is what the caller shows after turning by the code.
class TesseractEngine : public OcrEngine {
public:
    // `dataFolder`: the language data folder ("Sistem"/"FREngine.DLL Path"); empty takes the
    // first existing Debian folder or <app>tessdata/ at start.
    explicit TesseractEngine(const QString &dataFolder = QString());
    ~TesseractEngine() override;

    // A new folder unloads the engine; the next read loads it from there.
    void setDataFolder(const QString &folder);
    QString dataFolder() const;
    // The language names loaded by start() ("OCR"/"VarsayilanDil"); a read whose options name
    // other languages loads those.
    void setStartLanguages(const QString &names);

    bool isStarted() const override;
    // How many times language data was loaded: each language set once, however reads
    // alternate between sets (until the data folder changes).
    int loadCount() const;
    // Raises EException naming the Debian package to install when the folder or a language's
    // data is missing.
    void start() override;
    OcrPageResult recognize(const QImage &image, const OcrOptions &options) override;
    // Loads a language set on a worker thread while the caller does other work (decodes the
    // page, reads it in another set); a failed load is left to the read that needs it.
    void preload(const OcrOptions &options) override;
    // The orientation code alone (0 upright, 1 turn +90, 2 turn -90, 3 turn 180).
    int detectOrientation(const QImage &image, const OcrOptions &options);

    // The resolution an image file declared, or 0 when it declared none (Qt's default of
    // 72 dpi counts as none: no scanner delivers that).
    static int declaredDpi(const QImage &image);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
