// The passport and zone-definition readers on word lists as OCR delivers them.
#include "config/Definitions.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/Nationality.h"
#include "recognition/zone/PassportZone.h"
#include "recognition/card/FieldChecks.h"
#include "recognition/zone/ZoneDefinition.h"
#include "recognition/zone/ZoneErrors.h"
#include "recognition/zone/ZoneText.h"
#include "support/TestSupport.h"
#include "NoOcrEngine.h"
#include "QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Desk {
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    NoOcrEngine ocr;
    ReadSession session{form, ocr};

    Desk()
    {
        CurrentSettings() = Settings();
        QDir().mkpath(home.path(QStringLiteral("Config")));
        Definitions::writeBuiltIns();
    }
    // Lines of the page top to bottom, one phrase each, 30 units apart.
    void page(const QStringList &lines)
    {
        ReadState &st = session.state();
        st.ocrWords.clear();
        int y = 100;
        for (const QString &l : lines) {
            st.ocrWords.push_back(SWord{l, 40, y, 40 + 10 * int(l.size()), y + 14});
            y += 30;
        }
        st.ocrText = lines.join(QLatin1Char('\n'));
        st.kindName.clear();
        st.refX = st.refY = -1;
    }
    QString f(const char *name) const { return form.text(QString::fromLatin1(name)); }
    bool red(const char *name) const { return form.colour(QString::fromLatin1(name)) == FieldColour::Red; }
};

const QString kUtoName = QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<");
const QString kUtoData = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");

}  // namespace

TEST(ZoneText, SliceSplitAndDates)
{
    EXPECT_EQ(ZoneSlice(QStringLiteral("__AB<C<<"), 1, 100), QStringLiteral("ABC"));
    EXPECT_EQ(ZoneSlice(QStringLiteral("ABC"), 5, 9), QString());
    EXPECT_EQ(ZoneSlice(QStringLiteral("ABCDEF"), 0, 2), QStringLiteral("AB"));

    struct NameCase {
        const char *in, *surname, *given;
    };
    const NameCase names[] = {
        {"DOE<<JOHN<PAUL<<<<", "DOE", "JOHN PAUL"},
        {"VAN<DER<BERG<<ANNA", "VAN DER BERG", "ANNA"},
        {"SMITHJ", "SMITH", "J"},  // no "<<": the last character is the given names
        {"A", "", "A"},
        {"<", "", ""},
        {"", "", ""},
    };
    for (const NameCase &c : names) {
        const ZoneName n = SplitZoneName(QString::fromLatin1(c.in));
        EXPECT_EQ(n.surname, QString::fromLatin1(c.surname)) << c.in;
        EXPECT_EQ(n.givenNames, QString::fromLatin1(c.given)) << c.in;
    }

    const QString sep = QStringLiteral(".");
    // A two-digit birth year above the current year's is last century: nobody is born in the
    // future, and a child born in 2023 is not 1923.
    struct BirthCase {
        const char *zone;
        int currentYear;
        const char *date;
    };
    const BirthCase births[] = {
        {"740812", 2026, "12.08.1974"}, {"050101", 2026, "01.01.2005"}, {"200101", 2026, "01.01.2020"},
        {"230517", 2026, "17.05.2023"}, {"260101", 2026, "01.01.2026"}, {"270101", 2026, "01.01.1927"},
        {"230517", 2021, "17.05.1923"}, {"000229", 2000, "29.02.2000"}, {"990101", 2099, "01.01.2099"},
        {"", 2026, "..20"},
    };
    for (const BirthCase &c : births)
        EXPECT_EQ(ZoneBirthDateRaw(QString::fromLatin1(c.zone), sep, c.currentYear), QString::fromLatin1(c.date))
            << c.zone << " in " << c.currentYear;
    EXPECT_EQ(ZoneBirthDateRaw(QStringLiteral("740812"), sep), QStringLiteral("12.08.1974"));
    EXPECT_EQ(ZoneExpiryDateRaw(QStringLiteral("990415"), sep), QStringLiteral("15.04.2099"));
    EXPECT_EQ(ZoneExpiryDateRaw(QString(), sep), QString());

    CurrentSettings() = Settings();
    CurrentSettings().dateSeparator = QStringLiteral("/");
    CurrentSettings().dateYearMonthDay = true;
    EXPECT_EQ(ZoneBirthDate(QStringLiteral("740812")), QStringLiteral("1974/08/12"));
    EXPECT_EQ(ZoneExpiryDate(QStringLiteral("120415")), QStringLiteral("15/04/2012"));
    CurrentSettings() = Settings();
}

