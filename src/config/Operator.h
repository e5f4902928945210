#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Everything the core asks of or tells the person at the desk. The main window answers with
// dialogs, kovalix-cli and the tests answer from flags or scripts. Nothing in the core opens
// a dialog itself.
class Operator {
public:
    virtual ~Operator() = default;

    // First panel of the status bar.
    virtual void showStatus(const QString &text) = 0;
    // Yes/No/Cancel question; true only for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // A plain message box (information or a settings-file error).
    virtual void showMessage(const QString &text) = 0;
    // The application's error box for an EException that ended a command.
    virtual void showError(const QString &text) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                             const QString &initial) = 0;
    // The document-kind picker: one of `kinds`, or nullopt when cancelled.
    virtual std::optional<QString> pickDocumentKind(const QStringList &kinds) = 0;
    // The open-picture dialog: a chosen path, or nullopt when nothing was chosen.
    virtual std::optional<QString> pickImageFile() = 0;
    // Bring the main window to the front (does nothing without a window).
    virtual void bringToFront() {}
};

// An operator that says nothing and answers every question with No / Cancel.
class SilentOperator : public Operator {
public:
    void showStatus(const QString &) override {}
    bool askYesNo(const QString &) override { return false; }
    void showMessage(const QString &) override {}
    void showError(const QString &) override {}
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> pickDocumentKind(const QStringList &) override { return std::nullopt; }
    std::optional<QString> pickImageFile() override { return std::nullopt; }
};

// The process has one operator at a time; the front end installs its own at start.
Operator &currentOperator();
void setCurrentOperator(Operator *op);  // nullptr restores the silent one

// Shorthands used all over the core.
void ShowStatus(const QString &text);
bool AskYesNo(const QString &text);
