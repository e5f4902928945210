#pragma once
#include "app/Languages.h"
#include "transfer/recorder/KeyboardTracker.h"
#include "transfer/TransferDriver.h"

#include <QHash>
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class FieldEdit;
class FieldEdits;
class HotkeyService;
class ImageView;
class LaterRequests;
class PageSource;
class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabBar;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class RecordGrid;
class Ribbon;
class ScannerWait;
class WidgetOperator;
class TransferCommands;
class Workstation;
struct ListingFilter;

// What the program entry hands the window: the desktop's backends.
struct WindowBackends {
    HotkeyService *hotkeys = nullptr;                  // global hotkeys; none: not registered
    std::function<bool(quintptr)> activateWindow;      // brings the window forward at OS level
    std::function<void()> checkScanner;                // the scanner check of each timer tick
    PageSource *pageSource = nullptr;                  // the scanner; none: only files are read
    KeyboardTrackerFactory keyboardTrackers;           // the key sequence recorder's tracker
    TransferBackends transfer;                         // the hotel program's windows and keys
};

// TFKimlikTara3: the main window. Owns the desk's services (Workstation) and shows them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const WindowBackends &backends = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    Workstation &station() { return *m_station; }
    QAction *action(const QString &objectName) const;
    FieldEdits &fields() { return *m_fields; }
    FieldEdit *edit(const QString &name) const;
    RecordGrid *grid() const { return m_grid; }
    Ribbon *ribbon() const { return m_ribbon; }
    QTabWidget *pages() const { return m_pages; }
    ImageView *frontView() const { return m_imageOn; }
    ImageView *backView() const { return m_imageArka; }
    QLabel *statusPanel() const { return m_statusPanel; }
    QString selectedRegion() const { return m_selectedRegion; }
    QTimer *scannerTimer() const { return m_scannerTimer; }
    ScannerWait *scannerWait() const { return m_scanWait; }
    QDateEdit *dateFrom() const { return m_dtp1; }
    QDateEdit *dateTo() const { return m_dtp2; }
    WidgetOperator *widgetOperator() const { return m_operator.get(); }
    QList<LangItem> languageItems();

    // The command line of the first start, read after the window first shows.
    void setStartArguments(const QStringList &args) { m_startArgs = args; }

    // Commands the entry, the hotkeys and the tests call.
    void scanAndRead(const QString &path = QString());
    void handleHandOver(const QString &payload);
    void clearForm();
    void reopenList();
    void applyLanguage(const QString &name);
    void applySkin(const QString &name);
    // Reads the selection file and writes the text into `target` (and teaches, when on).
    void dropRegionOn(QWidget *target);
    // Reads the selection file and sets the text into a text box of another program.
    void dropRegionOnControl(const std::shared_ptr<Control> &target);
    void bringToFront();
    bool isReading() const;
    // No read runs and no modal window (question box, settings, extra cards) is open: a
    // hotkey or hand-over read may start. Those arriving otherwise wait.
    bool canReadNow() const;
    void onHotkey(int id);
    TransferCommands *transferCommands() const { return m_transfer.get(); }
    const WindowBackends &backends() const { return m_backends; }

    // The teaching picker (TFKimlikSec with typed names); tests answer it themselves.
    std::function<std::optional<QString>()> pickTeachKind;

Q_SIGNALS:
    // After each hand-over was handled (the second start is answered then).
    void handOverHandled(const QString &payload);
    void firstShown();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QAction *makeAction(const QString &name, const QString &caption, const QString &icon,
                        const QKeySequence &key = {}, bool toggle = false);
    QAction *laterAction(const QString &name, const QString &caption, const QString &icon,
                         const QKeySequence &key = {});
    void buildRibbon();
    void buildPages();
    void buildListPanel();
    void buildStatusBar();
    QWidget *fieldGroup(QGroupBox *box, const QList<QStringList> &rows);
    void wireSession();
    void loadWindowSettings();
    void firstShowing();
    void registerHotkeys();
    void runCommand(const std::function<void()> &command);
    ListingFilter listingFilter() const;
    void showListingStatus();
    void onSelection(ImageView *view, const QRect &pixels);
    // The text of the selection file ("Kelime Algılanamadı" when none).
    QString recogniseSelection();
    void cropActive();
    void rotateActive();
    void onTeachToggled(bool on);
    void onScannerTick();
    void onClerkWaits(bool waiting, bool kind);
    void showStatus(const QString &text);
    void showImages();
    void setDatePreset(int which);

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<WidgetOperator> m_operator;
    std::unique_ptr<TransferCommands> m_transfer;  // before the station goes
    WindowBackends m_backends;
    FieldEdits *m_fields = nullptr;
    Ribbon *m_ribbon = nullptr;
    QHash<QString, QAction *> m_actions;
    QTabWidget *m_pages = nullptr;
    ImageView *m_imageOn = nullptr;
    ImageView *m_imageArka = nullptr;
    ImageView *m_imageTemp = nullptr;
    ImageView *m_imageOrj = nullptr;
    QListWidget *m_multiImage = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPlainTextEdit *m_plainText = nullptr;
    QTableWidget *m_vle = nullptr;
    QTabWidget *m_debugPages = nullptr;
    QWidget *m_tabKontrol = nullptr;
    QWidget *m_tabOrj = nullptr;
    RecordGrid *m_grid = nullptr;
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    QGroupBox *m_gbCikis = nullptr;
    QTabBar *m_tabCikis = nullptr;
    QLabel *m_statusPanel = nullptr;
    QProgressBar *m_busyBar = nullptr;
    QTimer *m_scannerTimer = nullptr;
    QMenu *m_skinMenu = nullptr;
    QMenu *m_langMenu = nullptr;
    QMenu *m_aktarMenu = nullptr;
    QToolButton *m_aktarButton = nullptr;
    QStringList m_startArgs;
    QString m_selectedRegion;
    QString m_currentSkin;
    QString m_lastArchiveEntry;
    bool m_shown = false;
    bool m_closing = false;
    bool m_otherBusy = false;  // "Tekrar Oku" and region reads hold the read state too
    LaterRequests *m_later = nullptr;  // hotkey and hand-over reads while the window is busy
    ScannerWait *m_scanWait = nullptr;
    QDate m_listedFrom, m_listedTo;  // the dates of the last listing
};
