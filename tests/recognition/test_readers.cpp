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

}  // namespace

TEST(RecognitionReaders, EachKindGoesToItsReader)
{
    const fixtures::DocKind kinds[] = {fixtures::DocKind::CardFront, fixtures::DocKind::CardBack,
                                       fixtures::DocKind::Passport,  fixtures::DocKind::Td1,
                                       fixtures::DocKind::Td2,       fixtures::DocKind::Licence,
                                       fixtures::DocKind::LicenceBack};
    for (fixtures::DocKind kind : kinds) {
        TempHome home;
        ScriptedOperator op;
        LoadStartupConfiguration();
        IdentityForm form;
        ReadSession session(form, engine());
        RecognitionReaders readers;
        session.setReaders(&readers);
        const quint64 seed = 7001 + quint64(int(kind)) * 17;
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
        fixtures::RenderOptions o;
        o.dpi = 300;
        o.seed = seed;
        const QString file = home.path(QStringLiteral("page.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, kind, o)));
        session.ScanAndRead(file);
        const QString what = fixtures::docKindName(kind);
        EXPECT_EQ(session.state().kindName, fixtures::expectedKindName(r, kind)) << what.toStdString();
        int exact = 0, total = 0;
        for (const auto &[name, value] : fixtures::expectedFields(r, kind)) {
            ++total;
            exact += form.text(name) == value ? 1 : 0;
        }
        // A clean 300 dpi page reads all but at most one field exactly.
        EXPECT_GE(exact, total - 1) << what.toStdString();
        EXPECT_TRUE(op.pickerOffers.isEmpty()) << what.toStdString();
    }
}

// A coarse licence back has no zone: a word of its print meeting a check digit by chance
// made it a foreign identity card.
TEST(RecognitionReaders, CoarseLicenceBackIsNoZoneDocument)
{
    TempHome home;
    ScriptedOperator op;
    LoadStartupConfiguration();
    IdentityForm form;
    ReadSession session(form, engine());
    RecognitionReaders readers;
    session.setReaders(&readers);
    const fixtures::DocKind kind = fixtures::DocKind::LicenceBack;
    const quint64 seed = 7365;
    const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
    fixtures::RenderOptions o;
    o.dpi = 150;
    o.seed = seed;
    o.degrade = fixtures::degradationPreset(QStringLiteral("mild"), seed).value_or(fixtures::Degradation());
    const QString file = home.path(QStringLiteral("page.png"));
    ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, kind, o)));
    session.ScanAndRead(file);
    EXPECT_EQ(session.state().kindName, fixtures::expectedKindName(r, kind));
    EXPECT_TRUE(form.text(QStringLiteral("EDIT_PASS_NO")).isEmpty());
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
