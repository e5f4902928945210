// Reading by taught areas: region method with real Tesseract on generated driving licences,
// line method on word lists, alignment, defaults and bad input.
#include "DocGen.h"
#include "QtPrinters.h"
#include "acquisition/TesseractEngine.h"
#include "config/Definitions.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/template/TemplateReader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TesseractEngine &engine()
{
    static TesseractEngine e;
    return e;
}

struct Desk {
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    ReadSession session{form, engine()};

    Desk()
    {
        CurrentSettings() = Settings();
        QDir().mkpath(home.path(QStringLiteral("Config")));
        Definitions::writeBuiltIns();
    }
    QString f(const char *name) const { return form.text(QString::fromLatin1(name)); }
    // The page as the pipeline leaves it before the reader: working image and front view.
    void page(const QImage &img, const QString &kind, int refX = -1, int refY = -1)
    {
        session.images().temp = img;
        session.images().original = img;
        session.images().setFront(img);
        session.state().kindName = kind;
        session.state().refX = refX;
        session.state().refY = refY;
    }
};

QImage licence(fixtures::DocKind kind, quint64 seed, fixtures::TruthRecord *truth)
{
    *truth = fixtures::randomTruth(seed, kind);
    fixtures::RenderOptions o;
    o.dpi = 300;
    o.seed = seed;
    return fixtures::renderDocument(*truth, kind, o);
}

}  // namespace

TEST(ReadByRegions, DrivingLicenceFront)
{
    Desk d;
    fixtures::TruthRecord t;
    const QImage img = licence(fixtures::DocKind::Licence, 41, &t);
    // The reference word where the definition was taught: no shift.
    d.page(img, QStringLiteral("Ehliyet"), 183, 56);
    ReadByRegions(d.session);
    EXPECT_EQ(d.f("EDIT_ADI"), t.givenNames);
    EXPECT_EQ(d.f("EDIT_SOYADI"), t.surname);
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QString::fromUtf8("Sürücü Belgesi"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("TUR"));
    EXPECT_TRUE(QFileInfo(d.home.path(QStringLiteral("temp/selection.tiff"))).isFile());
    EXPECT_TRUE(d.op.statuses.contains(QStringLiteral("Ehliyet tanımına göre okuma tamamlandı.")));
    EXPECT_EQ(d.session.images().activePage(), ReadImages::FrontPage);
}

// The same licence scanned 20 pixels lower (10 units at 300 dpi): the displayed image is
// shifted back before the regions are cut.
TEST(ReadByRegions, ShiftedScanIsAligned)
{
    Desk d;
    fixtures::TruthRecord t;
    const QImage img = licence(fixtures::DocKind::Licence, 43, &t);
    QImage lower(img.width(), img.height() + 20, QImage::Format_RGB32);
    lower.fill(Qt::white);
    QPainter(&lower).drawImage(0, 20, img);
    d.page(lower, QStringLiteral("Ehliyet"), 183, 66);
    ReadByRegions(d.session);
    EXPECT_EQ(d.session.images().front.height(), img.height());
    EXPECT_EQ(d.f("EDIT_ADI"), t.givenNames);
    EXPECT_EQ(d.f("EDIT_SOYADI"), t.surname);
}

// The back: province and district split at "/", place and date of birth split with letter O
// read as zero in the date.
TEST(ReadByRegions, DrivingLicenceBackSplits)
{
    Desk d;
    fixtures::TruthRecord t;
    const QImage img = licence(fixtures::DocKind::LicenceBack, 7103, &t);
    d.page(img, QStringLiteral("ehliyet Arka"), 147, 33);
    ReadByRegions(d.session);
    EXPECT_EQ(d.session.images().activePage(), ReadImages::BackPage);
    EXPECT_EQ(d.f("EDIT_NKO_IL"), t.regProvince);
    EXPECT_EQ(d.f("EDIT_NKO_ILCE"), t.regDistrict);
    EXPECT_EQ(d.f("EDIT_DOGUMYERI"), t.birthPlace);
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), t.birthDate);
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("TUR"));
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QString());  // its default is empty
}

