// Passport pages whose zone the first reading misses: a tiny web picture, a photo at an
// angle with a glare band. Whole pipeline, real Tesseract.
#include "DocGen.h"
#include "PhotoLike.h"
#include "QtPrinters.h"
#include "acquisition/TesseractEngine.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/zone/ZoneErrors.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QTransform>
#include <QLinearGradient>
#include <gtest/gtest.h>

namespace {

TesseractEngine &engine()
{
    static TesseractEngine e;
    return e;
}

QImage tiny(const QImage &page)
{
    return page.scaledToWidth(300, Qt::SmoothTransformation);
}

// Turned 4 degrees, then a bright band across the lower page fading out upwards.
QImage leaningWithGlare(const QImage &page)
{
    fixtures::Degradation d;
    d.skewDegrees = 4;
    d.marginMm = 4;
    QImage out = fixtures::degradeImage(page, d, 11).convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    QLinearGradient g(0, out.height() * 0.55, 0, out.height() * 0.8);
    g.setColorAt(0, QColor(255, 255, 255, 0));
    g.setColorAt(1, QColor(255, 255, 255, 150));
    p.fillRect(out.rect(), g);
    return out;
}

QImage turned90(const QImage &page) { return fixtures::withoutResolution(page.transformed(QTransform().rotate(90))); }
QImage turned270(const QImage &page) { return fixtures::withoutResolution(page.transformed(QTransform().rotate(270))); }
QImage inPerspective(const QImage &page) { return fixtures::perspectiveView(page, -20); }
QImage fromItsSide(const QImage &page) { return fixtures::perspectiveView(page, 25, 110, true); }
QImage markedPhoto(const QImage &page) { return fixtures::perspectiveView(fixtures::colouredOverlays(page, 5), 15, 60); }
QImage markedInColour(const QImage &page) { return fixtures::colouredOverlays(page, 17); }
QImage phoneLight(const QImage &page) { return fixtures::photoLighting(page, 23); }

// The real engine, counting the zone-character reads and loads it is asked for.
class CountingEngine : public OcrEngine {
public:
    bool isStarted() const override { return engine().isStarted(); }
    void start() override { engine().start(); }
    OcrPageResult recognize(const QImage &image, const OcrOptions &options) override
    {
        // Zone characters include the filler; a card value read in its own letters does not.
        if (options.charWhitelist.contains(QLatin1Char('<')))
            ++zoneReads;
        return engine().recognize(image, options);
    }
    void preload(const OcrOptions &options) override
    {
        if (!options.charWhitelist.isEmpty() || options.languages != QLatin1String("Turkish"))
            ++zoneLoads;
        engine().preload(options);
    }
    int zoneReads = 0;
    int zoneLoads = 0;
};

// A fresh program folder and a session reading with the real engine.
struct Desk {
    TempHome home;
    ScriptedOperator op;
    bool loaded = (LoadStartupConfiguration(), true);
    IdentityForm form;
    ReadSession session{form, engine()};
    RecognitionReaders readers;
    Desk() { session.setReaders(&readers); }
};

// The same with the engine counting its zone reads.
struct CountingDesk {
    TempHome home;
    ScriptedOperator op;
    bool loaded = (LoadStartupConfiguration(), true);
    IdentityForm form;
    CountingEngine counting;
    ReadSession session{form, counting};
    RecognitionReaders readers;
    CountingDesk() { session.setReaders(&readers); }
};

}  // namespace

