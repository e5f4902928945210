#pragma once
#include <QDate>
#include <QStringList>

// One function per kovalix-cli command; `args` are the words after the command name.
// Exit codes: 0 done, 1 an operator error ended the work (Turkish text on stderr), 2 usage.
int cmdRead(const QStringList &args);
// Scanning: list the devices; scan with the configured (or given) one and read every page.
int cmdScanners(const QStringList &args);
int cmdScan(const QStringList &args);
int cmdOcr(const QStringList &args);
int cmdConfig(const QStringList &args);
// The signed automatic upgrade, once, without asking; --check only compares the versions.
int cmdUpgrade(const QStringList &args);
// Store commands: list, show, delete, checkout, backup, copy-db, archive-path, decrypt.
int cmdStore(const QString &command, const QStringList &args);
bool isStoreCommand(const QString &command);
// Report commands: print (card, list), mail, passwd.
int cmdReport(const QString &command, const QStringList &args);
bool isReportCommand(const QString &command);
// The script a web form transfer would send for a stored record.
int cmdWebScript(const QStringList &args);
// Transfer of a stored record into the hotel program's window.
int cmdTransfer(const QStringList &args);
// Hotel database: list, transfer.
int cmdHotel(const QStringList &args);

// Shared by the commands.
void printLine(const QByteArray &utf8);
void printError(const QString &text);
// A date argument: ISO (2024-05-17) or the short date format; throws EException.
QDate parseDate(const QString &text);
