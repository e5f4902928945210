#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

class ReadSession;
class CliOperator;

// One read as kovalix-cli prints it: the file (or scanned page), kind, score, labelled fields,
// red fields, register row, archive file, OCR time and the last status text.
QJsonObject ReadRecordJson(const QString &file, ReadSession &s, const CliOperator &op);

// A back side's read that completed the record of the front read just before it (the same
// card's other side, the same register row).
bool CompletesFront(const QJsonObject &front, const QJsonObject &back);
// Both sides as one record: every field as the back's read left the record, the front's
// file, kind, score and archive, and the back's as "back", "back_kind", "back_score",
// "back_archive".
QJsonObject JoinSides(const QJsonObject &front, const QJsonObject &back);

// The options read and scan share: --back, --kind NAME (or --kind=NAME), --yes, --no. Takes
// args[i] (and its value, advancing i) when it is one of them; false otherwise.
bool TakeReadOption(const QStringList &args, int &i, CliOperator &op, bool &back);
