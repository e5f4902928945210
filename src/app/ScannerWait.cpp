#include "app/ScannerWait.h"

#include "acquisition/scan/ScanService.h"
#include "config/Operator.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <limits>

ScannerWait::ScannerWait(ScanService &scans, QWidget *window) : QObject(window), m_scans(scans), m_window(window)
{
    m_showLater = new QTimer(this);
    m_showLater->setSingleShot(true);
    m_showLater->setInterval(400);  // a quick answer needs no window
    connect(m_showLater, &QTimer::timeout, this, [this] {
        if (m_waiting && m_dialog)
            m_dialog->show();
    });
    m_scans.processEvents = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 30); };
    m_scans.waiting = [this](bool on) { on ? begin() : end(); };
}

ScannerWait::~ScannerWait()
{
    m_scans.waiting = nullptr;
    m_scans.processEvents = nullptr;
    if (m_waiting)
        QApplication::restoreOverrideCursor();
}

void ScannerWait::begin()
{
    if (m_waiting)
        return;
    m_waiting = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Over whatever window is in front (the settings or extra-card window are modal).
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_window;
    m_dialog = new QProgressDialog(QStringLiteral("Tarayıcı bekleniyor..."), QStringLiteral("Vazgeç"), 0, 0, owner);
    m_dialog->setObjectName(QStringLiteral("dlgTarayiciBekle"));
    m_dialog->setWindowTitle(QStringLiteral("Tarayıcı"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());  // shown by the timer only
    m_dialog->reset();
    m_dialog->hide();
    connect(m_dialog, &QProgressDialog::canceled, this, &ScannerWait::cancel);
    m_showLater->start();
}

void ScannerWait::end()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_showLater->stop();
    if (m_dialog) {
        m_dialog->disconnect(this);
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    QApplication::restoreOverrideCursor();
}

void ScannerWait::cancel()
{
    if (!m_waiting)
        return;
    m_scans.cancel();
    ShowStatus(ScanText::Cancelled);
}
