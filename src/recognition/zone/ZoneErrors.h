#pragma once
#include <QString>

class IdentityForm;
struct ReadState;

// The error marking of a saved record with the zone's own verdicts: MarkFieldErrors first,
// then every field of the read's zone whose check digits failed (or whose name was guessed)
// red as well. Returns the number of labelled fields that are not white.
int MarkFieldErrorsWithZone(IdentityForm &form, const ReadState &state, const QString &dateSeparator);
