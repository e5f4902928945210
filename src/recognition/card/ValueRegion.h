#pragma once
#include <QImage>
#include <QPair>
#include <QRect>
#include <QString>

#include <functional>

class ReadSession;

// A value printed on a card read a second time: its region cut from the upright page,
// levelled (tinted security print whitened, faint ink darkened), enlarged to letters the
// engine reads best and recognised with the read's languages. Small capitals lose their
// dots and breves (İ, Ş, Ğ) and short values ("K/F") vanish in a whole-page read.
// `box` is in page units (1/150 inch); `textHeight` the expected height of the letters in
// the same units. Returns the text (lines joined by "\n"), empty when nothing was read.
// `alphabet`, when given, is all the value can hold (one line then). `ownLine`: only the
// value's line of print in the box (ValueInkBand), read alone as one line. `languages`, when
// given, replace the read's (a value of Latin letters and digits only is read in English, whose
// model does not fold a Z and a 7 beside it into one letter as the Turkish one may).
QString ReadValueRegion(ReadSession &session, const QRect &box, int textHeight, const QString &alphabet = QString(),
                        bool ownLine = false, const QString &languages = QString());

// A block of several printed lines read again the same way, its grain smoothed first: the
// text line by line.
QString ReadTextBlock(ReadSession &session, const QRect &box, int textHeight);

// The same block read line by line: the lines of print found by their ink (in the left half
// of the box, where a card's values start), each read alone as one line. Surer than the
// block on grainy pictures, where the engine may find no text in the whole. A line that is
// not `good` (when given) is read once more in black and white, and given as "?" when that
// is not good either (a line was there, its text is lost).
QString ReadTextLines(ReadSession &session, const QRect &box, int textHeight,
                      const std::function<bool(const QString &)> &good = {});

// The rows (top, bottom end) of the value's line of print in a levelled grey picture (dark
// print on white): of the tallest lines the one nearest the middle, with its accents and a
// little paper, never reaching into another line.
QPair<int, int> ValueInkBand(const QImage &levelledGrey);
