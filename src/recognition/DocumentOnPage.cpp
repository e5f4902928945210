#include "recognition/DocumentOnPage.h"

#include <QVector>

#include <algorithm>

namespace {

int greyAt(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)); }

}  // namespace

QRect DocumentBoxOnPage(const QImage &page)
{
    const QRect all = page.rect();
    // Only a page well larger than a card can hold one somewhere on it.
    if (page.width() < 400 || page.height() < 400)
        return all;
    const QImage img = page.convertToFormat(QImage::Format_RGB32);
    const int step = std::max(1, std::min(img.width(), img.height()) / 500);
    const int cols = img.width() / step, rows = img.height() / step;
    // The paper's grey: the middle of the outermost samples.
    QVector<int> edge;
    for (int c = 0; c < cols; ++c)
        edge << greyAt(img, c * step, 0) << greyAt(img, c * step, (rows - 1) * step);
    for (int r = 0; r < rows; ++r)
        edge << greyAt(img, 0, r * step) << greyAt(img, (cols - 1) * step, r * step);
    std::nth_element(edge.begin(), edge.begin() + edge.size() / 2, edge.end());
    const int paper = edge.at(edge.size() / 2);
    // Scanner noise and JPEG ringing stay within a few grey levels of the paper; a card's
    // tint, pattern and print do not.
    constexpr int kDiffers = 28;
    QVector<char> differs(qsizetype(rows) * cols, 0);
    for (int r = 0; r < rows; ++r) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(r * step));
        for (int c = 0; c < cols; ++c)
            differs[qsizetype(r) * cols + c] = std::abs(qGray(line[c * step]) - paper) > kDiffers;
    }
    const auto at = [&](int r, int c) { return differs[qsizetype(r) * cols + c] != 0; };
    // A scanner's shadow or the lid's edge: whole rows or columns along an edge that differ
    // from end to end. The document lies inside them.
    int r0 = 0, r1 = rows - 1, c0 = 0, c1 = cols - 1;
    const auto rowFull = [&](int r) {
        int n = 0;
        for (int c = c0; c <= c1; ++c)
            n += at(r, c);
        return n * 10 >= (c1 - c0 + 1) * 9;
    };
    const auto colFull = [&](int c) {
        int n = 0;
        for (int r = r0; r <= r1; ++r)
            n += at(r, c);
        return n * 10 >= (r1 - r0 + 1) * 9;
    };
    for (bool trimmed = true; trimmed && r0 < r1 && c0 < c1;) {
        trimmed = false;
        while (c0 < c1 && colFull(c0))
            ++c0, trimmed = true;
        while (c1 > c0 && colFull(c1))
            --c1, trimmed = true;
        while (r0 < r1 && rowFull(r0))
            ++r0, trimmed = true;
        while (r1 > r0 && rowFull(r1))
            --r1, trimmed = true;
    }
    // Trimmed a third of the page or more: no shadow, a picture filled with print.
    if ((r1 - r0 + 1) * 3 < rows * 2 || (c1 - c0 + 1) * 3 < cols * 2)
        return all;
    QVector<int> perRow(rows, 0), perCol(cols, 0);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (at(r, c)) {
                ++perRow[r];
                ++perCol[c];
            }
    // A row or column belongs to the document when more than a speck of it differs.
    const int rowNeed = std::max(3, cols / 100), colNeed = std::max(3, rows / 100);
    int top = r0, bottom = r1, left = c0, right = c1;
    while (top <= bottom && perRow[top] < rowNeed)
        ++top;
    while (bottom > top && perRow[bottom] < rowNeed)
        --bottom;
    while (left <= right && perCol[left] < colNeed)
        ++left;
    while (right > left && perCol[right] < colNeed)
        --right;
    if (top > bottom || left > right)
        return all;  // a blank page: nothing to cut to
    QRect box(left * step, top * step, (right - left + 1) * step, (bottom - top + 1) * step);
    // The print fills most of the picture: the document alone was scanned.
    if (qint64(box.width()) * box.height() * 2 > qint64(img.width()) * img.height())
        return all;
    const int margin = std::max(img.width(), img.height()) / 60;
    box = box.adjusted(-margin, -margin, margin, margin).intersected(all);
    return box;
}

QImage DocumentOnPage(const QImage &page)
{
    const QRect box = DocumentBoxOnPage(page);
    if (box == page.rect())
        return page;
    QImage out = page.copy(box);
    out.setDotsPerMeterX(page.dotsPerMeterX());
    out.setDotsPerMeterY(page.dotsPerMeterY());
    return out;
}
