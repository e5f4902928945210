#pragma once
#include <QImage>
#include <QString>

// Where images go: the archive.
class ImageArchive {
public:
    virtual ~ImageArchive() = default;
    // Saves the page by the configured mode; returns the chosen file name even when the mode
    // writes nothing.
    virtual QString saveArchiveImage(const QImage &image) = 0;
    // The same in steps: a name reserved for this read, the image written under it once the
    // record is about to be stored, or the name given back (nothing to keep, or a failed save).
    virtual QString reserveArchiveImage() = 0;
    virtual void writeArchiveImage(const QString &name, const QImage &image) = 0;
    virtual void discardArchiveImage(const QString &name) = 0;
    // Reads a plain or encrypted archive file by the save mode; null image on failure.
    virtual QImage loadArchiveImage(const QString &path) = 0;
    // Draws the copy label on a display copy (never on the file).
    virtual void drawCopyLabel(QImage &image) = 0;
};
