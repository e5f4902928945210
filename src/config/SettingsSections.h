#pragma once
#include "config/IniFile.h"

// Whole-section access for the few places that read a section as a list (definitions,
// dictionaries, users) and for the definition editor. `file` follows ResolveSettingsPath.

// The key=value lines of the first section named `section`, in file order. An unreadable
// file is told to the operator (showMessage) and gives an empty list.
QList<IniFile::Entry> ReadSectionEntries(const QString &file, const QString &section);
QStringList ReadSectionKeys(const QString &file, const QString &section);

// Removes one key / a whole section; false when it was absent or could not be written.
bool DeleteSettingKey(const QString &file, const QString &section, const QString &key);
bool EraseSettingSection(const QString &file, const QString &section);
