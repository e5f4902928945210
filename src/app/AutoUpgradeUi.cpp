#include "app/AutoUpgradeUi.h"

#include "config/Operator.h"
#include "config/Settings.h"
#include "services/upgrade/Upgrader.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

AutoUpgradeUi::AutoUpgradeUi(QWidget *window, Upgrader *upgrader)
    : QObject(window), m_window(window), m_upgrader(upgrader), m_timer(new QTimer(this))
{
    m_upgrader->setParent(this);
    m_upgrader->keepAlive = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); };
    m_timer->setInterval(kPeriodMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_upgrader->setAskFirst(true);  // from now on every upgrade is offered first
        check();
    });
    connect(m_upgrader, &Upgrader::began, m_timer, &QTimer::stop);
    connect(m_upgrader, &Upgrader::postponed, m_timer, qOverload<>(&QTimer::start));
    connect(m_upgrader, &Upgrader::aborted, this, [this] {
        closeProgress();
        m_timer->start();
    });
    connect(m_upgrader, &Upgrader::progress, this, &AutoUpgradeUi::showProgress);
    connect(m_upgrader, &Upgrader::installed, this, [this](const QString &) {
        closeProgress();
        currentOperator().showMessage(m_upgrader->lastMessage());
    });
}

AutoUpgradeUi *AutoUpgradeUi::prepare(QWidget *window)
{
    if (CurrentSettings().upgradeInfoFile.trimmed().isEmpty())
        return nullptr;  // no upgrader, no timer
    const UpgradeSettings s = UpgradeSettings::load(QCoreApplication::applicationDirPath());
    if (s.infoFile.isEmpty())
        return nullptr;
    auto *ui = new AutoUpgradeUi(window, new Upgrader(s));
    ui->m_upgrader->setAskFirst(false);  // a newer version found at start is installed at once
    // The first check runs once the window is up, then the timer takes over.
    QTimer::singleShot(0, ui, [ui] {
        ui->check();
        ui->m_timer->start();
    });
    return ui;
}

void AutoUpgradeUi::checkByHand(QWidget *window)
{
    AutoUpgradeUi *ui = window->findChild<AutoUpgradeUi *>(QString(), Qt::FindDirectChildrenOnly);
    if (!ui) {
        const UpgradeSettings s = UpgradeSettings::load(QCoreApplication::applicationDirPath());
        if (s.infoFile.isEmpty()) {
            currentOperator().showMessage(QStringLiteral("Güncelleme bilgi dosyası ayarlanmamış "
                                                         "([AutoUpgrade] Otomatik guncelleme dosyasi)."));
            return;
        }
        ui = new AutoUpgradeUi(window, new Upgrader(s));
    }
    ui->m_upgrader->setAskFirst(true);
    const int r = ui->check();
    if (r == int(UpgradeResult::UpToDate) || r == int(UpgradeResult::Failed))
        currentOperator().showMessage(ui->m_upgrader->lastMessage());
}

int AutoUpgradeUi::check()
{
    if (m_busy)
        return -1;
    m_busy = true;
    const UpgradeResult r = m_upgrader->check();
    m_busy = false;
    return int(r);
}

void AutoUpgradeUi::showProgress(int percent)
{
    if (!m_dialog) {
        m_dialog = new QProgressDialog(QStringLiteral("Kovalix güncelleniyor..."), QStringLiteral("İptal"), 0, 100, m_window);
        m_dialog->setObjectName(QStringLiteral("dlgGuncelleme"));
        m_dialog->setWindowTitle(QStringLiteral("Otomatik Güncelleme"));
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        connect(m_dialog, &QProgressDialog::canceled, m_upgrader, &Upgrader::cancel);
    }
    m_dialog->setLabelText(Upgrader::progressText(percent));
    m_dialog->setValue(percent);
}

void AutoUpgradeUi::closeProgress()
{
    if (m_dialog)
        m_dialog->deleteLater();
}
