#pragma once
#include "config/ErrorExplain.h"
#include "config/Operator.h"

#include <deque>

// Answers the core's questions from command-line flags (or the terminal when asked to);
// messages go to stderr.
class CliOperator : public Operator {
public:
    enum class Answer { Ask, Yes, No };

    explicit CliOperator(Answer answer = Answer::No);
    ~CliOperator() override;

    Answer answer;
    QString kindAnswer;           // the document-kind picker's answer (--kind)
    std::deque<QString> inputs;   // answers to input boxes, in order
    bool echoStatus = false;      // status lines to stderr as they come

    QString lastStatus() const { return m_lastStatus; }
    void resetStatus() { m_lastStatus.clear(); }

    void showStatus(const QString &text) override;
    bool askYesNo(const QString &text) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                     const QString &initial) override;
    std::optional<QString> pickDocumentKind(const QStringList &kinds) override;
    std::optional<QString> pickImageFile() override { return std::nullopt; }

private:
    QString m_lastStatus;
    OperatorCommand m_command;  // the whole run
};
