#include "config/EException.h"
#include "acquisition/ImageOps.h"
#include "recognition/DocumentOnPage.h"
#include "support/TestSupport.h"

#include "DocGen.h"
#include "ScanBed.h"
#include "Variety.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>

namespace {

quint32 pngCrc(const char *data, int len)
{
    quint32 c = 0xffffffffu;
    for (int i = 0; i < len; ++i) {
        c ^= quint8(data[i]);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xedb88320u ^ (c >> 1)) : (c >> 1);
    }
    return c ^ 0xffffffffu;
}

// A grey page with a dark mark in one corner, so turns can be told apart.
QImage page(int w = 40, int h = 20)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(200, 200, 200));
    img.setPixel(0, 0, qRgb(10, 20, 30));
    return img;
}

QImage framed(const QImage &inner, int border, QRgb colour)
{
    QImage out(inner.width() + 2 * border, inner.height() + 2 * border, QImage::Format_RGB32);
    out.fill(colour);
    QPainter(&out).drawImage(border, border, inner);
    return out;
}

}  // namespace

TEST(ImageOps, CropsBlackThenWhiteBordersExactly)
{
    const QImage inner = page();
    // White scanner bed inside a black frame: both go, the page stays pixel for pixel.
    const QImage scan = framed(framed(inner, 5, qRgb(255, 255, 255)), 3, qRgb(0, 0, 0));
    const QImage cropped = ImageOps::cropScanBorders(scan);
    EXPECT_EQ(cropped.size(), inner.size());
    EXPECT_EQ(cropped.convertToFormat(QImage::Format_RGB32), inner);

    // Tolerance 0: an almost-white border is content.
    const QImage offWhite = framed(inner, 4, qRgb(254, 255, 255));
    EXPECT_EQ(ImageOps::cropScanBorders(offWhite).size(), offWhite.size());

    // A page that is nothing but white stays as it is.
    QImage blank(30, 30, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(ImageOps::cropScanBorders(blank).size(), blank.size());
    EXPECT_TRUE(ImageOps::cropScanBorders(QImage()).isNull());
}

// A card laid anywhere on a larger page is found there; a document scanned alone, a blank
// page and tiny pictures stay whole.
TEST(DocumentOnPage, FindsTheCardOnALargerPageAndLeavesWholeScansAlone)
{
    using namespace fixtures;
    RenderOptions o;
    o.dpi = 300;
    const PressLook look = PressLook::draw(17, true);
    QImage card, passport;
    {
        const PressScope press(look);
        card = renderDocument(randomTruth(17, DocKind::CardFront), DocKind::CardFront, o);
        passport = renderDocument(randomTruth(17, DocKind::Passport), DocKind::Passport, o);
    }
    const auto bed = [](double tilt, int shadowEdge, bool onA4, double x, double y, int jpeg) {
        ScanBedLook l;
        l.tiltDegrees = tilt;
        l.shadowEdge = shadowEdge;
        l.shadowMm = 8;
        l.onA4 = onA4;
        l.pageDpi = 300;
        l.placeX = x;
        l.placeY = y;
        l.jpegQuality = jpeg;
        return l;
    };
    QImage blank(2480, 3508, QImage::Format_RGB32);
    blank.fill(qRgb(247, 247, 245));
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    const struct {
        const char *what;
        QImage page;
        QSize document;  // empty: the page stays whole
    } cases[] = {
        {"card in the top-left corner of A4", onScanBed(card, bed(0, -1, true, 0, 0, 0)), card.size()},
        {"card tilted at the bottom right, JPEG", onScanBed(card, bed(-2.5, -1, true, 1, 1, 50)), card.size()},
        {"card in the middle, shadow at the left", onScanBed(card, bed(1.5, 0, true, 0.5, 0.4, 0)), card.size()},
        {"passport page on A4, shadow at the bottom", onScanBed(passport, bed(2, 3, true, 0.3, 0.8, 80)), passport.size()},
        {"card scanned alone", onScanBed(card, bed(2, -1, false, 0, 0, 0)), {}},
        {"passport scanned alone, shadow at the top", onScanBed(passport, bed(-1, 1, false, 0, 0, 0)), {}},
        {"blank page", blank, {}},
        {"1x1 picture", tiny, {}},
        {"nothing", QImage(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect box = DocumentBoxOnPage(c.page);
        if (c.document.isEmpty()) {
            EXPECT_EQ(box, c.page.rect());
            EXPECT_EQ(DocumentOnPage(c.page).size(), c.page.size());
            continue;
        }
        // The whole document with a little room, not much of the page besides.
        EXPECT_GE(box.width(), c.document.width());
        EXPECT_GE(box.height(), c.document.height());
        EXPECT_LT(box.width(), c.document.width() * 1.35);
        EXPECT_LT(box.height(), c.document.height() * 1.45);
        const QImage cut = DocumentOnPage(c.page);
        EXPECT_EQ(cut.size(), box.size());
        EXPECT_EQ(cut.dotsPerMeterX(), c.page.dotsPerMeterX());
    }
}

TEST(ImageOps, LoadsEveryFrameOfAMultiPageTiff)
{
    TempHome home;
    const QString tiffcp = QStandardPaths::findExecutable("tiffcp");
    if (tiffcp.isEmpty())
        GTEST_SKIP() << "tiffcp (libtiff-tools) missing";
    const QList<QSize> sizes = {{40, 20}, {30, 30}, {20, 50}};
    QStringList parts;
    for (int i = 0; i < sizes.size(); ++i) {
        parts << home.path(QString("p%1.tif").arg(i));
        ASSERT_TRUE(page(sizes[i].width(), sizes[i].height()).save(parts.last(), "TIFF"));
    }
    const QString path = home.path("pages.tif");
    ASSERT_EQ(QProcess::execute(tiffcp, parts + QStringList{path}), 0);
    const QList<QImage> frames = ImageOps::loadFrames(path);
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frames[i].size(), sizes[i]);
}

TEST(ImageOps, BadFilesGiveATurkishErrorNotACrash)
{
    TempHome home;
    const QByteArray pngBytes = [] {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        page(200, 100).save(&buf, "PNG");
        return b;
    }();
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.png", QByteArray()},
        {"text.jpg", QByteArray("bu bir resim değil")},
        {"truncated.png", pngBytes.left(pngBytes.size() / 3)},
    };
    for (const Case &c : cases) {
        const QString path = home.path(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            const QList<QImage> frames = ImageOps::loadFrames(path);
            // A truncated PNG may still decode partially; it must then be a real image.
            for (const QImage &img : frames)
                EXPECT_FALSE(img.isNull()) << c.name;
            EXPECT_STREQ(c.name, "truncated.png");
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Resim dosyası okunamadı"))) << c.name;
        }
    }
}

TEST(ImageOps, RefusesAHugeImageBeforeAllocatingIt)
{
    TempHome home;
    // A valid PNG whose header claims 20000 x 20000 pixels: only the header is read.
    QImage small(1, 1, QImage::Format_Grayscale8);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    small.save(&buf, "PNG");
    // Patch width/height in IHDR (offset 16) and its CRC.
    qToBigEndian<quint32>(20000, b.data() + 16);
    qToBigEndian<quint32>(20000, b.data() + 20);
    const quint32 crc = pngCrc(b.constData() + 12, 17);
    qToBigEndian<quint32>(crc, b.data() + 29);
    const QString path = home.path("huge.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();
    try {
        ImageOps::loadFrames(path);
        FAIL() << "a 20000 x 20000 image must be refused";
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Resim Çok Büyük"))) << e.message().toStdString();
    }
}
