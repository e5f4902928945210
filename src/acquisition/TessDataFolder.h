#pragma once
#include <QString>
#include <QStringList>

// Where the Tesseract language data lives. The setting "Sistem"/"FREngine.DLL Path" keeps its
// old key and names this folder; its default is the first existing candidate.
namespace TessDataFolder {

// Debian's folders first, then <app>tessdata/.
QStringList candidates();

// The first candidate that exists (with a trailing '/'), or empty.
QString find();

}  // namespace TessDataFolder
