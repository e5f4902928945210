// The chip identity card (both sides) and zones no definition claims: on word lists as OCR
// gives them, then a few generated documents through the whole pipeline with real Tesseract.
#include "CardWords.h"
#include "DocGen.h"
#include "Mrz.h"
#include "NoOcrEngine.h"
#include "PhotoLike.h"
#include "QtPrinters.h"
#include "ScanBed.h"
#include "Variety.h"
#include "acquisition/TesseractEngine.h"
#include "config/Definitions.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "recognition/DocumentKinds.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/card/ChipCard.h"
#include "recognition/card/FieldChecks.h"
#include "recognition/card/ValueRegion.h"
#include "recognition/zone/ZoneErrors.h"
#include "recognition/zone/ZoneLayout.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Desk {
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    NoOcrEngine ocr;
    ReadSession session{form, ocr};
    RecognitionReaders readers;

    Desk()
    {
        CurrentSettings() = Settings();
        QDir().mkpath(home.path(QStringLiteral("Config")));
        Definitions::writeBuiltIns();
    }
    ~Desk() { CurrentSettings() = Settings(); }

    void page(const SWords &words)
    {
        ReadState &st = session.state();
        st.ocrWords = words;
        QStringList texts;
        for (const SWord &w : words)
            texts << w.text;
        st.ocrText = texts.join(QLatin1Char('\n'));
        st.kindName.clear();
        st.refX = st.refY = -1;
    }
    // The reader chain as a read runs it (automatic recognition on).
    QString chain()
    {
        if (readers.readPassportZone(session) || readers.readZoneDefinition(session)
            || readers.readAreaDefinition(session, false) || readers.readIdCard(session))
            return session.state().kindName;
        return QStringLiteral("(picker)");
    }
    QString f(const char *name) const { return form.text(QString::fromLatin1(name)); }
    bool red(const char *name) const { return form.colour(QString::fromLatin1(name)) == FieldColour::Red; }
};

// Zone lines one phrase each, below some printed text, 30 units apart.
SWords zonePage(const QStringList &printed, const QStringList &zone)
{
    SWords w;
    int y = 40;
    for (const QString &t : printed) {
        w.push_back(SWord{t, 30, y, 30 + 7 * int(t.size()), y + 12});
        y += 30;
    }
    y += 40;
    for (const QString &l : zone) {
        w.push_back(SWord{l, 30, y, 30 + 15 * int(l.size()), y + 18});
        y += 28;
    }
    return w;
}

struct FrontCard {
    QString tcNo = QStringLiteral("10000000146");
    QString surname = QStringLiteral("ÖZTÜRK");
    QString given = QStringLiteral("AYŞE NUR");
    QString birth = QStringLiteral("17.05.2019");
    QString sex = QStringLiteral("K/F");
    QString number = QStringLiteral("A12B34567");
    QString expiry = QStringLiteral("16.05.2029");
};

// The front as OCR reads it at `k` times the 300-dpi size: captions (one bilingual line or
// Turkish over English) with their values just below.
SWords frontWords(const FrontCard &c, double k = 1.0, bool twoLine = false, bool garbled = false)
{
    SWords w;
    auto put = [&](const QString &t, double x, double y, double charW, double h) {
        w.push_back(SWord{t, int(x * k), int(y * k), int((x + charW * t.size()) * k), int((y + h) * k)});
    };
    put(QStringLiteral("TÜRKİYE CUMHURİYETİ KİMLİK KARTI"), 62, 14, 7, 12);
    put(QStringLiteral("REPUBLIC OF TÜRKİYE IDENTITY CARD"), 62, 30, 6, 10);
    struct Field {
        QString tr, en, value;
        double x, y;
    };
    const QList<Field> fields = {
        {QStringLiteral("T.C. Kimlik No"), QStringLiteral("TR Identity No"), c.tcNo, 150, 60},
        {garbled ? QStringLiteral("Soyad1") : QStringLiteral("Soyadı"), garbled ? QStringLiteral("Sumame") : QStringLiteral("Surname"),
         c.surname, 150, 98},
        {QStringLiteral("Adı"), garbled ? QStringLiteral("Glven Name(s)") : QStringLiteral("Given Name(s)"), c.given, 150, 136},
        {QStringLiteral("Doğum Tarihi"), QStringLiteral("Date of Birth"), c.birth, 150, 174},
        {QStringLiteral("Cinsiyeti"), QStringLiteral("Gender"), c.sex, 330, 174},
        {QStringLiteral("Seri No"), QStringLiteral("Document No"), c.number, 150, 212},
        {QStringLiteral("Son Geçerlilik"), QStringLiteral("Valid Until"), c.expiry, 330, 212},
        {QStringLiteral("Uyruğu"), QStringLiteral("Nationality"), QStringLiteral("T.C./TUR"), 150, 250},
    };
    for (const Field &f : fields) {
        double y = f.y;
        if (twoLine) {
            put(f.tr, f.x, y, 5, 8);
            put(f.en, f.x, y + 9, 5, 8);
            y += 9;
        } else {
            put(f.tr + QStringLiteral(" / ") + f.en, f.x, y, 5, 8);
        }
        put(f.value, f.x, y + 12, 8, 13);
    }
    return w;
}

QStringList chipZone(const QString &surname, const QString &given, const QString &number, const QString &birth,
                     const QString &sex, const QString &expiry, const QString &tcNo)
{
    return fixtures::mrz::td1Data("I", "TUR", surname, given, number, "TUR", birth, sex, expiry, tcNo, QString(), true);
}

SWords backWords(const QStringList &zone, const QString &mother = QStringLiteral("HATİCE"),
                 const QString &father = QStringLiteral("MEHMET"))
{
    SWords w;
    auto put = [&](const QString &t, int x, int y, int charW, int h) {
        w.push_back(SWord{t, x, y, x + charW * int(t.size()), y + h});
    };
    put(QStringLiteral("Anne Adı / Mother's Name"), 20, 24, 5, 8);
    put(mother, 20, 36, 8, 13);
    put(QStringLiteral("Baba Adı / Father's Name"), 20, 62, 5, 8);
    put(father, 20, 74, 8, 13);
    put(QStringLiteral("Veren Makam / Issued By"), 20, 100, 5, 8);
    put(QStringLiteral("T.C. İÇİŞLERİ BAKANLIĞI"), 20, 112, 8, 13);
    int y = 220;
    for (const QString &l : zone) {
        put(l, 28, y, 15, 18);
        y += 26;
    }
    return w;
}

}  // namespace

TEST(ChipCardFront, FieldsByTheirCaptionsAtAnyScale)
{
    struct Case {
        double scale;
        bool twoLine;
        bool garbled;
        const char *sex;
        const char *expectSex;
    };
    const Case cases[] = {
        {1.0, false, false, "K/F", "F"}, {0.5, false, false, "E/M", "M"}, {2.0, true, false, "E / M", "M"},
        {1.3, true, true, "K/F", "F"},   {0.7, false, true, "EM", "M"},
    };
    for (const Case &c : cases) {
        Desk d;
        FrontCard card;
        card.sex = QString::fromLatin1(c.sex);
        d.page(frontWords(card, c.scale, c.twoLine, c.garbled));
        const std::string what = "scale " + std::to_string(c.scale) + (c.twoLine ? " two-line" : "")
                                 + (c.garbled ? " garbled" : "");
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront) << what;
        EXPECT_EQ(d.f("EDIT_TCNO"), card.tcNo) << what;
        EXPECT_EQ(d.f("EDIT_SOYADI"), card.surname) << what;
        EXPECT_EQ(d.f("EDIT_ADI"), card.given) << what;
        EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), card.birth) << what;
        EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QString::fromLatin1(c.expectSex)) << what;
        EXPECT_EQ(d.f("EDIT_PASS_NO"), card.number) << what;
        EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), card.expiry) << what;
        EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), "TC") << what;
        EXPECT_EQ(d.f("EDIT_BELGETIPI"), "KİMLİK KARTI") << what;
        EXPECT_EQ(d.session.images().activePage(), ReadImages::FrontPage) << what;
    }
}

TEST(ChipCardFront, OcrSlipsInValuesAreRepaired)
{
    Desk d;
    FrontCard card;
    card.tcNo = QStringLiteral("1OOOOOOO146");  // O for 0
    card.number = QStringLiteral("A1ZB3456T");  // Z for 2, T for 7
    card.birth = QStringLiteral("17.O5.2019");
    d.page(frontWords(card));
    ASSERT_EQ(d.chain(), DocumentKind::IdCardFront);
    EXPECT_EQ(d.f("EDIT_TCNO"), "10000000146");
    EXPECT_EQ(d.f("EDIT_PASS_NO"), "A12B34567");
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), "17.05.2019");
}

