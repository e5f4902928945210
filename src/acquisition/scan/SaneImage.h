#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <sane/sane.h>

// Turns the frames SANE delivers for one page into an image (8-bit grey or RGB).
class SaneImageBuilder {
public:
    // Turkish text when the parameters cannot describe an image this program takes.
    static QString checkParameters(const SANE_Parameters &p);
    // Bytes one frame may take at most (the recognition limit, with room for padding).
    static qint64 maxFrameBytes();

    // One frame: `data` holds whole lines of `p.bytes_per_line` bytes (the line count comes
    // from the data when the device did not know it). Turkish text on failure, else empty.
    QString addFrame(const SANE_Parameters &p, const QByteArray &data);
    QImage image() const { return m_image; }

private:
    QImage m_image;
};
