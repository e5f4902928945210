#pragma once
#include "acquisition/scan/Scanner.h"

#include <atomic>
#include <memory>
#include <mutex>

struct SaneSession;

// Scanning through SANE (libsane's dll backend: every backend its configuration enables).
// All SANE calls run on one thread the process shares; callers wait, pumping.
class SaneScanner : public Scanner {
public:
    SaneScanner();
    ~SaneScanner() override;

    QList<ScannerDevice> devices(const WaitPump &pump = {}) override;
    bool probe(const ScannerDevice &device, const WaitPump &pump = {}) override;
    ScanResult acquire(const ScannerDevice &device, const ScanRequest &request,
                       const WaitPump &pump = {}) override;
    void cancel() override;
    void clearCancel() override { m_cancel = false; }
    bool cancelRequested() const override { return m_cancel; }
    bool busy() const override { return m_busy; }

private:
    void scan(const ScannerDevice &device, const ScanRequest &request, ScanResult &r);
    void setHandle(void *handle);

    std::shared_ptr<SaneSession> m_session;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
    std::mutex m_handleMutex;
    void *m_handle = nullptr;  // the open device while scanning, for cancel
};
