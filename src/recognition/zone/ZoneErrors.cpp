#include "recognition/zone/ZoneErrors.h"

#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/card/FieldChecks.h"

int MarkFieldErrorsWithZone(IdentityForm &form, const ReadState &state, const QString &dateSeparator)
{
    MarkFieldErrors(form, dateSeparator);
    const QString id = form.text(QStringLiteral("EDIT_KIMLIKID")).trimmed();
    if (state.savingRead || (!state.zoneRecordId.isEmpty() && id == state.zoneRecordId))
        for (const QString &f : state.zoneRedFields)
            form.setColour(f, FieldColour::Red);
    int count = 0;
    for (int i : form.labelled())
        if (form.at(i).colour != FieldColour::White)
            ++count;
    return count;
}
