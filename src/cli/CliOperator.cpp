#include "cli/CliOperator.h"

#include "cli/Commands.h"

CliOperator::CliOperator() { setCurrentOperator(this); }

CliOperator::~CliOperator() { setCurrentOperator(nullptr); }

bool CliOperator::askYesNo(const QString &text)
{
    printError(text + (yes ? QStringLiteral(" → Evet") : QStringLiteral(" → Hayır")));
    return yes;
}

void CliOperator::showMessage(const QString &text) { printError(text); }

void CliOperator::showError(const QString &text) { printError(text); }

std::optional<QString> CliOperator::inputText(const QString &, const QString &, const QString &)
{
    return std::nullopt;  // no one to type: the question counts as cancelled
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
