#include "app/Languages.h"

#include "config/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
const QString kSection = QStringLiteral("Dictionary");
}

namespace Languages {

bool writeDictionaries(const QString &folder, const QList<LangItem> &items)
{
    if (QFileInfo(folder).isDir())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &name : kDictionaries) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".lng"));
        IniFile ini;
        IniFile::load(path, ini);
        for (const LangItem &item : items) {
            const QString t = item.text();
            if (!t.isEmpty() && !ini.value(kSection, item.key))
                ini.setValue(kSection, item.key, t);
        }
        ini.save(path);
    }
    return true;
}

QStringList available(const QString &folder)
{
    QStringList out;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::NoSort);
    for (const QString &f : files)
        out << f.left(f.size() - 4);
    return out;
}

int apply(const QString &file, const QList<LangItem> &items)
{
    IniFile ini;
    if (!QFileInfo(file).isFile() || !IniFile::load(file, ini))
        return 0;
    QHash<QString, const LangItem *> byKey;
    for (const LangItem &item : items)
        byKey.insert(item.key.toUpper(), &item);
    int set = 0;
    for (const IniFile::Entry &e : ini.entries(kSection)) {
        const LangItem *item = byKey.value(e.key.toUpper());
        if (!item)
            continue;
        // An empty translation keeps the designed text rather than blanking the control.
        item->setText(e.value.isEmpty() ? item->text() : e.value);
        ++set;
    }
    return set;
}

}  // namespace Languages
