#pragma once
#include <QImage>
#include <QRect>

// A card or passport laid somewhere on a larger scanned page (an A4 scan with the card in a
// corner): the page's blank paper is told by the colour of its edges, and the document is
// where the picture differs from it. Returns the document's box with a small margin, or the
// whole picture when the print fills most of it (a scan of the document alone, a photo).
QRect DocumentBoxOnPage(const QImage &page);

// The page cut to DocumentBoxOnPage; its resolution kept.
QImage DocumentOnPage(const QImage &page);