// What whole-page OCR does to the front's names: a name in two phrases, captions garbled
// beyond recognition, the surname lost so that only the given names stand below a caption,
// a card number with a letter for a digit inside a longer phrase.
TEST(ChipCardFront, NamesAndNumberSurviveWhatOcrDoesToThePage)
{
    const FrontCard card;
    auto find = [](SWords &w, const QString &text) -> SWord & {
        for (SWord &x : w)
            if (x.text == text)
                return x;
        ADD_FAILURE() << text.toStdString();
        return w.front();
    };
    struct Case {
        const char *what;
        std::function<void(SWords &)> spoil;
        const char *surname, *given, *number;
    };
    const Case cases[] = {
        {"given names in two phrases",
         [&](SWords &w) {
             SWord &g = find(w, card.given);
             SWord second = g;
             g.text = QStringLiteral("AYŞE");
             g.x2 = g.x1 + 32;
             second.text = QStringLiteral("NUR");
             second.x1 = g.x2 + 14;
             w.push_back(second);
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        {"name captions garbled",
         [&](SWords &w) {
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("4 e,");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        {"surname lost",
         [&](SWords &w) { w.removeIf([&](const SWord &x) { return x.text == card.surname; }); }, "", "AYŞE NUR",
         "A12B34567"},
        {"name captions garbled, the surname's box grown by a speck above it",
         [&](SWords &w) {
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("4 e,");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
             find(w, card.surname).y1 -= 10;
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        {"surname lost with the captions, the birth date garbled: the sex beside it is no name",
         [&](SWords &w) {
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("4 e,");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
             find(w, card.birth).text = QStringLiteral(".2019");
             w.removeIf([&](const SWord &x) { return x.text == card.surname; });
         },
         "", "", "A12B34567"},
        {"name captions garbled, a stray piece of print over the given names",
         [&](SWords &w) {
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("4 e,");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
             const SWord &g = find(w, card.given);
             w.push_back(SWord{QStringLiteral("ANÖ"), g.x1 + 30, g.y1 - 11, g.x1 + 62, g.y2});
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        {"identity number in three pieces, name captions garbled",
         [&](SWords &w) {
             SWord &t = find(w, card.tcNo);
             const int y1 = t.y1, y2 = t.y2;
             t = SWord{QStringLiteral("1000"), 150, y1, 182, y2};
             w.push_back(SWord{QStringLiteral("0000"), 188, y1, 220, y2});
             w.push_back(SWord{QStringLiteral("146"), 226, y1, 250, y2});
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("4 e,");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        // The surname's caption read as the given names' ("Soy" lost), the given names' garbled.
        {"only \"adı\" left of the surname's caption",
         [&](SWords &w) {
             find(w, QStringLiteral("Soyadı / Surname")).text = QStringLiteral("adı");
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Glen Namels)");
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        // The surname's box reaches up over its caption: the value below the caption is the
        // given names'.
        {"the surname merged with its caption",
         [&](SWords &w) { find(w, card.surname).y1 = find(w, QStringLiteral("Soyadı / Surname")).y1; },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        // Garbled captions in capitals, their two lines in one tall box, right on the number
        // and on the birth date.
        {"captions in capitals hugging the number and the date",
         [&](SWords &w) {
             SWord &s = find(w, QStringLiteral("Soyadı / Surname"));
             s = SWord{QStringLiteral("SAFE"), s.x1, 87, s.x1 + 40, 106};
             find(w, QStringLiteral("Adı / Given Name(s)")).text = QStringLiteral("Ölen hamets)");
             SWord &b = find(w, QStringLiteral("Doğum Tarihi / Date of Birth"));
             b = SWord{QStringLiteral("BAP"), b.x1, 172, b.x1 + 60, 185};
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
        {"number with I for 1 beside the expiry",
         [&](SWords &w) {
             find(w, card.number).text = QStringLiteral("AI2B34567 16.05.2029");
         },
         "ÖZTÜRK", "AYŞE NUR", "A12B34567"},
    };
    for (const Case &c : cases) {
        Desk d;
        SWords w = frontWords(card);
        c.spoil(w);
        d.page(w);
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront) << c.what;
        EXPECT_EQ(d.f("EDIT_SOYADI"), QString::fromUtf8(c.surname)) << c.what;
        EXPECT_EQ(d.f("EDIT_ADI"), QString::fromUtf8(c.given)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_NO"), QString::fromLatin1(c.number)) << c.what;
        EXPECT_EQ(d.f("EDIT_TCNO"), card.tcNo) << c.what;
    }
}

// Of the page's reading and a second look at the value, the one that kept the Turkish
// letters and a first letter; stray print around the second look never enters the name.
TEST(ChipCardFront, TheSecondLookLendsLettersNeverWords)
{
    struct Case {
        const char *page, *again, *expected;
        bool doubtful;
    } cases[] = {
        {"GUNES", "GÜNEŞ", "GÜNEŞ", false},
        {"GÜNEŞ", "GUNES", "GÜNEŞ", false},
        {"EYMA", "ŞEYMA", "ŞEYMA", false},
        {"YALCIN", "DUYU UTAN YALÇIN", "YALÇIN", false},
        {"UGUR TANER", "AGI ÜİVEN UĞUR TANER", "UĞUR TANER", false},
        {"AYNUR", "", "AYNUR", false},
        {"", "DURMUŞ", "DURMUŞ", false},
        {"", "A DURMUŞ", "A DURMUŞ", true},
        {"", "EM", "EM", true},
        {"KAYA", "KARA", "KAYA", true},
        {"ÜFE", "NİLÜFER", "NİLÜFER", true},
        {"G", "TOLGA", "TOLGA", true},
    };
    for (const Case &c : cases) {
        bool doubtful = false;
        EXPECT_EQ(BetterChipName(QString::fromUtf8(c.page), QString::fromUtf8(c.again), &doubtful), QString::fromUtf8(c.expected))
            << c.page << " / " << c.again;
        EXPECT_EQ(doubtful, c.doubtful) << c.page << " / " << c.again;
    }
}

// The card number has no check digit: a reading vouches for it only when its print held
// exactly the number's nine characters in its shape, letters read as letters; and the number
// stands white only when two such readings give it and none another.
TEST(ChipCardFront, NumberStandsOnlyWhenSureReadingsAgree)
{
    struct One {
        const char *text, *number;
        bool unsure;
    } ones[] = {
        {"N18Z71515", "N18Z71515", false},
        {"N18Z 71515", "N18Z71515", false},
        {"N18Z71515 29.12.2031", "N18Z71515", false},
        {"N18Z771515", "N18Z77151", true},  // a Z read as "Z7": which nine is a guess
        {"N182771515 29. 12. 2031.", "N18Z77151", true},
        {"N18771515", "N18T71515", true},  // a Z read as 7: T or Z
        {"AI2B34567", "A12B34567", false},
        {"29.12.2031", "", false},
    };
    for (const One &o : ones) {
        const ChipNumberReading r = ChipNumberIn(QString::fromLatin1(o.text));
        EXPECT_EQ(r.number, QString::fromLatin1(o.number)) << o.text;
        EXPECT_EQ(r.unsure, o.unsure) << o.text;
    }
    const ChipNumberReading sure{QStringLiteral("N18Z71515"), false}, other{QStringLiteral("N18Z77151"), false},
        guess{QStringLiteral("N18Z77151"), true}, none;
    struct Many {
        const char *what;
        QList<ChipNumberReading> readings;
        QString number;
        bool confirmed;
    } manies[] = {
        {"page and a second reading agree", {sure, none, sure}, sure.number, true},
        {"read once", {sure, none, none}, sure.number, false},
        {"a sure reading against the page's guess", {guess, guess, sure}, sure.number, false},
        {"two sure readings at odds", {sure, sure, other}, sure.number, false},
        {"only guesses", {guess, guess, guess}, guess.number, false},
        {"page lost, two sure readings", {none, sure, sure}, sure.number, true},
        {"nothing read", {none, none}, QString(), false},
    };
    for (const Many &m : manies) {
        bool confirmed = true;
        EXPECT_EQ(ChipNumberOfReadings(m.readings, &confirmed), m.number) << m.what;
        EXPECT_EQ(confirmed, m.confirmed) << m.what;
    }
}

// What the front alone cannot vouch for is red once the record is marked: a sex of which
// only one letter (or letters of both sexes) was read, a date no card prints, a card number
// no second reading confirmed (it has no check digit). None of them is filled silently wrong.
TEST(ChipCardFront, WhatTheFrontCannotVouchForIsRed)
{
    struct Case {
        const char *what;
        std::function<void(FrontCard &)> spoil;
        const char *field, *value;
        bool red;
    };
    const Case cases[] = {
        {"E/M", [](FrontCard &c) { c.sex = QStringLiteral("E/M"); }, "EDIT_PASS_CINSIYET", "M", false},
        {"K / F", [](FrontCard &c) { c.sex = QStringLiteral("K / F"); }, "EDIT_PASS_CINSIYET", "F", false},
        {"only K", [](FrontCard &c) { c.sex = QStringLiteral("K"); }, "EDIT_PASS_CINSIYET", "F", true},
        {"only M", [](FrontCard &c) { c.sex = QStringLiteral("M"); }, "EDIT_PASS_CINSIYET", "M", true},
        {"K and M", [](FrontCard &c) { c.sex = QStringLiteral("KM"); }, "EDIT_PASS_CINSIYET", "", true},
        {"birth in 1107", [](FrontCard &c) { c.birth = QStringLiteral("08.10.1107"); }, "EDIT_DOGUMTARIHI", "", true},
        {"birth tomorrow",
         [](FrontCard &c) { c.birth = QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")); },
         "EDIT_DOGUMTARIHI", "", true},
        {"expiry in 2055", [](FrontCard &c) { c.expiry = QStringLiteral("15.11.2055"); }, "EDIT_PASS_EXPIRE", "", true},
        {"expiry long past", [](FrontCard &c) { c.expiry = QStringLiteral("27.12.2001"); }, "EDIT_PASS_EXPIRE", "", true},
        {"number read once", [](FrontCard &) {}, "EDIT_PASS_NO", "A12B34567", true},
        {"digit where the number prints a letter", [](FrontCard &c) { c.number = QStringLiteral("Y94798298"); },
         "EDIT_PASS_NO", "Y94T98298", true},
        {"identity number is no date", [](FrontCard &c) { c.birth = QStringLiteral("17052019"); c.tcNo = QStringLiteral("08101107174"); },
         "EDIT_DOGUMTARIHI", "17.05.2019", false},
        // What noise or a value under the wrong caption leaves reads like a name.
        {"piece of a given name", [](FrontCard &c) { c.given = QStringLiteral("URAY"); }, "EDIT_ADI", "URAY", true},
        {"whole given name", [](FrontCard &c) { c.given = QStringLiteral("NURAY"); }, "EDIT_ADI", "NURAY", false},
        {"one value under both captions", [](FrontCard &c) { c.given = c.surname; }, "EDIT_ADI", "ÖZTÜRK", true},
        {"a surname as given name, surname sure", [](FrontCard &c) { c.given = QStringLiteral("KILIÇ"); },
         "EDIT_ADI", "KILIÇ", false},
        {"a surname as given name, surname lost", [](FrontCard &c) { c.given = QStringLiteral("KILIÇ"); c.surname.clear(); },
         "EDIT_ADI", "KILIÇ", true},
    };
    for (const Case &c : cases) {
        Desk d;
        FrontCard card;
        c.spoil(card);
        d.page(frontWords(card));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront) << c.what;
        ReadState saving = d.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(d.form, saving, QStringLiteral("."));
        EXPECT_EQ(d.f(c.field), QString::fromUtf8(c.value)) << c.what;
        EXPECT_EQ(d.red(c.field), c.red) << c.what;
    }
}

// The sex's caption garbled beyond recognition: the card prints the sex beside the birth
// date, and both its letters there tell it; a lone letter or one left of the date does not.
TEST(ChipCardFront, SexBesideTheBirthDateWhenItsCaptionIsLost)
{
    struct Case {
        const char *printed;
        int dx;  // from the sex's place
        const char *sex;
    };
    const Case cases[] = {{"EM", 0, "M"}, {"K/F", 0, "F"}, {"K F", 0, "F"}, {"E", 0, ""}, {"EM", -280, ""}};
    for (const Case &c : cases) {
        Desk d;
        FrontCard card;
        card.sex = QString::fromUtf8(c.printed);
        SWords w = frontWords(card);
        for (SWord &x : w) {
            if (x.text == QStringLiteral("Cinsiyeti / Gender"))
                x.text = QStringLiteral("Giren");
            if (x.text == card.sex) {
                x.x1 += c.dx;
                x.x2 += c.dx;
            }
        }
        d.page(w);
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront) << c.printed;
        EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QString::fromLatin1(c.sex)) << c.printed << " " << c.dx;
        EXPECT_FALSE(d.red("EDIT_PASS_CINSIYET") && *c.sex) << c.printed;
    }
}

// A value's box cut around where it should stand holds pieces of captions above and below,
// and grain: the line read alone is the value's, with the accents over its capitals.
TEST(ChipCardFront, ValueLineIsCutFromItsBoxAlone)
{
    struct Case {
        const char *what;
        bool captionAbove, fragmentBelow, accent, grain;
    };
    const Case cases[] = {
        {"value alone", false, false, false, false},
        {"caption above", true, false, false, false},
        {"cut caption below", false, true, false, false},
        {"accent over the capitals", true, true, true, false},
        {"grainy scan", true, true, true, true},
    };
    for (const Case &c : cases) {
        QImage img(300, 120, QImage::Format_Grayscale8);
        img.fill(255);
        // Strokes three pixels wide, three apart.
        const auto ink = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if ((x - x0) % 6 < 3)
                        img.scanLine(y)[x] = 0;
        };
        ink(20, 45, 200, 75);  // the value: capitals 30 rows high
        if (c.captionAbove)
            ink(20, 22, 150, 37);  // a caption in small print, a gap above the value
        if (c.fragmentBelow)
            ink(20, 108, 180, 120);  // the top of the next caption, cut by the box
        if (c.accent)
            ink(60, 39, 63, 42);  // the dot of an İ
        if (c.grain)
            for (int i = 0; i < 3000; ++i)
                img.scanLine((i * 7919) % 120)[(i * 104729) % 300] = 0;
        const auto [top, bottom] = ValueInkBand(img);
        EXPECT_LE(top, c.accent ? 39 : 45) << c.what;
        EXPECT_GE(bottom, 75) << c.what;
        EXPECT_GE(top, c.captionAbove ? 37 : 0) << c.what;
        EXPECT_LE(bottom, c.fragmentBelow ? 108 : 120) << c.what;
    }
}

// Captions lost to small print: the Turkish header with the card's number or dates tells
// the card; a foreign card's "IDENTITY CARD" does not.
TEST(ChipCardFront, TurkishHeaderWithTheCardsValuesTellsIt)
{
    struct Case {
        const char *header;
        QStringList values;
        bool front;
    };
    const Case cases[] = {
        {"TÜRKİYE CUMHURİYETİ KİMLİK KARTI", {"KOÇ", "YAĞIZ", "H94Y09174"}, true},
        {"TÜRKİYE CUMHURİYETİ KİMLİK KARTI", {"KOÇ", "25.03.1975", "17.03.2032"}, true},
        {"TÜRKİYE CUMHURİYETİ KİMLİK KARTI", {"KOÇ", "YAĞIZ", "25.03.1975"}, false},
        {"REPUBLIC OF UTOPIA IDENTITY CARD", {"DOE", "H94Y09174", "25.03.1975", "17.03.2032"}, false},
    };
    for (const Case &c : cases) {
        ReadState st;
        st.ocrText = QString::fromUtf8(c.header);
        int y = 40;
        for (const QString &v : c.values) {
            st.ocrWords.push_back(SWord{v, 150, y, 150 + 8 * int(v.size()), y + 13});
            st.ocrText += QLatin1Char('\n') + v;
            y += 38;
        }
        EXPECT_EQ(LooksLikeChipCardFront(st), c.front) << c.header << " " << c.values.join(' ').toStdString();
        EXPECT_EQ(ShowsTurkishChipCardFront(st), c.front) << c.header;
    }
}

TEST(ChipCardFront, OtherPagesAreNotTakenForIt)
{
    ReadState st;
    // The booklet card, a passport page with bilingual captions, a licence.
    st.ocrWords = cardwords::frontWords(cardwords::Front{});
    for (const SWord &w : st.ocrWords)
        st.ocrText += w.text + QLatin1Char('\n');
    EXPECT_FALSE(LooksLikeChipCardFront(st));
    st.ocrText = QStringLiteral("PASAPORT / PASSPORT\nSoyadı / Surname\nAdı / Given Name(s)\nDoğum Tarihi / Date of birth\n"
                                "Geçerlilik Tarihi / Date of expiry\nBelge No / Document No");
    EXPECT_FALSE(LooksLikeChipCardFront(st));
    st.ocrText = QStringLiteral("SÜRÜCÜ BELGESİ DRIVING LICENCE\nSoyadı / Surname\nAdı / Given Name(s)");
    EXPECT_FALSE(LooksLikeChipCardFront(st));
    st.ocrText = QStringLiteral("TÜRKİYE CUMHURİYETİ KİMLİK KARTI\nSoyadı / Surname\nAdı / Given Name(s)\nSeri No / Document No");
    EXPECT_TRUE(LooksLikeChipCardFront(st));
    // Captions lost to OCR: the header, an identity number and a card number will do.
    st.ocrText = QStringLiteral("TÜRKİYE CUMHURİYETİ KİMLİK KARTI\nTidomy No9\n10000000146\nA12B34567");
    st.ocrWords = {SWord{QStringLiteral("10000000146"), 0, 0, 80, 12}, SWord{QStringLiteral("A12B34567"), 0, 40, 80, 52}};
    EXPECT_TRUE(LooksLikeChipCardFront(st));
    st.ocrWords.removeLast();  // nor the card number: the header and identity number will do
    EXPECT_TRUE(LooksLikeChipCardFront(st));
    st.ocrWords[0].text = QStringLiteral("10000000147");  // no valid identity number
    EXPECT_FALSE(LooksLikeChipCardFront(st));
}

TEST(ChipCardBack, ZoneIsReadAsTheCardNeverAsAPassport)
{
    // "ALP<<AYSE": the built-in passport definition's reference text "P<" is in the name line.
    Desk d;
    const QStringList zone = chipZone(QStringLiteral("ALP"), QStringLiteral("AYŞE"), QStringLiteral("A12B34567"),
                                      QStringLiteral("17.05.2023"), QStringLiteral("F"), QStringLiteral("16.05.2033"),
                                      QStringLiteral("10000000146"));
    ASSERT_TRUE(zone.at(2).contains(QStringLiteral("P<")));
    d.page(backWords(zone));
    ASSERT_EQ(d.chain(), DocumentKind::IdCardBack);
    EXPECT_EQ(d.session.images().activePage(), ReadImages::BackPage);
    EXPECT_EQ(d.f("EDIT_PASS_NO"), "A12B34567");
    EXPECT_EQ(d.f("EDIT_TCNO"), "10000000146");
    EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), "17.05.2023");  // a child, not 1923
    EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), "F");
    EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), "16.05.2033");
    EXPECT_EQ(d.f("EDIT_SOYADI"), "ALP");
    EXPECT_EQ(d.f("EDIT_ADI"), "AYSE");
    EXPECT_EQ(d.f("EDIT_ANAADI"), "HATİCE");
    EXPECT_EQ(d.f("EDIT_BABAADI"), "MEHMET");
    EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), "TC");
    EXPECT_EQ(d.f("EDIT_BELGETIPI"), "KİMLİK KARTI");
    EXPECT_TRUE(d.session.state().zoneRedFields.isEmpty()) << d.session.state().zoneRedFields.join(',').toStdString();
}

// A zone line shifted by a speck before it or a lost first letter is still the card's back,
// never a foreign card: its issuer and nationality say TUR.
TEST(ChipCardBack, ShiftedZoneStaysTheCardsBack)
{
    const QStringList zone = chipZone(QStringLiteral("KAYA"), QStringLiteral("ALİ"), QStringLiteral("A12B34567"),
                                      QStringLiteral("01.01.1990"), QStringLiteral("M"), QStringLiteral("01.01.2030"),
                                      QStringLiteral("10000000146"));
    struct Case {
        const char *what;
        int line;
        QString (*spoil)(const QString &);
    };
    const Case cases[] = {
        {"a speck before line 1", 0, [](const QString &l) { return QStringLiteral(".") + l; }},
        {"line 1's first letter lost", 0, [](const QString &l) { return l.mid(1); }},
        {"a mark before line 1", 0, [](const QString &l) { return QStringLiteral("l") + l; }},
        {"line 2 shifted", 1, [](const QString &l) { return QStringLiteral("4") + l; }},
    };
    for (const Case &c : cases) {
        Desk d;
        QStringList z = zone;
        z[c.line] = c.spoil(z[c.line]);
        d.page(backWords(z));
        EXPECT_EQ(d.chain(), DocumentKind::IdCardBack) << c.what;
        EXPECT_EQ(d.f("EDIT_ANAADI"), "HATİCE") << c.what;
        // What the zone gives is right or red, never silently wrong.
        for (const auto &[field, value] : {std::pair{"EDIT_PASS_NO", "A12B34567"}, std::pair{"EDIT_TCNO", "10000000146"},
                                           std::pair{"EDIT_DOGUMTARIHI", "01.01.1990"}})
            if (d.f(field) != QLatin1String(value))
                EXPECT_TRUE(d.red(field)) << c.what << " " << field << " " << d.f(field).toStdString();
    }
}

TEST(ChipCardBack, FrontThenBackIsOneRecordWithTheFrontsNames)
{
    struct Case {
        const char *zoneSurname;
        const char *zoneGiven;
        bool surnameRed;
        bool givenRed;
    };
    // The zone folds the Turkish letters; a name that differs after folding is red.
    const Case cases[] = {
        {"ÖZTÜRK", "AYŞE NUR", false, false},
        {"OZTURK", "AYSE NUR", false, false},
        {"OZTORK", "AYSE NUR", true, false},
        {"ÖZTÜRK", "AYSE", false, true},
    };
    for (const Case &c : cases) {
        Desk d;
        const FrontCard card;
        d.form.setText(QStringLiteral("EDIT_TEL"), QStringLiteral("555"));  // the previous guest
        d.page(frontWords(card));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront);
        EXPECT_TRUE(d.f("EDIT_TEL").isEmpty());
        d.page(backWords(chipZone(QString::fromUtf8(c.zoneSurname), QString::fromUtf8(c.zoneGiven), card.number, card.birth,
                                  QStringLiteral("F"), card.expiry, card.tcNo)));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardBack) << c.zoneSurname;
        EXPECT_EQ(d.f("EDIT_SOYADI"), card.surname) << c.zoneSurname;
        EXPECT_EQ(d.f("EDIT_ADI"), card.given) << c.zoneSurname;
        EXPECT_EQ(d.red("EDIT_SOYADI"), c.surnameRed) << c.zoneSurname;
        EXPECT_EQ(d.red("EDIT_ADI"), c.givenRed) << c.zoneSurname << " " << c.zoneGiven;
        EXPECT_EQ(d.f("EDIT_TCNO"), card.tcNo);
        EXPECT_EQ(d.f("EDIT_PASS_NO"), card.number);
        EXPECT_EQ(d.f("EDIT_ANAADI"), "HATİCE");
        EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), "F");
    }
}

