#include "DocGen.h"
#include "QtPrinters.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTransform>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

const QString kFront = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");

// A program folder with its settings loaded and a register, as a desk starts.
class ReadSessionTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedOperator op;
    std::unique_ptr<Workstation> station;

    void SetUp() override
    {
        station = std::make_unique<Workstation>();
    }
    ReadSession &session() { return station->session(); }
    IdentityForm &form() { return station->form(); }

    QString writeDocument(const QString &name, DocKind kind, quint64 seed, int quarterTurns = 0)
    {
        RenderOptions o;
        o.dpi = 300;
        o.seed = seed;
        o.degrade = *degradationPreset("mild", seed);
        o.degrade.skewDegrees = 0;
        o.degrade.quarterTurns = quarterTurns;
        const QString path = home.path(name);
        EXPECT_TRUE(writeImage(path, renderDocument(randomTruth(seed, kind), kind, o)));
        return path;
    }
};

QString shortDate(const QDate &d, const QString &sep)
{
    return d.toString("dd") + sep + d.toString("MM") + sep + d.toString("yyyy");
}

// Counts calls, so the order of transfers against reads can be checked.
class RecordingTransfer : public RecordTransfer {
public:
    QStringList seen;
    void transferRecord(ReadSession &s, bool second) override
    {
        seen << s.form().text("EDIT_SOYADI") + (second ? "/2" : "");
    }
};

}  // namespace

TEST_F(ReadSessionTest, CardFrontIsReadFinishedAndStored)
{
    const TruthRecord truth = randomTruth(11, DocKind::CardFront);
    const QString file = writeDocument("front.png", DocKind::CardFront, 11);
    session().ScanAndRead(file);

    const ReadState &st = session().state();
    EXPECT_FALSE(st.readBusy);
    EXPECT_EQ(st.kindName, kFront);
    EXPECT_GT(st.kindScore, CurrentSettings().minKindScore);
    for (const auto &[name, value] : expectedFields(truth, DocKind::CardFront))
        if (name == "EDIT_TCNO" || name == "EDIT_SOYADI" || name == "EDIT_DOGUMTARIHI")
            EXPECT_EQ(form().text(name), value) << name.toStdString();

    // Dates of the stay, the archive copy, the stored record and the closing status line.
    const QString sep = CurrentSettings().dateSeparator;
    EXPECT_EQ(form().text("EDIT_CITARIHI"), shortDate(QDate::currentDate(), sep));
    EXPECT_EQ(form().text("EDIT_COUTTARIHI"), shortDate(QDate::currentDate().addDays(1), sep));
    EXPECT_TRUE(QFileInfo::exists(st.archiveImagePath)) << st.archiveImagePath.toStdString();
    EXPECT_EQ(form().text("EDIT_ONYUZ"), st.archiveImagePath);
    EXPECT_FALSE(form().text("EDIT_KIMLIKID").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(home.path("temp/LastOCRImage")));
    ASSERT_FALSE(op.statuses.isEmpty());
    EXPECT_TRUE(op.statuses.contains("Karekterler Okunuyor (OCR) ..."));
    EXPECT_TRUE(op.statuses.last().startsWith("Okuma tamamlandı.  Süre : 00:00:"))
        << op.statuses.last().toStdString();
    EXPECT_TRUE(op.statuses.last().endsWith(" Min : 65"));
    EXPECT_TRUE(st.ocrWords.isEmpty());  // emptied after every read
}

TEST_F(ReadSessionTest, FrontThenBackCompleteOneRecord)
{
    session().ScanAndRead(writeDocument("front.png", DocKind::CardFront, 21));
    const QString id = form().text("EDIT_KIMLIKID");
    const QString frontPath = form().text("EDIT_ONYUZ");
    session().ScanAndRead(writeDocument("back.png", DocKind::CardBack, 21));
    EXPECT_EQ(session().state().kindName, "TC Nüfus Cüzdanı-Arka Yüz");
    EXPECT_EQ(form().text("EDIT_KIMLIKID"), id);
    EXPECT_EQ(form().text("EDIT_ONYUZ"), frontPath);
    EXPECT_FALSE(form().text("EDIT_ARKAYUZ").isEmpty());
    EXPECT_NE(form().text("EDIT_ARKAYUZ"), frontPath);
    EXPECT_EQ(form().text("EDIT_NKO_IL"), randomTruth(21, DocKind::CardBack).regProvince);
}

