#include "recognition/zone/ZoneNameShapes.h"

#include "recognition/zone/ZoneLetters.h"
#include "recognition/zone/ZoneLook.h"
#include "recognition/zone/ZoneQuad.h"

#include <algorithm>
#include <cmath>

namespace {

// Letters of this size are found as rows and compared with the font's shapes cheaply.
constexpr double kLetter = 24.0;

}  // namespace

QString ZoneNameLineByShape(const QImage &page, const QRect &zoneBox, double letter, ZoneFormat format)
{
    if (page.isNull() || format == ZoneFormat::None || zoneBox.isEmpty() || letter < 4)
        return {};
    // The zone with a few letters' room around it, its letters brought to the size compared.
    const int margin = int(std::ceil(2 * letter));
    const QRect crop = zoneBox.adjusted(-margin, -margin, margin, margin).intersected(page.rect());
    if (crop.isEmpty())
        return {};
    QImage grey = InkOnly(page.copy(crop));
    const double f = std::clamp(kLetter / letter, 0.25, 4.0);
    if (std::abs(f - 1.0) > 0.05)
        grey = grey.scaled(std::max(1, int(grey.width() * f)), std::max(1, int(grey.height() * f)),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const ZoneQuad quad = FindZoneQuad(grey);
    const int len = ZoneLineLength(format);
    if (!quad.found() || quad.rows != ZoneLineCount(format) || quad.columns != len)
        return {};
    ZoneGrid grid;
    const QImage level = LevelZoneRows(grey, quad, 16, &grid, nullptr);
    const ZoneRange name = ZoneNameRange(format);
    const QVector<QVector<ZoneLetterChoices>> rows = ZoneLettersByShape(level, grid, name.line - 1);
    if (rows.size() != quad.rows || rows.at(name.line - 1).size() != len)
        return {};
    QString line;
    for (int i = 0; i < len; ++i) {
        const ZoneLetterChoices &c = rows.at(name.line - 1).at(i);
        QChar pick = c.chars.front();
        // Where the name stands, the best letter or filler: no digit is part of a name.
        if (i + 1 >= name.first && i + 1 <= name.last)
            for (QChar ch : c.chars)
                if (ch.isLetter() || ch == QLatin1Char('<')) {
                    pick = ch;
                    break;
                }
        line += pick;
    }
    return line;
}
