// The Tesseract engine and RecognizeImage on rendered pages: text, boxes in 1/150 inch,
// orientation codes of quarter-turned pages, errors naming the package to install.
#include "acquisition/LstmOnlyLoad.h"
#include "acquisition/PageTurn.h"
#include "acquisition/RecognizeImage.h"
#include "acquisition/TessDataFolder.h"
#include "acquisition/TesseractEngine.h"
#include "config/EException.h"
#include "support/TestSupport.h"
#include "TestPages.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tesseract/baseapi.h>
#include <memory>
#include <thread>

namespace {

TesseractEngine &engine()
{
    static TesseractEngine e;
    return e;
}

OcrOptions pageOptions(bool fast = false)
{
    OcrOptions o;
    o.languages = QStringLiteral("Turkish");
    o.fast = fast;
    return o;
}

struct Read {
    int rotation = 0;
    SWords words;
    QString text;
    QString listing;
};

Read readPage(const QImage &image, double resolution, const OcrOptions &o = pageOptions())
{
    Read r;
    r.rotation = RecognizeImage(engine(), image, o, resolution, r.words, r.text, r.listing);
    return r;
}

const SWord *phraseWith(const SWords &words, const QString &text)
{
    for (const SWord &w : words) {
        if (w.text.contains(text))
            return &w;
    }
    return nullptr;
}

double units(double mm) { return mm * 150.0 / 25.4; }

QString compact(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

TEST(TesseractEngine, ReadsTheCardWithBoxesInHundredFiftiethsOfAnInch)
{
    for (int dpi : {300, 200}) {
        const TestPages::Page card = TestPages::card(dpi);
        const Read r = readPage(card.image, dpi);
        EXPECT_EQ(r.rotation, 0);
        for (const char *t : {"12345678950", "YILMAZ", "AYŞE NUR", "01.02.1985", "A12B34567",
                              "TÜRKİYE CUMHURİYETİ"}) {
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(t))) << dpi << " dpi: " << t;
        }
        // Capitals without descenders: the box runs from the cap line to the baseline.
        for (const TestPages::Line &line : card.lines) {
            if (line.text != "YILMAZ" && line.text != "12345678950" && line.text != "01.02.2030")
                continue;
            const SWord *w = phraseWith(r.words, line.text);
            ASSERT_TRUE(w) << dpi << " dpi: no phrase " << line.text.toStdString();
            EXPECT_NEAR(w->x1, units(line.xMm), 4) << line.text.toStdString();
            EXPECT_NEAR(w->y2, units(line.yMm), 4) << line.text.toStdString();
            EXPECT_NEAR(w->y1, units(line.yMm - 0.73 * line.sizeMm), 4) << line.text.toStdString();
        }
        // Neighbouring words of one line became one phrase; the two columns stayed apart.
        EXPECT_TRUE(phraseWith(r.words, "AYŞE NUR"));
        const SWord *birth = phraseWith(r.words, "01.02.1985");
        ASSERT_TRUE(birth);
        EXPECT_FALSE(birth->text.contains("K/F"));
        EXPECT_TRUE(r.listing.startsWith("1. TÜRKİYE CUMHURİYETİ KİMLİK KARTI\n[")) << r.listing.toStdString();
        EXPECT_TRUE(r.listing.endsWith("###############\n"));
    }
}

TEST(TesseractEngine, ReadsThePassportPageAndItsZoneLines)
{
    const Read r = readPage(TestPages::passport(300).image, 300);
    EXPECT_EQ(r.rotation, 0);
    EXPECT_TRUE(r.text.contains("ERIKSSON"));
    EXPECT_TRUE(r.text.contains("ANNA MARIA"));
    EXPECT_TRUE(r.text.contains("L898902C36")) << r.text.toStdString();
    EXPECT_TRUE(phraseWith(r.words, "P<UTOERIKSSON"));
}

struct TurnCase {
    const char *page;
    int clockwiseQuarters;
    int code;
};