TEST(ChipCardBack, NumberKeepsItsPrintedShape)
{
    // G and 6 weigh the same in a check digit: the card number's shape tells them apart.
    Desk d;
    QStringList zone = chipZone(QStringLiteral("KAYA"), QStringLiteral("ALİ"), QStringLiteral("A40G77346"),
                                QStringLiteral("01.01.1990"), QStringLiteral("M"), QStringLiteral("01.01.2030"),
                                QStringLiteral("10000000146"));
    zone[0][8] = QLatin1Char('6');
    d.page(backWords(zone));
    ASSERT_EQ(d.chain(), DocumentKind::IdCardBack);
    EXPECT_EQ(d.f("EDIT_PASS_NO"), "A40G77346");
}

// The back as OCR damages it: a mother's name lost so that only the father's stands below
// both captions, a speck read as a one-letter name, an O in the card number that makes its
// check digit hold out of the card's shape.
TEST(ChipCardBack, DamagedBackIsNeverFilledSilentlyWrong)
{
    const QStringList zone = chipZone(QStringLiteral("KAYA"), QStringLiteral("ALİ"), QStringLiteral("K07Z19974"),
                                      QStringLiteral("01.01.1990"), QStringLiteral("M"), QStringLiteral("01.01.2030"),
                                      QStringLiteral("10000000146"));
    // The number OCR read with an O, every check digit made to hold for it.
    QStringList bent = zone;
    bent[0].replace(5, 9, QStringLiteral("KO7Z21997"));
    bent[0][14] = QChar('0' + IcaoCheckDigit(bent[0].mid(5, 9)));
    bent[1][29] = QChar('0' + IcaoCheckDigit(bent[0].mid(5, 25) + bent[1].mid(0, 7) + bent[1].mid(8, 7) + bent[1].mid(18, 11)));
    const auto lose = [](const QString &text, const QString &as) {
        return [=](SWords &w) {
            for (SWord &x : w)
                if (x.text == text)
                    x.text = as;
            w.removeIf([](const SWord &x) { return x.text.isEmpty(); });
        };
    };
    struct Case {
        const char *what;
        QStringList zone;
        std::function<void(SWords &)> spoil;
        const char *mother, *father, *number;
        bool numberRed;
        bool givenRed = false;
        bool motherRed = false;
        bool fatherRed = false;
    };
    const QStringList withQ = chipZone(QStringLiteral("KAYA"), QStringLiteral("DUYGQU"), QStringLiteral("K07Z19974"),
                                       QStringLiteral("01.01.1990"), QStringLiteral("M"), QStringLiteral("01.01.2030"),
                                       QStringLiteral("10000000146"));
    const Case cases[] = {
        {"mother's name lost", zone, lose(QStringLiteral("HATİCE"), QString()), "", "MEHMET", "K07Z19974", false},
        {"father's name lost", zone, lose(QStringLiteral("MEHMET"), QString()), "HATİCE", "", "K07Z19974", false},
        {"a speck for a name", zone, lose(QStringLiteral("HATİCE"), QStringLiteral("A")), "", "MEHMET", "K07Z19974", false},
        {"O for 0 in the number", bent, [](SWords &) {}, "HATİCE", "MEHMET", "KO7Z21997", true},
        {"a Q in a Turkish name", withQ, [](SWords &) {}, "HATİCE", "MEHMET", "K07Z19974", false, true},
        {"a Q in a parent's name", zone, lose(QStringLiteral("HATİCE"), QStringLiteral("DUYGQU")), "DUYGQU", "MEHMET",
         "K07Z19974", false, false, true},
        // Two letters are no name: the field stays empty (red), never "TC" of the authority.
        {"the authority's words for a name", zone, lose(QStringLiteral("HATİCE"), QStringLiteral("TC")), "", "MEHMET",
         "K07Z19974", false},
        {"the authority's words for a name, in a name's length", zone,
         lose(QStringLiteral("HATİCE"), QStringLiteral("İÇİŞLERİ")), "İÇİŞLERİ", "MEHMET", "K07Z19974", false, false, true},
        {"a W in a parent's name", zone, lose(QStringLiteral("MEHMET"), QStringLiteral("MEHWET")), "HATİCE", "MEHWET",
         "K07Z19974", false, false, false, true},
        // The authority's place stands below the father's caption, an unread caption between.
        {"father's name lost, the next caption garbled", zone,
         [&](SWords &w) {
             lose(QStringLiteral("MEHMET"), QString())(w);
             for (SWord &x : w) {
                 // Set close, as the small print of a card is.
                 if (x.text == QLatin1String("Veren Makam / Issued By"))
                     x = SWord{QStringLiteral("Yara Makam"), 20, 80, 70, 88};
                 if (x.text == QLatin1String("T.C. İÇİŞLERİ BAKANLIĞI"))
                     x = SWord{QStringLiteral("İSKİLİP"), 20, 92, 76, 105};
             }
         },
         "HATİCE", "", "K07Z19974", false},
    };
    for (const Case &c : cases) {
        Desk d;
        SWords w = backWords(c.zone);
        c.spoil(w);
        d.page(w);
        ASSERT_EQ(d.chain(), DocumentKind::IdCardBack) << c.what;
        EXPECT_EQ(d.f("EDIT_ANAADI"), QString::fromUtf8(c.mother)) << c.what;
        EXPECT_EQ(d.f("EDIT_BABAADI"), QString::fromUtf8(c.father)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_NO"), QString::fromLatin1(c.number)) << c.what;
        EXPECT_EQ(d.red("EDIT_PASS_NO"), c.numberRed) << c.what;
        EXPECT_EQ(d.red("EDIT_ADI"), c.givenRed) << c.what;
        if (*c.mother)
            EXPECT_EQ(d.red("EDIT_ANAADI"), c.motherRed) << c.what;
        if (*c.father)
            EXPECT_EQ(d.red("EDIT_BABAADI"), c.fatherRed) << c.what;
    }
}

// The back's upper part read again, line by line as the engine gives it: names go by their
// captions in either order; under captions too garbled to read they are a guess by place.
TEST(ChipCardBack, ParentsGoByTheirCaptionsElseAreAGuess)
{
    struct Case {
        const char *what;
        QStringList lines;
        const char *mother, *father;
        bool motherGuess, fatherGuess;
        const char *motherRead = "", *fatherRead = "";  // read before below their captions
    };
    const Case cases[] = {
        {"one-line captions", {"Anne Adı / Mother's Name", "ŞERİFE", "Baba Adı / Father's Name", "ÖMER",
                               "Veren Makam / Issued By", "ATAKUM"}, "ŞERİFE", "ÖMER", false, false},
        {"father first, two-line captions", {"Baba Adı", "Father's Name", "YAĞIZ", "Anne Adı", "Mother's Name",
                                             "ÇİĞDEM", "Veren Makam", "Issued By", "T.C. İÇİŞLERİ BAKANLIĞI"},
         "ÇİĞDEM", "YAĞIZ", false, false},
        {"captions garbled", {"erler", "DENİZ.", "one", "ÜMİT", "", "C. İÇİŞLERİ BAKAN"}, "DENİZ", "ÜMİT", true, true},
        // A man's name in the mother's place and a woman's in the father's: the father's
        // caption came first.
        {"captions garbled, the father's first", {"erler", "YAĞIZ.", "one", "ÇİĞDEM", "", "C. İÇİŞLERİ BAKAN"}, "ÇİĞDEM",
         "YAĞIZ", true, true},
        {"captions garbled, the father's first, marks lost", {"Bah.", "MEHMET", "Mo", "SERIFE"}, "SERIFE", "MEHMET", true,
         true},
        {"captions garbled, one name known", {"erler", "HASAN", "one", "KÜRŞAD"}, "KÜRŞAD", "HASAN", true, true},
        {"captions garbled, names in their order", {"erler", "ÇİĞDEM", "one", "YAĞIZ"}, "ÇİĞDEM", "YAĞIZ", true, true},
        // A caption read settles its name, whatever the names say.
        {"the father's caption read", {"N..", "Baba Adi", "AYŞE", "e vie", "MEHMET"}, "MEHMET", "AYŞE", true, false},
        {"one caption read", {"N..", "Baba Adi", "ÖMER", "e vie", "ŞERİFE", "Veren"}, "ŞERİFE", "ÖMER", true, false},
        {"print above the captions", {"TÜRKİYE", "Anne Adı", "MELİKE", "Baba Adı"}, "MELİKE", "", false, false},
        {"the authority is no parent", {"Anne Adı", "MELİKE", "Veren Makam", "KARATAY"}, "MELİKE", "", false, false},
        {"nothing legible", {"pi", "», a"}, "", "", false, false},
        {"the father read before", {"Giker 5 Name", "MELİKE", "PaR2rHame", "OSMAN"}, "MELİKE", "OSMAN", false, false, "",
         "OSMAN"},
        {"the father read before, father first", {"erler", "YAGIZ", "one", "ÇİĞDEM"}, "ÇİĞDEM", "YAGIZ", false, false, "",
         "YAĞIZ"},
        {"the mother read before, neither here", {"erler", "DENİZ", "one", "ÜMİT"}, "DENİZ", "ÜMİT", true, true, "PINAR"},
        {"no caption legible, only the values", {"ŞERİFE", "ÖMER", "", "ATAKUM"}, "ŞERİFE", "ÖMER", true, true},
        {"two values only, no caption", {"ŞERİFE", "ÖMER"}, "", "", false, false},
        // Three names are the card's three, in their order, whatever a garbled caption says.
        {"the parents' captions lost, the authority's garbled", {"MELİKE", "ŞÜKRÜ", "gam", "KESKİN"}, "MELİKE", "ŞÜKRÜ",
         true, true},
        // Faint captions lost, a line between the names unreadable ("?"): the two names above
        // the authority's caption are the parents', in their order.
        {"two names above the authority's caption", {"YAĞMUR", "?", "GÖKHAN", "veren Makom", "ETİMESGUT"}, "YAĞMUR",
         "GÖKHAN", true, true},
        // The father's name read as garble among the captions: the next value may be the
        // authority's, whatever the mother read before says.
        {"a value lost among the captions", {"ri", "ESRA", "kat...", "ISMAlI,", "Yara ga", "ŞAHİNBEY"}, "ESRA", "ŞAHİNBEY",
         true, true, "ESRA"},
    };
    for (const Case &c : cases) {
        const ParentNames p = ParentNamesInText(c.lines, QString::fromUtf8(c.motherRead), QString::fromUtf8(c.fatherRead));
        EXPECT_EQ(p.mother, QString::fromUtf8(c.mother)) << c.what;
        EXPECT_EQ(p.father, QString::fromUtf8(c.father)) << c.what;
        EXPECT_EQ(p.motherByPlace, c.motherGuess) << c.what;
        EXPECT_EQ(p.fatherByPlace, c.fatherGuess) << c.what;
    }
}

// The parents' names against Turkish names: a known name read without its marks gets them
// back and is red; a name with an undotted I among front vowels that no known name explains
// is red; a man's name as the mother's and a woman's as the father's swap, red.
TEST(ChipCardBack, ParentsNamesCheckedAgainstKnownNames)
{
    const QStringList zone = chipZone(QStringLiteral("KAYA"), QStringLiteral("ALİ"), QStringLiteral("K07Z19974"),
                                      QStringLiteral("01.01.1990"), QStringLiteral("M"), QStringLiteral("01.01.2030"),
                                      QStringLiteral("10000000146"));
    struct Case {
        const char *what;
        const char *motherRead, *fatherRead;
        const char *mother, *father;
        bool motherRed, fatherRed;
    };
    const Case cases[] = {
        {"as printed", "HATİCE", "MEHMET", "HATİCE", "MEHMET", false, false},
        {"Ş and İ lost", "SERIFE", "MEHMET", "ŞERİFE", "MEHMET", true, false},
        {"Ş and Ü lost in the father's", "HATİCE", "SUKRU", "HATİCE", "ŞÜKRÜ", false, true},
        {"a mark lost in one word of two", "AYSE NUR", "MEHMET", "AYŞE NUR", "MEHMET", true, false},
        {"the dot of İ lost", "HATİCE", "ILKER", "HATİCE", "İLKER", false, true},
        {"a dot on an undotted I", "NAZLİ", "MEHMET", "NAZLI", "MEHMET", true, false},
        {"an unknown name, undotted I among front vowels", "HATİCE", "BELIRHAN", "HATİCE", "BELIRHAN", false, true},
        {"unknown names without such a letter", "ZERDALİ", "OLCAY", "ZERDALİ", "OLCAY", false, false},
        {"an edge letter lost", "HATİCE", "EHMET", "HATİCE", "EHMET", false, true},
        {"the authority's district for the mother's name", "TUZLUCA", "MEHMET", "TUZLUCA", "MEHMET", true, false},
        {"a given name that is a province's too", "HATİCE", "AYDIN", "HATİCE", "AYDIN", false, false},
        {"a letter misread, a mark lost", "KULYA", "MEHMET", "KULYA", "MEHMET", true, false},
        {"an unknown name beside one in doubt", "KULYA", "DİYAD", "KULYA", "DİYAD", true, true},
        {"under each other's captions", "MEHMET", "HATİCE", "HATİCE", "MEHMET", true, true},
        {"a man's name as the mother's, the father's a man's too", "MEHMET", "ALİ", "MEHMET", "ALİ", true, false},
        {"a name both bear", "DENİZ", "ÜMİT", "DENİZ", "ÜMİT", false, false},
    };
    for (const Case &c : cases) {
        Desk d;
        d.page(backWords(zone, QString::fromUtf8(c.motherRead), QString::fromUtf8(c.fatherRead)));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardBack) << c.what;
        EXPECT_EQ(d.f("EDIT_ANAADI"), QString::fromUtf8(c.mother)) << c.what;
        EXPECT_EQ(d.f("EDIT_BABAADI"), QString::fromUtf8(c.father)) << c.what;
        EXPECT_EQ(d.red("EDIT_ANAADI"), c.motherRed) << c.what;
        EXPECT_EQ(d.red("EDIT_BABAADI"), c.fatherRed) << c.what;
    }
}