TEST(PoorZonePictures, ZoneFoundAndEveryWrongFieldRed)
{
    struct Case {
        const char *what;
        QImage (*spoil)(const QImage &);
        int mustBeExact;  // of the zone's fields
    };
    // At 300 pixels across the letters are a few pixels high: finding the zone and marking
    // what it got wrong is what counts there.
    const Case cases[] = {{"300 px wide", tiny, 0},
                          {"leaning with glare", leaningWithGlare, 6},
                          {"turned 90", turned90, 6},
                          {"turned 270", turned270, 6},
                          {"20 degrees perspective", inPerspective, 0},
                          {"25 degrees from its side", fromItsSide, 6},
                          {"coloured boxes, 15 degrees", markedPhoto, 0},
                          {"coloured boxes", markedInColour, 1},
                          {"phone lighting", phoneLight, 6}};
    for (const Case &c : cases) {
        Desk d;
        IdentityForm &form = d.form;
        ReadSession &session = d.session;
        const fixtures::TruthRecord r = fixtures::randomTruth(4242, fixtures::DocKind::Passport);
        fixtures::RenderOptions o;
        o.dpi = 300;
        const QString file = d.home.path(QStringLiteral("page.png"));
        ASSERT_TRUE(fixtures::writeImage(file, c.spoil(fixtures::renderDocument(r, fixtures::DocKind::Passport, o))));
        session.ScanAndRead(file);
        EXPECT_EQ(session.state().kindName, QStringLiteral("PASAPORT")) << c.what;
        EXPECT_FALSE(session.state().zoneLines.isEmpty()) << c.what;
        session.state().savingRead = true;  // the marking of this read's own save
        MarkFieldErrorsWithZone(form, session.state(), CurrentSettings().dateSeparator);
        int exact = 0;
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::Passport)) {
            if (form.text(name) == value)
                ++exact;
            else
                EXPECT_EQ(form.colour(name), FieldColour::Red) << c.what << " " << name.toStdString() << "=" << form.text(name).toStdString() << " (" << value.toStdString() << ")";
        }
        EXPECT_GE(exact, c.mustBeExact) << c.what;
    }
}

// Pictures of a few hundred pixels leave zone letters of five to nine pixels, too small for
// the engine to tell 8 from B or E: the zone's numbers and dates come out exact and white (or,
// where a check still fails, red), on passports and cards, slightly turned or not.
TEST(PoorZonePictures, TinyPicturesReadTheZoneLetterByLetter)
{
    struct Case {
        fixtures::DocKind kind;
        QSize size;
        double turn;  // degrees
        quint64 seed;
    };
    const Case cases[] = {{fixtures::DocKind::Passport, QSize(275, 184), 0, 31},
                          {fixtures::DocKind::Passport, QSize(330, 230), 1.5, 32},
                          {fixtures::DocKind::OtherTd1, QSize(250, 160), 0, 33},
                          {fixtures::DocKind::OtherTd2, QSize(300, 210), -1, 34}};
    const QStringList guarded = {"EDIT_PASS_NO", "EDIT_DOGUMTARIHI", "EDIT_PASS_EXPIRE"};
    for (const Case &c : cases) {
        const std::string what = fixtures::docKindName(c.kind).toStdString() + " " + std::to_string(c.size.width());
        Desk d;
        const fixtures::TruthRecord r = fixtures::randomTruth(c.seed, c.kind);
        fixtures::RenderOptions o;
        o.dpi = 300;
        QImage page = fixtures::renderDocument(r, c.kind, o);
        if (c.turn != 0)
            page = page.transformed(QTransform().rotate(c.turn), Qt::SmoothTransformation);
        const QString file = d.home.path(QStringLiteral("page.jpg"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::smallPicture(page, c.size)));
        d.session.ScanAndRead(file);
        EXPECT_FALSE(d.session.state().zoneLines.isEmpty()) << what;
        d.session.state().savingRead = true;
        MarkFieldErrorsWithZone(d.form, d.session.state(), CurrentSettings().dateSeparator);
        int exactAndWhite = 0;
        std::string seen;
        for (const auto &[name, value] : fixtures::expectedFields(r, c.kind)) {
            if (!guarded.contains(name))
                continue;
            seen += " " + name.toStdString() + "=" + d.form.text(name).toStdString() + "/" + value.toStdString()
                    + (d.form.colour(name) == FieldColour::Red ? "(red)" : "");
            if (d.form.text(name) != value) {
                EXPECT_EQ(d.form.colour(name), FieldColour::Red) << what << " " << name.toStdString() << "="
                                                                 << d.form.text(name).toStdString();
            } else if (d.form.colour(name) != FieldColour::Red) {
                ++exactAndWhite;
            }
        }
        EXPECT_GE(exactAndWhite, 2) << what << seen;
    }
}

