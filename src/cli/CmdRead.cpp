#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "config/EException.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject recordJson(const QString &file, ReadSession &s, const CliOperator &op)
{
    IdentityForm &form = s.form();
    QJsonObject fields;
    QJsonArray red;
    for (int i : form.labelled()) {
        const IdentityField &f = form.at(i);
        fields.insert(f.name, f.text);
        if (f.colour == FieldColour::Red)
            red.append(f.name);
    }
    QJsonObject o;
    o.insert("file", file);
    o.insert("kind", s.state().kindName);
    o.insert("score", s.state().kindScore);
    o.insert("fields", fields);
    o.insert("red", red);
    const QString id = form.text(QStringLiteral("EDIT_KIMLIKID"));
    bool isNumber = false;
    const qlonglong n = id.toLongLong(&isNumber);
    o.insert("record", isNumber ? QJsonValue(n) : QJsonValue());
    o.insert("archive", s.state().archiveImagePath);
    o.insert("ocr_ms", double(s.state().ocrStart.msecsTo(s.state().ocrEnd)));
    o.insert("status", op.lastStatus());
    return o;
}

}  // namespace

int cmdRead(const QStringList &args)
{
    CliOperator op;
    bool back = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--back") {
            back = true;
        } else if (a == "--kind" && i + 1 < args.size()) {
            op.kindAnswer = args[++i];
        } else if (a.startsWith("--kind=")) {
            op.kindAnswer = a.mid(7);
        } else if (a == "--yes") {
            op.answer = CliOperator::Answer::Yes;
        } else if (a == "--no") {
            op.answer = CliOperator::Answer::No;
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
        printLine(QJsonDocument(recordJson(file, session, op)).toJson(QJsonDocument::Compact));
    }
    return exitCode;
}
