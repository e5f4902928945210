#pragma once
#include <QImage>

// A cheap look at a page for a machine-readable zone before any zone-only reading is spent on
// it: two or three rows of evenly spaced characters that fill most of the page's width (or
// height, when the page lies on its side) in its outer part. A few milliseconds per page.

// The page's print with coloured marks dropped: each pixel's lightest channel, so black or
// grey print stays dark while red, blue, green or yellow strokes and boxes turn light.
QImage InkOnly(const QImage &image);

// True when more than 1 % of the picture is strongly coloured (red, blue, green, yellow marks).
bool HasColouredMarks(const QImage &image);

// True when a zone-like band is seen along any edge, in any of the four orientations.
bool ZoneBandVisible(const QImage &page);
