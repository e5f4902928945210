#pragma once
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

// Small synthetic pages for the OCR tests and benchmarks: a text-rich identity card and a
// sparse passport-like data page with a machine-readable zone. The texts are known, so tests
// can check what the engine read and where.
namespace TestPages {

struct Line {
    QString text;
    double xMm;   // left edge of the text
    double yMm;   // baseline
    double sizeMm;  // font pixel size in millimetres (cap height is about 0.73 of it)
    bool ocrB = false;
    bool bold = false;
};

struct Page {
    QImage image;
    QList<Line> lines;
};

// 85.6 x 54 mm card, 20 lines of labels and values, a photo box.
Page card(int dpi = 300);
// 125 x 88 mm data page: photo, a few short fields, two OCR-B zone lines.
Page passport(int dpi = 300);
// Draws `lines` on a white page of the given size, with a grey photo box (mm) when not empty.
Page render(double widthMm, double heightMm, int dpi, const QList<Line> &lines,
            const QRectF &photoMm = QRectF());

// The page turned clockwise by quarter turns (as a scanner might deliver it).
QImage turnedClockwise(const QImage &image, int quarterTurns);

}  // namespace TestPages
