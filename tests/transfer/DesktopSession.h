#pragma once
#include "app/XvfbServer.h"
#include "platform/TransferBackends.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// One desktop for a whole test program: a private Xvfb, a session bus (AT-SPI starts on it
// on demand) and, when KOVALIX_TEST_WM=openbox, a window manager.
class DesktopSession {
public:
    static DesktopSession &instance();
    bool up() const { return m_up; }
    bool windowManager() const { return m_wm != nullptr; }
    QString display() const { return m_xvfb ? m_xvfb->display() : QString(); }
    void stop();
    // The transfer backends on this desktop, made on first use; stop() closes them first.
    DesktopTransferBackends &backends();

    // Loads a keyboard layout ("us", "tr") into the server's map.
    bool loadLayout(const QString &layout);
    // Loads the layout unless it is the one loaded last.
    bool useLayout(const QString &layout);
    // True when no key of the keyboard is down.
    bool noKeyDown();
    bool capsLockOn();
    void setCapsLock(bool on);

private:
    DesktopSession();
    std::unique_ptr<XvfbServer> m_xvfb;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_wm;
    std::unique_ptr<DesktopTransferBackends> m_backends;
    bool m_up = false;
    QString m_layout;
};

// The control paths of a window's text boxes, in tree order, as a set-up tool records them.
QStringList TextBoxPaths(ControlTree &controls, const TopWindow &window);

// A target program on the desktop; its output lines are read as JSON.
class TargetProgram {
public:
    TargetProgram(const QString &program, const QStringList &args);
    ~TargetProgram();
    bool waitForWindow(const QString &caption);
    QJsonObject readJson(int timeoutMs = 10000);  // next JSON line on standard output
    QString readAllOutput(int timeoutMs = 10000); // everything until it ends
    void write(const QByteArray &b) { m_p.write(b); m_p.waitForBytesWritten(1000); }
    void kill();
    qint64 pid() const { return m_p.processId(); }

private:
    QProcess m_p;
};
