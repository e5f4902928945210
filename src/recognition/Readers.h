#pragma once
#include "recognition/ReadSession.h"

// The reader chain's branches: passport zone, zone definitions, area definitions, the
// Turkish identity card, and reading by a kind the operator picked.
class RecognitionReaders : public DocumentReaders {
public:
    bool readPassportZone(ReadSession &s) override;
    bool readZoneDefinition(ReadSession &s) override;
    bool readAreaDefinition(ReadSession &s, bool lineMethod) override;
    bool readIdCard(ReadSession &s) override;
    QStringList pickerKinds(ReadSession &s) override;
    void readAsKind(ReadSession &s, const QString &kind) override;
};
