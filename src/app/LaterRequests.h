#pragma once
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// Reads that arrive while the window cannot take them (a question box or another modal window
// is open, a read is running, the window is not shown yet) wait here in arrival order and run
// as soon as it can: a hotkey or a hand-over during "delete?" never writes into the record the
// question is about, and none is lost.
class LaterRequests : public QObject {
    Q_OBJECT
public:
    // `busy` says whether the window must not start a read now.
    explicit LaterRequests(std::function<bool()> busy, QObject *parent = nullptr);

    // Runs `work` now when the window is free and nothing waits before it; queues it otherwise.
    void run(std::function<void()> work);
    int waiting() const { return int(m_queue.size()); }
    // Runs what waits, one request after another, while the window is free.
    void drain();

private:
    std::function<bool()> m_busy;
    std::deque<std::function<void()>> m_queue;
    QTimer m_poll;
    bool m_draining = false;
};
