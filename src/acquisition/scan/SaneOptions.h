#pragma once
#include "acquisition/scan/ScanResolution.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <sane/sane.h>

// The options of an open SANE device, read and set by name. Descriptors are asked afresh on
// every call, since setting one option may change the others.
class SaneOptions {
public:
    explicit SaneOptions(SANE_Handle handle) : m_handle(handle) {}

    int count() const;
    int find(const char *name) const;  // -1 when the device has no such option
    const SANE_Option_Descriptor *descriptor(int index) const;
    // Active, settable, and a single value (not an array).
    bool settable(int index) const;

    std::optional<double> number(int index) const;  // INT or FIXED
    QString text(int index) const;                  // STRING
    QStringList choices(int index) const;           // a STRING option's list
    ResolutionChoices resolutionChoices(int index) const;

    // Each returns SANE's status; BOOL takes 1/0/yes/no/true/false/evet/hayır as text.
    SANE_Status setNumber(int index, double value);
    SANE_Status setBool(int index, bool value);
    SANE_Status setText(int index, const QString &value);
    // By the option's own type, from text (the desk's option setting).
    SANE_Status setFromText(int index, const QString &value);

private:
    SANE_Handle m_handle;
};

// Turkish text of a SANE status.
QString SaneStatusText(SANE_Status status);
