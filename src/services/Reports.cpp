#include "services/Reports.h"

#include "acquisition/Archive.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "services/Login.h"
#include "store/KimlikSchema.h"
#include "store/RecordListing.h"
#include "store/StoreContext.h"

namespace Reports {
namespace {
void addPictures(ReportDocument &doc, const QString &templateHtml, const KimlikRow &row, const Archive *archive,
                 QStringList &warnings)
{
    static const char *const kinds[][3] = {{"ONYUZ", "kovalix-image:front", "ONYUZ_RESIM"},
                                           {"ARKAYUZ", "kovalix-image:back", "ARKAYUZ_RESIM"}};
    for (const auto &k : kinds) {
        const QString path = row.value(QString::fromLatin1(k[0])).toString();
        QImage img;
        const bool used = templateHtml.contains(QLatin1Char('[') + QLatin1String(k[2]) + QLatin1Char(']'));
        if (used && !path.isEmpty() && archive) {
            QString why;
            img = ReportPicture([&] { return archive->loadArchiveImageChecked(path); }, path, &why);
            if (img.isNull())
                warnings << why;
        }
        if (img.isNull()) {
            img = QImage(1, 1, QImage::Format_ARGB32);
            img.fill(Qt::transparent);
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(k[1])), img);
    }
}

// A new report document. Letter spacing keeps the font from joining "fi" and the like into
// one glyph, so the PDF's text reads and searches as the record holds it.
std::unique_ptr<ReportDocument> newDocument(const QString &templateHtml)
{
    auto doc = std::make_unique<ReportDocument>();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    doc->setDefaultFont(f);
    doc->footer = FooterOf(templateHtml);
    return doc;
}

void reportUnknown(ReportDocument &doc, const QStringList &unknown)
{
    for (const QString &n : unknown)
        doc.warnings << QStringLiteral("Bilinmeyen alan: [%1]").arg(n);
}
}  // namespace

FieldSource RowFields(const KimlikRow &row, const QString &dateSeparator, const QDateTime &printed)
{
    return [&row, dateSeparator, printed](const QString &name) -> std::optional<QString> {
        const int c = KimlikSchema::indexOf(name);
        if (c >= 0)
            return row.displayText(c, dateSeparator);
        if (name == QLatin1String("ONYUZ_RESIM"))
            return QStringLiteral("kovalix-image:front");
        if (name == QLatin1String("ARKAYUZ_RESIM"))
            return QStringLiteral("kovalix-image:back");
        if (name == QLatin1String("Date"))
            return printed.toString(QStringLiteral("dd.MM.yyyy"));
        if (name == QLatin1String("Time"))
            return printed.toString(QStringLiteral("HH:mm:ss"));
        return std::nullopt;
    };
}

std::unique_ptr<ReportDocument> CardDocument(const QString &templateHtml, const KimlikRow &row,
                                             const Archive *archive, const QString &dateSeparator)
{
    auto doc = newDocument(templateHtml);
    const FilledHtml filled = FillPlaceholders(templateHtml, RowFields(row, dateSeparator, doc->printed));
    reportUnknown(*doc, filled.unknown);
    addPictures(*doc, templateHtml, row, archive, doc->warnings);
    doc->setHtml(filled.html);
    return doc;
}

std::unique_ptr<ReportDocument> ListDocument(const QString &templateHtml, const RecordListing &listing,
                                             const QString &dateSeparator)
{
    auto doc = newDocument(templateHtml);
    const ListTemplateParts parts = SplitListTemplate(templateHtml);
    const KimlikRow empty;
    QStringList unknown;
    auto fill = [&](const QString &html, const KimlikRow &row) {
        FilledHtml f = FillPlaceholders(html, RowFields(row, dateSeparator, doc->printed));
        for (const QString &u : f.unknown)
            if (!unknown.contains(u))
                unknown << u;
        return f.html;
    };
    QString html = fill(parts.head, empty);
    html.reserve(html.size() + listing.count() * (parts.row.size() + 64));
    for (int i = 0; i < listing.count(); ++i)
        html += fill(parts.row, listing.row(i));
    html += fill(parts.tail, empty);
    if (!parts.marked)
        doc->warnings << QStringLiteral("Liste şablonunda <!--ROWS--> ... <!--/ROWS--> işaretleri yok; "
                                        "tüm şablon her kayıt için tekrarlandı.");
    reportUnknown(*doc, unknown);
    // Laid out where it is shown or printed, for that device.
    doc->setLayoutEnabled(false);
    doc->setHtml(html);
    doc->setLayoutEnabled(true);
    return doc;
}

void StampPrinted(StoreContext &ctx, const QString &user)
{
    if (user.isEmpty())
        return;
    const KimlikRow *current = ctx.listing.currentRow();
    if (!ctx.listing.isOpen() || !current)
        throw EException(QStringLiteral("Yazdırılacak kayıt seçili değil."));
    const int col = KimlikSchema::indexOf(QStringLiteral("YAZDIRAN"));
    const QString value = user.left(KimlikSchema::column(col).width);
    ctx.db.exec(QStringLiteral("UPDATE KIMLIK SET YAZDIRAN = ? WHERE KIMLIKID = ?"),
                {value, current->id()}, QStringLiteral("Yazdıran bilgisi kaydedilemedi"));
    KimlikRow stamped = *current;
    stamped.setRaw(col, value);
    ctx.listing.storeRow(stamped);
}

std::unique_ptr<ReportDocument> PrepareCard(StoreContext &ctx)
{
    const KimlikRow *current = ctx.listing.currentRow();
    if (!ctx.listing.isOpen() || !current)
        throw EException(QStringLiteral("Yazdırılacak kayıt seçili değil."));
    ReportTemplates::ensure(ReportTemplates::Kind::Card);
    const QString html = ReportTemplates::load(ReportTemplates::Kind::Card);
    StampPrinted(ctx, Login::userName());
    return CardDocument(html, *ctx.listing.currentRow(), &ctx.archive, CurrentSettings().dateSeparator);
}
}  // namespace Reports
