#include "acquisition/scan/ScanResolution.h"

#include <algorithm>
#include <cmath>

ResolutionChoices ResolutionChoices::list(const QList<double> &values)
{
    ResolutionChoices c;
    for (double v : values)
        if (std::isfinite(v) && v > 0)
            c.values << v;
    c.kind = c.values.isEmpty() ? None : List;
    return c;
}

ResolutionChoices ResolutionChoices::range(double min, double max, double step)
{
    ResolutionChoices c;
    if (!std::isfinite(min) || !std::isfinite(max) || max <= 0 || min > max)
        return c;
    c.kind = Range;
    c.min = std::max(min, 0.0);
    c.max = max;
    c.step = (std::isfinite(step) && step > 0) ? step : 0;
    return c;
}

double ChooseResolution(const ResolutionChoices &choices, int wanted, int zeroFallback)
{
    double r = wanted;
    if (choices.kind == ResolutionChoices::List) {
        const auto it = std::find_if(choices.values.begin(), choices.values.end(),
                                     [&](double v) { return v >= wanted; });
        r = it != choices.values.end()
                ? *it
                : *std::max_element(choices.values.begin(), choices.values.end());
    }
    if (r <= 0)
        r = zeroFallback;
    if (choices.kind == ResolutionChoices::Range) {
        r = std::clamp(r, choices.min, choices.max);
        if (choices.step > 0) {
            const double steps = std::ceil((r - choices.min) / choices.step - 1e-9);
            r = std::min(choices.min + steps * choices.step, choices.max);
        }
    }
    return r;
}
