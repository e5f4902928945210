// The reader chain on generated documents, read by the whole pipeline with real Tesseract.
#include "DocGen.h"
#include "QtPrinters.h"
#include "acquisition/TesseractEngine.h"
#include "config/Definitions.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TesseractEngine &engine()
{
    static TesseractEngine e;
    return e;
}

// A desk with the whole reader chain, reading a generated page from a file.
struct ChainDesk {
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    ReadSession session{form, engine()};
    RecognitionReaders readers;

    ChainDesk()
    {
        LoadStartupConfiguration();
        session.setReaders(&readers);
    }
    // Renders the holder of `o.seed` as `kind` and reads it; false when the file is not written.
    bool read(fixtures::DocKind kind, const fixtures::RenderOptions &o, fixtures::TruthRecord *truth)
    {
        *truth = fixtures::randomTruth(o.seed, kind);
        const QString file = home.path(QStringLiteral("page.png"));
        if (!fixtures::writeImage(file, fixtures::renderDocument(*truth, kind, o)))
            return false;
        session.ScanAndRead(file);
        return true;
    }
};

}  // namespace

TEST(RecognitionReaders, EachKindGoesToItsReader)
{
    const fixtures::DocKind kinds[] = {fixtures::DocKind::CardFront, fixtures::DocKind::CardBack,
                                       fixtures::DocKind::Passport,  fixtures::DocKind::Td1,
                                       fixtures::DocKind::Td2,       fixtures::DocKind::Licence,
                                       fixtures::DocKind::LicenceBack};
    for (fixtures::DocKind kind : kinds) {
        ChainDesk d;
        IdentityForm &form = d.form;
        fixtures::RenderOptions o;
        o.dpi = 300;
        o.seed = 7001 + quint64(int(kind)) * 17;
        fixtures::TruthRecord r;
        ASSERT_TRUE(d.read(kind, o, &r));
        const QString what = fixtures::docKindName(kind);
        EXPECT_EQ(d.session.state().kindName, fixtures::expectedKindName(r, kind)) << what.toStdString();
        int exact = 0, total = 0;
        for (const auto &[name, value] : fixtures::expectedFields(r, kind)) {
            ++total;
            exact += form.text(name) == value ? 1 : 0;
        }
        // A clean 300 dpi page reads all but at most one field exactly.
        EXPECT_GE(exact, total - 1) << what.toStdString();
        EXPECT_TRUE(d.op.pickerOffers.isEmpty()) << what.toStdString();
    }
}

// A coarse licence back has no zone: a word of its print meeting a check digit by chance
// made it a foreign identity card.
TEST(RecognitionReaders, CoarseLicenceBackIsNoZoneDocument)
{
    ChainDesk d;
    const fixtures::DocKind kind = fixtures::DocKind::LicenceBack;
    fixtures::RenderOptions o;
    o.dpi = 150;
    o.seed = 7365;
    o.degrade = fixtures::degradationPreset(QStringLiteral("mild"), o.seed).value_or(fixtures::Degradation());
    fixtures::TruthRecord r;
    ASSERT_TRUE(d.read(kind, o, &r));
    EXPECT_EQ(d.session.state().kindName, fixtures::expectedKindName(r, kind));
    EXPECT_TRUE(d.form.text(QStringLiteral("EDIT_PASS_NO")).isEmpty());
}

// Nothing recognisable: the operator is asked, with the fixed kinds first.
TEST(RecognitionReaders, UnknownPageGoesToThePicker)
{
    TempHome home;
    ScriptedOperator op;
    LoadStartupConfiguration();
    IdentityForm form;
    ReadSession session(form, engine());
    RecognitionReaders readers;
    session.setReaders(&readers);
    QImage blank(600, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString file = home.path(QStringLiteral("blank.png"));
    ASSERT_TRUE(blank.save(file));
    op.kindAnswers.push_back(QStringLiteral("TANIMSIZ"));
    session.ScanAndRead(file);
    ASSERT_GE(op.pickerOffers.size(), 4);
    EXPECT_EQ(op.pickerOffers.mid(0, 4),
              (QStringList{DocumentKind::CardFront, DocumentKind::CardBack, DocumentKind::Passport,
                           DocumentKind::Undefined}));
    EXPECT_TRUE(op.pickerOffers.contains(QStringLiteral("Ehliyet")));
    EXPECT_EQ(session.state().kindName, DocumentKind::Undefined);
}

TEST(RecognitionReaders, PickerWithoutAreaDefinitionsListsTheFixedKinds)
{
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    ReadSession session(form, engine());
    RecognitionReaders readers;
    // The four fixed kinds, then both sides of the chip card.
    EXPECT_EQ(readers.pickerKinds(session),
              (QStringList{DocumentKind::CardFront, DocumentKind::CardBack, DocumentKind::Passport,
                           DocumentKind::Undefined, QStringLiteral("TC Kimlik Kartı-Ön Yüz"),
                           QStringLiteral("TC Kimlik Kartı-Arka Yüz")}));
}
