#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/ReadJson.h"
#include "config/EException.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QFileInfo>
#include <QJsonDocument>

int cmdRead(const QStringList &args)
{
    CliOperator op;
    bool back = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (TakeReadOption(args, i, op, back)) {
            continue;
        } else if (a.startsWith("--")) {
            printError(QStringLiteral("Bilinmeyen seçenek: ") + a);
            return 2;
        } else {
            files << a;
        }
    }
    if (files.isEmpty()) {
        printError(QStringLiteral("kullanım: kovalix-cli read [--back] [--kind AD] [--yes|--no] RESİM..."));
        return 2;
    }

    Workstation station;
    ReadSession &session = station.session();
    int exitCode = 0;
    for (const QString &file : files) {
        if (!QFileInfo(file).isFile()) {
            printError(QStringLiteral("Resim bulunamadı: ") + file);
            exitCode = 1;
            continue;
        }
        op.resetStatus();
        session.images().setActivePage(back ? ReadImages::BackPage : ReadImages::FrontPage);
        try {
            session.ScanAndRead(file);
        } catch (const EException &e) {
            printError(file + ": " + e.message());
            exitCode = 1;
            continue;
        }
        printLine(QJsonDocument(ReadRecordJson(file, session, op)).toJson(QJsonDocument::Compact));
    }
    return exitCode;
}
