#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One translatable text of the window: its key in the dictionary and how to read and set it.
struct LangItem {
    QString key;
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
};

// Interface dictionaries: <app>Lang/*.lng, section "Dictionary", key = component name.
namespace Languages {
inline const QStringList kDictionaries = {QStringLiteral("Turkish"), QStringLiteral("English"),
                                          QStringLiteral("German"), QStringLiteral("Russian"),
                                          QStringLiteral("Arabic")};
// When the folder is missing: creates it and writes the five dictionaries with the current
// texts (items with an empty text are skipped; keys already in a file are kept).
// Returns true when the folder was created.
bool writeDictionaries(const QString &folder, const QList<LangItem> &items);
// Names of the *.lng files without the extension.
QStringList available(const QString &folder);
// Sets every item named in the dictionary; unknown keys are ignored; a missing file changes
// nothing. Returns the number of items set.
int apply(const QString &file, const QList<LangItem> &items);
}  // namespace Languages
