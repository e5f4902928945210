#pragma once
#include <QString>
#include <QStringList>

class ReadSession;

// The text of field `code` of definition `kindName` from the four zone lines.
QString ZoneField(const QString &kindName, const QStringList &zoneLines, const QString &code);

// The zone-definition reader for the definition FindReferenceText chose (kindName, refText).
// False when the OCR text holds no "<<<"; throws EException without a definition name.
bool ReadZoneDefinition(ReadSession &s);
