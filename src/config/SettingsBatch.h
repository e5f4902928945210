#pragma once
#include "config/IniFile.h"

#include <QStringList>

// Many reads with default write-back against one settings file as one operation, for the
// loads that read hundreds of keys at start: the file is read once, answers and write-backs
// are exactly those of ReadSetting, and the missing keys are written in one atomic replace
// at finish() (one disk sync instead of one per key). A write that fails shows its error
// once per missing key, as separate ReadSetting calls would.
class SettingsBatch {
public:
    explicit SettingsBatch(const QString &file);  // file as for ResolveSettingsPath
    ~SettingsBatch();                             // finish()es if not done
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

    QString read(const QString &section, const QString &key, const QString &def);
    void finish();

private:
    QString m_path;
    IniFile m_ini;
    bool m_loaded = false;
    QString m_loadError;
    QStringList m_written;  // section/key of every default written back
    bool m_done = false;
};