TEST(MapNationality, FillsItsTableAndHonoursUserValues)
{
    TempHome home;
    ScriptedOperator op;
    const QString section = QStringLiteral("EDIT_PASS_UYRUK Aktariminda Degistir");
    EXPECT_EQ(MapNationality(QStringLiteral("DEU")), QStringLiteral("DEU"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Kovalix"), section, QStringLiteral("DEU"), QStringLiteral("?")),
              QStringLiteral("DEU"));
    WriteSetting(QStringLiteral("Kovalix"), section, QStringLiteral("DEU"), QStringLiteral("ALMANYA"));
    EXPECT_EQ(MapNationality(QStringLiteral("DEU")), QStringLiteral("ALMANYA"));
    EXPECT_EQ(MapNationality(QString()), QString());
    EXPECT_EQ(MapNationality(QStringLiteral("A=B")), QStringLiteral("A=B"));
}

TEST(ReadPassportZone, ReadsTheSpecimenPassport)
{
    Desk d;
    d.page({QStringLiteral("PASSPORT"), QStringLiteral("ERIKSSON"), kUtoName, kUtoData});
    ASSERT_TRUE(ReadPassportZone(d.session));
    EXPECT_EQ(d.session.state().kindName, QStringLiteral("PASAPORT"));
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("ERIKSSON"));
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("ANNA MARIA"));
    EXPECT_EQ(d.f("EDIT_PASS_NO"), QStringLiteral("L898902C3"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("UTO"));
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("12.08.1974"));
    EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), QStringLiteral("15.04.2012"));
    EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QStringLiteral("F"));
    EXPECT_EQ(d.f("EDIT_PASS_IDNO"), QStringLiteral("ZE184226B"));
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QStringLiteral("PASAPORT"));
    EXPECT_EQ(d.f("EDIT_DOGUMYERI"), QStringLiteral("UTO"));
    EXPECT_EQ(d.f("EDIT_ADRES"), QStringLiteral("UTO"));
    EXPECT_TRUE(d.session.state().zoneRedFields.isEmpty());

    // A user's value in the nationality table replaces the code everywhere.
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("EDIT_PASS_UYRUK Aktariminda Degistir"),
                 QStringLiteral("UTO"), QStringLiteral("UTOPYA"));
    CurrentSettings().nationalityToAddress = false;
    d.form.clear();
    d.page({kUtoName, kUtoData});
    ASSERT_TRUE(ReadPassportZone(d.session));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("UTOPYA"));
    EXPECT_EQ(d.f("EDIT_DOGUMYERI"), QStringLiteral("UTOPYA"));
    EXPECT_EQ(d.f("EDIT_ADRES"), QString());
}

