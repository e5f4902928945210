#include "Chromium.h"

#include "config/EException.h"
#include "transfer/web/DevTools.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

Chromium::Chromium(const QString &startUrl, const QString &display)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (exe.isEmpty()) {
        m_why = QStringLiteral("chromium is not installed");
        return;
    }
    QStringList args = {QStringLiteral("--remote-debugging-port=0"),
                        QStringLiteral("--remote-debugging-address=127.0.0.1"),
                        QStringLiteral("--user-data-dir=") + m_profile.path(),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--no-default-browser-check"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--disable-quic"),
                        QStringLiteral("--no-sandbox"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--disable-dev-shm-usage")};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty())
        args << QStringLiteral("--headless=new");
    else
        env.insert(QStringLiteral("DISPLAY"), display);
    args << startUrl;
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(exe, args);
    if (!m_process.waitForStarted(10000)) {
        m_why = QStringLiteral("chromium did not start");
        return;
    }
    // The browser writes the port it took as the first line of DevToolsActivePort.
    const QString portFile = m_profile.filePath(QStringLiteral("DevToolsActivePort"));
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QFile f(portFile);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray line = f.readLine().trimmed();
            if (!line.isEmpty()) {
                m_port = quint16(line.toUInt());
                break;
            }
        }
        QThread::msleep(50);
    }
    if (m_port == 0)
        m_why = QStringLiteral("chromium gave no DevTools port: ") + QString::fromUtf8(m_process.readAll().left(2000));
}

Chromium::~Chromium()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool Chromium::waitForPage(const QString &title)
{
    // The browser lists the tab before the page has loaded.
    for (int i = 0; i < 200 && running(); ++i) {
        try {
            const QList<DevTools::Page> pages = DevTools::pages(m_port);
            if (pages.size() == 1 && pages.first().title == title
                && DevTools::evaluate(pages.first(), QStringLiteral("document.readyState")).toString()
                       == QLatin1String("complete"))
                return true;
        } catch (const EException &) {
        }
        QThread::msleep(50);
    }
    return false;
}
