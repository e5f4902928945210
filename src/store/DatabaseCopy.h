#pragma once
#include <QString>
#include <functional>

class KimlikDatabase;

// The copy of every KIMLIK row into another database ("Veritabanı Aktar").
struct CopyOutcome {
    bool done = false;  // false: the operator declined to create a missing database
    int copied = 0;
    int total = 0;
};

// Copies all rows of the source register into the target (table created when missing).
// A missing target database is offered for creation (Yes creates it and the copy goes on).
// `progress(done, total)` is called after every row. A failure part-way throws EException
// saying how many rows were copied; those rows stay in the target.
CopyOutcome CopyDatabase(const QString &sourceText, const QString &targetText,
                         const std::function<void(int, int)> &progress = {});

// The command: copy from the identity database in use, then ask whether the target becomes
// the identity database (stored in the settings on Yes).
CopyOutcome CopyDatabaseCommand(KimlikDatabase &db, const QString &targetText,
                                const std::function<void(int, int)> &progress = {});
