#pragma once
#include "config/Operator.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

// A fresh, empty program folder for one test; becomes `<app>` while it lives.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString dir() const;  // ends with '/'
    QString path(const QString &relative) const { return dir() + relative; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

// Records what the core tells the operator and answers from queues (empty queue: No/cancel).
class ScriptedOperator : public Operator {
public:
    ScriptedOperator();
    ~ScriptedOperator() override;

    QStringList statuses, questions, messages, errors;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> kindAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    QStringList pickerOffers;  // the kinds offered at the last pick
    int frontRequests = 0;

    void showStatus(const QString &text) override { statuses << text; }
    bool askYesNo(const QString &text) override;
    void showMessage(const QString &text) override { messages << text; }
    void showError(const QString &text) override { errors << text; }
    std::optional<QString> inputText(const QString &, const QString &prompt,
                                     const QString &) override;
    std::optional<QString> pickDocumentKind(const QStringList &kinds) override;
    std::optional<QString> pickImageFile() override;
    void bringToFront() override { ++frontRequests; }
};

// Shared data beside the clone (specimens); empty string when absent.
QString sharedTestData(const QString &relative);
QString sourcePath(const QString &relative);  // path inside the source tree
QByteArray readFileBytes(const QString &path);
