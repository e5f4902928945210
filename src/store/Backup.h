#pragma once
#include <QDate>
#include <QString>

// "Pazar", "Pzt", "Sali", "Cars", "Pers", "Cuma", "Cmts"
QString WeekdayFolderName(const QDate &d);

// The daily backup of the local register into the weekday folder, asked for once a day.
// Server dialects only get the status text. Errors while copying are shown as a message.
void RunBackup(const QString &connectionText, const QString &backupRoot,
               const QDate &today = QDate::currentDate());
// The same with the configured connection string and "Otomatik Yedekleme Dizini".
void RunBackup();

// A consistent copy of a SQLite file that may be open and written meanwhile (SQLite's online
// backup), written aside and renamed over `target`. Throws EException.
void BackupSqliteFile(const QString &source, const QString &target);
