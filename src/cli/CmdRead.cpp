#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/ReadJson.h"
#include "config/EException.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <optional>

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
    // One line per record: a back read right after its front joins the front's line; a
    // multi-page file prints one line per page, named NAME#page.
    QString current;
    int page = 0;
    std::optional<QJsonObject> held;  // a single page's record, waiting for its back side
    const auto print = [](const QJsonObject &o) { printLine(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
    const auto flush = [&] {
        if (held)
            print(*held);
        held.reset();
    };
    QObject::connect(&session, &ReadSession::readFinished, [&] {
        ++page;
        const bool several = session.images().pages.size() > 1;
        const QString source = several ? QStringLiteral("%1#%2").arg(current).arg(page) : current;
        const QJsonObject read = ReadRecordJson(source, session, op);
        op.resetStatus();
        if (!several && held && CompletesFront(*held, read)) {
            print(JoinSides(*held, read));
            held.reset();
            return;
        }
        flush();
        if (several)
            print(read);
        else
            held = read;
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
        if (page == 0) {  // stored without reading ("Sadece Kaydet")
            flush();
            print(ReadRecordJson(file, session, op));
        }
    }
    flush();
    return exitCode;
}
