#pragma once
#include <QImage>

// The finishing of a scanned page, done in software where the device did not do it.
namespace ScanFinish {

// Straightens a page lying slightly askew; unchanged when no skew is found with confidence
// or the skew is below `minDegrees`.
QImage deskew(const QImage &page, float minDegrees = 0.1f);

// Crops the scanner bed around the document: edge lines whose pixels nearly all have the
// colour of the image's rim. Unchanged when the bed is not uniform or nothing else is left.
QImage cropBed(const QImage &page);

// Deskew and bed crop unless the device did them, then the crop against pure white and the
// quarter turn (+90 degrees, counter-clockwise).
QImage finishPage(const QImage &page, bool softwareDeskew, bool softwareBorders);

}  // namespace ScanFinish