TEST(ChipCardBack, FailedChecksAreRedAndNeverSilent)
{
    Desk d;
    const FrontCard card;
    d.page(frontWords(card));
    ASSERT_EQ(d.chain(), DocumentKind::IdCardFront);
    QStringList zone = chipZone(QStringLiteral("OZTURK"), QStringLiteral("AYSE<NUR"), card.number, card.birth,
                                QStringLiteral("F"), card.expiry, card.tcNo);
    // The document number's check digit and the composite both broken: no repair can hold.
    zone[0][14] = zone[0][14] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    zone[1][29] = zone[1][29] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    d.page(backWords(zone));
    ASSERT_EQ(d.chain(), DocumentKind::IdCardBack);
    EXPECT_EQ(d.f("EDIT_PASS_NO"), card.number);  // the front's stays, and agrees
    EXPECT_EQ(d.f("EDIT_TCNO"), card.tcNo);

    // Alone, the back's doubtful number is red.
    Desk alone;
    alone.page(backWords(zone));
    ASSERT_EQ(alone.chain(), DocumentKind::IdCardBack);
    EXPECT_TRUE(alone.session.state().zoneRedFields.contains(QStringLiteral("EDIT_PASS_NO")));
    EXPECT_TRUE(alone.red("EDIT_PASS_NO"));
}

