// The transfer's own logic without a desktop: key language, control paths, mapping files,
// key-sequence filling, value formatting, translation tables, counting on the register.
#include "support/TestSupport.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "services/Workstation.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "transfer/ControlPath.h"
#include "transfer/MappingList.h"
#include "transfer/SendKeys.h"
#include "transfer/TransferDriver.h"
#include "transfer/TransferRecordStore.h"
#include "transfer/TransferValues.h"
#include "transfer/WindowSystem.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString describe(const QVector<KeyStep> &steps)
{
    QStringList out;
    for (const KeyStep &s : steps) {
        switch (s.kind) {
        case KeyStep::Character: out << QString::fromUcs4(&s.ch, 1); break;
        case KeyStep::Named: out << QStringLiteral("<%1>").arg(int(s.key)); break;
        case KeyStep::HoldModifier: out << QStringLiteral("hold%1").arg(int(s.key)); break;
        case KeyStep::ReleaseHeld: out << QStringLiteral("up"); break;
        case KeyStep::Pause: out << QStringLiteral("pause"); break;
        case KeyStep::ToggleNumLock: out << QStringLiteral("numlock"); break;
        case KeyStep::Message: out << QStringLiteral("msg:") + s.text; break;
        case KeyStep::Stop: out << QStringLiteral("stop:") + s.text; break;
        case KeyStep::Fail: out << QStringLiteral("fail"); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

TEST(KeyText, ParsesTheKeyLanguage)
{
    const QString tab = QStringLiteral("<%1>").arg(int(NamedKey::Tab));
    const QString enter = QStringLiteral("<%1>").arg(int(NamedKey::Enter));
    const QString shift = QStringLiteral("hold%1").arg(int(NamedKey::Shift));
    const QString ctrl = QStringLiteral("hold%1").arg(int(NamedKey::Control));
    const QString del = QStringLiteral("<%1>").arg(int(NamedKey::Delete));
    const struct {
        QString text, steps;
    } cases[] = {
        {"{TAB 3}", tab + " " + tab + " " + tab},
        {"{tab}", tab},
        {"{TABX}a", "msg:Invalid Key Name a"},
        {"+(ab)c", shift + " a b up c"},
        {"+ab", shift + " a up b"},
        {"^A{DEL}~", ctrl + " A up " + del + " " + enter},
        {"a|b", "a pause b"},
        {"{{}x{}}", "{ x }"},
        {"+{{}", shift + " { up"},
        {"{+}{~}", "+ ~"},
        {"ab{", "a b stop:No Close"},
        {"a{TAB", "a stop:No Close"},
        {"{TAB x}a", "fail"},
        {"{TAB 99999}", "fail"},
        {"{TAB 0}a", "a"},
        {"{NUMLOCK}", "numlock"},
        {"a)b((c", "a b c"},
        {"%(", QStringLiteral("hold%1 up").arg(int(NamedKey::Alt))},
        {"{ABCDEFGHIJKLMNOPQRSTUVWXYZ}", "msg:Invalid Key Name"},
        {"ÇŞ", "Ç Ş"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(ParseKeyText(c.text)), c.steps) << c.text.toStdString();
    EXPECT_EQ(NamedKeyOf("pgdn"), NamedKey::PageDown);
    EXPECT_EQ(NamedKeyOf("F16"), NamedKey::F16);
    EXPECT_FALSE(NamedKeyOf("F17"));
}

TEST(HighlightFrame, BandsLieInsideTheEdgesOnceEach)
{
    // Outer rectangle and the frame's thickness: 3, or 1 for windows under 6 pixels high or wide.
    const QList<QPair<QRect, int>> cases{{{10, 20, 100, 30}, 3}, {{0, 0, 6, 6}, 3}, {{5, 5, 40, 5}, 1},
                                         {{5, 5, 5, 40}, 1}, {{0, 0, 1, 1}, 1}, {{3, 4, 2, 9}, 1},
                                         {{-20, -10, 7, 8}, 3}};
    for (const auto &[outer, t] : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height()).toStdString());
        QMap<QPair<int, int>, int> hits;
        for (const QRect &b : HighlightFrameBands(outer))
            for (int y = b.top(); y <= b.bottom(); ++y)
                for (int x = b.left(); x <= b.right(); ++x)
                    ++hits[{x, y}];
        for (int y = outer.top() - 1; y <= outer.bottom() + 1; ++y)
            for (int x = outer.left() - 1; x <= outer.right() + 1; ++x) {
                const bool inside = outer.contains(x, y);
                const bool edge = inside && (x - outer.left() < t || outer.right() - x < t ||
                                             y - outer.top() < t || outer.bottom() - y < t);
                EXPECT_EQ(hits.value({x, y}), edge ? 1 : 0) << x << "," << y;
            }
    }
    EXPECT_TRUE(HighlightFrameBands(QRect()).isEmpty());
}

TEST(ControlPaths, CountFromOneAndTreatBadStepsAsTheFirstChild)
{
    const struct {
        QString path;
        QVector<int> steps;
    } cases[] = {
        {"2;1;4", {1, 0, 3}},
        {"0;3", {0, 2}},
        {"", {0}},
        {"a;-3;;", {0, 0, 0, 0}},
        {" 7 ", {6}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseControlPath(c.path), c.steps) << c.path.toStdString();
    EXPECT_EQ(PathOfMappingValue("Edit 2;1;4"), "2;1;4");
    EXPECT_EQ(PathOfMappingValue("2;1"), "2;1");
    EXPECT_EQ(PathOfMappingValue("combo box 1;2"), "box 1;2");
}

class TransferHome : public ::testing::Test {
protected:
    void SetUp() override { LoadSettings(); }
    QString ini() const { return home.path("Kovalix.Ini"); }
    TempHome home;
    ScriptedOperator op;
};

TEST_F(TransferHome, MappingFileInWindows1254WithALineWithoutEquals)
{
    QDir().mkpath(home.path("Config"));
    QFile f(home.path("Config/KimlikAktar1.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "DOĞUMYERİ" style text in the old code page: Ğ = 0xD0, İ = 0xDD.
    f.write("ADI=Edit 2;1;4\r\nBOZUK SATIR\r\nDOGUMYERI=Edit \xd0\xdd 3\r\n\r\nSOYADI=\r\n");
    f.close();
    MappingList m;
    m.setRows({{"ESKI", "1"}});
    ASSERT_TRUE(m.load(f.fileName()));
    const QVector<MappingList::Row> want = {{"ADI", "Edit 2;1;4"}, {"BOZUK SATIR", ""},
                                            {"DOGUMYERI", QStringLiteral("Edit Ğİ 3")}, {"SOYADI", ""}};
    EXPECT_EQ(m.rows(), want);
    EXPECT_FALSE(m.load(home.path("Config/KimlikAktar2.cfg")));
    EXPECT_EQ(m.rows(), want) << "a missing file keeps the list";
}

TEST_F(TransferHome, KeySequenceIsFilledAsTheSettingsSay)
{
    WriteSetting(ini(), "EDIT_PASS_UYRUK Aktariminda Degistir", "TUR", "TÜRKİYE");
    const QList<QPair<QString, QString>> card = {
        {"ADI", "ali"}, {"SOYADI", "YILMAZ"}, {"PASS_UYRUK", "TUR"}, {"BELGETIPI", "NÜFUS CUZDANI"},
        {"PASS_NO", ""}, {"TCNO", "12345678901"}, {"SERINO", "A01-123"}, {"PASS_CINSIYET", "E"},
        {"DOGUMTARIHI", "05.03.1980"}, {"DOGUMYERI", "iğdır"}, {"BABAADI", "VELİ"}, {"ANAADI", "AYŞE"},
        {"NKO_IL", "VAN"}, {"NKO_ILCE", "MERKEZ"}, {"NKO_MAHALLEKOY", "KÖY: ŞEN"}};
    Settings s = CurrentSettings();
    // All defaults: the default sequence, Turkish capitals, punctuation removed, Caps Lock after.
    EXPECT_EQ(FillKeySequence(s.keySequence, card, s),
              "{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}TÜRKİYE{TAB}NÜFUS CUZDANI{TAB}{TAB}12345678901{TAB}A01123"
              "{TAB}{TAB}{TAB}{TAB}E{TAB}05031980{TAB}İĞDıR{TAB}VELİ{TAB}AYŞE{TAB}TÜRKİYE{TAB}VAN{TAB}MERKEZ"
              "{TAB}KÖY ŞEN{CAPSLOCK}");
    // Values never seen before are written into their tables as value=value.
    EXPECT_EQ(ReadSetting(ini(), "EDIT_BELGETIPI Aktariminda Degistir", "NÜFUS CUZDANI", "?"), "NÜFUS CUZDANI");
    EXPECT_EQ(ReadSetting(ini(), "EDIT_PASS_CINSIYET Aktariminda Degistir", "E", "?"), "E");

    const struct {
        bool threeFields, twoDigits, noSeparators;
        QString date, typed;
    } dates[] = {
        {true, true, true, "05.03.1980", "05{TAB}03{TAB}80"},
        {false, false, true, "05.03.1980", "05031980"},
        {false, false, false, "05.03.1980", "05.03.1980"},
        {false, true, false, "05.03.1980", "050380"},
        {true, false, false, "", "{TAB}{TAB}"},
        {false, false, true, "", ""},
    };
    for (const auto &d : dates) {
        s.capsLockAfterSequence = false;
        s.dateInThreeFields = d.threeFields;
        s.birthYearTwoDigits = d.twoDigits;
        s.birthDateNoSeparators = d.noSeparators;
        EXPECT_EQ(FillKeySequence("[DOGUMTARIHI]", {{"DOGUMTARIHI", d.date}}, s), d.typed) << d.date.toStdString();
    }
    s = CurrentSettings();
    s.capsLockAfterSequence = false;
    s.sequenceFirstCapital = true;
    EXPECT_EQ(FillKeySequence("[SOYADI] [ADI] [PASS_CINSIYET] [YOK]", {{"SOYADI", "YILMAZ"}, {"ADI", "ALI"}, {"PASS_CINSIYET", "E"}}, s),
              QStringLiteral("Y{CAPSLOCK}İLMAZ{CAPSLOCK} A{CAPSLOCK}Lİ{CAPSLOCK} E [YOK]"));
    s.sequenceFirstCapital = false;
    s.foldTurkish = true;
    EXPECT_EQ(FillKeySequence("[ADI][ADI]", {{"ADI", "ÇİĞDEM"}}, s), "CIGDEMCIGDEM");
}

TEST_F(TransferHome, ValuesAreFormattedAndLookedUp)
{
    Settings s = CurrentSettings();
    s.titleCaseValues = true;
    EXPECT_EQ(FormatTransferValue("AHMET ALI BERK", s), "Ahmet Ali berk");
    EXPECT_EQ(FormatTransferValue(QStringLiteral("ÇAĞLAR"), s), QStringLiteral("ÇaĞlar"));
    s.foldTurkish = true;
    EXPECT_EQ(FormatTransferValue(QStringLiteral("ÇAĞLAR"), s), "Caglar");
    s = CurrentSettings();
    s.replaceOld = "I";
    s.replaceNew = "İ";
    EXPECT_EQ(FormatTransferValue("ALI", s), QStringLiteral("ALİ"));

    EXPECT_EQ(ComboListPosition("EDIT_PASS_CINSIYET", "E"), -1);
    EXPECT_EQ(ReadSetting(ini(), "EDIT_PASS_CINSIYET", "E SiraNosu", "?"), "-1");
    WriteSetting(ini(), "EDIT_PASS_CINSIYET", "K SiraNosu", "2");
    WriteSetting(ini(), "EDIT_PASS_CINSIYET", "X SiraNosu", "iki");
    EXPECT_EQ(ComboListPosition("EDIT_PASS_CINSIYET", "K"), 2);
    EXPECT_EQ(ComboListPosition("EDIT_PASS_CINSIYET", "X"), -1);
}

TEST_F(TransferHome, NationalityBecomesBirthPlaceBeforeTheHotelRoute)
{
    CurrentSettings().hotelConnectionString = "Driver=x";
    WriteSetting(ini(), "EDIT_PASS_UYRUK Aktariminda Degistir", "DEU", "ALMANYA");
    const struct {
        QString nationality, place, want;
        bool on;
    } cases[] = {
        {"DEU", "", "ALMANYA", true},
        {"FRA", "", "FRA", true},
        {"DEU", "BERLIN", "BERLIN", true},
        {"DEU", "", "", false},
    };
    for (const auto &c : cases) {
        CurrentSettings().nationalityToBirthPlace = c.on;
        IdentityForm form;
        form.setText("EDIT_PASS_UYRUK", c.nationality);
        form.setText("EDIT_DOGUMYERI", c.place);
        TransferDriver driver(form, {});
        int hotel = 0;
        driver.hotelRoute = [&] { ++hotel; };
        EXPECT_EQ(driver.transferRecord(false), TransferOutcome::HotelRoute);
        EXPECT_EQ(hotel, 1);
        EXPECT_EQ(form.text("EDIT_DOGUMYERI"), c.want) << c.nationality.toStdString();
    }
    EXPECT_EQ(ReadSetting(ini(), "EDIT_PASS_UYRUK Aktariminda Degistir", "FRA", "?"), "FRA");
}

TEST_F(TransferHome, PersonChoiceAndPassportSequences)
{
    Settings &s = CurrentSettings();
    s.capsLockAfterSequence = false;
    s.keySequence = "kart";
    s.keySequencePassport = "pasaport";
    s.keySequence2 = "kart2";
    s.keySequence2Passport = "pasaport2";
    s.personSequences = {"p1", "p2", "p3", "p4", "p5"};
    IdentityForm form;
    TransferDriver driver(form, {});
    auto typed = [&](const QString &type, bool second) {
        form.setText("EDIT_BELGETIPI", type);
        return driver.filledKeySequence(second);
    };
    EXPECT_EQ(typed("PASAPORT", false), "kart");
    s.passportSequences = true;
    EXPECT_EQ(typed("PASAPORT", false), "pasaport");
    EXPECT_EQ(typed("PASAPORT", true), "pasaport2");
    EXPECT_EQ(typed(QStringLiteral("NÜFUS CUZDANI"), true), "kart2");
    s.choosePerson = true;
    s.personByFamily = true;
    QList<int> offered;
    std::optional<int> answer;
    driver.choosePerson = [&](int pre) { offered << pre; return answer; };
    EXPECT_EQ(typed("PASAPORT", false), "p1") << "closed without a choice: the first person";
    answer = 3;
    EXPECT_EQ(typed(QStringLiteral("NÜFUS CUZDANI"), false), "p4");
    answer.reset();
    EXPECT_EQ(typed("PASAPORT", false), "p4") << "closed without a choice: the last one chosen";
    EXPECT_EQ(offered, (QList<int>{2, 0, 2}));
}

TEST_F(TransferHome, DeliveriesAreCountedOnTheStoredRecord)
{
    Workstation station;
    IdentityForm &form = station.form();
    form.setText("EDIT_ADI", "ALİ");
    form.setText("EDIT_SOYADI", "YILMAZ");
    form.setText("EDIT_TCNO", "12345678901");
    form.setText("EDIT_DOGUMTARIHI", "05.03.1980");
    station.store().store.save(form, {});
    StoreContext &ctx = station.store();
    const int col = KimlikSchema::indexOf("AKTARILDI");
    ASSERT_NE(ctx.listing.currentRow(), nullptr);
    const QList<QPair<QString, QString>> values = SequenceValuesOfRow(*ctx.listing.currentRow(), ".");
    EXPECT_TRUE(values.contains(qMakePair(QStringLiteral("DOGUMTARIHI"), QStringLiteral("05.03.1980"))));
    EXPECT_TRUE(values.contains(qMakePair(QStringLiteral("ADI"), QStringLiteral("ALİ"))));
    CountTransferDelivery(ctx);
    EXPECT_EQ(ctx.listing.currentRow()->value(col).toLongLong(), 1);
    CountTransferDelivery(ctx);
    EXPECT_EQ(ctx.listing.currentRow()->value(col).toLongLong(), 2);
    ctx.listing.reopen(ctx.db);
    EXPECT_EQ(ctx.listing.currentRow()->value(col).toLongLong(), 2);
}

}  // namespace
