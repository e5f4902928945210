#pragma once
#include "acquisition/Archive.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"

// The record store wired from the loaded settings: the identity connection, the listing,
// the archive and the record commands. Front ends keep one for the program's life.
struct StoreContext {
    StoreContext();
    // Takes the loaded settings again (after the settings dialog or a start-up load).
    void applySettings();

    KimlikDatabase db;
    RecordListing listing;
    Archive archive;
    RecordStore store;
};
