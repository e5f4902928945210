#pragma once
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <functional>
#include <memory>

class QPagedPaintDevice;

// A document rendered from a template: only pictures the report itself supplies, or picture
// files of the "Forms" folder, are loaded; nothing else the HTML names is fetched.
class ReportDocument : public QTextDocument {
public:
    explicit ReportDocument(QObject *parent = nullptr) : QTextDocument(parent) {}
    QStringList warnings;  // Turkish, one per problem (unknown placeholder, missing picture)
    QString footer;        // footer template ([Date] [Time] [Page#] [TotalPages#])
    QDateTime printed = QDateTime::currentDateTime();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// Values of one record by placeholder name; nullopt for an unknown name.
using FieldSource = std::function<std::optional<QString>(const QString &name)>;

struct FilledHtml {
    QString html;
    QStringList unknown;  // placeholders without a value, in order of first appearance
};
// Replaces every [NAME] of `html` by the HTML-escaped value. Unknown names stay as written.
// Page placeholders ([Page#], [TotalPages#]) are left for the footer.
FilledHtml FillPlaceholders(const QString &html, const FieldSource &fields);

// Splits the list template at <!--ROWS--> ... <!--/ROWS-->; without the markers the whole
// body is one row section.
struct ListTemplateParts {
    QString head, row, tail;
    bool marked = false;
};
ListTemplateParts SplitListTemplate(const QString &html);

// The "footer" meta tag of a template; the default footer when absent.
QString FooterOf(const QString &html);
QString FooterText(const QString &footer, const QDateTime &printed, int page, int pages);

// Lays the document out on A4 portrait pages with 10 mm margins (unless the device has its own
// layout and `keepLayout`) and paints every page with its footer.
void PaintReport(ReportDocument &doc, QPagedPaintDevice &device, bool keepLayout = false);
// PDF export, replaced atomically; throws EException.
void WriteReportPdf(ReportDocument &doc, const QString &path);

// A picture for a report: decoded with a size limit and scaled down to print size; a null
// image (with the reason in `why`) when it cannot be had.
QImage ReportPicture(const std::function<QImage()> &load, const QString &path, QString *why);
