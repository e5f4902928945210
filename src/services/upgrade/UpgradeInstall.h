#pragma once
#include <QString>
#include <QStringList>

// Puts a checked upgrade package (a tar archive, gzip or xz compressed) into a portable program
// folder. Every entry is unpacked into a staging folder inside `programDir` first; only then is
// each file moved over its old copy with rename(), so a running program keeps its old file and a
// failure puts back what was already replaced. Entries must be plain files or folders with
// relative names; the desk's own data (settings, register, archive, configuration, templates,
// dictionaries) is never written. Throws EException with a Turkish text; the folder is then as
// before. Returns the files written, relative to `programDir`.
QStringList InstallUpgradePackage(const QString &package, const QString &programDir);
