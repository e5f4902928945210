#include "config/SettingsBatch.h"

#include "config/Operator.h"
#include "config/SettingsFile.h"

SettingsBatch::SettingsBatch(const QString &file) : m_path(ResolveSettingsPath(file))
{
    m_loaded = IniFile::load(m_path, m_ini, &m_loadError);
}

SettingsBatch::~SettingsBatch() { finish(); }

QString SettingsBatch::read(const QString &section, const QString &key, const QString &def)
{
    if (!m_loaded) {
        currentOperator().showMessage(m_loadError);
        return def;
    }
    if (const auto v = m_ini.value(section, key))
        return *v;
    m_ini.setValue(section, key, def);
    m_written << section + QLatin1Char('/') + key;
    return def;
}

void SettingsBatch::finish()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_loaded || m_written.isEmpty() || !m_ini.modified())
        return;
    QString error;
    if (m_ini.save(m_path, &error))
        return;
    currentOperator().showMessage(error);  // one file, one failure: said once
}
