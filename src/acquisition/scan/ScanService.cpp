#include "acquisition/scan/ScanService.h"

#include "acquisition/scan/ScanFinish.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"

namespace {

const QString kIni = QStringLiteral("Kovalix");

QString readScannerName()
{
    const QString name = ReadSetting(kIni, QStringLiteral("Common"), QStringLiteral("Default Scanner"), QString());
    CurrentSettings().scannerName = name;
    return name;
}

int readWantedResolution()
{
    bool ok = false;
    const int r = ReadSetting(kIni, QStringLiteral("Scanner"), QStringLiteral("Default Resolution"),
                              QStringLiteral("300"))
                      .toInt(&ok);
    return ok ? r : 300;
}

}  // namespace

// One wait for the scanner: the outermost one clears an old cancel and tells the window.
class ScanWaitScope {
public:
    explicit ScanWaitScope(ScanService &s) : m_s(s)
    {
        if (m_s.m_waitDepth++ == 0) {
            m_s.m_scanner.clearCancel();
            if (m_s.waiting)
                m_s.waiting(true);
        }
    }
    ~ScanWaitScope()
    {
        if (--m_s.m_waitDepth == 0 && m_s.waiting)
            m_s.waiting(false);
    }
    ScanWaitScope(const ScanWaitScope &) = delete;
    ScanWaitScope &operator=(const ScanWaitScope &) = delete;

private:
    ScanService &m_s;
};

ScanService::ScanService(Scanner &scanner) : m_scanner(scanner) {}

std::optional<ScannerDevice> SelectScanner(const QList<ScannerDevice> &devices, const QString &name)
{
    std::optional<ScannerDevice> selected;
    for (const ScannerDevice &d : devices)
        if (d.name == name || d.id == name)
            selected = d;
    return selected;
}

QList<QPair<QString, QString>> ParseDeviceOptions(const QString &text)
{
    QList<QPair<QString, QString>> options;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QString name = part.left(eq).trimmed();
        if (eq <= 0 || name.isEmpty())
            throw EException(QStringLiteral("Tarayıcı seçeneği anlaşılamadı: \"%1\" "
                                            "(Scanner / SANE Secenekleri: ad=değer;ad=değer)")
                                 .arg(part.trimmed()));
        options.append({name, part.mid(eq + 1).trimmed()});
    }
    return options;
}

QList<ScannerDevice> ScanService::devices()
{
    if (isWaiting())
        return m_known;  // a listing or scan is running: what is known now
    const ScanWaitScope wait(*this);
    QList<ScannerDevice> found = m_scanner.devices(processEvents);
    if (m_scanner.cancelRequested())
        return m_known;  // abandoned: the old list stays
    m_known = found;
    return m_known;
}

bool ScanService::acquire(const ScanRequest &base, QList<QImage> &pages, const WaitPump &pump)
{
    if (isWaiting()) {
        ShowStatus(ScanText::Busy);
        return false;
    }
    ShowStatus(ScanText::Scanning);
    m_scanner.clearCancel();
    QString name = readScannerName();
    if (!deviceOverride.isEmpty())
        name = CurrentSettings().scannerName = deviceOverride;
    if (name.isEmpty()) {
        ShowStatus(ScanText::ChooseFirst);
        currentOperator().showMessage(ScanText::ChooseFirst);
        if (openSettings)
            openSettings();
        return false;
    }
    const ScanWaitScope wait(*this);
    ScanRequest request = base;
    request.wantedResolution = readWantedResolution();
    request.options = ParseDeviceOptions(ReadSetting(kIni, QStringLiteral("Scanner"),
                                                     QStringLiteral("SANE Secenekleri"), QString()));

    std::optional<ScannerDevice> device = SelectScanner(m_known, name);
    ScanResult result;
    if (device)
        result = m_scanner.acquire(*device, request, pump);
    if (!device || (!result.opened && !result.cancelled)) {
        // Not known, or gone since the list was read: read it again.
        const QList<ScannerDevice> found = m_scanner.devices(pump);
        if (m_scanner.cancelRequested())
            return false;
        m_known = found;
        if (m_known.isEmpty())
            throw EException(ScanText::NoScanner);
        device = SelectScanner(m_known, name);
        if (!device) {
            currentOperator().showMessage(name + ScanText::NotInstalled);
            return false;
        }
        result = m_scanner.acquire(*device, request, pump);
    }
    if (result.resolution > 0)
        CurrentSettings().resolution = result.resolution;
    if (result.cancelled)
        return false;
    if (result.pages.isEmpty())
        throw EException(result.error.isEmpty()
                             ? QStringLiteral("Tarayıcıdan resim gelmedi: ") + device->name
                             : result.error);
    for (const QImage &page : result.pages)
        pages << ScanFinish::finishPage(page, !result.deviceDeskew, !result.deviceBorders);
    // A feeder that failed after some pages: those pages are still read, the failure is told.
    if (!result.error.isEmpty())
        currentOperator().showMessage(result.error);
    return true;
}

bool ScanService::ScanPages(QList<QImage> &pages)
{
    ScanRequest r;
    r.zeroResolution = 300;
    r.duplex = true;
    return acquire(r, pages, processEvents);
}

bool ScanService::scanPages(const std::function<void()> &keepAlive, QList<QImage> &pages)
{
    ScanRequest r;
    r.zeroResolution = 300;
    r.duplex = true;
    return acquire(r, pages, keepAlive ? WaitPump(keepAlive) : processEvents);
}

bool ScanService::ScanCard(QImage &image)
{
    ScanRequest r;
    r.zeroResolution = 150;
    r.colourMode = CurrentSettings().scanColourMode;
    r.maxPages = 1;
    QList<QImage> pages;
    if (!acquire(r, pages, processEvents))
        return false;
    image = pages.first();
    return true;
}

void ScanService::CheckScanner()
{
    const QString name = readScannerName();
    if (name.isEmpty() || m_scanner.busy() || isWaiting())
        return;
    const ScanWaitScope wait(*this);
    const QList<ScannerDevice> all = m_scanner.devices(processEvents);
    if (m_scanner.cancelRequested()) {
        ShowStatus(ScanText::Cancelled);
        return;
    }
    m_known = all;
    if (all.isEmpty())
        throw EException(ScanText::NoScanner);
    const std::optional<ScannerDevice> device = SelectScanner(all, name);
    const bool ok = device && m_scanner.probe(*device, processEvents);
    if (m_scanner.cancelRequested()) {
        ShowStatus(ScanText::Cancelled);
        return;
    }
    ShowStatus(ok ? ScanText::CheckPassed : ScanText::CheckFailed);
}

QString ScannerStatusText(const QString &scanner, double resolution)
{
    return QStringLiteral("Seçili Tarayıcı : ") + scanner + QStringLiteral(" Çözünürlük : ")
           + QString::number(resolution, 'g', 15);
}
