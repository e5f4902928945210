// Booklet cards scanned at 150..600 dpi, with and without their resolution in the file, read
// with the installed 300-dpi setting: whole pipeline, real Tesseract, the register.
#include "DocGen.h"
#include "Mrz.h"
#include "Sheet.h"
#include "ZonePrint.h"
#include "PhotoLike.h"
#include "QtPrinters.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/detection/LabelFilter.h"
#include "recognition/zone/ZoneErrors.h"
#include "services/Workstation.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

const QString kFront = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
const QString kBack = QStringLiteral("TC Nüfus Cüzdanı-Arka Yüz");

enum class Stated { Nothing, InFile, ExifOnly };

// A JPEG whose only density is an EXIF XResolution of `dpi` inches (Qt's own JFIF block then
// says 72 dpi, a screen default).
bool writeExifJpeg(const QString &path, const QImage &image, int dpi)
{
    QByteArray plain;
    QBuffer buf(&plain);
    buf.open(QIODevice::WriteOnly);
    if (!withoutResolution(image).save(&buf, "JPG", 92))
        return false;
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\x1A\x01\x05\0\x01\0\0\0\x1A\0\0\0\0\0\0\0", 26);
    tiff += char(dpi & 0xff);
    tiff += char(dpi >> 8);
    tiff += QByteArray("\0\0\x01\0\0\0", 6);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char((body.size() + 2) >> 8);
    app1 += char((body.size() + 2) & 0xff);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(plain.left(2) + app1 + body + plain.mid(2)) > 0;
}

class AnyResolution : public ::testing::Test {
protected:
    TempHome home;
    ScriptedOperator op;
    std::unique_ptr<Workstation> station;

    void SetUp() override
    {
        station = std::make_unique<Workstation>();
        ASSERT_EQ(CurrentSettings().resolution, 300);
    }
    ReadSession &session() { return station->session(); }
    IdentityForm &form() { return station->form(); }

    QString write(DocKind kind, quint64 seed, int dpi, Stated stated, const QString &suffix)
    {
        RenderOptions o;
        o.dpi = dpi;
        o.seed = seed;
        o.degrade = *degradationPreset("mild", seed);
        const QImage page = renderDocument(randomTruth(seed, kind), kind, o);
        const QString path = home.path(QStringLiteral("%1-%2.%3").arg(docKindName(kind)).arg(dpi).arg(suffix));
        if (stated == Stated::ExifOnly)
            EXPECT_TRUE(writeExifJpeg(path, page, dpi));
        else
            EXPECT_TRUE(writeImage(path, stated == Stated::InFile ? page : withoutResolution(page)));
        return path;
    }

    // Every expected field, with what was read where it differs.
    QStringList misses(DocKind kind, quint64 seed)
    {
        QStringList out;
        for (const auto &[name, value] : expectedFields(randomTruth(seed, kind), kind))
            if (form().text(name) != value)
                out << name + "=" + form().text(name) + " (" + value + ")";
        return out;
    }
};

}  // namespace

TEST_F(AnyResolution, BookletCardReadsAlikeAtEveryResolution)
{
    const struct {
        DocKind kind;
        int dpi;
        Stated stated;
        const char *suffix;
    } cases[] = {
        {DocKind::CardFront, 200, Stated::Nothing, "png"},
        {DocKind::CardFront, 400, Stated::ExifOnly, "jpg"},
        {DocKind::CardFront, 600, Stated::Nothing, "jpg"},
        {DocKind::CardBack, 250, Stated::Nothing, "png"},
        {DocKind::CardBack, 400, Stated::InFile, "jpg"},
        {DocKind::CardBack, 150, Stated::Nothing, "png"},
    };
    quint64 seed = 400;
    for (const auto &c : cases) {
        ++seed;
        SCOPED_TRACE(docKindName(c.kind).toStdString() + " " + std::to_string(c.dpi) + " dpi");
        station->session().ClearForm();
        if (c.kind == DocKind::CardBack)
            session().images().setActivePage(ReadImages::BackPage);
        session().ScanAndRead(write(c.kind, seed, c.dpi, c.stated, QString::fromLatin1(c.suffix)));
        EXPECT_EQ(session().state().kindName, c.kind == DocKind::CardFront ? kFront : kBack);
        EXPECT_NEAR(session().state().pageResolution, c.dpi, c.dpi * 0.05);
        const QStringList wrong = misses(c.kind, seed);
        EXPECT_LE(wrong.size(), 1) << wrong.join("; ").toStdString();
        for (const auto &[name, value] : expectedFields(randomTruth(seed, c.kind), c.kind))
            EXPECT_FALSE(IsCardLabel(form().text(name))) << name.toStdString() << " " << form().text(name).toStdString();
    }
    EXPECT_EQ(CurrentSettings().resolution, 300);  // the setting is no page's measure
}

