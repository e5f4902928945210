#pragma once
#include "config/Operator.h"

// Answers the core's questions from command-line flags; messages go to stderr.
class CliOperator : public Operator {
public:
    CliOperator();
    ~CliOperator() override;

    bool yes = false;
    QString kindAnswer;

    QString lastStatus() const { return m_lastStatus; }
    void resetStatus() { m_lastStatus.clear(); }

    void showStatus(const QString &text) override { m_lastStatus = text; }
    bool askYesNo(const QString &text) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                     const QString &initial) override;
    std::optional<QString> pickDocumentKind(const QStringList &kinds) override;
    std::optional<QString> pickImageFile() override { return std::nullopt; }

private:
    QString m_lastStatus;
};
