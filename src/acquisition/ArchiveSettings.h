#pragma once
#include "acquisition/Archive.h"

// The archive's settings from the loaded settings (LoadSettings).
ArchiveConfig ArchiveConfigFromSettings();
