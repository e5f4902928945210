#pragma once
#include <QJsonObject>
#include <QString>

class ReadSession;
class CliOperator;

// One read as kovalix-cli prints it: the file (or scanned page), kind, score, labelled fields,
// red fields, register row, archive file, OCR time and the last status text.
QJsonObject ReadRecordJson(const QString &file, ReadSession &s, const CliOperator &op);
