#include "transfer/DesktopSession.h"

#include "platform/x11/X11WindowSystem.h"
#include "transfer/ControlPath.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

DesktopSession &DesktopSession::instance()
{
    static DesktopSession s;
    return s;
}

DesktopSession::DesktopSession()
{
    m_xvfb = std::make_unique<XvfbServer>();
    if (m_xvfb->display().isEmpty())
        return;
    qputenv("DISPLAY", m_xvfb->display().toUtf8());
    m_bus = std::make_unique<QProcess>();
    m_bus->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!m_bus->waitForReadyRead(10000))
        return;
    const QByteArray address = m_bus->readLine().trimmed();
    if (address.isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    if (qgetenv("KOVALIX_TEST_WM") == "openbox") {
        m_wm = std::make_unique<QProcess>();
        m_wm->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_wm->waitForStarted(5000);
        // Up once it announces itself on the root window.
        for (int i = 0; i < 100; ++i) {
            Display *d = XOpenDisplay(nullptr);
            const Atom check = d ? XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True) : None;
            if (d)
                XCloseDisplay(d);
            if (check != None)
                break;
            QThread::msleep(50);
        }
    }
    m_up = true;
}

DesktopTransferBackends &DesktopSession::backends()
{
    if (!m_backends)
        m_backends = std::make_unique<DesktopTransferBackends>(CreateTransferBackends());
    return *m_backends;
}

void DesktopSession::stop()
{
    m_backends.reset();
    for (auto *p : {m_wm.get(), m_bus.get()}) {
        if (p && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished();
        }
    }
    m_wm.reset();
    m_bus.reset();
    m_xvfb.reset();
}

bool DesktopSession::loadLayout(const QString &layout)
{
    QProcess print;
    print.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout, QStringLiteral("-print")});
    if (!print.waitForFinished(10000) || print.exitCode() != 0)
        return false;
    QProcess comp;
    comp.start(QStringLiteral("xkbcomp"), {QStringLiteral("-w0"), QStringLiteral("-"), display()});
    comp.waitForStarted(5000);
    comp.write(print.readAllStandardOutput());
    comp.closeWriteChannel();
    const bool ok = comp.waitForFinished(10000) && comp.exitCode() == 0;
    QThread::msleep(200);  // the programs on the desktop take the new map
    return ok;
}

bool DesktopSession::useLayout(const QString &layout)
{
    if (m_layout == layout)
        return true;
    if (!loadLayout(layout))
        return false;
    m_layout = layout;
    return true;
}

bool DesktopSession::noKeyDown()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    char keys[32] = {};
    XQueryKeymap(d, keys);
    XCloseDisplay(d);
    for (char k : keys)
        if (k)
            return false;
    return true;
}

bool DesktopSession::capsLockOn()
{
    Display *d = XOpenDisplay(nullptr);
    XkbStateRec st{};
    XkbGetState(d, XkbUseCoreKbd, &st);
    XCloseDisplay(d);
    return st.locked_mods & LockMask;
}

void DesktopSession::setCapsLock(bool on)
{
    Display *d = XOpenDisplay(nullptr);
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XSync(d, False);
    XCloseDisplay(d);
}

QStringList TextBoxPaths(ControlTree &controls, const TopWindow &window)
{
    QStringList found;
    std::function<void(const QString &, int)> walk = [&](const QString &path, int depth) {
        for (int i = 1; i <= 30 && depth < 12; ++i) {
            const QString child = path.isEmpty() ? QString::number(i) : path + QLatin1Char(';') + QString::number(i);
            auto c = controls.find(window, ParseControlPath(child));
            if (!c)
                break;
            if (c->roleName() == QLatin1String("text") && c->hasEditableText())
                found << child;
            walk(child, depth + 1);
        }
    };
    walk(QString(), 0);
    return found;
}

TargetProgram::TargetProgram(const QString &program, const QStringList &args)
{
    m_p.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    m_p.setProcessEnvironment(env);
    m_p.start(program, args);
    m_p.waitForStarted(10000);
}

TargetProgram::~TargetProgram() { kill(); }

void TargetProgram::kill()
{
    if (m_p.state() != QProcess::NotRunning) {
        m_p.terminate();
        if (!m_p.waitForFinished(3000))
            m_p.kill();
        m_p.waitForFinished();
    }
}

bool TargetProgram::waitForWindow(const QString &caption)
{
    X11WindowSystem ws;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        for (const TopWindow &w : ws.topLevelWindows())
            if (w.caption == caption)
                return true;
        QThread::msleep(50);
    }
    return false;
}

QJsonObject TargetProgram::readJson(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (m_p.canReadLine()) {
            const QJsonDocument doc = QJsonDocument::fromJson(m_p.readLine());
            if (doc.isObject())
                return doc.object();
            continue;
        }
        if (!m_p.waitForReadyRead(200) && m_p.state() == QProcess::NotRunning && !m_p.canReadLine())
            break;
    }
    return {};
}

QString TargetProgram::readAllOutput(int timeoutMs)
{
    m_p.waitForFinished(timeoutMs);
    return QString::fromUtf8(m_p.readAllStandardOutput());
}
