#pragma once
#include <QString>
#include <QStringView>
#include <QVector>

// The ICAO Doc 9303 zone formats: what each position holds and which check digits guard what.
// MRVA and MRVB are the visas: TD3 and TD2 lengths, no check digit after the expiry.
enum class ZoneFormat { None, TD1, TD2, TD3, MRVA, MRVB };

// What a zone position may hold.
enum class ZoneClass {
    Alpha,  // letters and "<" (codes, names, nationality)
    Digit,  // digits and "<" (dates)
    Alnum,  // letters, digits, "<" (numbers, optional data)
    Sex,    // M, F, X, "<"
    Check,  // a check digit: digit, or "<" where the guarded field is empty
};

// A position range of one line, 1-based and inclusive.
struct ZoneRange {
    int line;  // 1-based
    int first;
    int last;
};

// One check digit and the characters it guards.
struct ZoneCheck {
    QString what;                // "NO", "DOGUMTARIHI", "SONGECERLILIK", "IDNO", "COMPOSITE"
    QVector<ZoneRange> guarded;  // the field (several ranges for the composite)
    ZoneRange digit;             // where the check digit stands (first == last)
};

int ZoneLineCount(ZoneFormat f);
int ZoneLineLength(ZoneFormat f);
// The class of position `pos` (1-based) of line `line` (1-based).
ZoneClass ZoneClassAt(ZoneFormat f, int line, int pos);
// Name ranges (free text with fillers) of the format.
ZoneRange ZoneNameRange(ZoneFormat f);
const QVector<ZoneCheck> &ZoneChecks(ZoneFormat f);
// Fields no check digit guards.
ZoneRange ZoneNationalityRange(ZoneFormat f);
ZoneRange ZoneSexRange(ZoneFormat f);

// ICAO value of a zone character: digits 0-9, letters 10-35, "<" 0; -1 for anything else.
int IcaoCharValue(QChar c);
// The check digit (weights 7, 3, 1) of a text; -1 when it holds a character of no value.
int IcaoCheckDigit(QStringView text);

// Whether the check holds on `lines` (each already of the format's length). A TD1 document
// number longer than nine characters continues in the optional data, its check digit last.
bool ZoneCheckHolds(ZoneFormat f, const ZoneCheck &check, const QStringList &lines);
