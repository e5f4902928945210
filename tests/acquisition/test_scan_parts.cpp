#include "acquisition/scan/SaneImage.h"
#include "acquisition/scan/ScanFinish.h"
#include "acquisition/scan/ScanResolution.h"
#include "acquisition/scan/ScanService.h"
#include "acquisition/scan/ScanWorker.h"
#include "config/EException.h"

#include <QPainter>
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

TEST(ScanResolution, ChoiceFromListsRangesAndNothing)
{
    using C = ResolutionChoices;
    struct Case {
        const char *what;
        C choices;
        int wanted, zero;
        double expected;
    } cases[] = {
        {"listed exactly", C::list({100, 200, 300, 600}), 300, 300, 300},
        {"next above", C::list({200, 400}), 300, 300, 400},
        {"device order, not sorted", C::list({600, 200, 300}), 250, 300, 600},
        {"all below: the largest", C::list({75, 150, 300}), 1200, 300, 300},
        {"0 takes the first listed", C::list({75, 150, 300}), 0, 300, 75},
        {"no list, 0, pages", C(), 0, 300, 300},
        {"no list, 0, card", C(), 0, 150, 150},
        {"no list keeps the wish", C(), 240, 300, 240},
        {"negative is no wish", C(), -5, 150, 150},
        {"range keeps a value inside", C::range(1, 1200, 1), 300, 300, 300},
        {"range raises to its floor", C::range(100, 600, 0), 50, 300, 100},
        {"range lowers to its ceiling", C::range(100, 600, 0), 1200, 300, 600},
        {"range step goes up", C::range(50, 600, 25), 310, 300, 325},
        {"range and 0", C::range(50, 1200, 0), 0, 150, 150},
        {"empty list is none", C::list({}), 300, 300, 300},
        {"list of zeros is none", C::list({0, -1}), 200, 300, 200},
        {"inverted range is none", C::range(600, 100, 1), 300, 300, 300},
        {"range without positive end is none", C::range(-5, 0, 1), 300, 300, 300},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ChooseResolution(c.choices, c.wanted, c.zero), c.expected) << c.what;
}

TEST(ScanSelection, TheLastEqualNameWinsAndTheDeviceNameAlsoSelects)
{
    const QList<ScannerDevice> devices = {
        {"test:0", "Noname frontend-tester", "Noname", "frontend-tester", "virtual device"},
        {"pnm:0", "Noname PNM file reader", "Noname", "PNM file reader", "virtual device"},
        {"test:1", "Noname frontend-tester", "Noname", "frontend-tester", "virtual device"},
    };
    EXPECT_EQ(SelectScanner(devices, "Noname frontend-tester")->id, "test:1");
    EXPECT_EQ(SelectScanner(devices, "test:0")->id, "test:0");
    EXPECT_EQ(SelectScanner(devices, "pnm:0")->name, "Noname PNM file reader");
    EXPECT_FALSE(SelectScanner(devices, "noname frontend-tester"));  // exact, case too
    EXPECT_FALSE(SelectScanner(devices, "Noname frontend-tester "));
    EXPECT_FALSE(SelectScanner({}, "test:0"));
}

TEST(ScanSelection, DeviceOptionText)
{
    const auto o = ParseDeviceOptions(" source = Automatic Document Feeder ;mode=Gray;;filename=/a b/c.pnm");
    ASSERT_EQ(o.size(), 3);
    EXPECT_EQ(o[0].first, "source");
    EXPECT_EQ(o[0].second, "Automatic Document Feeder");
    EXPECT_EQ(o[2].second, "/a b/c.pnm");
    EXPECT_TRUE(ParseDeviceOptions("").isEmpty());
    for (const char *bad : {"source", "=Gray", "mode=Gray;junk"}) {
        try {
            ParseDeviceOptions(bad);
            ADD_FAILURE() << bad;
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().startsWith("Tarayıcı seçeneği anlaşılamadı")) << bad;
        }
    }
}

namespace {

// A dark mark near the top left corner of a white page, on a grey bed.
QImage pageOnBed(int bedMargin)
{
    QImage img(400 + 2 * bedMargin, 250 + 2 * bedMargin, QImage::Format_RGB32);
    img.fill(qRgb(236, 236, 232));
    QPainter p(&img);
    p.fillRect(bedMargin, bedMargin, 400, 250, Qt::white);
    p.fillRect(bedMargin + 20, bedMargin + 20, 60, 30, Qt::black);
    p.fillRect(bedMargin + 200, bedMargin + 150, 100, 10, Qt::black);
    return img;
}

}  // namespace

