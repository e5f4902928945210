// The zone's rows found from the shapes of the print on pictures taken at an angle, and the
// band warped level; the name row read by the font's shapes. No OCR: the geometry alone.
#include "DocGen.h"
#include "PhotoLike.h"
#include "recognition/zone/ZoneLook.h"
#include "recognition/zone/ZoneNameShapes.h"
#include "recognition/zone/ZoneQuad.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using fixtures::DocKind;

QImage render(DocKind kind, quint64 seed, int dpi, const char *noise = "mild")
{
    fixtures::RenderOptions o;
    o.dpi = dpi;
    o.seed = seed;
    o.degrade = fixtures::degradationPreset(QString::fromLatin1(noise), seed).value_or(fixtures::Degradation());
    return fixtures::renderDocument(fixtures::randomTruth(seed, kind), kind, o);
}

QImage grey(const QImage &i) { return InkOnly(i); }

// The angle between the rows' centre lines, in degrees: perspective makes them fan out.
double fan(const ZoneQuad &q)
{
    const QPointF a = q.corners[1] - q.corners[0], b = q.corners[2] - q.corners[3];
    return std::abs(std::atan2(a.y(), a.x()) - std::atan2(b.y(), b.x())) * 180 / M_PI;
}

}  // namespace

TEST(ZoneQuad, RowsAndLengthOfTheZoneWhateverTheAngle)
{
    struct Case {
        const char *what;
        DocKind kind;
        int dpi;
        double degrees;
        bool sideways;
        double turn;  // a phone held not quite straight
        int rows, columns;
        bool marked = false;  // coloured boxes and strokes across the page
    };
    const Case cases[] = {
        {"passport flat", DocKind::Passport, 300, 0, false, 0, 2, 44},
        {"passport far top 20", DocKind::Passport, 200, 20, false, 0, 2, 44},
        {"passport far bottom 25 turned", DocKind::Passport, 300, -25, false, 3, 2, 44},
        {"passport far left 20", DocKind::Passport, 300, 20, true, 0, 2, 44},
        {"td1 far right 20", DocKind::Td1, 300, -20, true, 0, 3, 30},
        {"td1 far bottom 25", DocKind::Td1, 200, -25, false, -3, 3, 30},
        {"td2 far top 10", DocKind::Td2, 300, 10, false, 0, 2, 36},
        {"chip card back far left 15", DocKind::ChipBack, 300, 15, true, 2, 3, 30},
        {"td1 marked in colour", DocKind::Td1, 300, 0, false, 0, 3, 30, true},
        {"passport marked, far top 12", DocKind::Passport, 200, 12, false, 0, 2, 44, true},
    };
    for (const Case &c : cases) {
        QImage page = render(c.kind, 77 + quint64(c.dpi), c.dpi);
        if (c.marked)
            page = fixtures::colouredOverlays(page, 7175);
        if (c.turn != 0)
            page = page.transformed(QTransform().rotate(c.turn), Qt::SmoothTransformation);
        if (c.degrees != 0)
            page = fixtures::perspectiveView(page, c.degrees, 90, c.sideways);
        const ZoneQuad q = FindZoneQuad(grey(page));
        if (getenv("KOVALIX_DUMP_ZONEQUAD"))
            grey(page).save(QStringLiteral("/tmp/zqp-%1.png").arg(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_'))));
        EXPECT_TRUE(q.found()) << c.what;
        if (!q.found())
            continue;
        EXPECT_EQ(q.rows, c.rows) << c.what;
        EXPECT_EQ(q.columns, c.columns) << c.what;
        // The zone lies in the lower part of the page.
        EXPECT_GT(q.corners[0].y(), page.height() * 0.5) << c.what;
        QTransform back;
        const QImage level = LevelZone(grey(page), q, 40, &back);
        ASSERT_FALSE(level.isNull()) << c.what;
        // Rows of 40-pixel letters side by side: as wide as the row's letters, a few rows high.
        EXPECT_NEAR(level.width(), (c.columns - 0.3) * 42 + 126, 2) << c.what;
        EXPECT_LT(level.height(), 400) << c.what;
        // The band's first letter maps back onto the page where it was found.
        const QPointF firstLetter = back.map(QPointF(1.5 * 42, 1.6 * 40));
        EXPECT_LT(QLineF(firstLetter, q.corners[0]).length(), 3) << c.what;
        if (c.sideways) {
            EXPECT_GT(fan(q), 0.3) << c.what;
        }
        if (!getenv("KOVALIX_DUMP_ZONEQUAD"))
            continue;
        level.save(QStringLiteral("/tmp/zq-%1.png").arg(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
}

TEST(ZoneQuad, NoZoneNoRows)
{
    struct Case {
        const char *what;
        QImage page;
    };
    QImage blank(1200, 800, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const Case cases[] = {
        {"booklet card front", render(DocKind::CardFront, 5, 300)},
        {"driving licence", render(DocKind::Licence, 6, 300)},
        {"white page", blank},
        {"1x1", QImage(1, 1, QImage::Format_RGB32)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(FindZoneQuad(grey(c.page)).found()) << c.what;
}

namespace {

// A zone painted in the zone font on a tinted card with a caption above it: `lines` with
// letters `letter` pixels high. `zone` receives where the zone lies.
QImage paintedZone(const QStringList &lines, int letter, QRect *zone)
{
    QFont font(QStringLiteral("OCR B"));
    font.setPixelSize(100);
    const double cap = QFontMetricsF(font).capHeight();
    font.setPixelSize(std::max(1, int(std::lround(100.0 * letter / cap))));
    const QFontMetricsF fm(font);
    const int width = int(fm.horizontalAdvance(lines.front())) + 8 * letter;
    const int pitch = int(std::lround(1.8 * letter));
    QImage page(width, 6 * letter + pitch * int(lines.size()), QImage::Format_RGB32);
    page.fill(QColor(236, 232, 222));
    QPainter p(&page);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(letter);
    p.setFont(caption);
    p.setPen(QColor(40, 40, 90));
    p.drawText(QPointF(4 * letter, 2 * letter), QStringLiteral("Surname / Nom  Given names / Prénoms"));
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    const int top = 4 * letter;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(4 * letter, top + letter + i * pitch), lines[i]);
    *zone = QRect(4 * letter, top, int(fm.horizontalAdvance(lines.front())), letter + pitch * int(lines.size() - 1));
    return page;
}

QString padded(const QString &s, int len) { return s.leftJustified(len, QLatin1Char('<'), true); }

}  // namespace

// The name row read by the zone font's shapes: every letter as printed or, for round letters
// the shapes hardly tell apart, nearly as good (K and X no fillers, an I one letter, a doubled I
// two), at small and large letters; a misread name does not agree; nothing where the rows are
// not the format's.
TEST(ZoneNameShapes, NameRowReadLetterForLetter)
{
    const QString td1a = QStringLiteral("I<TURA12B345670123456789012<<<"), td1b = QStringLiteral("9001015M3001019TUR<<<<<<<<<<<6");
    const QString td3b = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");
    struct Case {
        ZoneFormat format;
        QString name;  // the name field as printed
        int letter;
        QStringList misread;  // readings of it the shapes must not confirm
    };
    const Case cases[] = {
        {ZoneFormat::TD1, QStringLiteral("AKIN<<ENGIN"), 12, {"AKIN<<ENGIIN", "AKIN<<ENGLN", "AKIN<<ENGIN<K"}},
        {ZoneFormat::TD1, QStringLiteral("YILMAZ<<IRMAK"), 20, {"VILMAZ<<IRMAK", "YILMAZ<<IRMA"}},
        {ZoneFormat::TD1, QStringLiteral("OZCAN<<KEMAL<VEDAT"), 30, {"OZCAN<K<KEMAL<VEDAT", "OZCAN<<KEMALKVEDAT", "DZCAN<<KEMAL<VEOAT"}},
        {ZoneFormat::TD1, QStringLiteral("ASLAN<<IPEK"), 16, {"ASLAN<K<IPEK", "ASLAN<<IPE"}},
        {ZoneFormat::TD3, QStringLiteral("VIRTANEN<<NIILO<XAVER"), 18, {"VIRTANEN<<NILO<XAVER", "VIRTANEN<<NIILO<<AVER"}},
        {ZoneFormat::TD3, QStringLiteral("ERIKSSON<<ANNA<MARIA"), 26, {"ERIKSSON<<ANNAKMARIA", "ERIKSSON<<ANNA<MAPIA"}},
    };
    for (const Case &c : cases) {
        const int len = ZoneLineLength(c.format);
        const QStringList lines = c.format == ZoneFormat::TD1
                                      ? QStringList{td1a, td1b, padded(c.name, len)}
                                      : QStringList{padded(QStringLiteral("P<UTO") + c.name, len), td3b};
        QRect zone;
        const QImage page = paintedZone(lines, c.letter, &zone);
        const ZoneNameShapes shapes = ZoneNameLineByShape(page, zone, c.letter, c.format);
        EXPECT_EQ(shapes.line.size(), len) << qPrintable(c.name) << " " << c.letter;
        EXPECT_TRUE(shapes.agrees(c.format, c.name)) << qPrintable(c.name) << " read " << qPrintable(shapes.line);
        for (const QString &m : c.misread)
            EXPECT_FALSE(shapes.agrees(c.format, m)) << qPrintable(m) << " read " << qPrintable(shapes.line);
    }
    // Rows that are not the format's: a passport's two rows taken for a card's three, a
    // blank card, no picture.
    QRect zone;
    const QImage passport = paintedZone({padded(QStringLiteral("P<UTOERIKSSON<<ANNA"), 44), td3b}, 20, &zone);
    EXPECT_TRUE(ZoneNameLineByShape(passport, zone, 20, ZoneFormat::TD1).isEmpty());
    QImage blank(800, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(ZoneNameLineByShape(blank, QRect(40, 40, 700, 200), 20, ZoneFormat::TD1).isEmpty());
    EXPECT_TRUE(ZoneNameLineByShape(QImage(), QRect(0, 0, 10, 10), 20, ZoneFormat::TD1).isEmpty());
}

// A name row whose print runs a little downhill across the card (a bent card, a printer's
// slant the other rows do not share): each letter is still fitted at its own height, so the
// row reads as printed and a misreading of it does not agree.
TEST(ZoneNameShapes, NameRowRunningDownhillReadLetterForLetter)
{
    const QString td1a = QStringLiteral("I<TURA12B345670123456789012<<<"), td1b = QStringLiteral("9001015M3001019TUR<<<<<<<<<<<6");
    const QString name = QStringLiteral("YILMAZ<<IRMAK<DENIZ");
    const int len = ZoneLineLength(ZoneFormat::TD1);
    struct Case {
        int letter;
        double drop;  // from the row's first letter to its last, in letter heights
    };
    for (const Case &c : {Case{16, 0.3}, Case{16, -0.3}, Case{24, 0.3}, Case{24, 0.0}}) {
        QRect zone;
        QImage page = paintedZone({td1a, td1b, QString()}, c.letter, &zone);
        // The third row painted letter by letter, each lower than the last.
        QFont font(QStringLiteral("OCR B"));
        font.setPixelSize(100);
        font.setPixelSize(std::max(1, int(std::lround(100.0 * c.letter / QFontMetricsF(font).capHeight()))));
        const QFontMetricsF fm(font);
        const QString row = padded(name, len);
        const double advance = fm.horizontalAdvance(row) / len;
        QPainter p(&page);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font);
        p.setPen(QColor(30, 30, 30));
        const double base = 4 * c.letter + c.letter + 2 * std::lround(1.8 * c.letter);
        for (int i = 0; i < len; ++i)
            p.drawText(QPointF(4 * c.letter + i * advance, base + c.drop * c.letter * (i - len / 2.0) / len), QString(row.at(i)));
        p.end();
        const ZoneNameShapes shapes = ZoneNameLineByShape(page, zone, c.letter, ZoneFormat::TD1);
        EXPECT_TRUE(shapes.agrees(ZoneFormat::TD1, name)) << c.letter << " " << c.drop << " read " << qPrintable(shapes.line);
        EXPECT_FALSE(shapes.agrees(ZoneFormat::TD1, QStringLiteral("YILMAZ<<IRMAK<OENIZ")))
            << c.letter << " " << c.drop << " read " << qPrintable(shapes.line);
    }
}
