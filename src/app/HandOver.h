#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What a second start hands over to the running window, and how the window takes it.
namespace HandOver {

// "ARKAYUZ" path -> ":ARKA:" + path; "ONYUZ" path -> ":ON:" + path; path -> path; nothing ->
// empty. Keywords are compared exactly (letter case counts).
QString payloadFromArguments(const QStringList &args);

// The payload on the wire: UTF-16 (little-endian) code units with the terminating zero.
QByteArray encode(const QString &payload);
// Up to the first zero code unit; an odd trailing byte is dropped.
QString decode(const QByteArray &bytes);

struct Request {
    int page = -1;  // 0 front, 1 back, -1 leave the page as it is
    QString path;   // empty: scan (or pick a file)
};
// The receiving window's reading of a payload: ":ON:" anywhere selects the front page and
// drops the first four characters; then ":ARKA:" anywhere selects the back page and drops the
// first six.
Request parse(const QString &payload);

// What the first instance does with its own command line at first showing.
Request fromFirstArguments(const QStringList &args);

// Deletes a folder with everything in it; files that cannot be deleted are left (silently).
void deleteFolderTree(const QString &dir);

}  // namespace HandOver