// No check digit guards a licence back: a name with a digit, a number with a letter turn
// red; a province printed without its marks takes them, white.
TEST(ReadByRegions, LicenceBackDoubtsAreRed)
{
    Desk d;
    fixtures::TruthRecord t = fixtures::randomTruth(7234, fixtures::DocKind::LicenceBack);
    t.regProvince = QStringLiteral("CORUM");
    t.fatherName = QStringLiteral("MEH4MET");
    t.regFamilyNo = QStringLiteral("67B30");
    fixtures::RenderOptions o;
    o.seed = 7234;
    d.page(fixtures::renderDocument(t, fixtures::DocKind::LicenceBack, o), QStringLiteral("ehliyet Arka"), 147, 33);
    ReadByRegions(d.session);
    const auto red = [&](const char *n) { return d.form.colour(QString::fromLatin1(n)) == FieldColour::Red; };
    EXPECT_EQ(d.f("EDIT_NKO_IL"), QStringLiteral("ÇORUM"));
    EXPECT_FALSE(red("EDIT_NKO_IL"));
    EXPECT_TRUE(red("EDIT_BABAADI")) << d.f("EDIT_BABAADI").toStdString();
    EXPECT_TRUE(red("EDIT_NKO_AILESIRANO")) << d.f("EDIT_NKO_AILESIRANO").toStdString();
    for (const char *clean : {"EDIT_ANAADI", "EDIT_NKO_CILTNO", "EDIT_NKO_SIRANO"})
        EXPECT_FALSE(red(clean)) << clean << " " << d.f(clean).toStdString();
    EXPECT_TRUE(d.session.state().zoneRedFields.contains(QStringLiteral("EDIT_BABAADI")));
}

// The register's district is one of its province's: printed without its marks it takes them,
// white; a name no district of the province bears is red, and so is a quarter with signs no
// Turkish place name holds.
TEST(ReadByRegions, LicenceBackDistrictAndQuarter)
{
    const struct {
        const char *district, *quarter;
        const char *expectedDistrict;
        bool districtRed, quarterRed;
    } cases[] = {
        {"BIGA", "ÇAMLICA", "BİGA", false, false},
        {"KADIKÖY", "Çamlıca", "KADIKÖY", true, true},
    };
    for (const auto &c : cases) {
        Desk d;
        fixtures::TruthRecord t = fixtures::randomTruth(7365, fixtures::DocKind::LicenceBack);
        t.regProvince = QStringLiteral("ÇANAKKALE");
        t.regDistrict = QString::fromUtf8(c.district);
        t.regQuarter = QString::fromUtf8(c.quarter);
        fixtures::RenderOptions o;
        o.seed = 7365;
        d.page(fixtures::renderDocument(t, fixtures::DocKind::LicenceBack, o), QStringLiteral("ehliyet Arka"), 147, 33);
        ReadByRegions(d.session);
        const auto red = [&](const char *n) { return d.form.colour(QString::fromLatin1(n)) == FieldColour::Red; };
        EXPECT_EQ(d.f("EDIT_NKO_ILCE"), QString::fromUtf8(c.expectedDistrict)) << c.district;
        EXPECT_EQ(red("EDIT_NKO_ILCE"), c.districtRed) << c.district;
        EXPECT_EQ(red("EDIT_NKO_MAHALLEKOY"), c.quarterRed) << d.f("EDIT_NKO_MAHALLEKOY").toStdString();
    }
}

TEST(ReadByRegions, FailsWithoutDefinitionName)
{
    Desk d;
    d.page(QImage(100, 100, QImage::Format_RGB32), QString());
    try {
        ReadByRegions(d.session);
        FAIL() << "no definition name must fail";
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    }
    EXPECT_THROW(ReadByLines(d.session), EException);
}

// Regions outside the image, upside down or of nonsense size read as empty; nothing crashes.
TEST(ReadByRegions, NonsenseRegionsReadEmpty)
{
    Desk d;
    const QString file = Definitions::areaFilePath();
    WriteSetting(file, QStringLiteral("TUHAF"), QStringLiteral("EDIT_ADI"), QStringLiteral("5000,5000,6000,6000"));
    WriteSetting(file, QStringLiteral("TUHAF"), QStringLiteral("EDIT_SOYADI"), QStringLiteral("-50,-50,-10,-10"));
    WriteSetting(file, QStringLiteral("TUHAF"), QStringLiteral("EDIT_TEL"), QStringLiteral("99999999999,x,,"));
    WriteSetting(file, QStringLiteral("TUHAF"), QStringLiteral("EDIT_YOK"), QStringLiteral("1,1,50,50"));
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    d.form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("ESKI"));
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Otomatik"), QStringLiteral("Onyuz ise Once Temizle"),
                 QStringLiteral("0"));
    d.page(img, QStringLiteral("TUHAF"), 2000000000, -2000000000);
    ReadByRegions(d.session);
    EXPECT_EQ(d.f("EDIT_ADI"), QString());  // a region that cannot be read empties its field
    EXPECT_EQ(d.f("EDIT_SOYADI"), QString());
    // Defaults: no "-" in the name gives an empty document type; nationality "TUR".
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QString());
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("TUR"));
}

