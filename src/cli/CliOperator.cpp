#include "cli/CliOperator.h"

#include "cli/Commands.h"
#include "config/ErrorExplain.h"

#include <cstdio>
#include <unistd.h>

CliOperator::CliOperator(Answer a) : answer(a) { setCurrentOperator(this); }

CliOperator::~CliOperator() { setCurrentOperator(nullptr); }

void CliOperator::showStatus(const QString &text)
{
    m_lastStatus = text;
    if (echoStatus)
        printError(text);
}

bool CliOperator::askYesNo(const QString &text)
{
    printError(text);
    if (answer != Answer::Ask)
        return answer == Answer::Yes;
    if (!isatty(STDIN_FILENO))
        return false;  // nobody to ask: No
    std::fputs("(e/h) ", stderr);
    char buf[16] = {};
    if (!std::fgets(buf, sizeof buf, stdin))
        return false;
    return buf[0] == 'e' || buf[0] == 'E' || buf[0] == 'y' || buf[0] == 'Y';
}

void CliOperator::showMessage(const QString &text)
{
    // One run is one command: a warning repeated by every setting read is said once.
    const ExplainedError e = ExplainError(text);
    if (SayOnceInCommand(e))
        printError(e.text);
}

void CliOperator::showError(const QString &text) { printError(ExplainError(text).text); }

std::optional<QString> CliOperator::inputText(const QString &, const QString &, const QString &)
{
    if (inputs.empty())
        return std::nullopt;  // no one to type: the question counts as cancelled
    QString a = inputs.front();
    inputs.pop_front();
    return a;
}

std::optional<QString> CliOperator::pickDocumentKind(const QStringList &kinds)
{
    if (kindAnswer.isEmpty())
        return std::nullopt;
    for (const QString &k : kinds)
        if (k.compare(kindAnswer, Qt::CaseInsensitive) == 0)
            return k;
    return kindAnswer;
}
