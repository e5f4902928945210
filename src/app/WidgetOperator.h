#pragma once
#include "config/Operator.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The operator as the main window answers: status bar, message boxes with the application's
// title, an input box, the open-picture dialog and the document-kind picker.
class WidgetOperator : public Operator {
public:
    explicit WidgetOperator(QWidget *window);

    std::function<void(const QString &)> statusSink;
    std::function<QImage()> lastScannedImage;  // the picker's preview
    std::function<void()> front;               // brings the window forward
    // Runs with true before a question waits for the clerk and with false after it; `kind`
    // is set for the document-kind picker.
    std::function<void(bool waiting, bool kind)> clerkWaits;

    void showStatus(const QString &text) override;
    bool askYesNo(const QString &text) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                     const QString &initial) override;
    std::optional<QString> pickDocumentKind(const QStringList &kinds) override;
    std::optional<QString> pickImageFile() override;
    void bringToFront() override;

    static QString title();

private:
    QPointer<QWidget> m_window;
    QString m_lastFolder;
};
