#include "config/SettingsSections.h"

#include "config/Operator.h"
#include "config/SettingsFile.h"

QList<IniFile::Entry> ReadSectionEntries(const QString &file, const QString &section)
{
    IniFile ini;
    QString error;
    if (!IniFile::load(ResolveSettingsPath(file), ini, &error)) {
        currentOperator().showMessage(error);
        return {};
    }
    return ini.entries(section);
}

QStringList ReadSectionKeys(const QString &file, const QString &section)
{
    QStringList keys;
    for (const IniFile::Entry &e : ReadSectionEntries(file, section))
        keys << e.key;
    return keys;
}

bool DeleteSettingKey(const QString &file, const QString &section, const QString &key)
{
    const QString path = ResolveSettingsPath(file);
    IniFile ini;
    return IniFile::load(path, ini) && ini.removeKey(section, key) && ini.save(path);
}

bool EraseSettingSection(const QString &file, const QString &section)
{
    const QString path = ResolveSettingsPath(file);
    IniFile ini;
    return IniFile::load(path, ini) && ini.removeSection(section) && ini.save(path);
}