void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.page << " turned " << 90 * c.clockwiseQuarters; }

class QuarterTurnedPages : public testing::TestWithParam<TurnCase> {};

// The code turns the page upright and the words are those of the upright page, at the
// places they have on it.
TEST_P(QuarterTurnedPages, GiveTheCodeThatTurnsThemUpright)
{
    const TurnCase c = GetParam();
    const bool card = QString::fromUtf8(c.page) == "card";
    const QImage upright = card ? TestPages::card(300).image : TestPages::passport(300).image;
    const QImage turned = TestPages::turnedClockwise(upright, c.clockwiseQuarters);
    const Read r = readPage(turned, 300);
    ASSERT_EQ(r.rotation, c.code) << c.page << " turned " << 90 * c.clockwiseQuarters;
    EXPECT_EQ(PageTurn::turnUpright(turned, r.rotation), upright);
    const QString key = card ? QStringLiteral("YILMAZ") : QStringLiteral("ERIKSSON");
    const SWord *w = phraseWith(r.words, key);
    ASSERT_TRUE(w) << r.text.toStdString();
    const Read straight = readPage(upright, 300, [] { OcrOptions o = pageOptions(); o.detectOrientation = false; return o; }());
    const SWord *s = phraseWith(straight.words, key);
    ASSERT_TRUE(s);
    EXPECT_EQ(*w, *s);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarterTurnedPages,
                         testing::Values(TurnCase{"card", 0, 0}, TurnCase{"card", 1, 1},
                                         TurnCase{"card", 2, 3}, TurnCase{"card", 3, 2},
                                         TurnCase{"passport", 0, 0}, TurnCase{"passport", 1, 1},
                                         TurnCase{"passport", 2, 3}, TurnCase{"passport", 3, 2}));

TEST(TesseractEngine, WithoutOrientationDetectionATurnedPageStaysAsItIs)
{
    OcrOptions o = pageOptions();
    o.detectOrientation = false;
    const Read r = readPage(TestPages::turnedClockwise(TestPages::card(300).image, 2), 300, o);
    EXPECT_EQ(r.rotation, 0);
    EXPECT_FALSE(r.text.contains("YILMAZ"));
}

TEST(TesseractEngine, ABlankPageLeavesWordsAndListingAlone)
{
    QImage blank(1000, 640, QImage::Format_RGB32);
    blank.fill(Qt::white);
    SWords words = {SWord{QStringLiteral("önceki"), 1, 2, 3, 4}};
    QString text = QStringLiteral("eski"), listing = QStringLiteral("eski liste");
    double r = 0;
    const int rotation = RecognizeImage(engine(), blank, pageOptions(), r, words, text, listing);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(words.size(), 1);
    EXPECT_EQ(listing, QStringLiteral("eski liste"));
    EXPECT_TRUE(text.trimmed().isEmpty());
    EXPECT_EQ(r, 0);
}

TEST(TesseractEngine, SingleLineWithWhitelistReadsAZoneLine)
{
    const QImage page = TestPages::passport(300).image;
    // The second zone line: baseline at 82 mm, 3.4 mm type.
    const QImage band = page.copy(0, qRound(78.5 / 25.4 * 300), page.width(), qRound(5.0 / 25.4 * 300));
    OcrOptions o = pageOptions();
    o.detectOrientation = false;
    o.singleLine = true;
    o.charWhitelist = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<");
    const OcrPageResult r = engine().recognize(band, o);
    ASSERT_FALSE(r.words.isEmpty());
    const QString line = compact(r.plainText);
    EXPECT_TRUE(line.startsWith("L898902C36")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("<10")) << line.toStdString();
    for (QChar ch : line)
        EXPECT_TRUE(o.charWhitelist.contains(ch)) << line.toStdString();
}

