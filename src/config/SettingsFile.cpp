#include "config/SettingsFile.h"

#include "config/AppHome.h"
#include "config/IniFile.h"
#include "config/Operator.h"

namespace {
QString g_dateSeparator = QStringLiteral(".");
}

QString ResolveSettingsPath(const QString &file)
{
    if (file.contains(u'/'))
        return file;
    return AppHome::path(file + QStringLiteral(".Ini"));
}

QString ReadSetting(const QString &file, const QString &section, const QString &key,
                    const QString &def)
{
    const QString path = ResolveSettingsPath(file);
    IniFile ini;
    QString error;
    if (!IniFile::load(path, ini, &error)) {
        currentOperator().showMessage(error);
        return def;
    }
    if (const auto v = ini.value(section, key))
        return *v;
    ini.setValue(section, key, def);
    if (!ini.save(path, &error))
        currentOperator().showMessage(error);
    return def;
}

QString WriteSetting(const QString &file, const QString &section, const QString &key,
                     const QString &value)
{
    const QString path = ResolveSettingsPath(file);
    IniFile ini;
    if (!IniFile::load(path, ini))
        return value;
    ini.setValue(section, key, value);
    if (!ini.modified())
        return QString();
    return ini.save(path) ? QString() : value;
}

QString DateSeparator() { return g_dateSeparator; }

void SetDateSeparator(const QString &sep) { g_dateSeparator = sep; }

QString ReadDateSeparator()
{
    g_dateSeparator = ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"),
                                  QStringLiteral("Tarih Ayiraci"), QStringLiteral("."));
    return g_dateSeparator;
}