// The front's card number has no check digit; the back's zone has one. Read in one run, a
// zone number whose check holds corrects the front's; one whose check fails leaves the
// front's red when they differ.
TEST(ChipCardBack, ZoneSettlesTheFrontsCardNumber)
{
    struct Case {
        const char *printed;  // as the front's OCR read it
        bool zoneCheckBroken;
        const char *number;
        bool red;
    };
    const Case cases[] = {
        {"A12B34561", false, "A12B34567", false},
        {"A12B34567", false, "A12B34567", false},
        {"A12B34561", true, "A12B34561", true},
    };
    for (const Case &c : cases) {
        Desk d;
        FrontCard card;
        card.number = QString::fromLatin1(c.printed);
        d.page(frontWords(card));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardFront) << c.printed;
        EXPECT_TRUE(d.red("EDIT_PASS_NO")) << c.printed;  // no second reading here
        QStringList zone = chipZone(QStringLiteral("OZTURK"), QStringLiteral("AYSE<NUR"), QStringLiteral("A12B34567"),
                                    card.birth, QStringLiteral("F"), card.expiry, card.tcNo);
        if (c.zoneCheckBroken) {
            zone[0][14] = zone[0][14] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
            zone[1][29] = zone[1][29] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
        }
        d.page(backWords(zone));
        ASSERT_EQ(d.chain(), DocumentKind::IdCardBack) << c.printed;
        EXPECT_EQ(d.f("EDIT_PASS_NO"), QString::fromLatin1(c.number)) << c.printed;
        EXPECT_EQ(d.red("EDIT_PASS_NO"), c.red) << c.printed;
    }
}