TEST(TesseractEngine, FastModeReadsTheSameValues)
{
    const Read r = readPage(TestPages::card(300).image, 300, pageOptions(true));
    for (const char *t : {"12345678950", "YILMAZ", "AYŞE NUR", "01.02.1985", "A12B34567"})
        EXPECT_TRUE(phraseWith(r.words, QString::fromUtf8(t))) << t;
}

TEST(TesseractEngine, ReadsFromWorkerThreadsOneAtATime)
{
    const QImage cardPage = TestPages::card(300).image;
    const QImage passportPage = TestPages::turnedClockwise(TestPages::passport(300).image, 1);
    Read card, passport;
    std::thread a([&] { card = readPage(cardPage, 300); });
    std::thread b([&] { passport = readPage(passportPage, 300); });
    a.join();
    b.join();
    EXPECT_TRUE(phraseWith(card.words, "YILMAZ"));
    EXPECT_EQ(passport.rotation, 1);
    EXPECT_TRUE(phraseWith(passport.words, "ERIKSSON"));
}

TEST(RecognizeImage, FromAFileAppendsToTheCallersWordsAndTurnsRToOneFifty)
{
    TempHome home;
    const QString path = home.path("pasaport.png");
    ASSERT_TRUE(TestPages::turnedClockwise(TestPages::passport(300).image, 3).save(path));
    SWords words = {SWord{QStringLiteral("önceki"), 1, 2, 3, 4}};
    QString text, listing;
    double r = 0;
    EXPECT_EQ(RecognizeImage(engine(), path, pageOptions(), r, words, text, listing), 2);
    EXPECT_EQ(r, 150);
    ASSERT_GT(words.size(), 3);
    EXPECT_EQ(words[0].text, QStringLiteral("önceki"));
    EXPECT_TRUE(listing.startsWith("1. önceki\n[1 2 3 4]\n\n2. "));
    // R of 0 means pixels: the surname sits at 40 mm on a 300 dpi page.
    const SWord *w = phraseWith(words, "ERIKSSON");
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->x1, 40 / 25.4 * 300, 8);
}

TEST(TesseractEngine, DeclaredResolution)
{
    EXPECT_EQ(TesseractEngine::declaredDpi(TestPages::card(300).image), 300);
    EXPECT_EQ(TesseractEngine::declaredDpi(TestPages::card(200).image), 200);
    EXPECT_EQ(TesseractEngine::declaredDpi(QImage(10, 10, QImage::Format_RGB32)), 0);
    QImage old(10, 10, QImage::Format_RGB32);
    old.setDotsPerMeterX(2835);  // 72 dpi
    EXPECT_EQ(TesseractEngine::declaredDpi(old), 0);
}

namespace {
QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        return e.message();
    }
    return QString();
}
}  // namespace

TEST(TesseractEngine, MissingFolderNamesThePackage)
{
    TesseractEngine e(QStringLiteral("/yok/tessdata"));
    EXPECT_EQ(messageOf([&] { e.start(); }),
              QStringLiteral("/yok/tessdata/ Geçersiz Yol\nLütfen tesseract-ocr-tur Paketini "
                             "Kurunuz veya Dosya Yolunu Düzeltiniz."));
    EXPECT_FALSE(e.isStarted());
}

// A folder with English data only: English reads and finds the orientation without the
// orientation data; Turkish names its package.
TEST(TesseractEngine, MissingLanguageDataNamesThePackage)
{
    const QString debian = TessDataFolder::find();
    ASSERT_FALSE(debian.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(debian + "eng.traineddata", dir.filePath("eng.traineddata")));
    const QString folder = dir.path() + '/';
    TesseractEngine e(dir.path());

    OcrOptions english = pageOptions();
    english.languages = QStringLiteral("English");
    e.setStartLanguages(QStringLiteral("English"));
    e.start();
    EXPECT_EQ(e.dataFolder(), folder);
    const OcrPageResult r = e.recognize(TestPages::turnedClockwise(TestPages::card(300).image, 3), english);
    EXPECT_EQ(r.rotation, PageTurn::TurnMinus90);
    EXPECT_TRUE(r.plainText.contains("Surname"));

    // Loading it ahead says nothing; the read that needs it does.
    e.preload(pageOptions());
    EXPECT_EQ(messageOf([&] { e.recognize(TestPages::card(300).image, pageOptions()); }),
              folder + QStringLiteral("tur.traineddata Bulunamadı\nLütfen tesseract-ocr-tur "
                                      "Paketini Kurunuz veya Dosya Yolunu Düzeltiniz."));
}

