#pragma once
#include "recognition/zone/ZoneLayout.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Repair of zone lines as OCR delivers them: fixed line lengths, filler runs, character
// classes per field, and the usual confusions (O/0, I/1, B/8, S/5, Z/2, G/6, K/<) resolved by
// the ICAO check digits.
struct ZoneRepairResult {
    ZoneFormat format = ZoneFormat::None;
    QStringList lines;         // repaired, each of the format's length
    QStringList failedChecks;  // ZoneCheck::what of every check that still fails
    bool nameDoubtful = false; // the name needed a guess that nothing confirmed
    // The name's only doubt: a K or X stuck to its end before the fillers (IPEK<<), which
    // may be a filler misread (CARMENK<< for CARMEN<<<) or the name's own letter.
    bool nameEndLetterDoubt = false;
    QStringList doubtfulFields;  // "UYRUK", "CINSIYET": changed, no check digit to confirm
    int checksHeld = 0;
    int checksTotal = 0;
    int edits = 0;             // characters added, dropped or exchanged to make checks hold
    bool guessed = false;      // a check digit held for several readings; a tie break chose
    int numberExchanges = 0;   // of the edits, characters of numbers exchanged for look-alikes
    int zerosForO = 0;         // of those, an O taken for the digit 0
    bool ok() const { return format != ZoneFormat::None; }
    // Enough check digits hold to take the lines for a zone of that format: at least two and
    // at least half, with few changes. A layout of another kind (or a zone OCR destroyed) is
    // left as read.
    bool trusted() const { return ok() && checksHeld >= 2 && checksHeld * 2 >= checksTotal && edits <= 4; }
    // Every check holds, the composite among them, on the lines as read or after at most one
    // change the check digits alone chose: a date's or check digit's O read for 9, or OCR-B's
    // 9 read as "9O"; besides, one O of a number taken for the 0 it so often is. Any other
    // exchange in a number is no such change: a number misread elsewhere can hold both its
    // checks after one exchange by chance (0 taken for O, S for 5).
    bool settled() const;
};

// Blanks removed, Turkish and accented letters folded, small letters and stray marks that
// OCR makes of "<" mapped back to "<"; the result holds only A-Z, 0-9 and "<".
QString CleanZoneLine(const QString &raw);

// The format two or three cleaned lines most likely have; None when they cannot be a zone.
ZoneFormat GuessZoneFormat(const QStringList &cleanLines);

// Repairs the lines of one zone. `pageTokens` are upper-case words printed elsewhere on the
// page (folded to A-Z); name parts found among them settle K/< doubts in the name.
ZoneRepairResult RepairZoneLines(const QStringList &rawLines, const QSet<QString> &pageTokens = {});

// The digit or letter a zone character is most often misread for (O -> 0, 6 -> G, ...);
// the character itself when there is none.
QChar ZoneDigitFor(QChar c);
QChar ZoneLetterFor(QChar c);

// A zone name part printed on the page (`pageTokens` of PageTokens), also where the print has
// the letter the zone spells out (KÖHLER read as KOHLER for KOEHLER).
bool ZoneTokenPrinted(const QString &token, const QSet<QString> &pageTokens);

// Upper-case tokens of A-Z and 0-9, at least two long, from free page text.
QSet<QString> PageTokens(const QStringList &texts);

// A 6 beside a letter in a document number: poor print makes a G a 6, and the check digits
// weigh both alike.
bool SixBesideALetter(const QString &number);
