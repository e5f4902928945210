#pragma once
#include "services/ReportRender.h"
#include "services/ReportTemplates.h"

class Archive;
class KimlikRow;
class RecordListing;
struct StoreContext;

// The registration card, the record list and the mail body, rendered from their templates.
namespace Reports {
// Placeholder values of one record: its columns as the record display shows them, [Date] and
// [Time] of `printed`.
FieldSource RowFields(const KimlikRow &row, const QString &dateSeparator, const QDateTime &printed);

// The card of `row`; the archive pictures are decrypted when the archive is encrypted.
std::unique_ptr<ReportDocument> CardDocument(const QString &templateHtml, const KimlikRow &row,
                                             const Archive *archive, const QString &dateSeparator);
// Every listed row, in list order (the grid's own filter row does not apply).
std::unique_ptr<ReportDocument> ListDocument(const QString &templateHtml, const RecordListing &listing,
                                             const QString &dateSeparator);

// YAZDIRAN of the current row := `user` (cut to the column's width), in the database and in
// the list. Nothing happens for an empty user. Throws EException (no current row, database).
void StampPrinted(StoreContext &ctx, const QString &user);

// The card of the current row with the template of the Forms folder (written from the
// built-in layout when missing) and the YAZDIRAN stamp of the logged-in user.
std::unique_ptr<ReportDocument> PrepareCard(StoreContext &ctx);
}  // namespace Reports
