#include "acquisition/scan/ScanWorker.h"

#include <chrono>
#include <memory>

ScanWorker::ScanWorker() : m_thread([this] { loop(); }) {}

ScanWorker::~ScanWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScanWorker::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

std::shared_ptr<ScanWorker::Done> ScanWorker::post(const std::function<void()> &job)
{
    auto done = std::make_shared<Done>();
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back([job, done] {
            std::exception_ptr failure;
            try {
                job();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard l(done->mutex);
                done->failure = failure;
                done->finished = true;
            }
            done->cv.notify_all();
        });
    }
    m_wake.notify_all();
    return done;
}

void ScanWorker::run(const std::function<void()> &job, const std::function<void()> &pump)
{
    if (onWorkerThread()) {
        job();
        return;
    }
    const std::shared_ptr<Done> done = post(job);

    // The job works on the caller's variables: never leave before it is done, not even when
    // the pump throws.
    std::exception_ptr pumpFailure;
    std::unique_lock lock(done->mutex);
    while (!done->finished) {
        if (!pump || pumpFailure) {
            done->cv.wait(lock, [&] { return done->finished; });
            break;
        }
        lock.unlock();
        try {
            pump();
        } catch (...) {
            pumpFailure = std::current_exception();
        }
        lock.lock();
        done->cv.wait_for(lock, std::chrono::milliseconds(15), [&] { return done->finished; });
    }
    if (done->failure)
        std::rethrow_exception(done->failure);
    if (pumpFailure)
        std::rethrow_exception(pumpFailure);
}

bool ScanWorker::runAbandonable(const std::function<void()> &job, const std::function<void()> &pump,
                                const std::function<bool()> &abandon)
{
    if (onWorkerThread()) {
        job();
        return true;
    }
    const std::shared_ptr<Done> done = post(job);
    std::unique_lock lock(done->mutex);
    while (!done->finished) {
        if (abandon && abandon())
            return false;
        lock.unlock();
        if (pump)
            pump();
        lock.lock();
        done->cv.wait_for(lock, std::chrono::milliseconds(15), [&] { return done->finished; });
    }
    if (done->failure)
        std::rethrow_exception(done->failure);
    return true;
}
