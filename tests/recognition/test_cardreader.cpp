#include "CardWords.h"
#include "QtPrinters.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/card/CardReader.h"
#include "recognition/card/CardTextChecks.h"
#include "recognition/card/FieldChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace cardwords;

QString u(const char *s) { return QString::fromUtf8(s); }

TEST(ReadIdCardFront, CleanAndSlippedCards)
{
    struct Case {
        const char *what;
        Front card;
        int dx, dy;
        const char *tcNo, *birth, *series, *serialNo, *sex;
    };
    Front slips;
    slips.tcNo = "1OOOOOOO146";
    slips.birthDate = "0l.O2.l985";
    slips.series = "8A01";
    slips.serialNo = "l2 345";
    Front female;
    female.name = u("AYŞE GÜL");
    female.series = "B12";
    Front unknownName;
    unknownName.name = "ZZZ";
    unknownName.series = "C07";
    Front packedDate;
    packedDate.birthDate = "01021985";
    const Case cases[] = {
        {"clean", Front{}, 250, 120, "10000000146", "01.02.1985", "A01", "12345", "M"},
        {"OCR slips", slips, 250, 120, "10000000146", "01.02.1985", "A01", "12345", "M"},
        {"elsewhere on the page", Front{}, 700, 900, "10000000146", "01.02.1985", "A01", "12345",
         "M"},
        {"female name", female, 250, 120, "10000000146", "01.02.1985", "B12", "12345", "F"},
        {"sex from the series digit", unknownName, 250, 120, "10000000146", "01.02.1985", "C07",
         "12345", "M"},
        {"date without points", packedDate, 250, 120, "10000000146", "01.02.1985", "A01",
         "12345", "M"},
    };
    const Settings settings;
    for (const Case &c : cases) {
        IdentityForm form;
        ReadState st;
        st.ocrWords = frontWords(c.card, c.dx, c.dy);
        ReadIdCardFrontFields(form, st, settings);
        EXPECT_EQ(form.text("EDIT_TCNO"), c.tcNo) << c.what;
        EXPECT_EQ(form.text("EDIT_SOYADI"), c.card.surname) << c.what;
        EXPECT_EQ(form.text("EDIT_ADI"), c.card.name) << c.what;
        EXPECT_EQ(form.text("EDIT_BABAADI"), c.card.father) << c.what;
        EXPECT_EQ(form.text("EDIT_ANAADI"), c.card.mother) << c.what;
        EXPECT_EQ(form.text("EDIT_DOGUMYERI"), c.card.birthPlace) << c.what;
        EXPECT_EQ(form.text("EDIT_DOGUMTARIHI"), c.birth) << c.what;
        EXPECT_EQ(form.text("EDIT_SERI"), c.series) << c.what;
        EXPECT_EQ(form.text("EDIT_SERINO"), c.serialNo) << c.what;
        EXPECT_EQ(form.text("EDIT_PASS_CINSIYET"), c.sex) << c.what;
        EXPECT_EQ(form.text("EDIT_PASS_UYRUK"), "TC") << c.what;
        EXPECT_EQ(form.text("EDIT_BELGETIPI"), u("NÜFUS CUZDANI")) << c.what;
        EXPECT_EQ(st.kindName, DocumentKind::CardFront) << c.what;
    }
}

TEST(ReadIdCardFront, SettingsShapeTheBirthLineAndDate)
{
    Settings s;
    s.birthPlaceX = -60;
    s.birthDateX = 140;
    s.birthY = 230;
    s.dateSeparator = "/";
    s.dateYearMonthDay = true;
    Front f;
    SWords words = frontWords(f, 250, 120, false);
    // Move the birth line to where these settings expect it.
    words[7] = at(f.birthPlace, 250 - 60, 120 + 230);
    words[8] = at("01 02 1985", 250 + 140, 120 + 230);
    IdentityForm form;
    ReadState st;
    st.ocrWords = words;
    ReadIdCardFrontFields(form, st, s);
    EXPECT_EQ(form.text("EDIT_DOGUMYERI"), "ANKARA");
    EXPECT_EQ(form.text("EDIT_DOGUMTARIHI"), "1985/02/01");
}

