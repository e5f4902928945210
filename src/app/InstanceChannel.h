#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One running window per user session: the first start listens on a local socket named after
// the user and the window class; a later start hands its payload over and waits until the
// running window has handled it.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // "Kovalix-<user>[-<display>]-TFKimlikTara3"
    static QString serverName();

    // Second start: sends the payload to a running instance. True when one took it (the call
    // returns after the receiver finished handling it, or gave up on a dead receiver).
    static bool sendToRunning(const QString &payload, int connectTimeoutMs = 2000);

    // First start: listens; false when another instance answers on the name.
    bool listen();
    bool isListening() const;

    // Called on the UI thread with each payload; the sender is answered after it returns.
    // Payloads that arrive while there is none (the window is still being built) wait, with
    // their senders, until setHandler() gives one.
    std::function<void(const QString &)> handler;
    // `ready`, when given, says whether the receiver can take a payload now (no question box
    // open, no read running); until then payloads wait as well.
    void setHandler(std::function<void(const QString &)> h, std::function<bool()> ready = {});
    int waiting() const { return int(m_waiting.size()); }

    // Payloads larger than this are refused (a hand-over is a path, not a file).
    static constexpr int kMaxPayloadBytes = 64 * 1024;

private:
    void accept();
    void deliver(const QString &payload, QLocalSocket *socket);
    void deliverWaiting();

    QLocalServer *m_server;
    struct Waiting {
        QString payload;
        QPointer<QLocalSocket> socket;
    };
    std::vector<Waiting> m_waiting;
    std::function<bool()> m_ready;
    QTimer *m_poll;
    bool m_delivering = false;
};
