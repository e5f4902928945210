#include "services/ReportRender.h"

#include "config/AppHome.h"
#include "config/EException.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {
const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*#?)\\]"));
    return re;
}

bool isPagePlaceholder(const QString &name)
{
    return name == QLatin1String("Page#") || name == QLatin1String("TotalPages#");
}

constexpr qint64 kMaxPictureFile = 64 * 1024 * 1024;
constexpr int kMaxPictureSide = 1600;  // enough for a half-page picture at 300 dpi
}  // namespace

QVariant ReportDocument::loadResource(int type, const QUrl &name)
{
    // Pictures the report added are found before this is called. Anything else: only image
    // files of the Forms folder (a logo), never the template itself, a network or another path.
    const QString rel = name.path();
    if (type == QTextDocument::ImageResource && name.isRelative() && !rel.isEmpty() && !rel.startsWith(QLatin1Char('/'))
        && !rel.contains(QLatin1String(".."))) {
        const QString path = AppHome::path(QStringLiteral("Forms/") + rel);
        QString why;
        const QImage img = ReportPicture([&] {
            QImageReader r(path);
            return r.read();
        }, path, &why);
        if (!img.isNull()) {
            addResource(type, name, img);
            return img;
        }
        warnings << why;
    } else if (!name.isEmpty()) {
        warnings << QStringLiteral("Şablondaki kaynak yüklenmedi: %1").arg(name.toString());
    }
    // A blank picture keeps the layout and stops Qt from asking again.
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    addResource(type, name, blank);
    return type == QTextDocument::ImageResource ? QVariant(blank) : QVariant(QByteArray());
}

FilledHtml FillPlaceholders(const QString &html, const FieldSource &fields)
{
    FilledHtml out;
    out.html.reserve(html.size() + html.size() / 2);
    qsizetype pos = 0;
    auto it = placeholderPattern().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.html += QStringView(html).mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        const QString name = m.captured(1);
        std::optional<QString> v;
        if (!isPagePlaceholder(name))
            v = fields(name);
        if (v) {
            out.html += v->toHtmlEscaped();
        } else {
            out.html += m.capturedView();
            if (!isPagePlaceholder(name) && !out.unknown.contains(name))
                out.unknown << name;
        }
    }
    out.html += QStringView(html).mid(pos);
    return out;
}

ListTemplateParts SplitListTemplate(const QString &html)
{
    ListTemplateParts p;
    const QString open = QStringLiteral("<!--ROWS-->"), close = QStringLiteral("<!--/ROWS-->");
    const qsizetype a = html.indexOf(open);
    const qsizetype b = a < 0 ? -1 : html.indexOf(close, a + open.size());
    if (a >= 0 && b >= 0) {
        p.head = html.left(a);
        p.row = html.mid(a + open.size(), b - a - open.size());
        p.tail = html.mid(b + close.size());
        p.marked = true;
    } else {
        p.row = html;
    }
    return p;
}

QString FooterOf(const QString &html)
{
    static const QRegularExpression re(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"footer\"\\s+content\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("[Date] [Time]                    Page [Page#]");
}

QString FooterText(const QString &footer, const QDateTime &printed, int page, int pages)
{
    QString t = footer;
    t.replace(QLatin1String("[Date]"), printed.toString(QStringLiteral("dd.MM.yyyy")));
    t.replace(QLatin1String("[Time]"), printed.toString(QStringLiteral("HH:mm:ss")));
    t.replace(QLatin1String("[Page#]"), QString::number(page));
    t.replace(QLatin1String("[TotalPages#]"), QString::number(pages));
    return t;
}

void PaintReport(ReportDocument &doc, QPagedPaintDevice &device, bool keepLayout)
{
    if (!keepLayout)
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        throw EException(QStringLiteral("Çıktı başlatılamadı (yazıcı veya dosya açılamadı)."));
    const qreal w = device.width(), h = device.height();
    const qreal footerH = device.logicalDpiY() * 0.3;
    // Each of these would lay the whole document out again; it is laid out once, for the device.
    doc.setLayoutEnabled(false);
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(w, h - footerH));
    doc.setLayoutEnabled(true);
    const qreal bodyH = h - footerH;
    const int pages = doc.pageCount();
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.setClipRect(QRectF(0, 0, w, bodyH));
        painter.translate(0, -i * bodyH);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * bodyH, w, bodyH);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, bodyH, w, footerH), Qt::AlignLeft | Qt::AlignBottom,
                         FooterText(doc.footer, doc.printed, i + 1, pages));
    }
    painter.end();
    doc.documentLayout()->setPaintDevice(nullptr);
}

void WriteReportPdf(ReportDocument &doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EException(QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Kovalix"));
        PaintReport(doc, writer);
    }
    if (!file.commit())
        throw EException(QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(path, file.errorString()));
}

QImage ReportPicture(const std::function<QImage()> &load, const QString &path, QString *why)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile()) {
        if (why)
            *why = QStringLiteral("Resim bulunamadı: %1").arg(path);
        return QImage();
    }
    if (fi.size() > kMaxPictureFile) {
        if (why)
            *why = QStringLiteral("Resim çok büyük, çıktıya konmadı: %1").arg(path);
        return QImage();
    }
    QImage img;
    try {
        img = load();
    } catch (const EException &e) {
        if (why)
            *why = e.message();
        return QImage();
    }
    if (img.isNull()) {
        if (why)
            *why = QStringLiteral("Resim okunamadı: %1").arg(path);
        return QImage();
    }
    if (img.width() > kMaxPictureSide || img.height() > kMaxPictureSide)
        img = img.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}
