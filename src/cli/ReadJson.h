#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

class ReadSession;
class CliOperator;

// One read as kovalix-cli prints it: the file (or scanned page), kind, score, labelled fields,
// red fields, register row, archive file, OCR time and the last status text.
QJsonObject ReadRecordJson(const QString &file, ReadSession &s, const CliOperator &op);

// The options read and scan share: --back, --kind NAME (or --kind=NAME), --yes, --no. Takes
// args[i] (and its value, advancing i) when it is one of them; false otherwise.
bool TakeReadOption(const QStringList &args, int &i, CliOperator &op, bool &back);
