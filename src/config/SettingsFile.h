#pragma once
#include <QString>

// The only access to single settings. `file` is a bare base name ("Kovalix" -> <app>Kovalix.Ini)
// or a path with a folder part, used unchanged.
QString ResolveSettingsPath(const QString &file);

// Reads section/key. A missing key yields `def`, which is written back at once. Any error is
// shown to the operator (showMessage) and the result is `def`. Names match ignoring case and
// surrounding blanks; a stored value comes back without surrounding blanks, as Windows
// returns it (see IniFile.h for the file rules).
QString ReadSetting(const QString &file, const QString &section, const QString &key,
                    const QString &def);

// Writes section/key = value. Empty string on success; `value` on failure (silent).
QString WriteSetting(const QString &file, const QString &section, const QString &key,
                     const QString &value);

// Switch convention: only the exact text "1" is on.
inline bool IsOn(const QString &v) { return v == QLatin1String("1"); }

// The installation's date separator ("Common"/"Tarih Ayiraci"), read before anything else at
// start and again by the settings load.
QString DateSeparator();
void SetDateSeparator(const QString &sep);
QString ReadDateSeparator();  // reads the setting (default ".") and keeps it
