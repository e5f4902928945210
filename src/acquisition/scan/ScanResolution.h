#pragma once
#include <QList>

// The resolutions a device offers.
struct ResolutionChoices {
    enum Kind { None, List, Range };
    Kind kind = None;
    QList<double> values;  // List: in the device's order
    double min = 0;        // Range
    double max = 0;
    double step = 0;       // 0: any value in the range

    static ResolutionChoices list(const QList<double> &values);
    static ResolutionChoices range(double min, double max, double step);
};

// The resolution to ask for: from a list the first value not below `wanted` (the largest when
// all are below); without a list `wanted` itself. A result of 0 (or less) becomes
// `zeroFallback`. A range takes the value moved into the range, up to its next step.
// Lists and ranges that make no sense (empty, inverted, no positive value) count as none.
double ChooseResolution(const ResolutionChoices &choices, int wanted, int zeroFallback);
