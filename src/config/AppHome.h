#pragma once
#include <QString>

// The program folder (`<app>`). Always ends with '/'. Chosen at start:
// --home or KOVALIX_HOME when given; else, for a program installed under /usr (a package), the
// user's $XDG_DATA_HOME/kovalix (default ~/.local/share/kovalix), made on first start with the
// built-in files copied in; else (a build tree, a copied folder) the executable's folder.
namespace AppHome {
QString dir();
// Sets the folder explicitly (front ends, tests); a trailing '/' is added when missing.
void setDir(const QString &path);
// Picks and prepares the folder as above (QCoreApplication must exist for the executable's
// folder). Throws EException with a Turkish text when the folder cannot be made or written.
void initialise(const QString &explicitPath = QString());
// `<app>` + relative path.
QString path(const QString &relative);

// The pieces of the choice, for the front ends and tests.
// A package install: the executable lives under /usr (its place decides, not the rights).
bool isPackageInstall(const QString &executableDir);
// Built-in files of a package install: <prefix>/share/kovalix beside <prefix>/bin.
QString builtInFolder(const QString &executableDir);
// $XDG_DATA_HOME/kovalix; an unset or relative XDG_DATA_HOME means `home`/.local/share.
QString userFolder(const QString &xdgDataHome, const QString &home);
// Makes `folder` (and its parents), checks that it can be written and copies every file of
// `builtIn` that it does not hold yet. Throws EException with a Turkish text on failure.
void prepareUserFolder(const QString &folder, const QString &builtIn);
// Throws EException when `folder` is on a read-only file system or cannot be written.
void checkWritable(const QString &folder);
}  // namespace AppHome
