#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

// A recognised phrase with its box in 1/150-inch units of the page.
struct SWord {
    QString text;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    bool operator==(const SWord &) const = default;
};
using SWords = QVector<SWord>;
