#include "support/TestSupport.h"

#include "config/AppHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TempHome::TempHome() : m_dir(std::make_unique<QTemporaryDir>())
{
    EXPECT_TRUE(m_dir->isValid());
    m_previous = AppHome::dir();
    AppHome::setDir(m_dir->path());
}

TempHome::~TempHome() { AppHome::setDir(m_previous); }

QString TempHome::dir() const { return AppHome::dir(); }

ScriptedOperator::ScriptedOperator() { setCurrentOperator(this); }

ScriptedOperator::~ScriptedOperator() { setCurrentOperator(nullptr); }

bool ScriptedOperator::askYesNo(const QString &text)
{
    questions << text;
    if (yesNoAnswers.empty())
        return false;
    const bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedOperator::inputText(const QString &, const QString &prompt,
                                                   const QString &)
{
    questions << prompt;
    if (inputAnswers.empty())
        return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedOperator::pickDocumentKind(const QStringList &kinds)
{
    pickerOffers = kinds;
    if (kindAnswers.empty())
        return std::nullopt;
    auto a = kindAnswers.front();
    kindAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedOperator::pickImageFile()
{
    if (fileAnswers.empty())
        return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString sharedTestData(const QString &relative)
{
    // KOVALIX_SHARED_TESTDATA: the folder elsewhere (a worktree not beside it).
    const QString root = qEnvironmentVariableIsSet("KOVALIX_SHARED_TESTDATA")
                             ? qEnvironmentVariable("KOVALIX_SHARED_TESTDATA")
                             : QStringLiteral(KOVALIX_SOURCE_DIR) + "/../shared/testdata";
    const QString p = QDir::cleanPath(root + "/" + relative);
    return QFile::exists(p) ? p : QString();
}

QString sourcePath(const QString &relative) { return QStringLiteral(KOVALIX_SOURCE_DIR) + "/" + relative; }

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
