// Booklet cards scanned at 150..600 dpi, with and without their resolution in the file, read
// with the installed 300-dpi setting: whole pipeline, real Tesseract, the register.
#include "DocGen.h"
#include "PhotoLike.h"
#include "QtPrinters.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/detection/LabelFilter.h"
#include "services/Workstation.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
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
