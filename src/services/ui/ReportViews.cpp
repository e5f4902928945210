#include "services/ui/ReportViews.h"

#include "config/EException.h"
#include "config/Operator.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

void ShowReportPreview(ReportDocument &doc, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Önizleme"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&doc](QPrinter *p) {
        try {
            PaintReport(doc, *p, true);
        } catch (const EException &e) {
            currentOperator().showError(e.message());
        }
    });
    if (QToolBar *bar = dlg.findChild<QToolBar *>()) {
        QAction *pdf = bar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                      QStringLiteral("PDF Olarak Kaydet"));
        pdf->setObjectName(QStringLiteral("pdfExport"));
        QObject::connect(pdf, &QAction::triggered, &dlg, [&doc, &dlg] {
            const QString path = QFileDialog::getSaveFileName(&dlg, QStringLiteral("PDF Olarak Kaydet"), QString(),
                                                              QStringLiteral("PDF (*.pdf)"));
            if (path.isEmpty())
                return;
            try {
                WriteReportPdf(doc, path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
            } catch (const EException &e) {
                currentOperator().showError(e.message());
            }
        });
    }
    dlg.exec();
}

ReportDesigner::ReportDesigner(ReportTemplates::Kind kind, Render render, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_render(std::move(render))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Çıktı Dizaynı - ") + ReportTemplates::fileName(kind));
    resize(1200, 800);
    auto *l = new QVBoxLayout(this);
    auto *split = new QSplitter(this);
    m_fields = new QListWidget(split);
    m_fields->setObjectName(QStringLiteral("fieldList"));
    m_fields->addItems(ReportTemplates::placeableFields(kind));
    m_fields->setToolTip(QStringLiteral("Çift tıklayınca alan imlecin yerine eklenir"));
    m_editor = new QPlainTextEdit(split);
    m_editor->setObjectName(QStringLiteral("templateEditor"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview = new QTextBrowser(split);
    m_preview->setObjectName(QStringLiteral("livePreview"));
    m_preview->setOpenLinks(false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 3);
    l->addWidget(split, 1);
    m_warnings = new QLabel(this);
    m_warnings->setObjectName(QStringLiteral("designWarnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #b00000"));
    l->addWidget(m_warnings);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::ApplyRole);
    QPushButton *preview = buttons->addButton(QStringLiteral("Önizleme"), QDialogButtonBox::ActionRole);
    QPushButton *reset = buttons->addButton(QStringLiteral("Hazır Şablon"), QDialogButtonBox::ResetRole);
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &ReportDesigner::saveTemplate);
    connect(preview, &QPushButton::clicked, this, [this] {
        refresh();
        if (m_doc)
            ShowReportPreview(*m_doc, this);
    });
    connect(reset, &QPushButton::clicked, this, [this] { m_editor->setPlainText(ReportTemplates::builtIn(m_kind)); });
    l->addWidget(buttons);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &ReportDesigner::refresh);
    connect(m_editor, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    connect(m_fields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_editor->insertPlainText(item->text());
        m_editor->setFocus();
    });

    QString html;
    try {
        ReportTemplates::ensure(kind);
        html = ReportTemplates::load(kind);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        html = ReportTemplates::builtIn(kind);
    }
    m_editor->setPlainText(html);
    refresh();
}

ReportDesigner::~ReportDesigner()
{
    m_preview->setDocument(nullptr);  // the rendered document goes before the view
}

void ReportDesigner::refresh()
{
    m_timer->stop();
    try {
        std::unique_ptr<ReportDocument> doc = m_render(m_editor->toPlainText());
        m_warnings->setText(doc->warnings.join(QLatin1Char('\n')));
        m_preview->setDocument(doc.get());
        m_doc = std::move(doc);  // the old document goes after the view has let go of it
    } catch (const EException &e) {
        m_warnings->setText(e.message());
    }
}

bool ReportDesigner::saveTemplate()
{
    try {
        ReportTemplates::save(m_kind, m_editor->toPlainText());
        return true;
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        return false;
    }
}