// A photo at 20 degrees whose first reading misreads three letters of the number (Z, J, 8 as
// L, I, 3) so that its check digit and the composite both hold; the zone band read again
// gives those places otherwise. The number is then red, never a silent wrong value.
TEST(PoorZonePictures, NumberReadTwoWaysIsRedEvenWhenItsChecksHold)
{
    Desk d;
    const quint64 seed = 5938;
    const fixtures::TruthRecord r = fixtures::randomTruth(seed, fixtures::DocKind::Passport);
    fixtures::RenderOptions o;
    o.dpi = 300;
    o.seed = seed;
    o.degrade = fixtures::degradationPreset(QStringLiteral("mild"), seed).value_or(fixtures::Degradation());
    const QString file = d.home.path(QStringLiteral("page.png"));
    ASSERT_TRUE(fixtures::writeImage(
        file, fixtures::perspectiveView(fixtures::renderDocument(r, fixtures::DocKind::Passport, o), -20)));
    d.session.ScanAndRead(file);
    d.session.state().savingRead = true;
    MarkFieldErrorsWithZone(d.form, d.session.state(), CurrentSettings().dateSeparator);
    for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::Passport))
        if (name == QLatin1String("EDIT_PASS_NO") && d.form.text(name) != value) {
            EXPECT_EQ(d.form.colour(name), FieldColour::Red) << d.form.text(name).toStdString();
        }
}

// Specimens nobody here made: a photo at an angle with a glare band (its zone must be found,
// never a booklet layout claimed), Germany's "D<<", clean web pictures whose right numbers and
// names must stay white, and a 275 px picture whose numbers and dates must come out right and white (and
// whatever else is wrong, red).
TEST(PoorZonePictures, SpecimensReadRightAndWhite)
{
    struct Case {
        const char *file;
        QVector<QPair<const char *, const char *>> exactAndWhite;
    };
    const Case cases[] = {
        {"100_pass-lux.jpg", {{"EDIT_PASS_NO", "S998527"}, {"EDIT_DOGUMTARIHI", "20.06.1978"}}},
        {"100_pass-bdr.jpg", {{"EDIT_PASS_NO", "CA000000"}, {"EDIT_PASS_UYRUK", "D"},
                              {"EDIT_PASS_EXPIRE", "21.02.2018"}, {"EDIT_SOYADI", "MUSTERMANN"}, {"EDIT_ADI", "ERIKA"}}},
        {"100_pass-uto.jpg", {{"EDIT_PASS_NO", "L898902C3"}, {"EDIT_DOGUMTARIHI", "12.08.1974"},
                              {"EDIT_SOYADI", "ERIKSSON"}, {"EDIT_ADI", "ANNA MARIA"}}},
        // Names the page prints in a patterned field the first reading cannot read: the zone's
        // own letters settle them (a filler between given names is no K).
        {"100_pass-fin.png", {{"EDIT_SOYADI", "VIRTANEN"}, {"EDIT_ADI", "MARIA OLIVIA"}}},
        // 275 px across: its zone letters are five pixels high.
        {"25_pass-uto.jpg", {{"EDIT_PASS_NO", "L898902C3"}, {"EDIT_DOGUMTARIHI", "12.08.1974"},
                             {"EDIT_PASS_EXPIRE", "15.04.2012"}}},
    };
    const QMap<QString, QString> uto = {{"EDIT_SOYADI", "ERIKSSON"}, {"EDIT_ADI", "ANNA MARIA"},
                                        {"EDIT_PASS_NO", "L898902C3"}, {"EDIT_DOGUMTARIHI", "12.08.1974"},
                                        {"EDIT_PASS_EXPIRE", "15.04.2012"}, {"EDIT_PASS_IDNO", "ZE184226B"}};
    for (const Case &c : cases) {
        const QString path = sharedTestData(QStringLiteral("specimens/") + QString::fromLatin1(c.file));
        if (path.isEmpty())
            GTEST_SKIP() << "shared specimens absent";
        Desk d;
        IdentityForm &form = d.form;
        ReadSession &session = d.session;
        session.ScanAndRead(path);
        EXPECT_EQ(session.state().kindName, QStringLiteral("PASAPORT")) << c.file;
        session.state().savingRead = true;
        MarkFieldErrorsWithZone(form, session.state(), CurrentSettings().dateSeparator);
        for (const auto &[name, value] : c.exactAndWhite) {
            EXPECT_EQ(form.text(QString::fromLatin1(name)).toStdString(), value) << c.file << " " << name;
            EXPECT_NE(form.colour(QString::fromLatin1(name)), FieldColour::Red) << c.file << " " << name;
        }
        if (QByteArray(c.file) == "100_pass-lux.jpg") {  // the names exact; white needs a second clean reading
            EXPECT_EQ(form.text(QStringLiteral("EDIT_SOYADI")), QStringLiteral("MAUS"));
            EXPECT_EQ(form.text(QStringLiteral("EDIT_ADI")), QStringLiteral("KETTY"));
        }
        if (QByteArray(c.file).startsWith("25_")) {  // letters of a few pixels: what is wrong is red
            for (auto it = uto.begin(); it != uto.end(); ++it) {
                if (form.text(it.key()) != it.value()) {
                    EXPECT_EQ(form.colour(it.key()), FieldColour::Red) << c.file << " " << it.key().toStdString();
                }
            }
        }
    }
}

