#pragma once
#include "recognition/ReadSession.h"
#include "transfer/TransferDriver.h"

#include <QObject>
#include <functional>
#include <memory>

class MainWindow;
class QTableWidget;

// The window's transfer commands: "Aktar" (F3), "Aktar 2", the Scroll Lock hotkeys, the scan
// hotkey's automatic transfer and the read pipeline's transfer after each read. The mapping
// list VLE shows (and lets the operator edit) what the deliveries use.
class TransferCommands : public QObject, public RecordTransfer {
    Q_OBJECT
public:
    TransferCommands(MainWindow &window, QTableWidget *mappingList, const TransferBackends &backends);
    ~TransferCommands() override;

    TransferDriver &driver() { return *m_driver; }
    // The hotel database route (guest-card dialog); unset: the operator is told.
    std::function<void()> &hotelRoute() { return m_driver->hotelRoute; }

    // TransferRecord with the window's record.
    TransferOutcome transfer(bool useSecondSequence);
    // The scan hotkey after its read: the kinds of "Otomatik aktarilacak kimlikturleri",
    // then the window goes down.
    void afterScanHotkey();

    // RecordTransfer (the read pipeline)
    void transferRecord(ReadSession &s, bool useSecondSequence) override;

private:
    void listToDriver();
    void driverToList();

    MainWindow &m_window;
    QTableWidget *m_list;
    std::unique_ptr<TransferDriver> m_driver;
    bool m_busy = false;
};