TEST(ReadIdCardFront, NothingFoundLeavesFieldsEmptyButSetsTypeAndNationality)
{
    const Settings settings;
    for (const SWords &words : {SWords{}, SWords{at(u("ÇĞŞ"), 40, 40)}}) {
        IdentityForm form;
        ReadState st;
        st.ocrWords = words;
        ReadIdCardFrontFields(form, st, settings);
        for (const char *n : {"EDIT_TCNO", "EDIT_SOYADI", "EDIT_ADI", "EDIT_DOGUMTARIHI",
                              "EDIT_SERI", "EDIT_SERINO", "EDIT_PASS_CINSIYET"})
            EXPECT_EQ(form.text(n), "") << n;
        EXPECT_EQ(form.text("EDIT_BELGETIPI"), u("NÜFUS CUZDANI"));
        EXPECT_EQ(form.text("EDIT_PASS_UYRUK"), "TC");
        EXPECT_EQ(st.kindName, DocumentKind::CardFront);
    }
}

TEST(ReadIdCardFront, MissingFieldsAndAShortSeries)
{
    Front f;
    f.father.clear();
    f.mother.clear();
    f.series = "A1";
    IdentityForm form;
    form.setText("EDIT_BABAADI", "ESKI");  // a reader only writes what it finds
    ReadState st;
    st.ocrWords = frontWords(f);
    ReadIdCardFrontFields(form, st, Settings{});
    EXPECT_EQ(form.text("EDIT_ADI"), "AHMET");
    EXPECT_EQ(form.text("EDIT_BABAADI"), "ESKI");
    EXPECT_EQ(form.text("EDIT_SERI"), "A_1");
}

TEST(ReadIdCardBack, CleanAndSlipped)
{
    Back slipped;
    slipped.volume = "O123";
    slipped.family = "OO4S6";
    slipped.entry = "OO78";
    for (const Back &b : {Back{}, slipped}) {
        IdentityForm form;
        form.setText("EDIT_ADI", "AHMET");  // the front's fields stay
        ReadState st;
        st.ocrWords = backWords(b);
        ReadIdCardBackFields(form, st);
        EXPECT_EQ(form.text("EDIT_NKO_IL"), "ANKARA");
        EXPECT_EQ(form.text("EDIT_NKO_ILCE"), u("ÇANKAYA"));
        EXPECT_EQ(form.text("EDIT_NKO_MAHALLEKOY"), "KIZILAY MAH");
        EXPECT_EQ(form.text("EDIT_NKO_CILTNO"), "0123");
        EXPECT_EQ(form.text("EDIT_NKO_AILESIRANO"), "00456");
        EXPECT_EQ(form.text("EDIT_NKO_SIRANO"), "0078");
        EXPECT_EQ(form.text("EDIT_MEDENIHALI"), "BEKAR");
        EXPECT_EQ(form.text("EDIT_KANGRUBU"), "0 Rh+");
        EXPECT_EQ(form.text("EDIT_NULL"), "123456");  // the last thrown-away cell
        EXPECT_EQ(form.text("EDIT_ADI"), "AHMET");
        EXPECT_EQ(form.text("EDIT_BELGETIPI"), u("NÜFUS CUZDANI"));
        EXPECT_EQ(st.kindName, DocumentKind::CardBack);
    }
}

