#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One thread that does all of a device layer's work, one job at a time, in order. The caller
// waits for its job; while it waits, `pump` runs now and then (the window stays alive).
class ScanWorker {
public:
    ScanWorker();
    ~ScanWorker();  // finishes queued jobs, then stops
    ScanWorker(const ScanWorker &) = delete;
    ScanWorker &operator=(const ScanWorker &) = delete;

    // Runs `job` on the worker thread and returns when it is done; its exception is rethrown.
    void run(const std::function<void()> &job, const std::function<void()> &pump = {});
    // As run, but the caller stops waiting as soon as `abandon` says so (checked between
    // pumps) and gets false; the job then finishes on its own, so it must own what it
    // touches (capture by value or shared pointer).
    bool runAbandonable(const std::function<void()> &job, const std::function<void()> &pump,
                        const std::function<bool()> &abandon);
    bool onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    // A queued job's outcome, shared by the worker and the caller that waits for it.
    struct Done {
        std::mutex mutex;
        std::condition_variable cv;
        bool finished = false;
        std::exception_ptr failure;
    };
    std::shared_ptr<Done> post(const std::function<void()> &job);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};