TEST(ChipCard, IdentityNumberChecksApplyAsToTheBooklet)
{
    IdentityForm form;
    form.setText(QStringLiteral("EDIT_BELGETIPI"), ChipCardDocumentType);
    form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("ÖZTÜRK"));
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AYŞE"));
    form.setText(QStringLiteral("EDIT_DOGUMTARIHI"), QStringLiteral("17.05.2019"));
    form.setText(QStringLiteral("EDIT_PASS_NO"), QStringLiteral("A12B34567"));
    form.setText(QStringLiteral("EDIT_TCNO"), QStringLiteral("10000000146"));
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), QStringLiteral("F"));
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"), QStringLiteral("16.05.2029"));
    // Parents' names are on the back: their absence after the front is no error.
    EXPECT_EQ(MarkFieldErrors(form, QStringLiteral(".")), 0);
    // A sex or expiry the front did not give is.
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), QString());
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"), QStringLiteral("16.O5.2029"));
    EXPECT_EQ(MarkFieldErrors(form, QStringLiteral(".")), 2);
    form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), QStringLiteral("F"));
    form.setText(QStringLiteral("EDIT_PASS_EXPIRE"), QStringLiteral("16.05.2029"));
    form.setText(QStringLiteral("EDIT_TCNO"), QStringLiteral("10000000147"));
    EXPECT_EQ(MarkFieldErrors(form, QStringLiteral(".")), 1);
    EXPECT_EQ(form.colour(QStringLiteral("EDIT_TCNO")), FieldColour::Red);
    EXPECT_EQ(LiveCheckColour(form, QStringLiteral("EDIT_TCNO"), QStringLiteral(".")), FieldColour::LightRed);
    EXPECT_TRUE(IsTurkishCardDocument(QStringLiteral("NÜFUS CUZDANI")));
    EXPECT_TRUE(IsTurkishCardDocument(ChipCardDocumentType));
    EXPECT_FALSE(IsTurkishCardDocument(QStringLiteral("KİMLİK")));
}

TEST(AnyZone, ZonesNoDefinitionClaimsAreReadByTheirFormat)
{
    using namespace fixtures::mrz;
    struct Case {
        const char *what;
        QStringList zone;
        const char *kind, *type, *number, *surname, *given, *nationality, *birth, *sex, *expiry, *optional;
    };
    const Case cases[] = {
        {"TD1 Italy, a name with P<", td1Data("ID", "ITA", "FILIP", "MARCO", "CA12345BX", "ITA", "03.04.1988", "M", "02.04.2031",
                                               "", "", false),
         "YABANCI KİMLİK", "KİMLİK", "CA12345BX", "FILIP", "MARCO", "ITA", "03.04.1988", "M", "02.04.2031", ""},
        {"TD1 Spain, P< after the nationality",
         td1Data("ID", "ESP", "MUNOZ", "JAVIER", "THW280103", "ESP", "29.01.1975", "M", "30.03.2031", "99359", "", false),
         "YABANCI KİMLİK", "KİMLİK", "THW280103", "MUNOZ", "JAVIER", "ESP", "29.01.1975", "M", "30.03.2031", "99359"},
        {"TD2 Sweden, child", td2Data("I", "SWE", "LINDQVIST", "ELSA", "AB1234567", "SWE", "09.09.2021", "F", "08.09.2026",
                                      "990011", false),
         "YABANCI KİMLİK", "KİMLİK", "AB1234567", "LINDQVIST", "ELSA", "SWE", "09.09.2021", "F", "08.09.2026", "990011"},
        {"MRV-A", visa(44, "V", "D", "IVANOV", "SERGEY", "VD1234567", "RUS", "30.11.1979", "M", "15.03.2026", "12345"),
         "VİZE", "VİZE", "VD1234567", "IVANOV", "SERGEY", "RUS", "30.11.1979", "M", "15.03.2026", "12345"},
        {"MRV-B", visa(36, "V", "FRA", "ROSSI", "GIULIA", "F7654321", "ITA", "01.02.1995", "F", "01.08.2025", ""),
         "VİZE", "VİZE", "F7654321", "ROSSI", "GIULIA", "ITA", "01.02.1995", "F", "01.08.2025", ""},
        {"TD3 without P", td3("UTO", "DOE", "JANE", "X1234567", "UTO", "01.01.1980", "F", "01.01.2030", "", false),
         "PASAPORT", "PASAPORT", "X1234567", "DOE", "JANE", "UTO", "01.01.1980", "F", "01.01.2030", ""},
        // The engine's plain text spaces the filler runs as its phrases do not: "ESP<<<"
        // and "P<<" stay in it beside the repaired lines.
        {"TD1 Spain, spaced text",
         td1Data("ID", "ESP", "MARTINEZ", "JAVIER", "WAD159649", "ESP", "28.01.1983", "M", "06.10.2028", "31196515", "", false),
         "YABANCI KİMLİK", "KİMLİK", "WAD159649", "MARTINEZ", "JAVIER", "ESP", "28.01.1983", "M", "06.10.2028", "31196515"},
        {"TD1 Italy, spaced text", td1Data("ID", "ITA", "FILIP", "MARCO", "CA12345BX", "ITA", "03.04.1988", "M",
                                           "02.04.2031", "", "", false),
         "YABANCI KİMLİK", "KİMLİK", "CA12345BX", "FILIP", "MARCO", "ITA", "03.04.1988", "M", "02.04.2031", ""},
    };
    for (Case c : cases) {
        Desk d;
        if (QString::fromLatin1(c.what) == QLatin1String("TD3 without P"))
            c.zone[0][0] = QLatin1Char('A');  // another travel document of passport size
        d.page(zonePage({QStringLiteral("IDENTITY"), QString::fromLatin1(c.surname)}, c.zone));
        if (QString::fromLatin1(c.what).endsWith(QLatin1String("spaced text")))
            for (const QString &line : c.zone)
                d.session.state().ocrText.replace(line, QString(line).replace(QStringLiteral("<<<<"), QStringLiteral("<<< <")));
        ASSERT_EQ(d.chain(), QString::fromUtf8(c.kind)) << c.what;
        EXPECT_EQ(d.f("EDIT_BELGETIPI"), QString::fromUtf8(c.type)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_NO"), QString::fromLatin1(c.number)) << c.what;
        EXPECT_EQ(d.f("EDIT_SOYADI"), QString::fromLatin1(c.surname)) << c.what;
        EXPECT_EQ(d.f("EDIT_ADI"), QString::fromLatin1(c.given)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_UYRUK"), QString::fromLatin1(c.nationality)) << c.what;
        EXPECT_EQ(d.f("EDIT_DOGUMTARIHI"), QString::fromLatin1(c.birth)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_CINSIYET"), QString::fromLatin1(c.sex)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_EXPIRE"), QString::fromLatin1(c.expiry)) << c.what;
        EXPECT_EQ(d.f("EDIT_PASS_IDNO"), QString::fromLatin1(c.optional)) << c.what;
        EXPECT_EQ(d.f("EDIT_DOGUMYERI"), QString::fromLatin1(c.nationality)) << c.what;
        EXPECT_TRUE(d.session.state().zoneRedFields.isEmpty())
            << c.what << ": " << d.session.state().zoneRedFields.join(',').toStdString();
    }
}

TEST(AnyZone, DefinitionsKeepPriority)
{
    Desk d;
    // A Swiss card: its built-in definition reads it.
    d.page(zonePage({QStringLiteral("SCHWEIZ")},
                    fixtures::mrz::td1Data("ID", "CHE", "MEIER", "LEA", "C1234567", "CHE", "01.01.1990", "F", "01.01.2030",
                                           "", "", false)));
    EXPECT_EQ(d.chain(), QStringLiteral("ISVICRE KIMLIK"));
}

TEST(AnyZone, CheckDigitsRepairAndMarkAsForPassports)
{
    const QStringList good = fixtures::mrz::visa(44, "V", "D", "IVANOV", "SERGEY", "VD1034567", "RUS", "30.11.1979",
                                                 "M", "15.03.2026", "");
    {
        // O read for 0 in the number: the check digit settles it.
        Desk d;
        QStringList zone = good;
        zone[1][3] = QLatin1Char('O');
        d.page(zonePage({}, zone));
        ASSERT_EQ(d.chain(), QStringLiteral("VİZE"));
        EXPECT_EQ(d.f("EDIT_PASS_NO"), "VD1034567");
        EXPECT_FALSE(d.red("EDIT_PASS_NO"));
    }
    {
        // A digit misread as another digit cannot be repaired: red, never silent.
        Desk d;
        QStringList zone = good;
        zone[1][4] = zone[1][4] == QLatin1Char('3') ? QLatin1Char('8') : QLatin1Char('3');
        d.page(zonePage({}, zone));
        ASSERT_EQ(d.chain(), QStringLiteral("VİZE"));
        EXPECT_TRUE(d.red("EDIT_PASS_NO")) << d.f("EDIT_PASS_NO").toStdString() << " " << zone.join('/').toStdString();
    }
}

TEST(ChipCard, OfferedByThePickerAndReadAsPicked)
{
    Desk d;
    const QStringList kinds = d.readers.pickerKinds(d.session);
    EXPECT_TRUE(kinds.contains(DocumentKind::IdCardFront));
    EXPECT_TRUE(kinds.contains(DocumentKind::IdCardBack));
    d.page(backWords({}, QStringLiteral("FATMA"), QStringLiteral("ALİ")));
    d.readers.readAsKind(d.session, DocumentKind::IdCardBack);
    EXPECT_EQ(d.session.state().kindName, DocumentKind::IdCardBack);
    EXPECT_EQ(d.f("EDIT_ANAADI"), "FATMA");
    EXPECT_EQ(d.f("EDIT_BABAADI"), "ALİ");
    EXPECT_EQ(d.session.images().activePage(), ReadImages::BackPage);
}

// Generated cards and zones through the whole pipeline with real Tesseract.
// A program folder loaded as at start, and a session with the real readers and Tesseract.
struct PipelineDesk {
    TempHome home;
    ScriptedOperator op;
    bool loaded = (LoadStartupConfiguration(), true);  // before the form, as at program start
    IdentityForm form;
    ReadSession session{form, engine()};
    RecognitionReaders readers;

    PipelineDesk() { session.setReaders(&readers); }
    static TesseractEngine &engine()
    {
        static TesseractEngine e;
        return e;
    }
};

TEST(ChipCardPipeline, GeneratedFrontThenBackMakeOneFullRecord)
{
    for (const quint64 seed : {3ULL, 58ULL}) {
        PipelineDesk desk;
        TempHome &home = desk.home;
        IdentityForm &form = desk.form;
        ReadSession &session = desk.session;
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, fixtures::DocKind::ChipFront);
        fixtures::RenderOptions o;
        o.dpi = seed == 3 ? 300 : 220;
        o.seed = seed;
        o.degrade = fixtures::degradationPreset(QStringLiteral("mild"), seed).value_or(fixtures::Degradation());
        const QString front = home.path(QStringLiteral("front.png"));
        const QString back = home.path(QStringLiteral("back.png"));
        ASSERT_TRUE(fixtures::writeImage(front, fixtures::renderDocument(r, fixtures::DocKind::ChipFront, o)));
        ASSERT_TRUE(fixtures::writeImage(back, fixtures::renderDocument(r, fixtures::DocKind::ChipBack, o)));
        session.ScanAndRead(front);
        EXPECT_EQ(session.state().kindName, DocumentKind::IdCardFront) << seed;
        session.ScanAndRead(back);
        EXPECT_EQ(session.state().kindName, DocumentKind::IdCardBack) << seed;
        QList<QPair<QString, QString>> want = fixtures::expectedFields(r, fixtures::DocKind::ChipFront);
        want << qMakePair(QStringLiteral("EDIT_ANAADI"), r.motherName) << qMakePair(QStringLiteral("EDIT_BABAADI"), r.fatherName);
        // Every field the zone vouches for is right or red; of all the fields at most one
        // differs (OCR may drop the dots of a capital set close under its caption).
        const QStringList checked = {"EDIT_PASS_NO", "EDIT_TCNO", "EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET",
                                     "EDIT_PASS_EXPIRE", "EDIT_SOYADI", "EDIT_ADI"};
        int exact = 0;
        for (const auto &[name, value] : want) {
            const bool right = form.text(name) == value;
            exact += right ? 1 : 0;
            if (checked.contains(name)) {
                EXPECT_TRUE(right || form.colour(name) == FieldColour::Red)
                    << seed << " " << name.toStdString() << ": " << form.text(name).toStdString();
            }
        }
        EXPECT_GE(exact, int(want.size()) - 1) << seed;
        EXPECT_TRUE(desk.op.pickerOffers.isEmpty());
    }
}

