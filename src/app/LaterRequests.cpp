#include "app/LaterRequests.h"

LaterRequests::LaterRequests(std::function<bool()> busy, QObject *parent)
    : QObject(parent), m_busy(std::move(busy))
{
    // A modal window closes without telling us; a short look is enough for a desk.
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &LaterRequests::drain);
}

void LaterRequests::run(std::function<void()> work)
{
    m_queue.push_back(std::move(work));
    drain();
}

void LaterRequests::drain()
{
    if (m_draining)
        return;
    m_draining = true;
    while (!m_queue.empty() && !m_busy()) {
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        work();
    }
    m_draining = false;
    if (m_queue.empty())
        m_poll.stop();
    else if (!m_poll.isActive())
        m_poll.start();
}
