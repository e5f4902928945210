#pragma once
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <unistd.h>

// A private X server for one test: a free display number, started and stopped by the test.
class XvfbServer {
public:
    XvfbServer()
    {
        for (int n = 90 + getpid() % 60; n < 400; ++n) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            m_process.start("Xvfb", {QString(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!m_process.waitForStarted(5000))
                return;
            for (int i = 0; i < 100 && m_process.state() == QProcess::Running; ++i) {
                if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n))) {
                    m_display = QString(":%1").arg(n);
                    return;
                }
                QThread::msleep(50);
            }
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    ~XvfbServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    QString display() const { return m_display; }  // empty when it did not start

private:
    QProcess m_process;
    QString m_display;
};
