#include "app/InstanceChannel.h"

#include "app/HandOver.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtEndian>
#include <unistd.h>
#include <pwd.h>

namespace {

QString userName()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        if (const passwd *pw = getpwuid(getuid()))
            u = QString::fromLocal8Bit(pw->pw_name);
    if (u.isEmpty())
        u = QString::number(getuid());
    return u;
}

}  // namespace

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_poll(new QTimer(this))
{
    m_poll->setInterval(100);  // a modal window closes without telling us
    connect(m_poll, &QTimer::timeout, this, &InstanceChannel::deliverWaiting);
    // Only this user may hand paths over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::serverName()
{
    // One desk per user and desktop: the X display names the desktop when there is one.
    QString display = qEnvironmentVariable("DISPLAY");
    display.remove(QLatin1Char('/'));
    return QStringLiteral("Kovalix-") + userName() + (display.isEmpty() ? QString() : QLatin1Char('-') + display)
           + QStringLiteral("-TFKimlikTara3");
}

bool InstanceChannel::sendToRunning(const QString &payload, int connectTimeoutMs)
{
    QLocalSocket s;
    s.connectToServer(serverName());
    if (!s.waitForConnected(connectTimeoutMs))
        return false;
    const QByteArray body = HandOver::encode(payload);
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(quint32(body.size()), frame.data());
    s.write(frame + body);
    if (!s.waitForBytesWritten(connectTimeoutMs))
        return true;  // the receiver is there but stuck; nothing more to do
    // The receiver answers after it has handled the payload (a whole read): no time limit
    // while it is connected.
    while (s.state() == QLocalSocket::ConnectedState && s.bytesAvailable() < 1)
        s.waitForReadyRead(1000);
    return true;
}

bool InstanceChannel::listen()
{
    if (m_server->listen(serverName()))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A live instance answers; a socket left by a crashed one does not and is replaced.
    QLocalSocket probe;
    probe.connectToServer(serverName());
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

bool InstanceChannel::isListening() const { return m_server->isListening(); }

void InstanceChannel::accept()
{
    while (QLocalSocket *raw = m_server->nextPendingConnection()) {
        QPointer<QLocalSocket> s(raw);
        connect(raw, &QLocalSocket::disconnected, raw, &QObject::deleteLater);
        connect(raw, &QLocalSocket::readyRead, this, [this, s] {
            if (!s || s->property("handled").toBool())
                return;
            if (s->bytesAvailable() < 4)
                return;
            const QByteArray head = s->peek(4);
            const quint32 size = qFromLittleEndian<quint32>(head.constData());
            if (size > quint32(kMaxPayloadBytes)) {
                s->abort();
                return;
            }
            if (s->bytesAvailable() < qint64(4 + size))
                return;
            s->read(4);
            const QString payload = HandOver::decode(s->read(size));
            s->setProperty("handled", true);
            // Too early or busy: the sender waits until the window can read it.
            m_waiting.push_back({payload, s});
            deliverWaiting();
        });
    }
}

void InstanceChannel::deliver(const QString &payload, QLocalSocket *socket)
{
    QPointer<QLocalSocket> s(socket);
    if (handler)
        handler(payload);
    // The sender may have gone while the read ran.
    if (s && s->state() == QLocalSocket::ConnectedState) {
        s->write("1");
        s->flush();
        s->disconnectFromServer();
    }
}

void InstanceChannel::setHandler(std::function<void(const QString &)> h, std::function<bool()> ready)
{
    handler = std::move(h);
    m_ready = std::move(ready);
    if (!m_waiting.empty())
        QTimer::singleShot(0, this, &InstanceChannel::deliverWaiting);
}

void InstanceChannel::deliverWaiting()
{
    if (m_delivering)
        return;
    m_delivering = true;
    while (handler && !m_waiting.empty() && (!m_ready || m_ready())) {
        const Waiting w = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        deliver(w.payload, w.socket);
    }
    m_delivering = false;
    if (m_waiting.empty())
        m_poll->stop();
    else if (!m_poll->isActive())
        m_poll->start();
}
