#pragma once
#include <QString>
#include <functional>

class KimlikDatabase;

// The identity connection string as configured: "Kimlik Veritabani" / "Connection String",
// default "Provider=SQLite;Data Source=<app>DB/KIMLIK.db;".
QString IdentityConnectionSetting();

// Creates an empty register (table KIMLIK) in a new SQLite file; written aside and renamed.
void CreateRegisterFile(const QString &path);

// The data module's start (before the settings load): the seed copy of DB/VORTAKIMLIK.db to
// DB/KIMLIK.db when the latter is missing (an empty register is made when there is no seed
// either), then the backup when `backupAtStart` ("Acılısta Otomatik Yedekleme Aktif" is "1");
// backup errors never stop the start.
void StoreStartup(bool backupAtStart);
void SeedDatabaseCopy();

// The one-time schema updates, each guarded by its "Reserved" flag. `readFlag`/`writeFlag`
// default to the settings file.
void RunSchemaUpdates(KimlikDatabase &db,
                      std::function<QString(const QString &key)> readFlag = {},
                      std::function<void(const QString &key, const QString &value)> writeFlag = {});

// The identity connection dialog's work once a string was built: store it, close the
// connection, and create the table on a server database. An empty string changes nothing.
void StoreIdentityConnection(KimlikDatabase &db, const QString &connectionText);
