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

QList<ScannerDevice> ScanService::listDevices(const WaitPump &pump)
{
    m_known = m_scanner.devices(pump);
    return m_known;
}

QList<ScannerDevice> ScanService::devices() { return listDevices(processEvents); }

bool ScanService::acquire(const ScanRequest &base, QList<QImage> &pages, const WaitPump &pump)
{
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
        if (listDevices(pump).isEmpty())
            throw EException(ScanText::NoScanner);
        if (m_scanner.cancelRequested())
            return false;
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

bool ScanService::scanPages(ReadSession &s, QList<QImage> &pages)
{
    ScanRequest r;
    r.zeroResolution = 300;
    r.duplex = true;
    return acquire(r, pages, s.processEvents ? WaitPump(s.processEvents) : processEvents);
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
    if (name.isEmpty() || m_scanner.busy())
        return;
    const QList<ScannerDevice> all = listDevices(processEvents);
    if (all.isEmpty())
        throw EException(ScanText::NoScanner);
    const std::optional<ScannerDevice> device = SelectScanner(all, name);
    const bool ok = device && m_scanner.probe(*device, processEvents);
    ShowStatus(ok ? ScanText::CheckPassed : ScanText::CheckFailed);
}
