// Language names, page turning, the data folder and reading image files for OCR.
#include "acquisition/ImageFile.h"
#include "acquisition/OcrLanguages.h"
#include "acquisition/PageTurn.h"
#include "acquisition/TessDataFolder.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "support/TestSupport.h"
#include "TestPages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

struct LanguageCase {
    const char *names;
    const char *codes;
};

void PrintTo(const LanguageCase &c, std::ostream *os) { *os << '"' << c.names << '"'; }

class LanguageTable : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTable, MapsSettingNamesToTesseractCodes)
{
    EXPECT_EQ(OcrLanguages::tesseractCodes(QString::fromUtf8(GetParam().names)),
              QString::fromUtf8(GetParam().codes));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTable,
                         testing::Values(LanguageCase{"Turkish", "tur"},
                                         LanguageCase{"", "tur"},
                                         LanguageCase{"  ", "tur"},
                                         LanguageCase{"English", "eng"},
                                         LanguageCase{"Turkish,English", "tur+eng"},
                                         LanguageCase{"turkish + ENGLISH", "tur+eng"},
                                         LanguageCase{"Turkish; English  German", "tur+eng+deu"},
                                         LanguageCase{"English Turkish English", "eng+tur"},
                                         LanguageCase{"tur+eng", "tur+eng"},
                                         LanguageCase{"ChinesePRC", "chi_sim"},
                                         LanguageCase{"Russian,Arabic", "rus+ara"}));

TEST(OcrLanguages, UnknownNameIsAnOperatorError)
{
    try {
        OcrLanguages::tesseractCodes(QStringLiteral("Turkish, Klingon"));
        FAIL() << "no error";
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("OCR Dili Tanınmıyor: Klingon"));
    }
}

TEST(OcrLanguages, DebianPackageNames)
{
    EXPECT_EQ(OcrLanguages::debianPackage("tur"), "tesseract-ocr-tur");
    EXPECT_EQ(OcrLanguages::debianPackage("chi_sim"), "tesseract-ocr-chi-sim");
    EXPECT_EQ(OcrLanguages::debianPackage("osd"), "tesseract-ocr-osd");
}

// A 2x1 page, red left and green right, makes the turning direction visible.
TEST(PageTurn, CodeOneTurnsCounterClockwiseCodeTwoClockwise)
{
    QImage page(2, 1, QImage::Format_RGB32);
    page.setPixel(0, 0, qRgb(255, 0, 0));
    page.setPixel(1, 0, qRgb(0, 255, 0));
    const QImage plus90 = PageTurn::turnUpright(page, PageTurn::TurnPlus90);
    ASSERT_EQ(plus90.size(), QSize(1, 2));
    EXPECT_EQ(plus90.pixel(0, 0), qRgb(0, 255, 0));  // the right end comes up
    const QImage minus90 = PageTurn::turnUpright(page, PageTurn::TurnMinus90);
    EXPECT_EQ(minus90.pixel(0, 0), qRgb(255, 0, 0));  // the left end comes up
    const QImage half = PageTurn::turnUpright(page, PageTurn::Turn180);
    EXPECT_EQ(half.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(PageTurn::turnUpright(page, 7), page);
    EXPECT_EQ(PageTurn::turnUpright(page, PageTurn::Upright), page);
}

TEST(PageTurn, TheCodeForATurnedPageBringsItBackExactly)
{
    const QImage page = TestPages::card(100).image;
    for (int q = 0; q < 4; ++q) {
        const QImage turned = TestPages::turnedClockwise(page, q);
        const int code = PageTurn::codeForClockwiseTurn(90 * q);
        EXPECT_EQ(PageTurn::turnUpright(turned, code), page) << q << " quarter turns";
    }
    EXPECT_EQ(PageTurn::codeForClockwiseTurn(90), PageTurn::TurnPlus90);
    EXPECT_EQ(PageTurn::codeForClockwiseTurn(270), PageTurn::TurnMinus90);
    EXPECT_EQ(PageTurn::codeForClockwiseTurn(-90), PageTurn::TurnMinus90);
    EXPECT_EQ(PageTurn::codeForClockwiseTurn(45), PageTurn::Upright);
}

TEST(TessDataFolder, DebianFoldersComeBeforeTheProgramFolder)
{
    TempHome home;
    const QStringList c = TessDataFolder::candidates();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0], "/usr/share/tesseract-ocr/5/tessdata/");
    EXPECT_EQ(c[1], "/usr/share/tesseract-ocr/4.00/tessdata/");
    EXPECT_EQ(c[2], home.path("tessdata/"));
    QDir().mkpath(home.path("tessdata"));
    QString expected;
    for (const QString &f : c) {
        if (QDir(f).exists()) {
            expected = f;
            break;
        }
    }
    EXPECT_EQ(TessDataFolder::find(), expected);
}

namespace {
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray pngBytes()
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    TestPages::card(100).image.save(&buf, "PNG");
    return png;
}
}  // namespace

struct BadFileCase {
    const char *name;
    QByteArray (*bytes)();  // null: no file at all
    const char *messageStart;
};

void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }

class BadImageFiles : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadImageFiles, GiveATurkishErrorNamingTheFile)
{
    TempHome home;
    const QString path = home.path(QStringLiteral("page.img"));
    if (GetParam().bytes)
        writeFile(path, GetParam().bytes());
    try {
        ReadImageFile(path);
        FAIL() << GetParam().name << ": no error";
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(GetParam().messageStart)))
            << GetParam().name << ": " << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(path)) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadImageFiles,
    testing::Values(
        BadFileCase{"missing", nullptr, "Resim Bulunamadı: "},
        BadFileCase{"empty", [] { return QByteArray(""); }, "Resim Dosyası Boş: "},
        BadFileCase{"text", [] { return QByteArray("Bu bir resim değil\n"); }, "Resim Okunamadı: "},
        BadFileCase{"truncated png", [] { return pngBytes().left(200); }, "Resim Okunamadı: "},
        BadFileCase{"20000 x 20000 header",
                    [] { return QByteArray("P5\n20000 20000\n255\n") + QByteArray(64, '\0'); },
                    "Resim Çok Büyük (20000 x 20000 piksel, en çok 50 milyon piksel): "}));

TEST(ImageFile, ReadsAGoodFileAndKeepsItsResolution)
{
    TempHome home;
    const QImage page = TestPages::card(200).image;
    ASSERT_TRUE(page.save(home.path("card.png")));
    const QImage read = ReadImageFile(home.path("card.png"));
    EXPECT_EQ(read.size(), page.size());
    EXPECT_EQ(qRound(read.dotsPerMeterX() * 0.0254), 200);
}
