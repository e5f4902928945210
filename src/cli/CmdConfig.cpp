#include "cli/CliOperator.h"
#include "cli/Commands.h"

#include "config/AppHome.h"
#include "config/IniFile.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"

#include <QDir>

namespace {

int usage()
{
    printError(QStringLiteral("kullanım: kovalix-cli [--home KLASÖR] config [path | get BÖLÜM ANAHTAR]"));
    return 2;
}
}  // namespace

int cmdConfig(const QStringList &args)
{
    if (args == QStringList{QStringLiteral("path")}) {
        printLine(AppHome::dir().toUtf8());
        return 0;
    }
    if (!args.isEmpty() && (args.size() != 3 || args[0] != QLatin1String("get")))
        return usage();
    CliOperator op;  // settings-file and load errors go to stderr; the load goes on
    LoadStartupConfiguration();
    const QString path = ResolveSettingsPath(QStringLiteral("Kovalix"));
    if (args.isEmpty()) {
        printLine(QDir::toNativeSeparators(path).toUtf8());
        return 0;
    }
    const QString &section = args[1], &key = args[2];
    for (const LoadedKey &k : LoadedKeys()) {
        if (IniFile::sameName(k.section, section) && IniFile::sameName(k.key, key)) {
            printLine(ReadSetting(QStringLiteral("Kovalix"), section, key, k.def).toUtf8());
            return 0;
        }
    }
    // Not a key the program loads: show a stored value, never invent one.
    IniFile ini;
    QString error;
    if (!IniFile::load(path, ini, &error)) {
        printError(error);
        return 1;
    }
    if (const auto v = ini.value(section, key)) {
        printLine(v->toUtf8());
        return 0;
    }
    printError(QStringLiteral("Ayar bulunamadı: [%1] %2").arg(section, key));
    return 1;
}
