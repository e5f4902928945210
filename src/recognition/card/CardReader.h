#pragma once
#include <QString>

class IdentityForm;
struct ReadState;
struct Settings;

// Turkish identity card ("Nüfus Cüzdanı") readers: the fixed layouts fitted onto the words,
// then the numeric fields cleaned, the sex guessed and the document type set.

inline const QString CardDocumentType = QStringLiteral("NÜFUS CUZDANI");

// The field work of the front reader on state.ocrWords: layout, birth date and identity
// number repaired, series aligned to "DBB", serial number digits only, nationality "TC",
// sex guessed, document type and kindName set. Does not place the image.
void ReadIdCardFrontFields(IdentityForm &form, ReadState &state, const Settings &settings);

// The field work of the back reader: layout, volume/family/entry numbers repaired, document
// type and kindName set.
void ReadIdCardBackFields(IdentityForm &form, ReadState &state);

// The booklet's series: one capital and two digits ("A02"). Letters read in the digit places
// become the digits they resemble; `sure` is false when a place had to be guessed (a digit
// where the capital stands, a letter that could be more than one digit) or stays empty.
QString RepairSeries(const QString &text, bool *sure);

// Whether the blood group text is one the card prints ("0 RH+", "AB Rh-").
bool IsBloodGroup(const QString &text);

// The blood group as the card prints it ("0 RH+", "AB Rh-"), from what OCR makes of it: the
// plus sign read as "*", the minus as a long dash, the group zero read as the letter O, blanks
// lost. Text that is no blood group comes back with only the signs repaired.
QString RepairBloodGroup(const QString &text);

// Sex from the first name: built-in male then female names (substring of EDIT_ADI, always
// tried), then the settings' name lists, then the parity of the series' last digit; each
// later step only while EDIT_PASS_CINSIYET is still empty.
void GuessSex(IdentityForm &form, const QString &maleNames, const QString &femaleNames);

// Whether readings of a register number's own print (`before` the first, then `free` as any
// text and `digits` as digits only) settle it against the page's reading `page`: all three
// agree and differ from the page only by digits it lost or added. These readings see the
// same cut of the print, levelled alike, and can agree on a digit misread in each (a 5 read
// 0): a digit the page read otherwise is not settled by them.
bool RereadingsSettleRegisterNumber(const QString &page, const QString &before, const QString &free,
                                    const QString &digits);
