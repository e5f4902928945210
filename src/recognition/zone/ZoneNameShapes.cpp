#include "recognition/zone/ZoneNameShapes.h"

#include "recognition/zone/ZoneLetters.h"
#include "recognition/zone/ZoneLook.h"
#include "recognition/zone/ZoneQuad.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Letters of this size are found as rows and compared with the font's shapes cheaply.
constexpr double kLetter = 24.0;
// Round letters (O, Q, D, G) fit each other's shapes nearly as well: within this much of the
// best fit the shapes do not tell them apart.
constexpr double kNearly = 0.06;

}  // namespace

bool ZoneNameShapes::agrees(ZoneFormat format, const QString &name) const
{
    const ZoneRange n = ZoneNameRange(format);
    const int len = n.last - n.first + 1;
    if (line.isEmpty() || name.isEmpty() || name.size() > len || nearly.size() != line.size())
        return false;
    const QString padded = name.leftJustified(len, QLatin1Char('<'));
    // One round letter taken for another by the shapes is their blind spot; two are a misread.
    int near = 0;
    for (int i = 0; i < len; ++i) {
        const int at = n.first - 1 + i;
        if (at >= line.size() || (line.at(at) != padded.at(i) && !nearly.at(at).contains(padded.at(i))))
            return false;
        near += line.at(at) != padded.at(i) ? 1 : 0;
    }
    return near <= 1;
}

ZoneNameShapes ZoneNameLineByShape(const QImage &page, const QRect &zoneBox, double letter, ZoneFormat format)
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
    // The row search takes shapes of up to an eighth of the picture's height for letters: the
    // strip is set on white paper tall enough for that.
    const int tall = int(12 * kLetter);
    if (grey.height() < tall) {
        QImage paper(grey.width(), tall, QImage::Format_Grayscale8);
        paper.fill(255);
        QPainter(&paper).drawImage(0, (tall - grey.height()) / 2, grey.convertToFormat(QImage::Format_Grayscale8));
        grey = paper;
    }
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
    ZoneNameShapes out;
    for (int i = 0; i < len; ++i) {
        const ZoneLetterChoices &c = rows.at(name.line - 1).at(i);
        // Where the name stands, letters and fillers only: no digit is part of a name.
        const bool inName = i + 1 >= name.first && i + 1 <= name.last;
        QString near;
        double best = -2;
        for (int k = 0; k < c.chars.size(); ++k) {
            const QChar ch = c.chars.at(k);
            if (inName && !ch.isLetter() && ch != QLatin1Char('<'))
                continue;
            if (best < -1)
                best = c.fits.at(k);
            if (best - c.fits.at(k) > kNearly)
                break;
            near += ch;
        }
        if (near.isEmpty())
            near = QStringLiteral("<");
        out.line += near.front();
        out.nearly << near;
    }
    return out;
}