// Readings of the same passport as OCR garbles them: the fields come out as printed.
TEST(ReadPassportZone, GarbledZonesReadAsPrinted)
{
    const QVector<QStringList> pages = {
        {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<K<<<KKKK"),
         QStringLiteral("L898902C36UT07408122F1204159ZE184226B<<<<<10")},
        // One zone line split into phrases on one row.
        {QStringLiteral("P<UTOERIKSSON<<ANNAKXMARIAK<X<<<<<"), QStringLiteral("<<< << <<<<<<<<"),
         QStringLiteral("L898902C36UT07408122F 1204159ZE184226B<<<<<10")},
    };
    for (const QStringList &p : pages) {
        Desk d;
        d.page(p);
        if (p.size() == 3) {  // the second phrase sits on the first one's row
            SWords &w = d.session.state().ocrWords;
            w[1].y1 = w[0].y1;
            w[1].y2 = w[0].y2;
            w[1].x1 = w[0].x2 + 40;
            w[1].x2 = w[1].x1 + 150;
        }
        ASSERT_TRUE(ReadPassportZone(d.session)) << p.join('|').toStdString();
        EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("ERIKSSON"));
        EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("ANNA MARIA"));
        EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("UTO"));
        EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("12.08.1974"));
        EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), QStringLiteral("15.04.2012"));
    }
}

TEST(ReadPassportZone, FailedCheckDigitsMarkTheirFieldsRed)
{
    Desk d;
    // Birth date 740812 read as 740612, expiry fine.
    d.page({kUtoName, QStringLiteral("L898902C36UTO7406122F1204159ZE184226B<<<<<10")});
    ASSERT_TRUE(ReadPassportZone(d.session));
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("12.06.1974"));
    EXPECT_TRUE(d.red("EDIT_DOGUMTARIHI"));
    EXPECT_FALSE(d.red("EDIT_PASS_EXPIRE"));
    EXPECT_FALSE(d.red("EDIT_PASS_NO"));
    EXPECT_EQ(d.session.state().zoneRedFields, QStringList{QStringLiteral("EDIT_DOGUMTARIHI")});
}

TEST(ReadPassportZone, DeclinesWithoutPassportZone)
{
    Desk d;
    d.form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("KALIR"));
    for (const QStringList &p : {QStringList{}, QStringList{QStringLiteral("NUFUS CUZDANI")},
                                 QStringList{QStringLiteral("IDD<<T220001293<<<<<<<<<<<<<<<"),
                                             QStringLiteral("6408125<2010315D<<<<<<<<<<<<<4"),
                                             QStringLiteral("MUSTERMANN<<ERIKA<<<<<<<<<<<<<")},
                                 QStringList{QStringLiteral("P<")}}) {
        d.page(p);
        if (p == QStringList{QStringLiteral("P<")}) {
            // "P<" alone holds no "<<".
            EXPECT_FALSE(ReadPassportZone(d.session));
            continue;
        }
        EXPECT_FALSE(ReadPassportZone(d.session)) << p.join('|').toStdString();
        EXPECT_TRUE(d.session.state().kindName.isEmpty());
        EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("KALIR"));
    }
}

TEST(ReadPassportZone, OddLines)
{
    struct Case {
        const char *what;
        QStringList lines;
        const char *surname, *given, *sex, *birth;
    };
    const Case cases[] = {
        // Sex misread, "F" one position to the left (the check digit's place).
        {"sex one to the left", {kUtoName, QStringLiteral("L898902C36UTO740812FX1204159ZE184226B<<<<<10")},
         "ERIKSSON", "ANNA MARIA", "F", "12.08.1974"},
        // The name line read with a doubled document code and state.
        {"doubled code", {QStringLiteral("P<UTOP<UTOERIKSSON<<ANNA<<<<<<<<<<<<<<<<<<<<<<<<<"), kUtoData},
         "ERIKSSON", "ANNA", "F", "12.08.1974"},
        // No data line at all.
        {"no data line", {kUtoName}, "ERIKSSON", "ANNA MARIA", "", "..20"},
        // Lines of the wrong length.
        {"short lines", {QStringLiteral("P<UTOX<<Y"), QStringLiteral("123")}, "X", "Y", "", "..20"},
    };
    for (const Case &c : cases) {
        Desk d;
        d.page(c.lines);
        ASSERT_TRUE(ReadPassportZone(d.session)) << c.what;
        EXPECT_EQ(d.f("EDIT_SOYADI"), QString::fromLatin1(c.surname)) << c.what;
        EXPECT_EQ(d.f("EDIT_ADI"), QString::fromLatin1(c.given)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QString::fromLatin1(c.sex)) << c.what;
        EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QString::fromLatin1(c.birth)) << c.what;
    }
}

