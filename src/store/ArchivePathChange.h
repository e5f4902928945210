#pragma once
#include <QString>

class Archive;
class KimlikDatabase;

// Rewrites the stored image paths of ONYUZ and ARKAYUZ from `oldRoot` to `newRoot` (both
// ending with a separator), in one transaction. Returns the rows changed per column.
QPair<int, int> RewriteArchivePaths(KimlikDatabase &db, const QString &oldRoot, const QString &newRoot);

// "Arşiv Yolunu Değiştir": asks for the new folder (starting from `lastEntered`, which is
// updated), confirms, rewrites the stored paths, stores "ArchivePath" and makes it the current
// archive folder. False when the operator cancelled.
bool ChangeArchivePath(KimlikDatabase &db, Archive &archive, QString &lastEntered);

// Adds a trailing '/' unless the path ends with '/' or '\'.
QString WithTrailingSeparator(const QString &path);