TEST(TesseractEngine, SeveralLanguagesAndUnknownNames)
{
    OcrOptions o = pageOptions();
    o.languages = QStringLiteral("Turkish, English");
    o.detectOrientation = false;
    EXPECT_TRUE(engine().recognize(TestPages::card(300).image, o).plainText.contains("YILMAZ"));
    o.languages = QStringLiteral("Klingon");
    EXPECT_EQ(messageOf([&] { engine().recognize(TestPages::card(300).image, o); }),
              QStringLiteral("OCR Dili Tanınmıyor: Klingon"));
}

TEST(TesseractEngine, EachLanguageSetIsLoadedOnceHoweverReadsAlternate)
{
    // A zone re-read in English between Turkish pages keeps both engines loaded.
    TesseractEngine own;
    OcrOptions turkish = pageOptions(true);
    turkish.detectOrientation = false;
    OcrOptions english = turkish;
    english.languages = QStringLiteral("English");
    const QImage page = TestPages::passport(150).image;
    for (const OcrOptions &o : {turkish, english, turkish, english, turkish})
        EXPECT_FALSE(own.recognize(page, o).plainText.isEmpty());
    EXPECT_EQ(own.loadCount(), 2);
    // Another folder starts afresh.
    own.setDataFolder(TessDataFolder::find());
    own.recognize(page, english);
    EXPECT_EQ(own.loadCount(), 3);
}

TEST(TesseractEngine, LanguageSetsLoadedAheadAreLoadedOnceAndServeTheRead)
{
    OcrOptions turkish = pageOptions(true);
    turkish.detectOrientation = false;
    OcrOptions english = turkish;
    english.languages = QStringLiteral("English");
    const QImage page = TestPages::passport(150).image;

    TesseractEngine own;
    // Before the engine starts (the page is still being decoded), asked twice.
    own.preload(turkish);
    own.preload(turkish);
    own.start();
    EXPECT_EQ(own.loadCount(), 1);
    // While the other set reads; a set already loaded is not loaded again.
    own.preload(english);
    own.preload(turkish);
    EXPECT_TRUE(own.recognize(page, turkish).plainText.contains("PASAPORT"));
    EXPECT_FALSE(own.recognize(page, english).plainText.isEmpty());
    EXPECT_EQ(own.loadCount(), 2);

    // A load under way when the folder changes is waited for and dropped: the read loads
    // from the new folder.
    TesseractEngine moved;
    moved.start();
    moved.preload(english);
    moved.setDataFolder(TessDataFolder::find());
    EXPECT_FALSE(moved.recognize(page, english).plainText.isEmpty());
    EXPECT_EQ(moved.loadCount(), 3);
    // An engine that goes while a load is under way waits for it.
    TesseractEngine gone;
    gone.start();
    gone.preload(english);
}

