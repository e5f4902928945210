#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/Districts.h"
#include "recognition/Provinces.h"
#include "recognition/TextNormalise.h"
#include "recognition/template/RegionChecks.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    const char *in;
    const char *out;
};

QString u(const char *s) { return QString::fromUtf8(s); }

TEST(RepairDigits, Table)
{
    const Pair cases[] = {
        {"1O.O5.l98S", "10.05.1985"},  // O, small l, S
        {"AB 12", "812"},              // A and blank dropped, B is 8
        {"", ""},
        {"TC", ""},
        {"QOIlZSGB", "00112568"},
        {"12/05-1990", "12/05-1990"},  // slashes and hyphens stay
        {"o1 i2", "12"},               // only the capitals O and I are mapped (and small l)
        {"١٢3", "3"},                  // digits of other scripts are not digits here
        {"Ş0", "0"},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(RepairDigits(u(c.in)), u(c.out)) << c.in;
}

TEST(DigitsOnly, Table)
{
    const Pair cases[] = {{"A 123.45", "12345"}, {"O8-1/2", "0812"}, {"", ""}, {"xyz", ""}};
    for (const Pair &c : cases)
        EXPECT_EQ(DigitsOnly(u(c.in)), u(c.out)) << c.in;
}

struct DateCase {
    const char *in;
    const char *sep;
    DateOrder order;
    const char *out;
};

TEST(NormaliseDate, Table)
{
    const DateCase cases[] = {
        {"01021990", ".", DateOrder::DayMonthYear, "01.02.1990"},
        {"01 02 1990", ".", DateOrder::DayMonthYear, "01.02.1990"},
        {"01.02.1990", ".", DateOrder::DayMonthYear, "01.02.1990"},
        {"0l.O2.1990", ".", DateOrder::DayMonthYear, "0l.O2.1990"},  // no repair here
        {"1.2.1990", ".", DateOrder::DayMonthYear, "1.2.1990"},      // six digits: unchanged
        {"01021990", "/", DateOrder::DayMonthYear, "01/02/1990"},
        {"010219901", ".", DateOrder::DayMonthYear, "010219901"},    // nine digits
        {"", ".", DateOrder::DayMonthYear, ""},
        {"31121990", ".", DateOrder::MonthDayYear, "12.31.1990"},
        {"31121990", ".", DateOrder::YearMonthDay, "1990.12.31"},
        // The positions apply to whatever comes in.
        {"1.2.1990", ".", DateOrder::MonthDayYear, ".121.990"},
        {"", ".", DateOrder::YearMonthDay, ""},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(NormaliseDate(u(c.in), u(c.sep), c.order), u(c.out)) << c.in;
}

TEST(ApplyDateOrder, CutsShortTextsByPosition)
{
    EXPECT_EQ(ApplyDateOrder("31.12.1990", DateOrder::DayMonthYear), "31.12.1990");
    EXPECT_EQ(ApplyDateOrder("31.12.1990", DateOrder::MonthDayYear), "12.31.1990");
    EXPECT_EQ(ApplyDateOrder("31.12.1990", DateOrder::YearMonthDay), "1990.12.31");
    EXPECT_EQ(ApplyDateOrder("31.1", DateOrder::MonthDayYear), "1.31");
    EXPECT_EQ(ApplyDateOrder("31", DateOrder::YearMonthDay), "31");
    EXPECT_EQ(ApplyDateOrder("31.12.1990 extra", DateOrder::MonthDayYear), "12.31.1990");
}

TEST(DateOrder, MonthDayYearWinsWhenBothAreOn)
{
    Settings s;
    EXPECT_EQ(dateOrderOf(s), DateOrder::DayMonthYear);
    s.dateYearMonthDay = true;
    EXPECT_EQ(dateOrderOf(s), DateOrder::YearMonthDay);
    s.dateMonthDayYear = true;
    EXPECT_EQ(dateOrderOf(s), DateOrder::MonthDayYear);
    s.dateSeparator = "-";
    EXPECT_EQ(NormaliseDate("3112 1990", s), "12-31-1990");
}

TEST(TurkishUpper, Table)
{
    const Pair cases[] = {
        {"ışık", "ıŞıK"},  // dotless ı stays small
        {"çiğdem öztürk", "ÇİĞDEM ÖZTÜRK"},
        {"Jean-Luc", "JEANLUC"},
        {"a*b-c/d$e,f>g<h\"i:j;k'l", "ABCDEFGHİJKL"},
        {"dr. ali", "DR. ALİ"},  // points and blanks stay
        {"01/02/1990", "01021990"},
        {"", ""},
        {"ÂLÎ", "ÂLÎ"},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(TurkishUpper(u(c.in)), u(c.out)) << c.in;
}

TEST(FoldTurkish, Table)
{
    EXPECT_EQ(FoldTurkish(u("ÜÇÖİŞĞ"), false), u("ÜÇÖİŞĞ"));
    const Pair on[] = {
        {"ÜÇÖİŞĞ", "UCOISG"},
        {"üçöışğ", "ucoisg"},
        {"Î î", "I î"},  // no rule for small î
        {"ŞÜKRÜ YILDIZ", "SUKRU YILDIZ"},
        {"", ""},
    };
    for (const Pair &c : on)
        EXPECT_EQ(FoldTurkish(u(c.in), true), u(c.out)) << c.in;
}

TEST(FixNameCharacters, Table)
{
    const Pair cases[] = {
        {"Y1LMAZ", "YILMAZ"},
        {"TUR", "TUR"},
        {"$AHİN", "ŞAHİN"},
        {"10 01", "IO OI"},
        {"\\/EL\\/ET", "VELVET"},
        {"/-\\HMET", "AHMET"},
        {"", ""},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(FixNameCharacters(u(c.in)), u(c.out)) << c.in;
}

TEST(FixFieldCharacters, TouchesOnlyTheFourNameFields)
{
    IdentityForm form;
    form.setText("EDIT_ADI", "AL1");
    form.setText("EDIT_SOYADI", "Y1LMAZ");
    form.setText("EDIT_DOGUMYERI", "$1\\/AS");
    form.setText("EDIT_PASS_UYRUK", "TUR");
    form.setText("EDIT_TCNO", "10000000146");
    form.setText("EDIT_BABAADI", "0SMAN");
    FixFieldCharacters(form);
    EXPECT_EQ(form.text("EDIT_ADI"), "ALI");
    EXPECT_EQ(form.text("EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(form.text("EDIT_DOGUMYERI"), u("ŞIVAS"));
    EXPECT_EQ(form.text("EDIT_PASS_UYRUK"), "TUR");
    EXPECT_EQ(form.text("EDIT_TCNO"), "10000000146");
    EXPECT_EQ(form.text("EDIT_BABAADI"), "0SMAN");
}

TEST(NameHasBadCharacter, Table)
{
    struct Case {
        const char *text;
        bool bad;
    };
    const Case cases[] = {
        {"", true},
        {"AYŞE GÜL", false},
        {"çağrı öğüt", false},
        {"O'NEIL", true},
        {"JEAN-LUC", true},
        {"quentin", true},  // no small q
        {"QUENTIN WOX", false},
        {"ALİ2", false},
        {"ALI.", true},
        {"ÂLÎ", true},
        {" ", false},
        {"ALI\t", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameHasBadCharacter(u(c.text)), c.bad) << c.text;
}


// Provinces are known by their letters whatever the read did to their marks and case.
TEST(ProvinceSpelling, Table)
{
    const Pair cases[] = {
        {"ÇORUM", "ÇORUM"},         {"CORUM", "ÇORUM"},
        {"çanakkale", "ÇANAKKALE"}, {"ISTANBUL", "İSTANBUL"},
        {"KAHRAMAN MARAS", "KAHRAMANMARAŞ"}, {" Iğdır ", "IĞDIR"},
        {"ICEL", "İÇEL"},           {"CANAKKAI E", ""},
        {"BİGA", ""},               {"", ""},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(ProvinceSpelling(u(c.in)), u(c.out)) << c.in;
}

// A district is known by its letters within its province: its marks come back; another
// province's district, or a misreading, names none.
TEST(DistrictSpelling, Table)
{
    const struct {
        const char *province, *in, *out;
    } cases[] = {
        {"ÇANAKKALE", "BIGA", "BİGA"},      {"CANAKKALE", "biga", "BİGA"},   {"İSTANBUL", "SISLI", "ŞİŞLİ"},
        {"MUĞLA", "KOYCEGIZ", "KÖYCEĞİZ"},  {"ICEL", "SILIFKE", "SİLİFKE"},  {"AFYON", "SUHUT", "ŞUHUT"},
        {"ANKARA", "BIGA", ""},             {"ÇANAKKALE", "DİCA", ""},       {"", "BIGA", ""},
        {"ÇANAKKALE", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DistrictSpelling(u(c.province), u(c.in)), u(c.out)) << c.province << " " << c.in;
}

TEST(RegionChecks, StrayMarksAndDoubtsByFieldClass)
{
    bool dropped = false;
    EXPECT_EQ(WithoutStrayMarks(u("HATİCE ©"), &dropped), u("HATİCE"));
    EXPECT_TRUE(dropped);
    EXPECT_EQ(WithoutStrayMarks(u("“ | ŞENOL"), &dropped), u("ŞENOL"));
    EXPECT_TRUE(dropped);
    EXPECT_EQ(WithoutStrayMarks(u("AYŞE  GÜL"), &dropped), u("AYŞE GÜL"));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(WithoutStrayMarks(u("— ©"), &dropped), QString());
    EXPECT_TRUE(dropped);

    EXPECT_EQ(RegionFieldClassOf(u("edit_nko_ciltno")), RegionFieldClass::Digits);
    EXPECT_EQ(RegionFieldClassOf(u("EDIT_BABAADI")), RegionFieldClass::Name);
    EXPECT_EQ(RegionFieldClassOf(u("EDIT_NKO_MAHALLEKOY")), RegionFieldClass::Other);
    struct Case {
        RegionFieldClass c;
        const char *value;
        bool doubtful;
    };
    const Case cases[] = {
        {RegionFieldClass::Digits, "67630", false}, {RegionFieldClass::Digits, "6763(", true},
        {RegionFieldClass::Digits, "67 30", true},  {RegionFieldClass::Digits, "", false},
        {RegionFieldClass::Name, "ŞENOL", false},   {RegionFieldClass::Name, "“SENOL", true},
        {RegionFieldClass::Name, "MEH4MET", true},  {RegionFieldClass::Name, "AYŞE GÜL", false},
        {RegionFieldClass::Other, "ATATÜRK MAH. 4", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegionValueDoubtful(c.c, u(c.value)), c.doubtful) << c.value;
    // A piece of a label or a neighbour caught at a name's edge.
    for (const char *pieces : {"UL EMİNE", "EMİNE K", "A YŞE"})
        EXPECT_TRUE(RegionNameHasPieces(u(pieces))) << pieces;
    for (const char *whole : {"EMİNE", "AYŞE GÜL", "ALİ", ""})
        EXPECT_FALSE(RegionNameHasPieces(u(whole))) << whole;
}

// The whole page's reading gives back the marks a tight region lost, never other letters,
// never marks to a word read with some, never a dot on an I.
TEST(RegionChecks, PageReadingGivesBackLostMarks)
{
    const struct {
        const char *region, *page, *out;
    } cases[] = {
        {"SENOL", "BaBa (ŞENOL ana BÜŞRA", "ŞENOL"},
        {"CORUM/SUNGURLU", "ÇORUM/SUNGURLU", "ÇORUM/SUNGURLU"},
        {"AYSE GUL", "AYŞE GÜL", "AYŞE GÜL"},
        {"ŞULE", "ŞÜLE", "ŞULE"},
        {"SENOL", "SENOLA ŞENAL", "SENOL"},
        {"KIRIKKALE", "KİRİKKALE", "KIRIKKALE"},
        {"MEHMET", "", "MEHMET"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithPageMarks(u(c.region), u(c.page).split(QLatin1Char(' '))), u(c.out)) << c.region;
}

}  // namespace
