#include "cli/ReadJson.h"

#include "cli/CliOperator.h"
#include "recognition/DocumentKinds.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"

#include <QJsonArray>

QJsonObject ReadRecordJson(const QString &file, ReadSession &s, const CliOperator &op)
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

bool CompletesFront(const QJsonObject &front, const QJsonObject &back)
{
    const QString f = front.value("kind").toString(), b = back.value("kind").toString();
    const bool pair = (f == DocumentKind::CardFront && b == DocumentKind::CardBack)
                      || (f == DocumentKind::IdCardFront && b == DocumentKind::IdCardBack);
    return pair && front.value("record") == back.value("record");
}

QJsonObject JoinSides(const QJsonObject &front, const QJsonObject &back)
{
    QJsonObject o = back;
    for (const char *key : {"file", "kind", "score", "archive"}) {
        o.insert(QStringLiteral("back_") + QLatin1String(key), back.value(key));
        o.insert(key, front.value(key));
    }
    o.insert("back", o.take("back_file"));
    o.insert("ocr_ms", front.value("ocr_ms").toDouble() + back.value("ocr_ms").toDouble());
    return o;
}

bool TakeReadOption(const QStringList &args, int &i, CliOperator &op, bool &back)
{
    const QString &a = args[i];
    if (a == QLatin1String("--back"))
        back = true;
    else if (a == QLatin1String("--kind") && i + 1 < args.size())
        op.kindAnswer = args[++i];
    else if (a.startsWith(QLatin1String("--kind=")))
        op.kindAnswer = a.mid(7);
    else if (a == QLatin1String("--yes"))
        op.answer = CliOperator::Answer::Yes;
    else if (a == QLatin1String("--no"))
        op.answer = CliOperator::Answer::No;
    else
        return false;
    return true;
}
