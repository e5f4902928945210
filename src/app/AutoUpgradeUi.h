#pragma once
#include <QObject>
#include <QPointer>

class QProgressDialog;
class QTimer;
class QWidget;
class Upgrader;

// The window's automatic upgrade: with an information file set, a silent check right after
// start, then one every three minutes that asks first; the timer rests while an upgrade runs
// and resumes when the operator postpones it or it fails. A progress dialog shows the download.
class AutoUpgradeUi : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 180000;

    // PrepareAutoUpgrader: nullptr when "AutoUpgrade" / "Otomatik guncelleme dosyasi" is empty.
    static AutoUpgradeUi *prepare(QWidget *window);
    // "Güncellemeleri Denetle": one asking check now (also without the timer's set-up).
    static void checkByHand(QWidget *window);

    Upgrader *upgrader() const { return m_upgrader; }
    QTimer *timer() const { return m_timer; }
    // One check unless one is running; the UpgradeResult as a number, -1 when skipped.
    int check();

private:
    AutoUpgradeUi(QWidget *window, Upgrader *upgrader);
    void showProgress(int percent);
    void closeProgress();

    QWidget *m_window;
    Upgrader *m_upgrader;
    QTimer *m_timer;
    QPointer<QProgressDialog> m_dialog;
    bool m_busy = false;
};
