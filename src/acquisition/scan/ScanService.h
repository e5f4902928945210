#pragma once
#include "acquisition/scan/Scanner.h"
#include "acquisition/PageSource.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The desk's scanning: the configured scanner chosen by name, the configured resolution, then
// the finishing of every page. Feeds the read pipeline (ScanPages) and the extra-card window
// (ScanCard); runs the periodic scanner check.
class ScanService : public PageSource {
public:
    explicit ScanService(Scanner &scanner);

    // All pages of one pass (both sides with duplex). False when no scanner is chosen, the
    // chosen one is missing, or the scan was cancelled; a device failure raises EException.
    bool ScanPages(QList<QImage> &pages);
    // One image for the extra-card window; colour mode by the setting; 150 dpi when 0.
    bool ScanCard(QImage &image);
    // Tells on the status bar whether the chosen scanner answers. Skipped while scanning.
    void CheckScanner();

    bool scanPages(const std::function<void()> &keepAlive, QList<QImage> &pages) override;

    // The scanning layer's device list, read afresh (settings window, kovalix-cli).
    QList<ScannerDevice> devices();
    // Stops the running scan (from the window's cancel command).
    void cancel() { m_scanner.cancel(); }
    bool busy() const { return m_scanner.busy(); }
    Scanner &scanner() { return m_scanner; }

    // A device name used instead of "Default Scanner" (kovalix-cli scan --device).
    QString deviceOverride;
    // Opens the settings window when a scan finds no scanner chosen (the window sets it).
    std::function<void()> openSettings;
    // Keeps the window alive while the scanner works.
    WaitPump processEvents;
    // Runs with true when the desk starts waiting for the scanner (listing, check, scan) and
    // with false when it stops: the window shows a busy cursor and offers a cancel.
    std::function<void(bool)> waiting;
    // A wait for the scanner is in progress (a second one is refused meanwhile).
    bool isWaiting() const { return m_waitDepth > 0; }

private:
    bool acquire(const ScanRequest &base, QList<QImage> &pages, const WaitPump &pump);

    friend class ScanWaitScope;
    Scanner &m_scanner;
    int m_waitDepth = 0;
    // The list as last read. Listing can take seconds (SANE asks every backend, network ones
    // included), so a scan reads it again only when the name is not in it or the device no
    // longer answers.
    QList<ScannerDevice> m_known;
};

// The device a name selects: every device whose name (or own device name) equals `name`
// exactly is selected in list order, so the last such device wins.
std::optional<ScannerDevice> SelectScanner(const QList<ScannerDevice> &devices, const QString &name);

// "Scanner"/"SANE Secenekleri": "name=value;name=value" device options for every scan.
QList<QPair<QString, QString>> ParseDeviceOptions(const QString &text);

// Texts of the scanning commands.
namespace ScanText {
inline const QString Scanning = QStringLiteral("Kimlik Taranıyor...");
inline const QString ChooseFirst = QStringLiteral("Lütfen Önce Tarayıcıyı Seçiniz");
inline const QString NoScanner = QStringLiteral("Bağlı Tarayıcı Bulunamadı!");
inline const QString NotInstalled = QStringLiteral(" Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz.");
inline const QString CheckPassed = QStringLiteral("Scanner Kontrolü Başarılı ");
inline const QString CheckFailed = QStringLiteral("Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız ");
inline const QString Busy = QStringLiteral("Tarayıcı şu an başka bir iş yapıyor; bitince tekrar deneyin.");
inline const QString Cancelled = QStringLiteral("Tarayıcı beklemesi iptal edildi.");
}  // namespace ScanText

// "Seçili Tarayıcı : S Çözünürlük : R": the status bar's scanner part (the window cleared while
// the list is closed shows it without the register's counts).
QString ScannerStatusText(const QString &scanner, double resolution);