// A 150-dpi scan with strong noise: the whole-page read loses the captions (or all but the
// header). The card is still told, and every field is right or red.
TEST(ChipCardPipeline, SmallNoisyScansAreTheCardRightOrRed)
{
    for (const quint64 seed : {7382ULL, 7775ULL}) {
        PipelineDesk desk;
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, fixtures::DocKind::ChipFront);
        fixtures::RenderOptions o;
        o.dpi = 150;
        o.seed = seed;
        o.degrade = fixtures::degradationPreset(QStringLiteral("strong"), seed).value_or(fixtures::Degradation());
        const QString file = desk.home.path(QStringLiteral("front.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, fixtures::DocKind::ChipFront, o)));
        desk.session.ScanAndRead(file);
        EXPECT_EQ(desk.session.state().kindName, DocumentKind::IdCardFront) << seed;
        ReadState saving = desk.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(desk.form, saving, QStringLiteral("."));
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::ChipFront))
            EXPECT_TRUE(desk.form.text(name) == value || desk.form.colour(name) == FieldColour::Red)
                << seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
    }
}

// Scans whose whole-page read loses values: a surname and the "K/F" below their captions
// (300 dpi), a sex whose box holds the top of the next caption (600 dpi), an identity number
// read from its middle on with its caption found by its English words, or with its caption
// lost, or lost with the names and all their captions (150 dpi); a birth date read in pieces
// around its caption's words and an expiry in overlapping pieces (600 dpi), a document number
// and expiry lost with their captions (300 dpi), both names lost with theirs (150 dpi). Each is
// read again on its own line of print, in the values' column or in its row found by the rows
// read, and every field is right or red.
TEST(ChipCardPipeline, LostValuesAreReadAgainOnTheirOwnLine)
{
    struct Case {
        quint64 seed;
        int dpi;
        const char *noise;
        QStringList exact;
    };
    const Case cases[] = {
        {7251, 300, "mild", {"EDIT_SOYADI", "EDIT_ADI", "EDIT_PASS_CINSIYET"}},
        {7513, 600, "medium", {"EDIT_PASS_CINSIYET", "EDIT_TCNO"}},
        {7120, 150, "medium", {"EDIT_TCNO"}},
        {7382, 150, "strong", {"EDIT_TCNO", "EDIT_PASS_CINSIYET"}},  // "K/F" small on grain: read larger
        {11705, 150, "strong", {"EDIT_PASS_CINSIYET"}},  // the next caption garbled below "E/M"
        {7775, 150, "strong", {"EDIT_TCNO", "EDIT_SOYADI", "EDIT_ADI"}},
        {7251, 600, "mild", {"EDIT_DOGUMTARIHI"}},  // its caption and phrase broken: the phrase read again
        {11312, 600, "strong", {"EDIT_DOGUMTARIHI", "EDIT_PASS_EXPIRE"}},
        {11312, 300, "strong", {"EDIT_DOGUMTARIHI"}},
        {10919, 300, "strong", {"EDIT_PASS_EXPIRE"}},
        // Both names lost with their captions; the sex's caption and the birth date too.
        {9740, 150, "strong", {"EDIT_SOYADI", "EDIT_ADI", "EDIT_PASS_CINSIYET"}},
        {9216, 150, "mild", {"EDIT_TCNO"}},  // most values lost, their captions read: those give the rows
    };
    for (const Case &c : cases) {
        PipelineDesk desk;
        const fixtures::TruthRecord r = fixtures::randomTruth(c.seed, fixtures::DocKind::ChipFront);
        fixtures::RenderOptions o;
        o.dpi = c.dpi;
        o.seed = c.seed;
        o.degrade = fixtures::degradationPreset(QString::fromLatin1(c.noise), c.seed).value_or(fixtures::Degradation());
        const QString file = desk.home.path(QStringLiteral("front.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, fixtures::DocKind::ChipFront, o)));
        desk.session.ScanAndRead(file);
        ASSERT_EQ(desk.session.state().kindName, DocumentKind::IdCardFront) << c.seed;
        ReadState saving = desk.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(desk.form, saving, QStringLiteral("."));
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::ChipFront)) {
            const bool right = desk.form.text(name) == value;
            EXPECT_TRUE(right || desk.form.colour(name) == FieldColour::Red)
                << c.seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
            if (c.exact.contains(name))
                EXPECT_TRUE(right) << c.seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
        }
    }
}