// The booklet back's register numbers have no check digit: a number OCR read in part ("7"
// of 1171, "177" of 1177) or misread is read again on its own line; each ends right or red,
// and one whose readings then agree is the number.
TEST_F(AnyResolution, BookletBackRegisterNumbersAreRightOrRed)
{
    const struct {
        quint64 seed;
        int dpi;
        const char *suffix;
        const char *exact;
    } cases[] = {
        {13332, 600, "png", "EDIT_NKO_SIRANO"},
        {12836, 250, "jpg", ""},
        {11932, 400, "png", ""},
    };
    const QStringList numbers = {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO", "EDIT_NKO_SIRANO"};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + " " + std::to_string(c.dpi) + " dpi");
        station->session().ClearForm();
        session().images().setActivePage(ReadImages::BackPage);
        session().ScanAndRead(write(DocKind::CardBack, c.seed, c.dpi, Stated::InFile, QString::fromLatin1(c.suffix)));
        ASSERT_EQ(session().state().kindName, kBack);
        for (const auto &[name, value] : expectedFields(randomTruth(c.seed, DocKind::CardBack), DocKind::CardBack)) {
            if (!numbers.contains(name))
                continue;
            const bool right = form().text(name) == value;
            EXPECT_TRUE(right || form().colour(name) == FieldColour::Red)
                << name.toStdString() << ": " << form().text(name).toStdString() << " for " << value.toStdString();
            if (name == QLatin1String(c.exact)) {
                EXPECT_TRUE(right) << name.toStdString() << ": " << form().text(name).toStdString();
            }
        }
    }
}

TEST_F(AnyResolution, BackSideReadsAlikeFromItsFileAndFromItsArchivedCopy)
{
    session().images().setActivePage(ReadImages::BackPage);
    session().ScanAndRead(write(DocKind::CardBack, 77, 250, Stated::Nothing, "png"));
    ASSERT_EQ(session().state().kindName, kBack);
    QMap<QString, QString> fromFile;
    for (int i : form().labelled())
        fromFile.insert(form().at(i).name, form().at(i).text);
    ASSERT_FALSE(form().text("EDIT_ARKAYUZ").isEmpty());

    session().ReadAgain();
    EXPECT_EQ(session().state().kindName, kBack);
    for (auto it = fromFile.begin(); it != fromFile.end(); ++it)
        if (it.key().startsWith("EDIT_NKO_") || it.key() == "EDIT_MEDENIHALI" || it.key() == "EDIT_KANGRUBU")
            EXPECT_EQ(form().text(it.key()), it.value()) << it.key().toStdString();
    EXPECT_LE(misses(DocKind::CardBack, 77).size(), 1) << misses(DocKind::CardBack, 77).join("; ").toStdString();
}

