#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class KimlikDatabase;

// Archive files no record names (ONYUZ or ARKAYUZ of any record, deleted ones included):
// what a crash between writing an image and storing its record leaves behind. Only files
// named as the archive names them are looked at. Sorted paths.
QStringList FindArchiveOrphans(KimlikDatabase &db, const QString &archiveRoot);

// What a purge did.
struct PurgeOutcome {
    int records = 0;       // records whose image paths were cleared
    int filesDeleted = 0;  // files deleted (each has its line in the log)
};

// Deletes the archived images of records of the Turkish identity kinds (BELGETIPI), stored
// before `before` when it is valid, with their extra cards (EKKART1IMG .. EKKART5IMG), and
// clears the paths in those records. Every deleted file
// first gets its line in `logPath` (date, record number, file, SHA-256 of its bytes), written
// through to the disk before the file goes; a purge cut short (kill -9) is finished by the
// next one without deleting anything twice or losing a line. The read's working copies
// (`workingCopies`) go too. Throws EException (DbError).
PurgeOutcome PurgeTurkishIdImages(KimlikDatabase &db, const QString &logPath, const QDate &before,
                                  const QStringList &workingCopies = {},
                                  const std::function<void(const QString &)> &progress = {});
