#include "app/TransferCommands.h"

#include "app/MainWindow.h"
#include "app/RecordGrid.h"
#include "app/ReportCommands.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "services/Workstation.h"
#include "store/StoreContext.h"
#include "transfer/TransferRecordStore.h"
#include "transfer/ui/TFAktar.h"
#include "transfer/ui/TFKisiSec.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTableWidget>

TransferCommands::TransferCommands(MainWindow &window, QTableWidget *mappingList, const TransferBackends &backends)
    : m_window(window), m_list(mappingList)
{
    Workstation &station = window.station();
    m_driver = std::make_unique<TransferDriver>(station.form(), backends);
    m_driver->recordValues = [&station] {
        const KimlikRow *row = station.store().listing.isOpen() ? station.store().listing.currentRow() : nullptr;
        const QString shown = station.form().text(QStringLiteral("EDIT_KIMLIKID"));
        if (!row || (!shown.isEmpty() && row->idText() != shown))
            return QList<QPair<QString, QString>>();
        return SequenceValuesOfRow(*row, CurrentSettings().dateSeparator);
    };
    m_driver->countDelivery = [this, &station] {
        CountTransferDelivery(station.store());
        if (m_window.grid())
            m_window.grid()->refresh();
    };
    // Without the hotel program's window the guest card goes into the hotel database.
    m_driver->hotelRoute = [this] {
        OpenHotelTransfer(&m_window, m_window.station().form(), m_driver->countDelivery, [this](bool design) {
            if (design)
                ReportCommands::designCard(m_window);
            else
                ReportCommands::printCard(m_window);
        });
    };
    m_driver->choosePerson = [this](int preselected) { return TFKisiSec::Ask(preselected, &m_window); };
    m_driver->debugVisible = [] { return CurrentSettings().debugPage; };
    m_driver->pumpEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    m_driver->mappingChanged = [this] { driverToList(); };
    station.session().setTransfer(this);

    for (const char *name : {"LBAktar", "LblAktar2"}) {
        QAction *a = window.action(QString::fromLatin1(name));
        if (!a)
            continue;
        a->setEnabled(true);
        a->setToolTip(a->text() + (QLatin1String(name) == QLatin1String("LBAktar") ? QStringLiteral(" (F3)") : QString()));
        a->setStatusTip(QString());
        const bool second = QLatin1String(name) == QLatin1String("LblAktar2");
        connect(a, &QAction::triggered, this, [this, second] {
            // With "Aktarimda Mail Gonder" on, "Aktar" opens the mail window instead.
            if (!second && CurrentSettings().mailOnTransfer)
                return;
            transfer(second);
        });
    }
}

TransferCommands::~TransferCommands()
{
    m_window.station().session().setTransfer(nullptr);
}

void TransferCommands::listToDriver()
{
    if (!m_list)
        return;
    QVector<MappingList::Row> rows;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QTableWidgetItem *k = m_list->item(r, 0);
        const QTableWidgetItem *v = m_list->item(r, 1);
        rows << MappingList::Row{k ? k->text() : QString(), v ? v->text() : QString()};
    }
    m_driver->mapping().setRows(rows);
}

void TransferCommands::driverToList()
{
    if (!m_list)
        return;
    const QVector<MappingList::Row> &rows = m_driver->mapping().rows();
    m_list->setRowCount(0);
    for (const MappingList::Row &row : rows) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        m_list->setItem(r, 0, new QTableWidgetItem(row.first));
        m_list->setItem(r, 1, new QTableWidgetItem(row.second));
    }
}

TransferOutcome TransferCommands::transfer(bool useSecondSequence)
{
    // One transfer at a time: the hotkeys may fire again while keys are typed.
    if (m_busy || m_window.isReading())
        return TransferOutcome::Failed;
    m_busy = true;
    listToDriver();
    TransferOutcome outcome = TransferOutcome::Failed;
    try {
        outcome = m_driver->transferRecord(useSecondSequence);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
    m_busy = false;
    return outcome;
}

void TransferCommands::afterScanHotkey()
{
    const QString type = m_window.station().form().text(QStringLiteral("EDIT_BELGETIPI"));
    if (type.isEmpty() || !CurrentSettings().autoTransferKinds.contains(type))
        return;
    transfer(false);
    m_window.showMinimized();
}

void TransferCommands::transferRecord(ReadSession &, bool useSecondSequence)
{
    if (m_busy)
        return;
    m_busy = true;
    listToDriver();
    try {
        m_driver->transferRecord(useSecondSequence);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
    m_busy = false;
}