TEST(ScanFinish, QuarterTurnIsCounterClockwiseAfterTheWhiteCrop)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(5, 5, qRgb(0, 0, 0));      // content spans (5,5)..(30,12)
    img.setPixel(30, 12, qRgb(255, 0, 0));
    const QImage out = ScanFinish::finishPage(img, false, false);
    // Cropped to 26 x 8, then turned: the top-left corner goes to the bottom left.
    ASSERT_EQ(out.size(), QSize(8, 26));
    EXPECT_EQ(out.pixel(0, 25), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(7, 0), qRgb(255, 0, 0));
}

TEST(ScanFinish, TheBedIsCroppedInSoftwareOnlyWhenTheDeviceDidNot)
{
    const QImage scan = pageOnBed(40);
    const QImage cropped = ScanFinish::cropBed(scan);
    EXPECT_EQ(cropped.size(), QSize(400, 250));
    EXPECT_EQ(cropped.pixel(0, 0), qRgb(255, 255, 255));
    // Finished by software: page only, turned; by the device: the bed stays.
    // then the white margin goes and the content (280 x 140) is turned.
    EXPECT_EQ(ScanFinish::finishPage(scan, false, true).size(), QSize(140, 280));
    EXPECT_EQ(ScanFinish::finishPage(scan, false, false).size(), QSize(330, 480));
    // Dust on the bed (2 % of a line, far from its colour) does not stop the crop.
    QImage noisy = scan;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = (y * 7) % 50; x < noisy.width(); x += 50)
            if (noisy.pixel(x, y) == qRgb(236, 236, 232))
                noisy.setPixel(x, y, qRgb(90, 90, 90));
    EXPECT_EQ(ScanFinish::cropBed(noisy).size(), QSize(400, 250));
    // Nothing to find: a blank bed stays as it is.
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(qRgb(236, 236, 232));
    EXPECT_EQ(ScanFinish::cropBed(blank).size(), blank.size());
}

TEST(ScanFinish, ASkewedPageIsStraightened)
{
    // Lines of text-like bars, turned by 3 degrees.
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        for (int y = 80; y < 720; y += 40)
            for (int x = 80; x < 1100; x += 90)
                p.fillRect(x, y, 70, 14, Qt::black);
    }
    QImage skewed(page.size(), QImage::Format_RGB32);
    skewed.fill(Qt::white);
    {
        QPainter p(&skewed);
        p.translate(600, 400);
        p.rotate(3);
        p.translate(-600, -400);
        p.drawImage(0, 0, page);
    }
    // The bars' left ends in one row: their heights differ by ~tan(3°) per pixel when
    // skewed, and hardly at all after the deskew.
    auto rowSpread = [](const QImage &img) {
        auto firstBlack = [&](int x) {
            for (int y = 0; y < 200; ++y)
                if (qGray(img.pixel(x, y)) < 100)
                    return y;
            return -1;
        };
        return std::abs(firstBlack(1000) - firstBlack(200));
    };
    EXPECT_GT(rowSpread(skewed), 30);
    const QImage straight = ScanFinish::deskew(skewed);
    EXPECT_EQ(straight.size(), skewed.size());
    EXPECT_LE(rowSpread(straight), 4);
    // A straight page is left alone.
    EXPECT_EQ(ScanFinish::deskew(page), page);
}

namespace {

SANE_Parameters params(SANE_Frame f, int depth, int ppl, int bpl, int lines, bool last = true)
{
    SANE_Parameters p{};
    p.format = f;
    p.depth = depth;
    p.pixels_per_line = ppl;
    p.bytes_per_line = bpl;
    p.lines = lines;
    p.last_frame = last ? SANE_TRUE : SANE_FALSE;
    return p;
}

// A frame code the enumeration does not name, as a device may send it.
SANE_Parameters unknownFrame()
{
    SANE_Parameters p = params(SANE_FRAME_GRAY, 8, 10, 10, 1);
    const int code = 42;
    std::memcpy(&p.format, &code, sizeof code);
    return p;
}

}  // namespace

