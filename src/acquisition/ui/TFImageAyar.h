#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ScanService;

// The settings window ("Ayarlar"): the scanner to use and the configuration files as text.
class TFImageAyar : public QDialog {
    Q_OBJECT
public:
    explicit TFImageAyar(ScanService &scans, QWidget *parent = nullptr);

    // Shows the window modally; afterwards (whatever closed it) the settings are loaded
    // again, `reloadWindow` runs (the main window's own settings) and the status bar names
    // the scanner and the resolution.
    static void Execute(ScanService &scans, QWidget *parent = nullptr,
                        const std::function<void()> &reloadWindow = {});

    QPlainTextEdit *editor(int page) const { return m_editors.value(page); }
    QComboBox *scannerList() const { return m_scanners; }
    QTabWidget *pages() const { return m_pages; }

public Q_SLOTS:
    void refreshScanners();  // "Tarayıcı Listesini Yenile"
    void find();             // "Bul"
    void saveAll();          // "Ayarları ve Tarayıcıyı Kaydet"
    // The definition editor, from a double click on "Barkodlu Kimlik Tanımları".
    void editDefinitions();

    bool listing() const { return m_listing; }

protected:
    void showEvent(QShowEvent *e) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void loadPages();
    void guarded(const std::function<void()> &f);

    ScanService &m_scans;
    QComboBox *m_scanners = nullptr;
    QLineEdit *m_search = nullptr;
    QTabWidget *m_pages = nullptr;
    QList<QPlainTextEdit *> m_editors;
    QList<QByteArray> m_encodings;
    bool m_shown = false;
    bool m_listing = false;  // the scanner list is being read
    QPushButton *m_refresh = nullptr;
};
