#include "StoreTestEnv.h"

#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Database drivers are plugins and the copy label needs fonts: both want an application object.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kovalix-store-test";
        static char *argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QGuiApplication *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const g_env =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

QByteArray runProgram(const QString &program, const QStringList &args, const QByteArray &input, bool *ok)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        if (ok)
            *ok = false;
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (ok)
        *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}
