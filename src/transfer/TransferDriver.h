#pragma once
#include "transfer/ControlTree.h"
#include "transfer/KeyInjector.h"
#include "transfer/MappingList.h"
#include "transfer/WindowSystem.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class IdentityForm;
struct Settings;

// The desktop's backends a transfer into a window needs; any may be missing (no desktop).
struct TransferBackends {
    WindowSystem *windows = nullptr;
    ControlTree *controls = nullptr;
    KeyInjector *keys = nullptr;
};

// What became of one transfer.
enum class TransferOutcome {
    NoTarget,    // no window and no hotel database: nothing happened
    HotelRoute,  // no window; the hotel database route was taken
    Delivered,   // a window delivery ran (reported and counted)
    Failed,      // the delivery stopped with an error (shown; not counted)
};

// The transfer of the record on screen into the hotel program's window.
class TransferDriver {
public:
    TransferDriver(IdentityForm &form, const TransferBackends &backends);

    MappingList &mapping() { return m_mapping; }

    // The stored values of the record on screen, column by column in table order (dates
    // as the key sequence wants them); empty when there is no stored record.
    std::function<QList<QPair<QString, QString>>()> recordValues;
    // Raises AKTARILDI of the stored record by one.
    std::function<void()> countDelivery;
    // The hotel database route (guest-card dialog); unset: said to the operator.
    std::function<void()> hotelRoute;
    // The person choice: preselected position 0..4 or -1; the chosen position or nullopt.
    std::function<std::optional<int>(int preselected)> choosePerson;
    // The debug page shows: the typed sequence is shown to the operator.
    std::function<bool()> debugVisible;
    // Lets the front end's window live while keys are typed.
    std::function<void()> pumpEvents;
    // After the mapping list changed (the window shows it).
    std::function<void()> mappingChanged;
    // How long a target may take to get the keyboard focus.
    int focusWaitMs = 3000;

    // TransferRecord
    TransferOutcome transferRecord(bool useSecondSequence);
    // FindTargetWindow: the window and its label; loads the form's mapping file.
    TopWindow findTargetWindow(QString *label);
    // ChooseTargetForm after the set-up dialog: mapping of the first form, the four form keys.
    void reloadTargetForms();

    // Deliveries, public for the tools and tests.
    void typeKeySequence(bool useSecondSequence, const TopWindow &target);
    void deliverControlByControl(const TopWindow &target);
    // The sequence that would be typed (steps 1 and 5-6 of the key-sequence delivery).
    QString filledKeySequence(bool useSecondSequence);

private:
    QString chooseSequence(bool useSecondSequence, const QString &documentType);
    void applyNationalityToBirthPlace();
    void activateAndWait(const TopWindow &target);
    void sendValueToControl(const TopWindow &target, Control &control, const QString &value);
    void selectComboByIndex(const TopWindow &target, Control &control, const QString &editName,
                            const QString &value);
    bool typeKeys(const QString &text, const TopWindow &target);
    QList<QPair<QString, QString>> sequenceValues();

    IdentityForm &m_form;
    TransferBackends m_b;
    MappingList m_mapping;
    int m_lastPerson = 0;
};

// Key-sequence values of the window's fields (when no stored record stands behind them).
QList<QPair<QString, QString>> SequenceValuesOfForm(const IdentityForm &form, const QString &dateSeparator);