TEST_F(ReadSessionTest, QuarterTurnedPageIsTurnedUprightBeforeReadingAndShowing)
{
    // Lying turned clockwise: code 1 turns it back by +90 degrees.
    session().ScanAndRead(writeDocument("turned.png", DocKind::CardFront, 31, 1));
    EXPECT_EQ(session().state().orientation, 1);
    EXPECT_EQ(session().state().kindName, kFront);
    const QImage shown = session().images().front;
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.width(), shown.height());  // a card lies in landscape when upright
}

TEST_F(ReadSessionTest, SecondRequestDuringAReadIsDroppedAndBusyAlwaysClears)
{
    const QString a = writeDocument("a.png", DocKind::CardFront, 41);
    const QString b = writeDocument("b.png", DocKind::Passport, 42);
    int nested = 0;
    session().processEvents = [&] {
        // A hotkey or a hand-over arriving while the page is served.
        EXPECT_TRUE(session().state().readBusy);
        session().ScanAndRead(b);
        ++nested;
    };
    session().ScanAndRead(a);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(session().state().kindName, kFront);  // b was never read
    EXPECT_FALSE(session().state().readBusy);
    session().processEvents = nullptr;

    // An unreadable file ends the request with a Turkish error; the flag is cleared.
    const QString bad = home.path("bad.jpg");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bozuk");
    f.close();
    EXPECT_THROW(session().ScanAndRead(bad), EException);
    EXPECT_FALSE(session().state().readBusy);

    // A missing file acquires nothing and ends quietly.
    session().ScanAndRead(home.path("yok.png"));
    EXPECT_FALSE(session().state().readBusy);
}

TEST_F(ReadSessionTest, WithoutDetectionThePickerDecidesAndTheRecordIsStillFinished)
{
    session().toggles().autoDetect = false;
    const QString file = writeDocument("front.png", DocKind::CardFront, 51);

    // Cancelled: no reader runs, but the read is finished and saved, with score 0.
    form().setText("EDIT_TEL", "0212 555 00 00");
    session().ScanAndRead(file);
    EXPECT_TRUE(op.pickerOffers.contains("TANIMSIZ"));
    EXPECT_TRUE(op.pickerOffers.contains(kFront));
    EXPECT_TRUE(session().state().kindName.isEmpty());
    EXPECT_EQ(form().text("EDIT_TEL"), "0212 555 00 00");
    EXPECT_TRUE(form().text("EDIT_SOYADI").isEmpty());
    EXPECT_FALSE(form().text("EDIT_KIMLIKID").isEmpty());
    EXPECT_TRUE(op.statuses.last().contains("Score : 0 Min : 65"));

    // Picked as the card front: that reader runs.
    op.kindAnswers.push_back(kFront);
    session().ScanAndRead(file);
    EXPECT_EQ(session().state().kindName, kFront);
    EXPECT_EQ(form().text("EDIT_TCNO"), randomTruth(51, DocKind::CardFront).tcNo);

    // "TANIMSIZ" only places the image.
    op.kindAnswers.push_back(QStringLiteral("TANIMSIZ"));
    session().ScanAndRead(file);
    EXPECT_EQ(session().state().kindName, "TANIMSIZ");
    EXPECT_FALSE(session().images().front.isNull());
}

