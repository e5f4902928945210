#pragma once
#include "transfer/hotel/HotelDesk.h"

#include <QDialog>
#include <functional>

class IdentityForm;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The guest-card dialog "Profile Aktar": the hotel's reservations of an arrival date, and the
// transfer of the record on screen into the chosen person's guest card.
class TFAktar : public QDialog {
    Q_OBJECT
public:
    TFAktar(HotelDesk &desk, const QString &surname, QWidget *parent = nullptr);

    // Prints (or, with `design`, designs) the registration card of the record; the button
    // "Yazdır" shows only when it is set.
    void setPrintCard(std::function<void(bool design)> print);

    QDateEdit *GelisD() const { return m_date; }
    QRadioButton *reservations() const { return m_reserved; }
    QRadioButton *checkedIn() const { return m_checkedIn; }
    QTableView *grid() const { return m_grid; }
    QStandardItemModel *model() const { return m_model; }
    QToolButton *SBAktar() const { return m_aktar; }
    QAction *overwriteAction() const { return m_overwrite; }
    QPushButton *SBCIn() const { return m_checkIn; }
    QPushButton *SBYaz() const { return m_print; }
    QLabel *footer() const { return m_footer; }

public Q_SLOTS:
    void SBOkuClick();
    void SBAktarClick(bool overwrite = false);
    void SBCInClick();
    void SBYazClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void guarded(const std::function<void()> &f);
    void showList();
    void selectCurrent();

    HotelDesk &m_desk;
    QString m_surname;
    std::function<void(bool)> m_printCard;
    bool m_ctrlOnly = false;
    bool m_shown = false;
    QDateEdit *m_date;
    QRadioButton *m_reserved;
    QRadioButton *m_checkedIn;
    QTableView *m_grid;
    QStandardItemModel *m_model;
    QLabel *m_footer;
    QToolButton *m_aktar;
    QAction *m_overwrite;
    QPushButton *m_print;
    QPushButton *m_checkIn;
};

// The hotel database route of a transfer: connects to "Otel Veritabani" / "ConnectionStr",
// shows the dialog for the record modally, closes the connection. `count` raises the record's
// AKTARILDI; `print` (may be empty) prints its registration card. Errors go to the operator.
void OpenHotelTransfer(QWidget *parent, const IdentityForm &record, std::function<void()> count,
                       std::function<void(bool design)> print = {});
