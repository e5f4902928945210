#pragma once
#include "services/ReportRender.h"
#include "services/ReportTemplates.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTextBrowser;
class QTimer;

// The print preview (QPrintPreviewDialog) with printing and PDF export.
void ShowReportPreview(ReportDocument &doc, QWidget *parent);

// "Çıktı Dizaynı": the template's HTML, a live preview and the fields it can place.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    using Render = std::function<std::unique_ptr<ReportDocument>(const QString &html)>;
    ReportDesigner(ReportTemplates::Kind kind, Render render, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    QPlainTextEdit *editor() const { return m_editor; }
    QTextBrowser *preview() const { return m_preview; }
    QListWidget *fields() const { return m_fields; }
    QLabel *warnings() const { return m_warnings; }
    // Renders the editor's text now (the editor waits for a pause in typing).
    void refresh();
    // Writes the editor's text to the template file; false (and the error shown) on failure.
    bool saveTemplate();

private:
    ReportTemplates::Kind m_kind;
    Render m_render;
    std::unique_ptr<ReportDocument> m_doc;
    QPlainTextEdit *m_editor;
    QTextBrowser *m_preview;
    QListWidget *m_fields;
    QLabel *m_warnings;
    QTimer *m_timer;
};
