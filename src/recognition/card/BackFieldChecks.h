#pragma once
#include <QString>
class IdentityForm;
struct ReadState;

// Fields of the identity card's back page that a back read fills.
bool IsCardBackField(const QString &name);

// True when `text` is only words printed as captions on the card's back ("Hali", "Cilt No").
bool IsCardBackCaption(const QString &text);

// After a back page was read (the read just gave the card's back, or the record holds a back
// image with back values): every back field that is empty, a caption, or a lone letter turns
// red. Returns how many fields it turned red that were not marked before.
int MarkBackFieldErrors(IdentityForm &form, const ReadState &state);
