// The resolution a page is read at, the captions that are never values and the cheap look for
// a zone band: no OCR, generated documents where a picture is needed.
#include "DocGen.h"
#include "PhotoLike.h"
#include "acquisition/ImageDensity.h"
#include "recognition/PageResolution.h"
#include "recognition/detection/LabelFilter.h"
#include "recognition/zone/ZoneLook.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTransform>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

QImage withDpm(int dpm)
{
    QImage i(4, 4, QImage::Format_RGB32);
    i.setDotsPerMeterX(dpm);
    i.setDotsPerMeterY(dpm);
    return i;
}

int dpm(double dpi) { return qRound(dpi / 0.0254); }

QByteArray u16(quint16 v, bool little)
{
    QByteArray b(2, 0);
    b[little ? 0 : 1] = char(v & 0xff);
    b[little ? 1 : 0] = char(v >> 8);
    return b;
}
QByteArray u32(quint32 v, bool little)
{
    return little ? u16(v & 0xffff, true) + u16(v >> 16, true) : u16(v >> 16, false) + u16(v & 0xffff, false);
}

// A JPEG whose EXIF block states XResolution num/den in `unit` (2 inch, 3 cm; 0: no unit tag).
QByteArray jpegWithExif(quint32 num, quint32 den, int unit, bool little)
{
    QByteArray plain;
    QBuffer buf(&plain);
    buf.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buf, "JPG");
    // TIFF header, IFD0 with XResolution (and ResolutionUnit), the rational after it.
    const int entries = unit ? 2 : 1;
    const quint32 rationalAt = 8 + 2 + 12 * entries + 4;
    QByteArray tiff = QByteArray(little ? "II" : "MM") + u16(42, little) + u32(8, little) + u16(entries, little);
    tiff += u16(0x011A, little) + u16(5, little) + u32(1, little) + u32(rationalAt, little);
    if (unit)
        tiff += u16(0x0128, little) + u16(3, little) + u32(1, little) + u16(quint16(unit), little) + u16(0, little);
    tiff += u32(0, little) + u32(num, little) + u32(den, little);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char((body.size() + 2) >> 8);
    app1 += char((body.size() + 2) & 0xff);
    app1 += body;
    // Right after SOI, before Qt's own JFIF block.
    return plain.left(2) + app1 + plain.mid(2);
}

}  // namespace