TEST(AlignPageImage, ShiftsByCroppingOrGrowing)
{
    struct Case {
        int dx, dy, w, h;
        QPoint markAt;  // where the black pixel from (10, 10) ends up
    };
    const Case cases[] = {
        {0, 0, 100, 80, {10, 10}},   {0, 5, 100, 75, {10, 5}},   {0, -5, 100, 85, {10, 15}},
        {4, 0, 96, 80, {6, 10}},     {-4, 0, 104, 80, {14, 10}}, {3, -2, 97, 82, {7, 12}},
        {0, 500, 0, 0, {-1, -1}},    {-500, 0, 200, 80, {110, 10}},
    };
    for (const Case &c : cases) {
        Desk d;
        QImage img(100, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(10, 10, qRgb(0, 0, 0));
        d.page(img, QStringLiteral("X"));
        AlignPageImage(d.session, c.dx, c.dy);
        const QImage &out = d.session.images().front;
        EXPECT_EQ(out.width(), c.w) << c.dx << "," << c.dy;
        EXPECT_EQ(out.height(), c.h) << c.dx << "," << c.dy;
        if (c.markAt.x() >= 0)
            EXPECT_EQ(qGray(out.pixel(c.markAt)), 0) << c.dx << "," << c.dy;
    }
}

TEST(ReadByLines, NearestPhraseByVerticalCentre)
{
    Desk d;
    const QString file = Definitions::areaFilePath();
    WriteSetting(file, QStringLiteral("Otel Kart"), QStringLiteral("ERef"), QStringLiteral("10,20,60,30"));
    WriteSetting(file, QStringLiteral("Otel Kart"), QStringLiteral("EDIT_ADI"), QStringLiteral("100,100,300,120"));
    WriteSetting(file, QStringLiteral("Otel Kart"), QStringLiteral("EDIT_SOYADI"), QStringLiteral("100,200,300,220"));
    WriteSetting(file, QStringLiteral("Otel Kart"), QStringLiteral("EDIT_TEL"), QStringLiteral("0,5000,0,5000"));
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Otel Kart KIMLIK DEFAULTS"), QStringLiteral("UYRUK"),
                 QStringLiteral("DEU"));
    d.form.setText(QStringLiteral("EDIT_TEL"), QStringLiteral("555"));
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Otomatik"), QStringLiteral("Onyuz ise Once Temizle"),
                 QStringLiteral("0"));
    d.page(QImage(10, 10, QImage::Format_RGB32), QStringLiteral("Otel Kart"), 12, 30);
    // The reference word is 10 units lower than taught: every field is looked for 10 lower.
    d.session.state().ocrWords = {
        SWord{QStringLiteral("REF"), 12, 30, 60, 40},
        SWord{QStringLiteral("ÇAĞLA"), 100, 112, 200, 126},   // centre 119, field 120
        SWord{QStringLiteral("YANLIŞ"), 100, 126, 200, 140},  // centre 133
        SWord{QStringLiteral("ÖZ"), 100, 214, 200, 228},      // centre 221, field 220
        SWord{QStringLiteral("ESİT"), 100, 212, 200, 226},    // centre 219: as near, later
    };
    CurrentSettings().foldTurkish = true;
    ReadByLines(d.session);
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("CAGLA"));
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("OZ"));
    EXPECT_EQ(d.f("EDIT_TEL"), QStringLiteral("555"));  // nothing within 1000 units: unchanged
    EXPECT_EQ(d.f("ERef"), QStringLiteral("REF"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("DEU"));
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QString());
}

TEST(ApplyDefinitionDefaults, OnlyEmptyFieldsTakeDefaults)
{
    Desk d;
    d.session.state().kindName = QStringLiteral("FRANSA-ARKA");
    ApplyDefinitionDefaults(d.session);
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QStringLiteral("FRANSA-"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("TUR"));
    d.form.setText(QStringLiteral("EDIT_BELGETIPI"), QStringLiteral("KART"));
    d.form.setText(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("FRA"));
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("FRANSA-ARKA KIMLIK DEFAULTS"), QStringLiteral("UYRUK"),
                 QStringLiteral("XXX"));
    ApplyDefinitionDefaults(d.session);
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QStringLiteral("KART"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("FRA"));
}

// With the debug page shown, every region read leaves its frame on the displayed image.
TEST(ReadRegionText, DebugMarksTheRegion)
{
    Desk d;
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Gorunum"), QStringLiteral("Debug Aktif"), QStringLiteral("1"));
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    d.page(img, QStringLiteral("X"));
    EXPECT_EQ(ReadRegionText(d.session, 20, 20, 120, 60), QString());
    EXPECT_NE(d.session.images().front.pixel(20, 40), qRgb(255, 255, 255));
    EXPECT_EQ(d.session.images().temp.size(), QSize(101, 41));
}
