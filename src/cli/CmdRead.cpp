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
    // One line per read page: a multi-page file names each page as NAME#page.
    QString current;
    int page = 0;
    QObject::connect(&session, &ReadSession::readFinished, [&] {
        ++page;
        const bool several = session.images().pages.size() > 1;
        const QString source = several ? QStringLiteral("%1#%2").arg(current).arg(page) : current;
        printLine(QJsonDocument(ReadRecordJson(source, session, op)).toJson(QJsonDocument::Compact));
        op.resetStatus();
    });
    for (const QString &file : files) {
        if (!QFileInfo(file).isFile()) {
            printError(QStringLiteral("Resim bulunamadı: ") + file);
            exitCode = 1;
            continue;
        }
        op.resetStatus();
        session.images().setActivePage(back ? ReadImages::BackPage : ReadImages::FrontPage);
        current = file;
        page = 0;
        try {
            session.ScanAndRead(file);
        } catch (const EException &e) {
            printError(file + ": " + e.message());
            exitCode = 1;
            continue;
        }
        if (page == 0)  // stored without reading ("Sadece Kaydet")
            printLine(QJsonDocument(ReadRecordJson(file, session, op)).toJson(QJsonDocument::Compact));
    }
    return exitCode;
}