namespace {

// A page showing only the zone `lines`, at 300 dpi (stated), `lines` stacked in two groups
// when `second` is given.
QImage zonePage(const QStringList &lines, const QStringList &second = {})
{
    Sheet s(130, second.isEmpty() ? 30 : 70, 300, QColor(246, 244, 238));
    printZone(s, lines, 20, 60);
    if (!second.isEmpty())
        printZone(s, second, 20, 260);
    return s.finish();
}

QStringList passportZone(const QString &surname, const QString &given, const QString &number)
{
    return mrz::td3(QStringLiteral("D"), surname, given, number, QStringLiteral("D"), QStringLiteral("12.08.1964"),
               QStringLiteral("F"), QStringLiteral("31.10.2031"), QString(), false);
}

// `card` laid into a corner of an A4 page of the same resolution.
QImage onA4(const QImage &card)
{
    const double dpm = card.dotsPerMeterX();
    QImage page(qRound(0.210 * dpm), qRound(0.297 * dpm), QImage::Format_RGB32);
    page.fill(QColor(250, 250, 250));
    QPainter(&page).drawImage(qRound(0.012 * dpm), qRound(0.009 * dpm), card);
    page.setDotsPerMeterX(card.dotsPerMeterX());
    page.setDotsPerMeterY(card.dotsPerMeterY());
    return page;
}

}  // namespace

// Pages nobody meant to hand over: each ends in a clear result or the kind picker, never in a
// crash, and a value the read cannot vouch for is red.
TEST_F(AnyResolution, BadPagesEndInAResultOrThePicker)
{
    const QStringList first = passportZone(QStringLiteral("KAYA"), QStringLiteral("ELIF"), QStringLiteral("C7T4K2R91"));
    const QStringList second = passportZone(QStringLiteral("BRANDT"), QStringLiteral("OLE"), QStringLiteral("L01X22N83"));
    QStringList cut = first;
    cut[0].chop(5);
    cut[1] += QStringLiteral("<<<");
    RenderOptions o;
    o.seed = 611;
    o.dpi = 600;
    o.degrade = *degradationPreset("mild", o.seed);
    const TruthRecord card = randomTruth(o.seed, DocKind::CardFront);
    const QImage front600 = renderDocument(card, DocKind::CardFront, o);
    o.dpi = 300;
    const QImage front300 = renderDocument(card, DocKind::CardFront, o);
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::black);

    const struct {
        const char *what;
        QImage page;
        QStringList kinds;    // results that are right; empty: the picker is offered
        QStringList numbers;  // document numbers that are right for it
    } cases[] = {
        {"only a zone", zonePage(first), {DocumentKind::Passport}, {"C7T4K2R91"}},
        {"two zones", zonePage(first, second), {DocumentKind::Passport}, {"C7T4K2R91", "L01X22N83"}},
        {"zone lines of the wrong length", zonePage(cut), {DocumentKind::Passport, ""}, {"C7T4K2R91"}},
        {"a 1x1 picture", tiny, {""}, {}},
        {"600-dpi A4 page, card in a corner", onA4(front600), {kFront}, {}},
        {"card upside down", front300.transformed(QTransform().rotate(180)), {kFront}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        session().ClearForm();
        op.pickerOffers.clear();
        const QString path = home.path(QStringLiteral("bad.png"));
        ASSERT_TRUE(c.page.save(path));
        EXPECT_NO_THROW(session().ScanAndRead(path));
        const QString number = form().text("EDIT_PASS_NO");
        const QString kind = session().state().kindName;
        // Without a kind the picker was offered (and left unanswered).
        EXPECT_TRUE(c.kinds.contains(kind)) << kind.toStdString();
        if (kind.isEmpty())
            EXPECT_FALSE(op.pickerOffers.isEmpty());
        // A number shown is one the page carries, or red.
        if (!number.isEmpty() && !c.numbers.contains(number)) {
            ReadState saving = session().state();
            saving.savingRead = true;
            MarkFieldErrorsWithZone(form(), saving, CurrentSettings().dateSeparator);
            EXPECT_EQ(form().colour("EDIT_PASS_NO"), FieldColour::Red) << number.toStdString();
        }
        if (kind == kFront) {
            EXPECT_EQ(form().text("EDIT_TCNO"), card.tcNo);
            EXPECT_EQ(form().text("EDIT_SOYADI"), card.surname);
            EXPECT_EQ(form().text("EDIT_DOGUMTARIHI"), card.birthDate);
        }
    }
}
