#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real Chromium for the tests, headless by default, with its DevTools endpoint on a free
// loopback port (the browser picks it and writes it into its profile folder). Stopped when
// the object goes.
class Chromium {
public:
    // `startUrl` is opened in the first tab. Empty `display` runs headless.
    explicit Chromium(const QString &startUrl, const QString &display = QString());
    ~Chromium();
    bool running() const { return m_port != 0; }
    QString why() const { return m_why; }  // why it did not start
    quint16 port() const { return m_port; }
    // Waits until the single tab shows a loaded page with this title; false after ~10 s.
    bool waitForPage(const QString &title);

private:
    QTemporaryDir m_profile;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_why;
};
