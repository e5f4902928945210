#pragma once
#include <QString>
#include <QStringList>

// The report templates: HTML files in "Forms" beside the program, with field placeholders
// written as [COLUMN] (a KIMLIK column), [ONYUZ_RESIM] / [ARKAYUZ_RESIM] (the archive
// pictures, used as an <img> source), [Date], [Time]; the page footer is the "footer" meta
// tag, which may also hold [Page#] and [TotalPages#]. In the list, the part between
// <!--ROWS--> and <!--/ROWS--> is repeated for every listed record.
namespace ReportTemplates {
enum class Kind { Card, List, Mail };

QString fileName(Kind kind);  // "RegCard.html", "RegList.html", "Mail.html"
QString path(Kind kind);      // <app>Forms/<file name>
QString builtIn(Kind kind);
// Makes sure "Forms" exists and writes the built-in template when the file is missing.
// Returns true when it was written now. Throws EException when it cannot be written.
bool ensure(Kind kind);
// The template's text; throws EException when unreadable.
QString load(Kind kind);
// Saves an edited template atomically; throws EException.
void save(Kind kind, const QString &html);
// The placeholders the designer offers for `kind`, each with its brackets.
QStringList placeableFields(Kind kind);
}  // namespace ReportTemplates