TEST(ReadZoneDefinition, SwissCardByItsDefinition)
{
    Desk d;
    d.page({QStringLiteral("IDENTITAETSKARTE"), QStringLiteral("IDCHES0002068<8<<<<<<<<<<<<<<<"),
            QStringLiteral("8102287F1301014CHE<<<<<<<<<<<4"), QStringLiteral("VADIS<<QUO<<<<<<<<<<<<<<<<<<<<")});
    d.session.state().kindName = QStringLiteral("ISVICRE KIMLIK");
    d.session.state().refText = QStringLiteral("IDCHE");
    ASSERT_TRUE(ReadZoneDefinition(d.session));
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("VADIS"));
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("QUO"));
    EXPECT_EQ(d.f("EDIT_PASS_NO"), QStringLiteral("S0002068"));
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("28.02.1981"));
    EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), QStringLiteral("01.01.2013"));
    EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QStringLiteral("F"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("CHE"));
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QStringLiteral("PASAPORT"));
    EXPECT_EQ(d.f("EDIT_DOGUMYERI"), QStringLiteral("CHE"));
    // Asking for the nationality range wrote it with "0,0,0".
    EXPECT_EQ(ReadSetting(Definitions::zoneFilePath(), QStringLiteral("ISVICRE KIMLIK Alan Tanimlari"),
                          QStringLiteral("UYRUK SatirNo,Baslangic,Bitis"), QStringLiteral("?")),
              QStringLiteral("0,0,0"));
}

TEST(ReadZoneDefinition, GarbledCardAndFailedCheck)
{
    Desk d;
    // Fillers as small letters, blanks inside; the birth date has a digit no confusion explains.
    d.page({QStringLiteral("IDCHES0002068<8<<<ccccccecccc<"), QStringLiteral("8102297 F1301014CHE<<<<ccccccc4"),
            QStringLiteral("VADIS<<QUO<< KKK KKK KK KKK KKK")});
    d.session.state().kindName = QStringLiteral("ISVICRE KIMLIK");
    d.session.state().refText = QStringLiteral("IDCHE");
    ASSERT_TRUE(ReadZoneDefinition(d.session));
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("VADIS"));
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("QUO"));
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("29.02.1981"));
    EXPECT_TRUE(d.red("EDIT_DOGUMTARIHI"));
    EXPECT_FALSE(d.red("EDIT_PASS_NO"));
    EXPECT_FALSE(d.red("EDIT_PASS_EXPIRE"));
}

TEST(ReadZoneDefinition, FrenchCardWithSeparateNameRanges)
{
    Desk d;
    // The French card: surname on line 1, given names and the rest on line 2.
    d.page({QStringLiteral("IDFRABERTHIER<<<<<<<<<<<<<<<<<<<<<<<"),
            QStringLiteral("8806923102858CORINNE<<<<<<<6512068F4")});
    d.session.state().kindName = QStringLiteral("FRANSIZ KIMLIK");
    d.session.state().refText = QStringLiteral("IDFRA");
    ASSERT_TRUE(ReadZoneDefinition(d.session));
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("BERTHIER"));
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("CORINNE "));
    EXPECT_EQ(d.f("EDIT_PASS_NO"), QStringLiteral("880692310285"));
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("06.12.1965"));
    EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QStringLiteral("F"));
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QStringLiteral("FRA"));
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), QStringLiteral("FRANSIZ KIMLIGI"));
}