TEST(PageResolution, FileResolutionTakenOnlyWhenItCanBeAScan)
{
    const struct {
        int dpm;
        int expected;
    } cases[] = {
        {QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX(), 0},  // Qt's default: none stated
        {dpm(72), 0},   {dpm(96), 0},    {dpm(100), 0},   {dpm(149), 0}, {dpm(150), 150},
        {dpm(250), 250}, {dpm(400), 400}, {dpm(1200), 1200}, {dpm(2400), 0}, {0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageResolution::declared(withDpm(c.dpm)), c.expected) << c.dpm;
}

TEST(PageResolution, ExifDensityOfJpegFiles)
{
    const struct {
        quint32 num, den;
        int unit;
        bool little;
        double expected;
    } cases[] = {
        {300, 1, 2, true, 300},   {300, 1, 2, false, 300}, {400, 1, 0, true, 400},  // no unit: inches
        {11811, 100, 3, false, 299.9994},                                              // per centimetre
        {300, 0, 2, true, 0},     {300, 1, 1, true, 0},                                 // no denominator; no unit
    };
    for (const auto &c : cases)
        EXPECT_NEAR(ExifDotsPerInch(jpegWithExif(c.num, c.den, c.unit, c.little)), c.expected, 1e-3)
            << c.num << "/" << c.den << " unit " << c.unit;
    EXPECT_EQ(ExifDotsPerInch(QByteArray("\xFF\xD8\xFF\xE1\x00", 5)), 0);  // cut short
    EXPECT_EQ(ExifDotsPerInch(QByteArray("GIF89a")), 0);

    // Loaded from a file: the EXIF density lands in the image, where Qt leaves none.
    TempHome home;
    const QString path = home.path("exif.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpegWithExif(400, 1, 2, true));
    f.close();
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    TakeExifDensity(path, img);
    EXPECT_EQ(PageResolution::declared(img), 400);
    // A density of the image's own (JFIF, pHYs) stands.
    QImage stated = withDpm(dpm(250));
    TakeExifDensity(path, stated);
    EXPECT_EQ(PageResolution::declared(stated), 250);
}

TEST(PageResolution, ZoneCharacterPitchTellsTheResolution)
{
    const QString td3 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
    const QString td1 = "I<UTOD231458907<<<<<<<<<<<<<<<";
    const auto word = [](const QString &t, double dpi, double chars) {
        return OcrRawWord{t, QRect(100, 500, int((chars - 0.3) * 0.1 * dpi), int(0.09 * dpi))};
    };
    const struct {
        const char *what;
        QVector<OcrRawWord> words;
        double expected;  // 0: none
    } cases[] = {
        {"passport line at 250 dpi", {word(td3, 250, 44), word("PASAPORT", 250, 20)}, 250},
        {"card line at 600 dpi", {word(td1, 600, 30)}, 600},
        {"lines of 150 and 160 dpi", {word(td3, 150, 44), word(td1, 160, 30), word(td1, 160, 30)}, 160},
        {"plain words", {word("SOYADI SURNAME GIVEN NAMES", 300, 26)}, 0},
        {"short zone-like word", {word("P<UTO<<ANNA", 300, 11)}, 0},
        {"standing box", {OcrRawWord{td3, QRect(0, 0, 40, 900)}}, 0},
        {"nothing", {}, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(PageResolution::fromZonePitch(c.words), c.expected, 2.0) << c.what;
}

// A page cut to an ID-1 card tells its scale by its size, either way up; other shapes do
// not. Fine scans are recognised at a coarser scale and their words come back in the page's
// pixels.
TEST(PageResolution, CardSizedPagesAndFineScans)
{
    const struct {
        QSize size;
        double dpi;
    } sizes[] = {
        {{1011, 638}, 300}, {{638, 1011}, 300}, {{2022, 1276}, 600}, {{1011, 700}, 0},
        {{2480, 3508}, 0},  {{1, 1}, 0},        {{40, 25}, 0},
    };
    for (const auto &c : sizes)
        EXPECT_NEAR(PageResolution::fromCardSize(QImage(c.size, QImage::Format_RGB32)), c.dpi, 3) << c.size.width();

    const struct {
        QSize size;
        int dpi;  // stated in the file, 0 for none
        double toPage;
    } pages[] = {
        {{2022, 1276}, 600, 600.0 / PageResolution::kOcrDpi},
        {{2022, 1276}, 0, 600.0 / PageResolution::kOcrDpi},
        {{1011, 638}, 300, 1},
        {{4960, 7016}, 0, 1},  // an A4 page of unknown scale stays as it is
        {{4960, 7016}, 600, 600.0 / PageResolution::kOcrDpi},
    };
    for (const auto &c : pages) {
        QImage page(c.size, QImage::Format_RGB32);
        if (c.dpi) {
            page.setDotsPerMeterX(dpm(c.dpi));
            page.setDotsPerMeterY(dpm(c.dpi));
        }
        double toPage = 0;
        const QImage read = PageResolution::forRecognition(page, &toPage);
        EXPECT_NEAR(toPage, c.toPage, 0.01) << c.size.width() << " " << c.dpi;
        EXPECT_NEAR(read.width() * toPage, page.width(), 2);
        OcrPageResult result;
        result.words << OcrRawWord{QStringLiteral("A"), QRect(10, 20, 30, 40)} << OcrRawWord{QString(), QRect()};
        PageResolution::toPagePixels(result, toPage);
        EXPECT_NEAR(result.words[0].box.width(), 30 * toPage, 1);
        EXPECT_NEAR(result.words[0].box.top(), 20 * toPage, 1);
        EXPECT_FALSE(result.words[1].box.isValid());
    }
}

TEST(CardLabels, CaptionsAreNeverValues)
{
    const struct {
        const char *text;
        bool label;
    } cases[] = {
        {"Adı", true},           {"Baba Adı", true},  {"BABA ADI", true},  {"Medeni Hali", true},
        {"Hali", true},          {"Kan Grubu", true}, {"İlçe", true},      {"ILCE", true},
        {"Sıra No", true},       {"Aile Sıra No", true}, {"Cilt No:", true}, {"Mahalle/Köy", true},
        {"Doğum Yeri", true},    {"T.C. Kimlik No", true}, {"NÜFUS CÜZDANI", false},
        {"AHMET", false},        {"ÇANKAYA", false},  {"0 RH+", false},    {"EVLİ", false},
        {"12345678901", false},  {"Adı AHMET", false}, {"C", false},       {"", false},
        {"ANKARA", false},       {"BEKAR", false},   {"TC", false},     {"NO", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsCardLabel(QString::fromUtf8(c.text)), c.label) << c.text;
    const SWords words = {{"Medeni Hali", 0, 0, 10, 10}, {"EVLİ", 0, 12, 10, 20}};
    const SWords kept = WithoutCardLabels(words);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].text, "EVLİ");
}

TEST(ZoneLook, BandSeenInEveryOrientationAndNotOnPagesWithoutZone)
{
    const auto render = [](DocKind kind, int dpi, quint64 seed) {
        RenderOptions o;
        o.dpi = dpi;
        o.seed = seed;
        o.degrade = *degradationPreset("mild", seed);
        return renderDocument(randomTruth(seed, kind), kind, o);
    };
    const auto turned = [](const QImage &i, int degrees) { return i.transformed(QTransform().rotate(degrees)); };
    const QImage passport = render(DocKind::Passport, 300, 3);
    const QImage td1 = render(DocKind::Td1, 200, 4);
    const struct {
        const char *what;
        QImage page;
        bool zone;
    } cases[] = {
        {"passport", passport, true},
        {"passport 90", turned(passport, 90), true},
        {"passport 180", turned(passport, 180), true},
        {"passport 270", turned(passport, 270), true},
        {"passport 272x185", smallPicture(passport, QSize(272, 185)), true},
        {"passport with coloured boxes", colouredOverlays(passport, 8), true},
        {"passport in perspective", perspectiveView(passport, 20), true},
        {"passport seen from its left", perspectiveView(passport, 20, 90, true), true},
        {"zone card seen from its right", perspectiveView(td1, -20, 120, true), true},
        {"passport badly lit", photoLighting(passport, 5), true},
        {"zone card 200 dpi", td1, true},
        {"zone card 270", turned(td1, 270), true},
        {"booklet card front", render(DocKind::CardFront, 300, 6), false},
        {"booklet card back", render(DocKind::CardBack, 300, 7), false},
        {"booklet card front 600 dpi", render(DocKind::CardFront, 600, 9), false},
        {"licence", render(DocKind::Licence, 300, 10), false},
        {"blank page", [] { QImage i(800, 600, QImage::Format_RGB32); i.fill(Qt::white); return i; }(), false},
        {"1x1 picture", QImage(1, 1, QImage::Format_RGB32), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZoneBandVisible(c.page), c.zone) << c.what;
    // Coloured marks vanish from the print, black print stays.
    QImage marks(3, 1, QImage::Format_RGB32);
    marks.setPixel(0, 0, qRgb(230, 40, 40));
    marks.setPixel(1, 0, qRgb(40, 90, 230));
    marks.setPixel(2, 0, qRgb(20, 20, 20));
    const QImage ink = InkOnly(marks);
    EXPECT_GE(ink.pixelColor(0, 0).value(), 220);
    EXPECT_GE(ink.pixelColor(1, 0).value(), 220);
    EXPECT_LE(ink.pixelColor(2, 0).value(), 30);
}
