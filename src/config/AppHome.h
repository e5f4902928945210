#pragma once
#include <QString>

// The program folder (`<app>`): the executable's folder, or the folder given by --home or
// KOVALIX_HOME. Always ends with '/'.
namespace AppHome {
QString dir();
// Sets the folder explicitly (front ends, tests); a trailing '/' is added when missing.
void setDir(const QString &path);
// Picks the folder at start: explicit path if not empty, else KOVALIX_HOME, else the
// executable's folder (QCoreApplication must exist for the last one).
void initialise(const QString &explicitPath = QString());
// `<app>` + relative path.
QString path(const QString &relative);
}  // namespace AppHome
