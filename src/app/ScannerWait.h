#pragma once
#include <QObject>
#include <QPointer>
#include <QProgressDialog>


class QTimer;
class QWidget;
class ScanService;

// While the desk waits for the scanner (listing, the periodic check, a scan for the read or
// for an extra card) the scanner works on its own thread and the window keeps answering: a
// busy cursor shows, and after a moment a small window "Tarayıcı bekleniyor..." offers
// "Vazgeç", which stops the wait.
class ScannerWait : public QObject {
    Q_OBJECT
public:
    ScannerWait(ScanService &scans, QWidget *window);
    ~ScannerWait() override;

    bool waiting() const { return m_waiting; }
    // The cancel window of the running wait (created at once, shown after a moment).
    QProgressDialog *dialog() const { return m_dialog; }
    void cancel();

private:
    void begin();
    void end();

    ScanService &m_scans;
    QPointer<QWidget> m_window;
    QPointer<QProgressDialog> m_dialog;
    QTimer *m_showLater = nullptr;
    bool m_waiting = false;
};
