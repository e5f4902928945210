#pragma once
#include <QDate>
#include <QString>

// "Pazar", "Pzt", "Sali", "Cars", "Pers", "Cuma", "Cmts"
QString WeekdayFolderName(const QDate &d);

// The daily backup of the local register into the weekday folder, asked for once a day.
// Server dialects only get the status text. Errors are shown as a message and give false
// (an empty or relative backup folder, a register that fails its check, a folder or file that
// cannot be written, a missing register); the last good copy then stays as it was.
bool RunBackup(const QString &connectionText, const QString &backupRoot,
               const QDate &today = QDate::currentDate());
// The same with the configured connection string and "Otomatik Yedekleme Dizini".
bool RunBackup();

// A consistent copy of a SQLite file that may be open and written meanwhile (SQLite's online
// backup), written aside, checked (PRAGMA quick_check) and only then renamed over `target`.
// Throws EException; `target` is untouched then.
void BackupSqliteFile(const QString &source, const QString &target);