TEST(TesseractEngine, LoadsWithoutTheLegacyAmbiguityTableAndReadsTheSame)
{
    // Zone characters only, as a zone is read again: a dictionary or ambiguity would show
    // (the engine reads "UTO" as "UT0" here, with the table or without).
    OcrOptions zone = pageOptions();
    zone.languages = QStringLiteral("English");
    zone.detectOrientation = false;
    zone.charWhitelist = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<");
    const QImage page = TestPages::passport(300).image.convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(TesseractEngine::declaredDpi(page), 300);

    const int skippedBefore = LstmOnlyLoad::skippedTables();
    TesseractEngine own;
    own.preload(pageOptions());  // on a worker thread
    const OcrPageResult ours = own.recognize(page, zone);
    EXPECT_EQ(LstmOnlyLoad::skippedTables(), skippedBefore + 2);

    // The same read by an engine loaded the library's own way, table and all.
    tesseract::TessBaseAPI plain;
    const QByteArray dir = TessDataFolder::find().toLocal8Bit();
    ASSERT_EQ(plain.Init(dir.constData(), "eng", tesseract::OEM_LSTM_ONLY), 0);
    EXPECT_EQ(LstmOnlyLoad::skippedTables(), skippedBefore + 2);
    plain.SetPageSegMode(tesseract::PSM_AUTO);
    plain.SetVariable("tessedit_char_whitelist", zone.charWhitelist.toLatin1().constData());
    plain.SetVariable("tessedit_do_invert", "1");
    plain.SetImage(page.constBits(), page.width(), page.height(), 1, int(page.bytesPerLine()));
    plain.SetSourceResolution(300);
    const std::unique_ptr<char[]> text(plain.GetUTF8Text());
    ASSERT_TRUE(text);
    EXPECT_EQ(ours.plainText, QString::fromUtf8(text.get()));
    EXPECT_TRUE(compact(ours.plainText).contains("L898902C36UT07408122F1204159ZE184226B<<<<<10")) << qPrintable(ours.plainText);
}

TEST(TesseractEngine, RefusesNullAndHugeImages)
{
    EXPECT_EQ(messageOf([&] { engine().recognize(QImage(), pageOptions()); }),
              QStringLiteral("Resim Okunamadı"));
    const QImage huge(10000, 5001, QImage::Format_Mono);  // 50 million pixels and then some
    EXPECT_TRUE(messageOf([&] { engine().recognize(huge, pageOptions()); }).startsWith("Resim Çok Büyük (10000 x 5001 piksel"));
}

struct SpecimenCase {
    const char *file;
    int clockwiseQuarters;
};

void PrintTo(const SpecimenCase &c, std::ostream *os) { *os << c.file << " turned " << 90 * c.clockwiseQuarters; }

class TurnedSpecimens : public testing::TestWithParam<SpecimenCase> {};

// Real printing: a clean passport page, a web image and a tiny card back (where too few words
// read to tell the axis); the orientation detector alone took most of these the wrong way.
TEST_P(TurnedSpecimens, GiveTheCodeThatTurnsThemUpright)
{
    const QString path = sharedTestData(QStringLiteral("specimens/") + GetParam().file);
    if (path.isEmpty())
        GTEST_SKIP() << "shared specimens absent";
    const QImage page = TestPages::turnedClockwise(QImage(path), GetParam().clockwiseQuarters);
    EXPECT_EQ(engine().recognize(page, pageOptions()).rotation,
              PageTurn::codeForClockwiseTurn(90 * GetParam().clockwiseQuarters));
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedSpecimens,
                         testing::Values(SpecimenCase{"passport-td3.png", 1},
                                         SpecimenCase{"passport-td3.png", 2},
                                         SpecimenCase{"100_pass-cze.jpg", 1},
                                         SpecimenCase{"100_pass-cze.jpg", 3},
                                         SpecimenCase{"53_id-d.jpg", 0},
                                         SpecimenCase{"53_id-d.jpg", 1},
                                         SpecimenCase{"53_id-d.jpg", 3}));

TEST(TesseractEngine, TransparentBackgroundReadsAsPaper)
{
    QImage page(TestPages::card(300).image.size(), QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    QPainter p(&page);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    p.setFont(f);
    p.drawText(100, 200, QStringLiteral("SOYADI YILMAZ"));
    p.end();
    OcrOptions o = pageOptions();
    o.detectOrientation = false;
    EXPECT_TRUE(engine().recognize(page, o).plainText.contains("YILMAZ"));
}