TEST(CleanZoneScans, AreReadAgainOnceAtMostAndPagesWithoutZoneNever)
{
    struct Case {
        fixtures::DocKind kind;
        bool zone;
    };
    // Flat 300 dpi scans: once the band is read again in zone characters, the zone is not
    // read again by the passes for leaning, glared or marked pictures (their checks hold, or
    // another picture would read the same lines).
    const Case cases[] = {{fixtures::DocKind::CardFront, false},
                          {fixtures::DocKind::Passport, true},
                          {fixtures::DocKind::OtherTd1, true},
                          {fixtures::DocKind::OtherTd2, true}};
    for (const Case &c : cases) {
        const QString name = fixtures::docKindName(c.kind);
        CountingDesk d;
        TempHome &home = d.home;
        ReadSession &session = d.session;
        CountingEngine &counting = d.counting;
        const fixtures::TruthRecord r = fixtures::randomTruth(5150, c.kind);
        fixtures::RenderOptions o;
        o.dpi = 300;
        const QString file = home.path(QStringLiteral("page.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, c.kind, o)));
        session.ScanAndRead(file);
        if (!c.zone) {
            EXPECT_TRUE(session.state().zoneLines.isEmpty()) << qPrintable(name);
            EXPECT_EQ(counting.zoneReads, 0) << qPrintable(name);
            EXPECT_EQ(counting.zoneLoads, 0) << qPrintable(name);
            continue;
        }
        EXPECT_FALSE(session.state().zoneLines.isEmpty()) << qPrintable(name);
        EXPECT_LE(counting.zoneReads, 1) << qPrintable(name);
        // Loading the zone's engine costs as much as the page's own reading: not for nothing.
        EXPECT_LE(counting.zoneLoads, counting.zoneReads) << qPrintable(name);
    }
}

// A card's back prints no holder's name to confirm its zone's: on a flat 300 dpi scan the
// name row's letters compared with the zone font settle it, right and white, without reading
// the row again (the Turkish engine's "ENGİIN" for ENGIN, a K beside a filler, a Y read V).
TEST(CleanZoneScans, CardBackNamesSettledByTheirShapes)
{
    struct Case {
        const char *surname;
        const char *given;
    };
    const Case cases[] = {{"AKIN", "ENGİN"}, {"YILDIZ", "IRMAK"}, {"ASLAN", "İPEK NİL"}};
    for (const Case &c : cases) {
        CountingDesk d;
        IdentityForm &form = d.form;
        ReadSession &session = d.session;
        fixtures::TruthRecord r = fixtures::randomTruth(6262, fixtures::DocKind::ChipBack);
        r.surname = QString::fromUtf8(c.surname);
        r.givenNames = QString::fromUtf8(c.given);
        fixtures::RenderOptions o;
        o.dpi = 300;
        const QString file = d.home.path(QStringLiteral("back.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, fixtures::DocKind::ChipBack, o)));
        session.ScanAndRead(file);
        session.state().savingRead = true;
        MarkFieldErrorsWithZone(form, session.state(), CurrentSettings().dateSeparator);
        QMap<QString, QString> expected;
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::ChipBack))
            expected.insert(name, value);
        for (const char *name : {"EDIT_SOYADI", "EDIT_ADI"}) {
            const QString field = QString::fromLatin1(name);
            EXPECT_EQ(form.text(field), expected.value(field)) << c.surname << " " << name;
            EXPECT_NE(form.colour(field), FieldColour::Red) << c.surname << " " << name;
        }
        // The band may be read again once for its numbers; the name row never.
        EXPECT_LE(d.counting.zoneReads, 1) << c.surname;
    }
}
