#pragma once
#include "recognition/zone/ZoneRepair.h"

#include <QString>
#include <QStringList>

class IdentityForm;
class ReadSession;
struct ReadState;
struct Settings;

// The Turkish chip identity card ("T.C. Kimlik Kartı", ID-1): a front of bilingual captions
// and a back with a three-line zone "I<TUR...".

inline const QString ChipCardDocumentType = QStringLiteral("KİMLİK KARTI");

// The document types of Turkish identity cards, booklet or chip: the identity number is
// checked on them, and transfers treat them as the card rather than a passport.
bool IsTurkishCardDocument(const QString &documentType);

// The page shows the chip card's front: its header and at least three of its captions, or
// (the header lost) the identity number's caption in both languages above a valid number.
bool LooksLikeChipCardFront(const ReadState &state);

// The chip card's front with its Turkish header ("KİMLİK KARTI"): a page that prints no zone
// (foreign identity cards print "IDENTITY CARD" and captions much like it).
bool ShowsTurkishChipCardFront(const ReadState &state);

// What may be the chip card's front read poorly, worth reading once more enlarged: its
// Turkish header, or the identity number's caption in both its languages, on a page that
// names no other document.
bool MayBeChipCardFront(const QString &text);

// The card's header ("KİMLİK KARTI" / "IDENTITY CARD") in `text`, and how many of the front's
// captions `text` holds.
bool ShowsChipCardHeader(const QString &text);
int ChipCardFrontCaptions(const QString &text);

// A reading of the front's card number "A12B34567", which has no check digit: `unsure` when
// a letter of it was read as a digit, or the print it came from held other than its nine
// characters (a Z read as "Z7" leaves ten, of which any nine may be taken for it).
struct ChipNumberReading {
    QString number;
    bool unsure = false;
};
ChipNumberReading ChipNumberIn(const QString &text);

// Of readings of the card number (the page's first), the number to keep: the one most sure
// readings give, else the first read. `confirmed` when at least two sure readings give it and
// none another.
QString ChipNumberOfReadings(const QList<ChipNumberReading> &readings, bool *confirmed);

// The field work of the front reader (identity number, names, birth date, sex, document
// number, expiry, nationality "TC", document type, kindName). Does not place the image.
void ReadChipCardFrontFields(IdentityForm &form, ReadState &state, const Settings &settings);

// The zone of a chip card back on the page (three lines, issuer TUR), as repaired before the
// readers ran; empty when there is none.
QStringList ChipCardBackZone(const ReadState &state);

// The field work of the back reader on the repaired `zone`: parents' names
// from the captions, number, identity number, birth date, sex and expiry from the zone. The
// front's names stay when the record holds them; a zone name that differs from them after
// folding the Turkish letters is red, as is every zone field whose check fails. Returns the
// fields it left red.
QStringList ReadChipCardBackFields(IdentityForm &form, ReadState &state, const ZoneRepairResult &zone);

// The parents' names in the back's upper part read line by line: caption, name, caption,
// name, up to the issuing authority's caption. A name goes by its caption when that was
// read; else by its place (the first pair the mother's, the next the father's), which
// cards need not keep: such a name is a guess (`...ByPlace`), unless the other parent's
// name, read before below its caption (`motherRead`, `fatherRead`), is the other one (not
// when more lines stand between two names than captions take: a value was lost there).
// No caption legible at all: the first two of three or more values, by their place.
struct ParentNames {
    QString mother, father;
    bool motherByPlace = false, fatherByPlace = false;
    int values = 0;  // names read in the text, the authority's among them
};
ParentNames ParentNamesInText(const QStringList &lines, const QString &motherRead = QString(),
                              const QString &fatherRead = QString());

// True when the parents' names, as placed, are the wrong way round by what is known of
// them: the mother's a man's name or the father's a woman's, and neither says otherwise.
bool ParentsSwappedByName(const QString &mother, const QString &father);

// A name (capitals) whose Turkish marks OCR may have lost: each word that is a known given
// name without its marks ("SERIFE") spelled as known ("ŞERİFE"), and `doubtful` set for it and
// for a word no known name holding an undotted I beside E, İ, Ö or Ü ("ILKER").
QString NameMarksInDoubt(const QString &name, bool *doubtful);

// A name in capitals holds only letters of the Turkish alphabet (no Q, W, X) and blanks.
bool IsTurkishNameText(const QString &name);

// Of two readings of a printed name, the one that kept its Turkish letters, words and edge
// letters; when they disagree otherwise the first stands and `doubtful` is set.
QString BetterChipName(const QString &page, const QString &again, bool *doubtful);

// The readers with the image placed: front on the front page, back on the back page.
void ReadChipCardFront(ReadSession &session);
// False (nothing changed) when the page carries no chip card zone.
bool ReadChipCardBack(ReadSession &session);
// The back picked by hand: the zone of the page when there is one, else the captions only.
void ReadChipCardBackAsPicked(ReadSession &session);