TEST(ReadZoneDefinition, NoNameNoFillers)
{
    Desk d;
    d.page({QStringLiteral("IDCHES0002068<8<<<<<<<<<<<<<<<")});
    d.session.state().kindName.clear();
    try {
        ReadZoneDefinition(d.session);
        FAIL() << "no definition name must fail";
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    }

    // Without "<<<" in the text nothing is read (the placed front side clears nothing here).
    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Otomatik"), QStringLiteral("Onyuz ise Once Temizle"),
                 QStringLiteral("0"));
    d.page({QStringLiteral("IDCHE S0002068")});
    d.session.state().kindName = QStringLiteral("ISVICRE KIMLIK");
    d.session.state().refText = QStringLiteral("IDCHE");
    d.form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("KALIR"));
    EXPECT_FALSE(ReadZoneDefinition(d.session));
    EXPECT_EQ(d.f("EDIT_ADI"), QStringLiteral("KALIR"));
}

// A definition edited by hand with nonsense values reads nothing wrong and does not crash.
TEST(ReadZoneDefinition, NonsenseDefinitionValues)
{
    Desk d;
    const QString file = Definitions::zoneFilePath();
    const QString sec = QStringLiteral("TUHAF Alan Tanimlari");
    WriteSetting(file, sec, QStringLiteral("SOYADAD SatirNo,Baslangic,Bitis"), QStringLiteral("x,-5,99999"));
    WriteSetting(file, sec, QStringLiteral("NO SatirNo,Baslangic,Bitis"), QStringLiteral("9,1,9"));
    WriteSetting(file, sec, QStringLiteral("DOGUMTARIHI SatirNo,Baslangic,Bitis"), QStringLiteral("2,40,3"));
    WriteSetting(file, sec, QStringLiteral("CINSIYET SatirNo,Baslangic,Bitis"), QStringLiteral(",,"));
    d.page({kUtoName, kUtoData});
    d.session.state().kindName = QStringLiteral("TUHAF");
    d.session.state().refText = QStringLiteral("P<UTO");
    ASSERT_TRUE(ReadZoneDefinition(d.session));
    // Line "x" is line 1, a range before the start begins at the start.
    EXPECT_EQ(d.f("EDIT_SOYADI"), QStringLiteral("ERIKSSON"));
    EXPECT_EQ(d.f("EDIT_PASS_NO"), QString());
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QStringLiteral("..20"));
    EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QString());
}

// Pages of thousands of phrases, zone-like or not, are searched without trouble.
TEST(ReadPassportZone, ThousandsOfWords)
{
    Desk d;
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << (i % 3 ? QStringLiteral("WORD%1 TEXT").arg(i)
                        : QStringLiteral("AB<<CD%1EFGHIJKLMNOPQRSTUVWXYZ0123456789<<<").arg(i % 97));
    d.page(lines);
    EXPECT_FALSE(ReadPassportZone(d.session));  // the first "<<" line does not begin with "P"
    // A passport zone below them whose check digits hold is still found.
    lines << kUtoName << kUtoData;
    d.page(lines);
    ASSERT_TRUE(ReadPassportZone(d.session));
    EXPECT_EQ(d.f("EDIT_PASS_NO"), QStringLiteral("L898902C3"));
    d.page({QStringLiteral("x")});
    EXPECT_FALSE(ReadPassportZone(d.session));
}

// A failed zone check stays red through the error marking of the save and is counted.
TEST(MarkFieldErrorsWithZone, ZoneVerdictSurvivesTheErrorMarking)
{
    Desk d;
    d.page({kUtoName, QStringLiteral("L898902C36UTO7406122F1204159ZE184226B<<<<<10")});
    ASSERT_TRUE(ReadPassportZone(d.session));
    d.session.state().savingRead = true;  // the marking of this read's own save
    const int withZone = MarkFieldErrorsWithZone(d.form, d.session.state(), QStringLiteral("."));
    EXPECT_TRUE(d.red("EDIT_DOGUMTARIHI"));  // a valid date, but its check digit failed
    EXPECT_EQ(withZone, MarkFieldErrors(d.form, QStringLiteral(".")) + 1);
}
