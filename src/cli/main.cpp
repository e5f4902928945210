#include "cli/Commands.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "platform/ProcessStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <unistd.h>

namespace {
const char *kUsage =
    "kullanım: kovalix-cli [--home KLASÖR] KOMUT ...\n"
    "  read [--back] [--kind AD] [--yes|--no] RESİM...\n"
    "  scanners | scan [--device AD] [--back] [--kind AD] [--yes|--no]\n"
    "  ocr [--json] RESİM\n"
    "  config [path | get BÖLÜM ANAHTAR]\n"
    "  transfer ID [--second] [--person N]\n"
    "  list | show ID | delete ID | checkout ID | backup | copy-db HEDEF |\n"
    "  archive-path YENİ | decrypt DOSYA ÇIKTI\n"
    "  print card ID --pdf DOSYA | print list [süzgeç] --pdf DOSYA | mail ID --to ADRES\n"
    "  passwd --admin|--print|--mail|KULLANICI [--clear]\n"
    "  hotel list [--date TARİH] [--checked-in] | hotel transfer ID --person REZKISIID [--overwrite]\n"
    "  upgrade [--check] [--info ADRES]\n"
    "  webscript --record ID\n"
    "  archive-check | purge-images --kind TR [--before TARİH]\n";
}

void printLine(const QByteArray &utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printError(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fputc('\n', stderr);
}

int main(int argc, char **argv)
{
    // Fonts and image drawing (copy label, region crops) need a GUI application; the
    // offscreen platform keeps the tool headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareProcess();
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QString home;
    while (!args.isEmpty() && args.first().startsWith("--home")) {
        const QString a = args.takeFirst();
        if (a.startsWith("--home=")) {
            home = a.mid(7);
        } else if (!args.isEmpty()) {
            home = args.takeFirst();
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // A fresh program folder is made on first use, as an installer would.
    if (!home.isEmpty() && !QDir().mkpath(home)) {
        printError(QStringLiteral("Program klasörü oluşturulamadı: ") + home);
        return 1;
    }
    try {
        AppHome::initialise(home);
        AppHome::checkWritable(AppHome::dir());
    } catch (const EException &e) {
        printError(e.message());
        return 1;
    }
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString command = args.takeFirst();
    try {
        if (command == "read")
            return cmdRead(args);
        if (command == "scanners")
            return cmdScanners(args);
        if (command == "scan")
            return cmdScan(args);
        if (command == "ocr")
            return cmdOcr(args);
        if (command == "config")
            return cmdConfig(args);
        if (command == "transfer")
            return cmdTransfer(args);
        if (command == "upgrade")
            return cmdUpgrade(args);
        if (isStoreCommand(command))
            return cmdStore(command, args);
        if (isReportCommand(command))
            return cmdReport(command, args);
        if (command == "hotel")
            return cmdHotel(args);
        if (command == "webscript")
            return cmdWebScript(args);
        if (isArchiveCommand(command))
            return cmdArchive(command, args);
    } catch (const EException &e) {
        printError(e.message());
        return 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
