#include "app/WidgetOperator.h"

#include "app/KindPicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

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
    return QMessageBox::question(m_window, title(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

void WidgetOperator::showMessage(const QString &text)
{
    QMessageBox::information(m_window, title(), text);
}

void WidgetOperator::showError(const QString &text)
{
    QMessageBox::critical(m_window, title(), text);
}

std::optional<QString> WidgetOperator::inputText(const QString &caption, const QString &prompt,
                                                 const QString &initial)
{
    bool ok = false;
    const QString v = QInputDialog::getText(m_window, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> WidgetOperator::pickDocumentKind(const QStringList &kinds)
{
    KindPicker picker(kinds, KindPicker::ReadMode, lastScannedImage ? lastScannedImage() : QImage(),
                      m_window);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosenKind();
}

std::optional<QString> WidgetOperator::pickImageFile()
{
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
