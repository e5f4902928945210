#include "acquisition/scan/ScanService.h"
#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/ReadJson.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QJsonDocument>

int cmdScanners(const QStringList &args)
{
    if (!args.isEmpty()) {
        printError(QStringLiteral("kullanım: kovalix-cli scanners"));
        return 2;
    }
    CliOperator op;
    Workstation station;
    const QList<ScannerDevice> devices = station.scanning().devices();
    if (devices.isEmpty())
        throw EException(ScanText::NoScanner);
    const QString chosen = ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Common"),
                                       QStringLiteral("Default Scanner"), QString());
    const std::optional<ScannerDevice> selected = SelectScanner(devices, chosen);
    // One device a line: the mark of the configured one, device name, name, kind.
    for (const ScannerDevice &d : devices) {
        const bool mark = selected && selected->id == d.id;
        printLine((QString(mark ? QStringLiteral("* ") : QStringLiteral("  ")) + d.id + QLatin1Char('\t')
                   + d.name + QLatin1Char('\t') + d.type)
                      .toUtf8());
    }
    return 0;
}

int cmdScan(const QStringList &args)
{
    CliOperator op;
    QString device;
    bool back = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--device" && i + 1 < args.size()) {
            device = args[++i];
        } else if (a.startsWith("--device=")) {
            device = a.mid(9);
        } else if (!TakeReadOption(args, i, op, back)) {
            printError(QStringLiteral("Bilinmeyen seçenek: ") + a);
            return 2;
        }
    }

    Workstation station;
    ReadSession &session = station.session();
    ScanService &scanning = station.scanning();
    scanning.deviceOverride = device;
    session.toggles().fromFile = false;
    session.images().setActivePage(back ? ReadImages::BackPage : ReadImages::FrontPage);

    // Every page of the pass is read in turn; each read prints its line when it ends.
    int page = 0;
    QObject::connect(&session, &ReadSession::readFinished, [&] {
        ++page;
        const QString source = QStringLiteral("%1#%2").arg(CurrentSettings().scannerName).arg(page);
        printLine(QJsonDocument(ReadRecordJson(source, session, op)).toJson(QJsonDocument::Compact));
        op.resetStatus();
    });
    session.ScanAndRead(QString());
    return page > 0 ? 0 : 1;
}