TEST(SaneImage, FramesOfEveryKindBecomeTheSamePixels)
{
    // Two lines of three pixels: black, mid grey, white / white, black, white.
    {  // 1 bit: a set bit is black; padded lines
        SaneImageBuilder b;
        const QByteArray d("\xA0\x00\x00\x40\x00\x00", 6);
        ASSERT_EQ(b.addFrame(params(SANE_FRAME_GRAY, 1, 3, 3, 2), d), "");
        const QImage img = b.image();
        EXPECT_EQ(qGray(img.pixel(0, 0)), 0);
        EXPECT_EQ(qGray(img.pixel(1, 0)), 255);
        EXPECT_EQ(qGray(img.pixel(2, 0)), 0);
        EXPECT_EQ(qGray(img.pixel(1, 1)), 0);
    }
    {  // 8-bit grey with a padded line
        SaneImageBuilder b;
        const QByteArray d("\x00\x80\xff\x11\xff\x00\xff\x22", 8);
        ASSERT_EQ(b.addFrame(params(SANE_FRAME_GRAY, 8, 3, 4, 2), d), "");
        EXPECT_EQ(b.image().size(), QSize(3, 2));
        EXPECT_EQ(qGray(b.image().pixel(1, 0)), 0x80);
        EXPECT_EQ(qGray(b.image().pixel(1, 1)), 0);
    }
    {  // 16-bit grey in the machine's byte order
        SaneImageBuilder b;
        const quint16 px[6] = {0x0000, 0x8000, 0xffff, 0xffff, 0x0000, 0xffff};
        const QByteArray d(reinterpret_cast<const char *>(px), sizeof px);
        ASSERT_EQ(b.addFrame(params(SANE_FRAME_GRAY, 16, 3, 6, 2), d), "");
        EXPECT_EQ(qGray(b.image().pixel(1, 0)), 0x80);
    }
    {  // RGB and three passes give the same colour
        const QByteArray rgb("\xff\x00\x00\x00\xff\x00\x00\x00\xff", 9);
        SaneImageBuilder one;
        ASSERT_EQ(one.addFrame(params(SANE_FRAME_RGB, 8, 3, 9, 1), rgb), "");
        SaneImageBuilder three;
        ASSERT_EQ(three.addFrame(params(SANE_FRAME_GREEN, 8, 3, 3, 1, false), QByteArray("\x00\xff\x00", 3)), "");
        ASSERT_EQ(three.addFrame(params(SANE_FRAME_BLUE, 8, 3, 3, 1, false), QByteArray("\x00\x00\xff", 3)), "");
        ASSERT_EQ(three.addFrame(params(SANE_FRAME_RED, 8, 3, 3, 1), QByteArray("\xff\x00\x00", 3)), "");
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(one.image().pixel(x, 0), three.image().pixel(x, 0)) << x;
        EXPECT_EQ(one.image().pixel(2, 0), qRgb(0, 0, 255));
    }
}

TEST(SaneImage, ParametersThatMakeNoSenseAreRefusedInTurkish)
{
    struct Case {
        SANE_Parameters p;
        const char *text;
    } cases[] = {
        {unknownFrame(), "desteklenmeyen resim biçimi 42"},
        {params(SANE_FRAME_GRAY, 12, 10, 20, 1), "renk derinliği 12"},
        {params(SANE_FRAME_RGB, 1, 10, 10, 1), "1 bit renkli"},
        {params(SANE_FRAME_GRAY, 8, 0, 10, 1), "satır genişliği"},
        {params(SANE_FRAME_GRAY, 8, 10, -1, 1), "satır genişliği"},
        {params(SANE_FRAME_RGB, 8, 10, 20, 1), "en az 30 gerekir"},
        {params(SANE_FRAME_GRAY, 8, 10, 10, -7), "satır sayısı -7"},
        {params(SANE_FRAME_GRAY, 8, 100000, 100000, 100000), "çok büyük"},
    };
    for (const Case &c : cases) {
        const QString text = SaneImageBuilder::checkParameters(c.p);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        SaneImageBuilder b;
        EXPECT_FALSE(b.addFrame(c.p, QByteArray(64, '\0')).isEmpty());
        EXPECT_TRUE(b.image().isNull());
    }
    SaneImageBuilder b;
    EXPECT_EQ(b.addFrame(params(SANE_FRAME_GRAY, 8, 10, 10, 3), QByteArray()), "Tarayıcıdan boş resim geldi.");
    // Bands of a three-pass scan that do not fit together.
    ASSERT_EQ(b.addFrame(params(SANE_FRAME_RED, 8, 3, 3, 1, false), QByteArray(3, '\0')), "");
    EXPECT_FALSE(b.addFrame(params(SANE_FRAME_GREEN, 8, 4, 4, 1), QByteArray(4, '\0')).isEmpty());
}

TEST(ScanWorker, JobsRunInTurnOnItsOwnThreadAndFailuresComeBack)
{
    ScanWorker worker;
    std::thread::id first, second;
    int pumped = 0;
    worker.run([&] { first = std::this_thread::get_id(); });
    worker.run([&] { second = std::this_thread::get_id(); }, [&] { ++pumped; });
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(first, second);
    EXPECT_THROW(worker.run([] { throw EException("Tarayıcı yok"); }), EException);
    // A pump that throws: the job (which works on the caller's variables) still ends first.
    std::atomic<bool> release{false};
    bool finished = false;
    try {
        worker.run(
            [&] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                finished = true;
            },
            [&] {
                release = true;
                throw std::runtime_error("pompa");
            });
        ADD_FAILURE();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "pompa");
    }
    EXPECT_TRUE(finished);
}
