// The entry points the reader chain calls, on a real read session (the OCR engine is never
// started: the words are given as OCR would give them).
#include "CardWords.h"
#include "QtPrinters.h"
#include "acquisition/TesseractEngine.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/card/SessionCardReaders.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/SessionDetection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace cardwords;

class CardSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = CurrentSettings();
        CurrentSettings() = Settings{};
        QDir().mkpath(home.path("Config"));
    }
    void TearDown() override { CurrentSettings() = saved; }

    void ocr(const SWords &words)
    {
        session.state().ocrWords = words;
        session.state().ocrText = plainText(words);
    }

    TempHome home;
    Settings saved;
    IdentityForm form;
    TesseractEngine engine;
    ReadSession session{form, engine};
};

TEST_F(CardSession, FrontThenBackMakeOneRecord)
{
    form.setText("EDIT_SOYADI", "ONCEKI");  // the previous guest
    form.setText("EDIT_TEL", "555");
    ocr(frontWords(Front{}));
    session.state().archiveImagePath = "/arsiv/on.jpg";
    ASSERT_EQ(DetectIdCardSide(session), CardSide::Front);
    EXPECT_GT(session.state().kindScore, 0.65);
    ReadIdCardFront(session);
    EXPECT_EQ(session.images().activePage(), ReadImages::FrontPage);
    EXPECT_EQ(form.text("EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(form.text("EDIT_TEL"), "");  // a front starts a new record
    EXPECT_EQ(form.text("EDIT_ONYUZ"), "/arsiv/on.jpg");
    EXPECT_EQ(session.state().kindName, DocumentKind::CardFront);

    ocr(backWords(Back{}));
    session.state().archiveImagePath = "/arsiv/arka.jpg";
    ASSERT_EQ(DetectIdCardSide(session), CardSide::Back);
    ReadIdCardBack(session);
    EXPECT_EQ(session.images().activePage(), ReadImages::BackPage);
    EXPECT_EQ(form.text("EDIT_NKO_IL"), "ANKARA");
    EXPECT_EQ(form.text("EDIT_SOYADI"), "YILMAZ");  // the front's fields stay
    EXPECT_EQ(form.text("EDIT_ONYUZ"), "/arsiv/on.jpg");
    EXPECT_EQ(form.text("EDIT_ARKAYUZ"), "/arsiv/arka.jpg");
    EXPECT_EQ(session.state().kindName, DocumentKind::CardBack);
}

// A front value in doubt stays red when the back is read into the same record; a value the
// back changes loses the front's doubt.
TEST_F(CardSession, BackKeepsTheFrontsDoubts)
{
    RecognitionReaders readers;
    Front f;
    f.series = "113";  // its letter guessed
    ocr(frontWords(f));
    ReadIdCardFront(session);
    ASSERT_TRUE(session.state().zoneRedFields.contains("EDIT_SERI"));
    session.state().zoneRedFields << "EDIT_NKO_IL";  // a doubt on a value the back reads anew
    form.setText("EDIT_NKO_IL", "ESKI");

    ocr(backWords(Back{}));
    EXPECT_FALSE(readers.readPassportZone(session));
    ReadIdCardBack(session);
    EXPECT_TRUE(session.state().zoneRedFields.contains("EDIT_SERI"));
    EXPECT_EQ(form.colour("EDIT_SERI"), FieldColour::Red);
    EXPECT_EQ(form.text("EDIT_NKO_IL"), "ANKARA");
    EXPECT_FALSE(session.state().zoneRedFields.contains("EDIT_NKO_IL"));
}

// Values a second reading of their own print must confirm: a register number has no form
// to check it by, and a minus may be a plus that lost its upright. Here no print is there to
// read again (no image): nothing confirms them, and they are red; a plus needs no second look.
TEST_F(CardSession, BackValuesNoSecondReadingConfirmsAreRed)
{
    const struct {
        const char *blood;
        bool bloodRed;
    } cases[] = {{"0 Rh+", false}, {"0 Rh-", true}, {"AB RH-", true}};
    for (const auto &c : cases) {
        Back b;
        b.blood = c.blood;
        session.state() = ReadState{};
        ocr(backWords(b));
        ReadIdCardBack(session);
        const QStringList &red = session.state().zoneRedFields;
        EXPECT_EQ(form.text("EDIT_KANGRUBU"), c.blood);
        EXPECT_EQ(red.contains("EDIT_KANGRUBU"), c.bloodRed) << c.blood;
        for (const char *field : {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO", "EDIT_NKO_SIRANO"})
            EXPECT_TRUE(red.contains(field)) << field;
    }
}

TEST_F(CardSession, FrontKeepsTheFormWhenClearingIsOff)
{
    WriteSetting("Kovalix", "Otomatik", "Onyuz ise Once Temizle", "0");
    form.setText("EDIT_TEL", "555");
    ocr(frontWords(Front{}));
    ReadIdCardFront(session);
    EXPECT_EQ(form.text("EDIT_TEL"), "555");
    EXPECT_EQ(form.text("EDIT_ADI"), "AHMET");
}

TEST_F(CardSession, DetectionSetsTheScoreAlsoWhenItFails)
{
    ocr({at("PASSPORT", 200, 40), at("P<TURYILMAZ<<AHMET<<<<<<<<<<<<<", 300, 400)});
    session.state().kindScore = 0.5;
    EXPECT_EQ(DetectIdCardSide(session), "");
    EXPECT_EQ(session.state().kindScore, 0.0);

    ocr({});
    session.state().ocrText = "NUFUS C";
    CurrentSettings().minKindScore = 0.9;
    EXPECT_EQ(DetectIdCardSide(session), CardSide::Front);
    EXPECT_EQ(session.state().kindScore, 1.0);
    CurrentSettings().minKindScore = 1.0;
    EXPECT_EQ(DetectIdCardSide(session), "");
    EXPECT_EQ(session.state().kindScore, 1.0);
}

TEST_F(CardSession, ReferenceTextReportsOnTheDebugPage)
{
    ScriptedOperator op;
    WriteSetting("Kovalix", "Kimlik Ref Alanlari", "OZEL KART", "KARTIM");
    ocr({at("BU BENIM KARTIM", 200, 80)});
    CurrentSettings().debugPage = true;
    ASSERT_TRUE(FindReferenceText(session, Definitions::RefSource::Settings));
    EXPECT_EQ(session.state().kindName, "OZEL KART");
    EXPECT_EQ(session.state().refY, 73);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].endsWith(" Y1:73"));
    EXPECT_FALSE(FindReferenceText(session, Definitions::RefSource::Zone));
}

}  // namespace