TEST(RepairBloodGroup, Table)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"B RH*", "B RH+"},  {"BRH*", "B RH+"},   {"O RH-", "0 RH-"}, {"0 RH+", "0 RH+"},
        {"AB Rh+", "AB Rh+"}, {" A RH + ", "A RH+"}, {"A RH", "A RH"},  {"BİLİNMİYOR", "BİLİNMİYOR"},
        {"*", "+"},          {"O RH—", "0 RH-"},  {"AB Rh–", "AB Rh-"}, {"B RH−", "B RH-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RepairBloodGroup(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The series is a capital and two digits: digits read as letters are put back, and every
// place that had to be guessed leaves the series doubtful (red), as do a lost or doubled sign
// of the blood group and register numbers that are no numbers.
TEST(CardValuesWithoutCheckDigits, RepairedWhereSureRedWhereGuessed)
{
    const struct {
        const char *in, *out;
        bool sure;
    } series[] = {
        {"D00", "D00", true}, {"DOO", "D00", true}, {"Jo2", "J02", true},  {"RI5", "R15", true},
        {"Y 27", "Y27", true}, {"113", "I13", false}, {"526", "S26", false}, {"PL5", "PL5", false},
        {"BZ7", "B27", false}, {"A1", "A_1", false},  {"ÇO9", "Ç09", false}, {"8A01", "A01", true},
    };
    for (const auto &c : series) {
        bool sure = !c.sure;
        EXPECT_EQ(RepairSeries(QString::fromUtf8(c.in), &sure), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(sure, c.sure) << c.in;
    }

    const struct {
        const char *blood, *volume;
        QStringList red;
    } backs[] = {
        {"AB RH+", "1531", {}},
        {"AB RH+#", "1531", {}},
        {"AB RH", "1531", {"EDIT_KANGRUBU"}},
        {"0 RH-+", "15-31", {"EDIT_KANGRUBU", "EDIT_NKO_CILTNO"}},
    };
    for (const auto &c : backs) {
        Back b;
        b.blood = c.blood;
        b.volume = c.volume;
        IdentityForm form;
        ReadState st;
        st.ocrWords = backWords(b);
        ReadIdCardBackFields(form, st);
        EXPECT_EQ(st.zoneRedFields, c.red) << c.blood << " " << c.volume;
    }

    // A birth date no living holder has.
    Front f;
    f.birthDate = "01.02.1885";
    IdentityForm form;
    ReadState st;
    st.ocrWords = frontWords(f);
    ReadIdCardFrontFields(form, st, Settings{});
    EXPECT_TRUE(st.zoneRedFields.contains("EDIT_DOGUMTARIHI"));
}

// Places of the register are provinces of the state, names and places are Turkish capitals:
// a mark OCR dropped from a province comes back, letters the alphabet lacks leave the value
// in doubt.
TEST(CardValuesWithoutCheckDigits, ProvincesAndTheTurkishAlphabet)
{
    const struct {
        const char *text;
        bool numbersToo, ok;
    } writing[] = {
        {"KEÇİÖREN", false, true}, {"ALİ RIZA", false, true},  {"WOTÖĞDENT", false, false}, {"ALİ  RIZA", false, false},
        {"BAFRA©", false, false},  {"19 MAYIS", true, true},   {"19 MAYIS", false, false},  {"100. YIL", true, true},
        {"Ahmet", false, false},   {"", false, false},
    };
    for (const auto &c : writing)
        EXPECT_EQ(IsTurkishCapitals(u(c.text), c.numbersToo), c.ok) << c.text;

    // A district of its province gets its marks back too.
    const struct {
        const char *province, *district, *quarter, *provinceOut, *districtOut;
        QStringList red;
    } backs[] = {
        {"MUGLA", "BODRUM", "19 MAYIS", "MUĞLA", "BODRUM", {}},
        {"ANKAPA", "ÇANKAYA", "KIZILAY", "ANKAPA", "ÇANKAYA", {"EDIT_NKO_IL"}},
        {"ANKARA", "ÇANKAYW", "KIZ|LAY", "ANKARA", "ÇANKAYW", {"EDIT_NKO_ILCE", "EDIT_NKO_MAHALLEKOY"}},
        {" ANKARA", " GEDİZ", "KIZILAY ", "ANKARA", "GEDİZ", {}},
        {"CANAKKALE", "BIGA", "ÇAMLICA", "ÇANAKKALE", "BİGA", {}},
        {"ANKARA", "KECIOREN", "ETLİK", "ANKARA", "KEÇİÖREN", {}},
        {"ANKARA", "ÇANKAYA", "AŞAĞIKOY", "ANKARA", "ÇANKAYA", {"EDIT_NKO_MAHALLEKOY"}},
        {"ANKARA", "ÇANKAYA", "AŞAĞIKÖY", "ANKARA", "ÇANKAYA", {}},
    };
    for (const auto &c : backs) {
        Back b;
        b.province = u(c.province);
        b.district = u(c.district);
        b.quarter = u(c.quarter);
        IdentityForm form;
        ReadState st;
        st.ocrWords = backWords(b);
        ReadIdCardBackFields(form, st);
        EXPECT_EQ(form.text("EDIT_NKO_IL"), u(c.provinceOut)) << c.province;
        EXPECT_EQ(st.zoneRedFields, c.red) << c.province;
        EXPECT_EQ(form.text("EDIT_NKO_ILCE"), u(c.districtOut));
    }

    // Front: letters the alphabet lacks, a serial number or series read in part, blanks at
    // the ends of a value, a province as the birth place.
    const struct {
        const char *birthPlace, *father, *series, *serialNo, *birthPlaceOut;
        QStringList red;
    } fronts[] = {
        {"WOTÖĞDENT", "MEHMET", "A01", "12345", "WOTÖĞDENT", {"EDIT_DOGUMYERI"}},
        {" KEÇİÖREN ", "MEHMET", "A01", "6", "KEÇİÖREN", {"EDIT_SERINO"}},
        {"KEÇİÖREN", "MEHMET", "", "12345", "KEÇİÖREN", {"EDIT_SERI"}},
        {"CORUM", "MEHMET", "A01", "12345", "ÇORUM", {}},
        {"BİGA", "Y AĞ IZ", "A01", "12345", "BİGA", {"EDIT_BABAADI"}},
        {"BIGA", "MEHMET", "A01", "12345", "BİGA", {}},  // a district, known in any province
        {"MARMABRİ<", "MEHMET", "A01", "12345", "MARMABRİ<", {"EDIT_DOGUMYERI"}},
    };
    for (const auto &c : fronts) {
        Front f;
        f.birthPlace = u(c.birthPlace);
        f.father = u(c.father);
        f.series = c.series;
        f.serialNo = c.serialNo;
        IdentityForm form;
        ReadState st;
        st.ocrWords = frontWords(f);
        ReadIdCardFrontFields(form, st, Settings{});
        EXPECT_EQ(st.zoneRedFields, c.red) << c.birthPlace << " " << c.serialNo;
        EXPECT_EQ(form.text("EDIT_DOGUMYERI"), u(c.birthPlaceOut));
    }
}

// Names the register prints with Turkish letters, read without their marks in a face or a
// scan that loses them, get them back; names unknown or known as read stay.
TEST(ReadIdCardFront, NamesGetTheirTurkishMarksBack)
{
    const struct {
        const char *surname, *name, *father, *mother, *surnameOut, *nameOut, *fatherOut, *motherOut;
    } cases[] = {
        {"SAHIN", "HULYA", "SUKRU", "CIGDEM", "ŞAHİN", "HÜLYA", "ŞÜKRÜ", "ÇİĞDEM"},
        {"OZTURK", "AYSE NUR", "OSMAN", "GULSEN", "ÖZTÜRK", "AYŞE NUR", "OSMAN", "GÜLŞEN"},
        {"İŞIK", "IPEK", "MEHMET", "EMINE", "IŞIK", "İPEK", "MEHMET", "EMİNE"},
        {"KAYA", "HULUSI", "OZAN", "ZEYNEP", "KAYA", "HULUSI", "OZAN", "ZEYNEP"},
    };
    for (const auto &c : cases) {
        Front f;
        f.surname = u(c.surname);
        f.name = u(c.name);
        f.father = u(c.father);
        f.mother = u(c.mother);
        IdentityForm form;
        ReadState st;
        st.ocrWords = frontWords(f);
        ReadIdCardFrontFields(form, st, Settings{});
        EXPECT_EQ(form.text("EDIT_SOYADI"), u(c.surnameOut)) << c.surname;
        EXPECT_EQ(form.text("EDIT_ADI"), u(c.nameOut)) << c.name;
        EXPECT_EQ(form.text("EDIT_BABAADI"), u(c.fatherOut)) << c.father;
        EXPECT_EQ(form.text("EDIT_ANAADI"), u(c.motherOut)) << c.mother;
    }
}

// Readings of a register number's own print settle it only where the page lost or added a
// digit: a digit the page read otherwise, which they all read alike, stays in doubt.
TEST(RereadingsSettleRegisterNumber, Table)
{
    const struct {
        const char *page, *before, *free, *digits;
        bool settled;
    } cases[] = {
        {"5137", "0137", "0137", "0137", false},  // the 5 read 0 in every second reading
        {"5441", "9441", "9441", "9441", false},
        {"871", "4871", "4871", "4871", true},    // the page lost a digit at its edge
        {"51383", "5133", "5133", "5133", true},  // the page read a digit more
        {"871", "4871", "4871", "4571", false},   // second readings at odds
        {"871", "", "4871", "4871", false},       // no earlier second reading
        {"1234", "1234", "", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RereadingsSettleRegisterNumber(c.page, c.before, c.free, c.digits), c.settled) << c.page << " " << c.free;
}

TEST(GuessSex, Table)
{
    struct Case {
        const char *name, *series, *before, *male, *female, *sex;
    };
    const Case cases[] = {
        {"AHMET", "", "", "", "", "M"},
        {"AYŞE", "", "", "", "", "F"},
        {"SERAP", "", "", "", "", "M"},       // holds "ER": male list comes first
        {"MERVE", "A02", "", "", "", "M"},
        {"ALİ", "", "", "", "", "M"},
        {"ALI", "A07", "", "", "", "M"},      // no list hit: series digit 7 is odd
        {"", "A03", "", "", "", "M"},
        {"", "A02", "", "", "", "F"},
        {"", "A 0 4", "", "", "", "F"},       // blanks removed before the last digit
        {"", "A0_", "", "", "", ""},
        {"ZZZ", "", "", "YYY,ZZZ", "", "M"},
        {"QQQ", "A03", "", "ZZZ", "PPP QQQ", "F"},  // settings list before the series
        {"", "", "", "ZZZ", "QQQ", ""},       // an empty first name never matches a list
        {"AHMET", "A02", "F", "", "", "M"},   // built-in lists always run
        {"ZZZ", "A03", "F", "", "", "F"},     // later steps only while empty
        {"Ahmet", "", "", "", "", ""},        // case-sensitive
    };
    for (const Case &c : cases) {
        IdentityForm form;
        form.setText("EDIT_ADI", u(c.name));
        form.setText("EDIT_SERI", c.series);
        form.setText("EDIT_PASS_CINSIYET", c.before);
        GuessSex(form, u(c.male), u(c.female));
        EXPECT_EQ(form.text("EDIT_PASS_CINSIYET"), c.sex) << c.name << " / " << c.series;
    }
}

TEST(IsValidTcNo, Table)
{
    struct Case {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {"11111111996", true},   // first ten sum to 26, last digit 6
        {"11111111986", false},  // tenth digit changed alone
        {"11111111985", true},   // tenth and last changed by the same amount
        {"10000000146", true},
        {"12345678901", false},
        {"1000000014", false},   // ten digits
        {"100000001460", false},
        {"1000000014A", false},
        {"1000000014 ", false},
        {"", false},
        {"00000000000", true},   // the official first-digit rule is not applied
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidTcNo(c.text), c.valid) << c.text;
}

TEST(FieldChecks, DigitsAndDates)
{
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("01 23"));
    EXPECT_FALSE(IsAllDigits(u("٣")));

    struct DateCase {
        const char *text, *sep;
        bool dateText, shortDate;
    };
    const DateCase cases[] = {
        {"", ".", true, false},
        {"01.02.1990", ".", true, true},
        {"01/02/1990", ".", false, false},
        {"01/02/1990", "/", true, true},
        {"1.2.1990", ".", false, true},
        {"31.02.1990", ".", true, false},  // text shape only vs a real date
        {"29.02.2000", ".", true, true},
        {"29.02.1900", ".", true, false},
        {"12.31.1990", ".", true, false},  // month-day-year does not convert back
        {"1990.12.31", ".", false, false},
        {"01.02.90", ".", false, true},
        {"01.02", ".", false, true},       // this year
        {"01.02.199a", ".", false, false},
        {"01.02.19901", ".", false, false},
        {" 01.02.1990 ", ".", false, true},
        {"01..1990", ".", false, false},
    };
    for (const DateCase &c : cases) {
        EXPECT_EQ(IsDateText(c.text, c.sep), c.dateText) << c.text << " " << c.sep;
        EXPECT_EQ(IsShortDate(c.text, c.sep), c.shortDate) << c.text << " " << c.sep;
    }
}

void fillCard(IdentityForm &form)
{
    form.setText("EDIT_BELGETIPI", u("NÜFUS CUZDANI"));
    form.setText("EDIT_TCNO", "10000000146");
    form.setText("EDIT_SOYADI", u("YILMAZ"));
    form.setText("EDIT_ADI", u("AYŞE GÜL"));
    form.setText("EDIT_BABAADI", "MEHMET");
    form.setText("EDIT_ANAADI", u("ÇİĞDEM"));
    form.setText("EDIT_DOGUMTARIHI", "01.02.1985");
    form.setText("EDIT_SERINO", "12345");
    form.setText("EDIT_NKO_IL", "ANKARA");
    form.setText("EDIT_NKO_ILCE", u("ÇANKAYA"));
}

TEST(MarkFieldErrors, IdentityCard)
{
    IdentityForm form;
    fillCard(form);
    form.setColour("EDIT_TEL", FieldColour::Red);  // every labelled edit starts white
    EXPECT_EQ(MarkFieldErrors(form, "."), 0);
    EXPECT_EQ(form.colour("EDIT_TEL"), FieldColour::White);
    EXPECT_EQ(form.colour("EDIT_NULL"), FieldColour::Window);  // not a labelled edit

    form.setText("EDIT_TCNO", "10000000147");
    form.setText("EDIT_ANAADI", "O'NEIL");
    form.setText("EDIT_DOGUMTARIHI", "31.02.1985");
    form.setText("EDIT_SERINO", "12A45");
    form.setText("EDIT_NKO_ILCE", "");
    form.setText("EDIT_PASS_NO", "");  // not checked on a card
    EXPECT_EQ(MarkFieldErrors(form, "."), 5);
    for (const char *n : {"EDIT_TCNO", "EDIT_ANAADI", "EDIT_DOGUMTARIHI", "EDIT_SERINO",
                          "EDIT_NKO_ILCE"})
        EXPECT_EQ(form.colour(n), FieldColour::Red) << n;
    EXPECT_EQ(form.colour("EDIT_NKO_IL"), FieldColour::White);

    // A card front alone: empty registry names count as errors.
    IdentityForm frontOnly;
    fillCard(frontOnly);
    frontOnly.setText("EDIT_NKO_IL", "");
    frontOnly.setText("EDIT_NKO_ILCE", "");
    frontOnly.setText("EDIT_DOGUMTARIHI", "");
    EXPECT_EQ(MarkFieldErrors(frontOnly, "."), 3);
}

TEST(MarkFieldErrors, ForeignDocument)
{
    IdentityForm form;
    form.setText("EDIT_BELGETIPI", "PASAPORT");
    form.setText("EDIT_SOYADI", "MUSTERMANN");
    form.setText("EDIT_ADI", "ERIKA");
    form.setText("EDIT_DOGUMTARIHI", "12/08/1964");
    form.setText("EDIT_PASS_NO", "C01X00T47");
    form.setText("EDIT_PASS_UYRUK", "D");
    form.setText("EDIT_PASS_CINSIYET", "F");
    form.setText("EDIT_TCNO", "123");  // not checked here
    EXPECT_EQ(MarkFieldErrors(form, "/"), 0);
    form.setText("EDIT_PASS_UYRUK", "");
    form.setText("EDIT_PASS_CINSIYET", "");
    form.setText("EDIT_ADI", "ERIKA-MARIA");
    EXPECT_EQ(MarkFieldErrors(form, "."), 4);  // the date does not convert with "."
    EXPECT_EQ(form.colour("EDIT_DOGUMTARIHI"), FieldColour::Red);
    EXPECT_EQ(form.colour("EDIT_TCNO"), FieldColour::White);
}

TEST(LiveChecks, Table)
{
    struct Case {
        const char *type, *field, *text;
        std::optional<FieldColour> colour;
    };
    const char *card = "NÜFUS CUZDANI";
    const Case cases[] = {
        {card, "EDIT_TCNO", "", FieldColour::Window},
        {card, "EDIT_TCNO", "10000000146", FieldColour::Window},
        {card, "EDIT_TCNO", "1000000014", FieldColour::LightRed},
        {"PASAPORT", "EDIT_TCNO", "1000000014", std::nullopt},
        {"", "EDIT_TCNO", "x", std::nullopt},
        {"PASAPORT", "EDIT_DOGUMTARIHI", "", FieldColour::Window},
        {"PASAPORT", "EDIT_DOGUMTARIHI", "01.02.1990", FieldColour::Window},
        {"PASAPORT", "EDIT_DOGUMTARIHI", "1.2.1990", FieldColour::Red},
        {card, "EDIT_SERINO", "", FieldColour::Window},
        {card, "EDIT_SERINO", "12345", FieldColour::Window},
        {card, "edit_serino", "12 45", FieldColour::Red},
        {card, "EDIT_NKO_CILTNO", "O123", FieldColour::Red},
        {card, "EDIT_NKO_AILESIRANO", "00456", FieldColour::Window},
        {card, "EDIT_NKO_SIRANO", "-1", FieldColour::Red},
        {card, "EDIT_ADI", "123", std::nullopt},
        {card, "EDIT_YOK", "123", std::nullopt},
    };
    for (const Case &c : cases) {
        IdentityForm form;
        form.setText("EDIT_BELGETIPI", u(c.type));
        form.setText(c.field, c.text);
        EXPECT_EQ(LiveCheckColour(form, c.field, "."), c.colour) << c.field << " " << c.text;
    }

    IdentityForm form;
    form.setText("EDIT_TCNO", "1");
    form.setColour("EDIT_TCNO", FieldColour::Red);
    ApplyLiveCheck(form, "EDIT_TCNO", ".");  // not a card: colour stays
    EXPECT_EQ(form.colour("EDIT_TCNO"), FieldColour::Red);
    form.setText("EDIT_DOGUMTARIHI", "01-02-1990");
    ApplyLiveCheck(form, "EDIT_DOGUMTARIHI", "-");
    EXPECT_EQ(form.colour("EDIT_DOGUMTARIHI"), FieldColour::Window);
}

}  // namespace