// Grainy 150- and 300-dpi backs whose whole-page read, and a second read of the block above
// the zone, lose the parents' names or take the authority's for them: the block read line by
// line gives both names, in their captions' order or by their place (then red).
TEST(ChipCardPipeline, GrainyBacksGiveTheParentsLineByLine)
{
    const QPair<quint64, int> cases[] = {{8840, 150}, {10412, 150}, {10019, 300}};
    for (const auto &[seed, dpi] : cases) {
        PipelineDesk desk;
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, fixtures::DocKind::ChipBack);
        fixtures::RenderOptions o;
        o.dpi = dpi;
        o.seed = seed;
        o.degrade = fixtures::degradationPreset(QStringLiteral("strong"), seed).value_or(fixtures::Degradation());
        const QString file = desk.home.path(QStringLiteral("back.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, fixtures::DocKind::ChipBack, o)));
        desk.session.ScanAndRead(file);
        ASSERT_EQ(desk.session.state().kindName, DocumentKind::IdCardBack) << seed;
        EXPECT_EQ(desk.form.text(QStringLiteral("EDIT_ANAADI")), r.motherName) << seed;
        EXPECT_EQ(desk.form.text(QStringLiteral("EDIT_BABAADI")), r.fatherName) << seed;
        ReadState saving = desk.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(desk.form, saving, QStringLiteral("."));
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::ChipBack))
            EXPECT_TRUE(desk.form.text(name) == value || desk.form.colour(name) == FieldColour::Red)
                << seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
    }
}

// Values the front prints without a check digit, misread by the whole-page read: a Z before a
// 7 read as "Z7" (ten characters) or as 7, an expiry read decades early. Read again, in English
// too, they come out right, and never white unless two readings agree.
TEST(ChipCardPipeline, ValuesWithoutCheckDigitsAreReadUntilReadingsAgree)
{
    for (const int dpi : {300, 600}) {
        PipelineDesk desk;
        const quint64 seed = 8299;
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, fixtures::DocKind::ChipFront);
        fixtures::RenderOptions o;
        o.dpi = dpi;
        o.seed = seed;
        o.degrade = fixtures::degradationPreset(QStringLiteral("medium"), seed).value_or(fixtures::Degradation());
        const QString file = desk.home.path(QStringLiteral("front.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, fixtures::DocKind::ChipFront, o)));
        desk.session.ScanAndRead(file);
        ASSERT_EQ(desk.session.state().kindName, DocumentKind::IdCardFront) << dpi;
        for (const auto &[name, value] : fixtures::expectedFields(r, fixtures::DocKind::ChipFront)) {
            const bool right = desk.form.text(name) == value;
            EXPECT_TRUE(right || desk.form.colour(name) == FieldColour::Red)
                << dpi << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
            if (name == QLatin1String("EDIT_PASS_NO") || name == QLatin1String("EDIT_PASS_EXPIRE"))
                EXPECT_TRUE(right) << dpi << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
        }
    }
}

// Cards of other presses as a desk scans them (faces, inks, paper, a bed of A4 around the
// card), whose whole-page read misleads: two digits of the identity number misread so that
// the last digit's check still holds; the surname lost, with a garbled caption in capitals
// below a broken birth date; the header garbled. The number is read again, the names are not
// taken from below the date, the card is told by its captions: each right, and every field
// right or red.
TEST(ChipCardPipeline, OtherPressesAreReadRightOrRed)
{
    using fixtures::DocKind;
    struct Case {
        DocKind kind;
        quint64 seed;
        int dpi;
        bool stated, jpeg;
        QStringList exact;
    };
    const Case cases[] = {
        {DocKind::ChipFront, 5604, 400, true, false, {"EDIT_TCNO"}},
        {DocKind::ChipFront, 6771, 400, false, true, {"EDIT_SOYADI", "EDIT_ADI"}},
        // A small card askew mid-A4, its header read "KIMIL KARTI": told by its number's
        // captions and read again enlarged.
        {DocKind::ChipFront, 9105, 400, false, false, {"EDIT_TCNO", "EDIT_PASS_NO", "EDIT_BELGETIPI"}},
        // The surname merged with its caption's line, the birth date broken: the document
        // number below is no name.
        {DocKind::ChipFront, 9016, 500, true, false, {"EDIT_SOYADI", "EDIT_ADI"}},
    };
    static const QStringList levels = {QStringLiteral("none"), QStringLiteral("mild"), QStringLiteral("medium")};
    for (const Case &c : cases) {
        PipelineDesk desk;
        const fixtures::PressLook look = fixtures::PressLook::draw(c.seed, true);
        const fixtures::ScanBedLook bed = fixtures::ScanBedLook::draw(c.seed);
        const fixtures::TruthRecord r = fixtures::randomTruth(c.seed, c.kind);
        fixtures::RenderOptions o;
        o.dpi = bed.onA4 ? bed.pageDpi : c.dpi;
        o.seed = c.seed;
        o.degrade = fixtures::degradationPreset(levels.at(int(c.seed % 3)), c.seed).value_or(fixtures::Degradation());
        o.degrade.jpegQuality = look.jpegQuality;
        o.degrade.marginMm = (c.seed / 3) % 2 ? double((c.seed / 7) % 4) : 0;
        QImage image;
        {
            const fixtures::PressScope press(look);
            image = fixtures::onScanBed(fixtures::renderDocument(r, c.kind, o), bed);
        }
        if (!c.stated)
            image = fixtures::withoutResolution(image);
        const QString file = desk.home.path(c.jpeg ? QStringLiteral("card.jpg") : QStringLiteral("card.png"));
        ASSERT_TRUE(image.save(file, nullptr, c.jpeg ? 92 : -1));
        desk.session.ScanAndRead(file);
        ASSERT_FALSE(desk.session.state().kindName.isEmpty()) << c.seed;
        ReadState saving = desk.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(desk.form, saving, QStringLiteral("."));
        for (const auto &[name, value] : fixtures::expectedFields(r, c.kind)) {
            const bool right = desk.form.text(name) == value;
            EXPECT_TRUE(right || desk.form.colour(name) == FieldColour::Red)
                << c.seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
            if (c.exact.contains(name))
                EXPECT_TRUE(right) << c.seed << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
        }
    }
}

TEST(AnyZonePipeline, GeneratedForeignCardsAndVisas)
{
    const fixtures::DocKind kinds[] = {fixtures::DocKind::OtherTd1, fixtures::DocKind::OtherTd2, fixtures::DocKind::VisaA,
                                       fixtures::DocKind::VisaB};
    for (fixtures::DocKind kind : kinds) {
        PipelineDesk desk;
        TempHome &home = desk.home;
        IdentityForm &form = desk.form;
        ReadSession &session = desk.session;
        const quint64 seed = 41 + quint64(int(kind));
        const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
        fixtures::RenderOptions o;
        o.dpi = 300;
        o.seed = seed;
        const QString file = home.path(QStringLiteral("page.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, kind, o)));
        session.ScanAndRead(file);
        const std::string what = fixtures::docKindName(kind).toStdString();
        EXPECT_EQ(session.state().kindName, fixtures::expectedKindName(r, kind)) << what;
        // Right or red, and at most one field not right.
        int exact = 0, total = 0;
        for (const auto &[name, value] : fixtures::expectedFields(r, kind)) {
            const bool right = form.text(name) == value;
            exact += right ? 1 : 0;
            ++total;
            EXPECT_TRUE(right || form.colour(name) == FieldColour::Red)
                << what << " " << name.toStdString() << ": " << form.text(name).toStdString();
        }
        EXPECT_GE(exact, total - 1) << what;
    }
}

// A zone name has no check digit: a letter misread in it passes every check. Read where the
// first readings gave JAVLER for JAVIER unconfirmed (a foreign card at 150 dpi, noisy), and a
// clean chip card back whose name ends in K (IPEK<<, which may be a filler misread): the name
// is right or red, and a name every reading agrees on is not red.
TEST(ZoneNamePipeline, NamesNothingConfirmsAreReadAgain)
{
    struct Case {
        fixtures::DocKind kind;
        quint64 seed;
        int dpi;
        const char *noise;
        bool white;  // right and not red
    };
    const Case cases[] = {
        {fixtures::DocKind::OtherTd1, 7154, 150, "strong", false},
        {fixtures::DocKind::OtherTd1, 7285, 150, "medium", false},
        {fixtures::DocKind::ChipBack, 7137, 300, "none", true},
    };
    for (const Case &c : cases) {
        PipelineDesk desk;
        const fixtures::TruthRecord r = fixtures::randomTruth(c.seed, c.kind);
        fixtures::RenderOptions o;
        o.dpi = c.dpi;
        o.seed = c.seed;
        o.degrade = fixtures::degradationPreset(QString::fromLatin1(c.noise), c.seed).value_or(fixtures::Degradation());
        const QString file = desk.home.path(QStringLiteral("page.png"));
        ASSERT_TRUE(fixtures::writeImage(file, fixtures::renderDocument(r, c.kind, o)));
        desk.session.ScanAndRead(file);
        const std::string what = fixtures::docKindName(c.kind).toStdString() + " " + std::to_string(c.seed);
        ASSERT_EQ(desk.session.state().kindName, fixtures::expectedKindName(r, c.kind)) << what;
        ReadState saving = desk.session.state();
        saving.savingRead = true;
        MarkFieldErrorsWithZone(desk.form, saving, QStringLiteral("."));
        for (const auto &[name, value] : fixtures::expectedFields(r, c.kind)) {
            if (name != QLatin1String("EDIT_ADI") && name != QLatin1String("EDIT_SOYADI"))
                continue;
            const bool right = desk.form.text(name) == value;
            const bool red = desk.form.colour(name) == FieldColour::Red;
            EXPECT_TRUE(right || red) << what << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
            if (c.white)
                EXPECT_TRUE(right && !red) << what << " " << name.toStdString() << ": " << desk.form.text(name).toStdString();
        }
    }
}