TEST_F(ReadSessionTest, SettingsAfterOcrShapeTheRecord)
{
    Settings &s = CurrentSettings();
    s.dateSeparator = "/";
    s.upperCaseAfterOcr = true;
    s.turkishSexLetters = true;
    s.exitSystem = true;
    const TruthRecord truth = randomTruth(61, DocKind::CardFront);
    session().ScanAndRead(writeDocument("front.png", DocKind::CardFront, 61));
    // Upper-casing removes "/" from the front group's dates; the stay dates are not in it.
    EXPECT_EQ(form().text("EDIT_DOGUMTARIHI"), QString(truth.birthDate).remove('.'));
    EXPECT_EQ(form().text("EDIT_PASS_CINSIYET"), truth.sex == "M" ? "E" : "K");
    EXPECT_EQ(form().text("EDIT_CITARIHI"), shortDate(QDate::currentDate(), "/"));
    EXPECT_TRUE(form().text("EDIT_COUTTARIHI").isEmpty());
}

TEST_F(ReadSessionTest, EveryPageOfAFileIsReadAndTransferredInTurn)
{
    RecordingTransfer transfer;
    session().setTransfer(&transfer);
    CurrentSettings().transferAfterRead = true;
    QList<QImage> pages;
    QStringList surnames;
    for (quint64 seed : {71, 72, 73}) {
        RenderOptions o;
        o.seed = seed;
        const TruthRecord t = randomTruth(seed, DocKind::CardFront);
        pages << renderDocument(t, DocKind::CardFront, o);
        surnames << t.surname;
    }
    const QString tif = home.path("three.tif");
    ASSERT_TRUE(writeMultiPageTiff(tif, pages));
    session().ScanAndRead(tif);
    EXPECT_EQ(transfer.seen, surnames);
}

TEST_F(ReadSessionTest, SaveOnlyStoresEveryPageWithoutReading)
{
    session().toggles().saveOnly = true;
    QList<QImage> pages;
    for (quint64 seed : {81, 82, 83}) {
        RenderOptions o;
        o.seed = seed;
        pages << renderDocument(randomTruth(seed, DocKind::Passport), DocKind::Passport, o);
    }
    const QString tif = home.path("three.tif");
    ASSERT_TRUE(writeMultiPageTiff(tif, pages));
    session().ScanAndRead(tif);
    EXPECT_EQ(form().text("EDIT_BELGETIPI"), "Sadece Kaydet !");
    EXPECT_EQ(form().text("EDIT_KIMLIKID"), "3");
    EXPECT_TRUE(form().text("EDIT_SOYADI").isEmpty());
}

TEST_F(ReadSessionTest, AfterACardFrontTheBackIsAskedFor)
{
    CurrentSettings().askForCardBack = true;
    op.yesNoAnswers = {false};
    session().ScanAndRead(writeDocument("front.png", DocKind::CardFront, 91));
    EXPECT_TRUE(op.questions.contains("TC Kimlik arka yüzünü yerleştiriniz"));
}

TEST_F(ReadSessionTest, ReadAgainNeedsAnImage)
{
    try {
        session().ReadAgain();
        FAIL();
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), "Yeniden OCR Yapmak İçin Resim Seçili Olmalıdır");
    }
    session().ScanAndRead(writeDocument("front.png", DocKind::CardFront, 95));
    const QString tc = form().text("EDIT_TCNO");
    form().setText("EDIT_TCNO", "");
    session().ReadAgain();
    EXPECT_EQ(form().text("EDIT_TCNO"), tc);
}

TEST(ReadStatusText, FormatsTimeScoreAndMinimum)
{
    const QDateTime t0(QDate(2026, 1, 2), QTime(10, 0, 0));
    EXPECT_EQ(ReadStatusText(t0, t0.addSecs(4), 0.87, 0.65),
              "Okuma tamamlandı.  Süre : 00:00:04   Score : 87 Min : 65");
    EXPECT_EQ(ReadStatusText(t0, t0.addMSecs(61500), 0, 0.5),
              "Okuma tamamlandı.  Süre : 00:01:01   Score : 0 Min : 50");
}
