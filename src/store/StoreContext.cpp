#include "store/StoreContext.h"

#include "acquisition/ArchiveSettings.h"
#include "config/Settings.h"
#include "store/StoreSetup.h"

StoreContext::StoreContext() : db(&IdentityConnectionSetting), store(db, listing)
{
    store.archive = &archive;
    applySettings();
}

void StoreContext::applySettings()
{
    const Settings &s = CurrentSettings();
    archive.configure(ArchiveConfigFromSettings());
    store.markErrors = s.markErrors;
    store.dateSeparator = s.dateSeparator;
    store.imageAgeLimitMinutes = s.imageHideMinutes;
}
