#include "app/WidgetOperator.h"

#include "app/KindPicker.h"
#include "config/ErrorExplain.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Tells the window that a question waits for the clerk, for as long as it is open.
class ClerkWait {
public:
    ClerkWait(const std::function<void(bool, bool)> &hook, bool kind) : m_hook(hook), m_kind(kind)
    {
        if (m_hook)
            m_hook(true, m_kind);
    }
    ~ClerkWait()
    {
        if (m_hook)
            m_hook(false, m_kind);
    }

private:
    std::function<void(bool, bool)> m_hook;
    bool m_kind;
};

}  // namespace

WidgetOperator::WidgetOperator(QWidget *window) : m_window(window) {}

QString WidgetOperator::title()
{
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Kovalix V3.1") : t;
}

void WidgetOperator::showStatus(const QString &text)
{
    if (statusSink)
        statusSink(text);
}

bool WidgetOperator::askYesNo(const QString &text)
{
    const ClerkWait wait(clerkWaits, false);
    return QMessageBox::question(m_window, title(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

void WidgetOperator::showMessage(const QString &text)
{
    const ExplainedError e = ExplainError(text);
    if (!SayOnceInCommand(e))
        return;
    const ClerkWait wait(clerkWaits, false);
    QMessageBox::information(m_window, title(), e.text);
}

void WidgetOperator::showError(const QString &text)
{
    const ExplainedError e = ExplainError(text);
    if (!SayOnceInCommand(e))
        return;
    const ClerkWait wait(clerkWaits, false);
    QMessageBox::critical(m_window, title(), e.text);
}

std::optional<QString> WidgetOperator::inputText(const QString &caption, const QString &prompt,
                                                 const QString &initial)
{
    const ClerkWait wait(clerkWaits, false);
    bool ok = false;
    const QString v = QInputDialog::getText(m_window, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> WidgetOperator::pickDocumentKind(const QStringList &kinds)
{
    const ClerkWait wait(clerkWaits, true);
    KindPicker picker(kinds, KindPicker::ReadMode, lastScannedImage ? lastScannedImage() : QImage(),
                      m_window);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosenKind();
}

std::optional<QString> WidgetOperator::pickImageFile()
{
    const ClerkWait wait(clerkWaits, false);
    const QString path = QFileDialog::getOpenFileName(
        m_window, QStringLiteral("Resim Seç"), m_lastFolder,
        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);;Tüm Dosyalar (*)"));
    if (path.isEmpty())
        return std::nullopt;
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

void WidgetOperator::bringToFront()
{
    if (front)
        front();
}
