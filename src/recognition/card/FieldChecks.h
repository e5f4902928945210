#pragma once
#include "recognition/IdentityForm.h"

#include <QString>
#include <optional>

// Checks behind the red marking of doubtful fields.

// Exactly 11 digits whose first ten sum (mod 10) to the last. No other digit rule.
bool IsValidTcNo(const QString &text);
// A valid number that also keeps the registry's rule for the tenth digit and starts with no
// zero, as every issued number does. A reader's surer test: a misread digit that the last
// digit's sum happens to absorb still breaks it. Not used for the red marking itself.
bool IsIssuedTcNo(const QString &text);
// Every character "0".."9"; true for an empty text.
bool IsAllDigits(const QString &text);
// Empty, or ten characters with the separator at positions 3 and 6 and digits elsewhere.
bool IsDateText(const QString &text, const QString &separator);
// Converts with the short date format (day, month, year joined by the separator), as
// leniently as the desk's date entry: 1-2 digit day and month, 2 or 4 digit year, a missing
// year meaning this year.
bool IsShortDate(const QString &text, const QString &separator);

// Sets every labelled edit white, marks failed fields red (identity-card rules when
// EDIT_BELGETIPI is "NÜFUS CUZDANI", chip-card rules for "KİMLİK KARTI", foreign-document
// rules otherwise) and returns the number of labelled edits that are not white: the
// record's error count.
int MarkFieldErrors(IdentityForm &form, const QString &dateSeparator);

// The colour the main window gives an edit after its text changed: nullopt when the rule
// leaves the colour as it is (other fields; EDIT_TCNO on a non-card document).
std::optional<FieldColour> LiveCheckColour(const IdentityForm &form, const QString &fieldName,
                                           const QString &dateSeparator);
// LiveCheckColour applied to the field.
void ApplyLiveCheck(IdentityForm &form, const QString &fieldName, const QString &dateSeparator);
