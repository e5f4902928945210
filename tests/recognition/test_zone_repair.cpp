// Zone line repair against the specimens' printed zones, garbled the way OCR garbles them.
#include "recognition/zone/ZoneLayout.h"
#include "recognition/zone/ZoneNameAgain.h"
#include "recognition/zone/ZoneLetters.h"
#include "recognition/zone/ZoneRepair.h"
#include "recognition/zone/ZoneVerdict.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Specimen {
    QString file;
    QStringList lines;
};

QVector<Specimen> manifest()
{
    QVector<Specimen> out;
    const QString path = sharedTestData(QStringLiteral("specimens/MANIFEST.tsv"));
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return out;
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList cols = rows[i].split(QLatin1Char('\t'));
        if (cols.size() > 2)
            out.push_back({cols[0], cols[2].split(QLatin1Char('|'))});
    }
    return out;
}

}  // namespace

TEST(ZoneCheckDigit, IcaoExamples)
{
    EXPECT_EQ(IcaoCheckDigit(u"L898902C3"), 6);
    EXPECT_EQ(IcaoCheckDigit(u"740812"), 2);
    EXPECT_EQ(IcaoCheckDigit(u"120415"), 9);
    EXPECT_EQ(IcaoCheckDigit(u"ZE184226B<<<<<"), 1);
    EXPECT_EQ(IcaoCheckDigit(u"<<<"), 0);
    EXPECT_EQ(IcaoCheckDigit(u"ab"), -1);
}

// Every printed zone of the specimens passes all its checks unchanged: the layout tables and
// the long-number rule are right.
TEST(ZoneRepair, PrintedSpecimenZonesHoldEveryCheck)
{
    const auto specimens = manifest();
    if (specimens.isEmpty())
        GTEST_SKIP() << "shared specimens absent";
    for (const Specimen &s : specimens) {
        const ZoneRepairResult r = RepairZoneLines(s.lines);
        ASSERT_TRUE(r.ok()) << s.file.toStdString();
        EXPECT_EQ(r.lines.join(QLatin1Char('|')).toStdString(), s.lines.join(QLatin1Char('|')).toStdString());
        EXPECT_TRUE(r.failedChecks.isEmpty())
            << s.file.toStdString() << ": " << r.failedChecks.join(',').toStdString();
    }
}

// Garblings seen from Tesseract on OCR-B zones, and what the repair must give back.
TEST(ZoneRepair, GarbledLinesComeBackAsPrinted)
{
    struct Case {
        const char *what;
        QStringList raw;
        QStringList expected;
        QStringList tokens;  // words printed elsewhere on the page
    };
    const QString utoName = QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<");
    const QString utoData = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");
    const QVector<Case> cases = {
        {"O read as zero in the nationality, K in the fillers",
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<K<<<KKKK<<<<<<<<<<<"),
          QStringLiteral("L898902C36UT07408122F1204159ZE184226B<<<<<10")},
         {utoName, utoData}, {}},
        {"blanks inside, filler runs shortened",
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<< <<< << <<<<<<<<"),
          QStringLiteral("L898902C36UT07408122F 1204159ZE184226B<<<<10")},
         {utoName, utoData}, {}},
        {"KX for one filler inside the given names",
         {QStringLiteral("P<UTOERIKSSON<<ANNAKXMARIAK<X<<<<< <<< << <<<<<<<<"), utoData},
         {utoName, utoData}, {}},
        {"a K for the filler between given names, settled by the printed names",
         {QStringLiteral("P<UTOERIKSSON<<ANNAKMARIA<<<<<K<<<KKKK"), utoData},
         {utoName, utoData}, {QStringLiteral("ERIKSSON"), QStringLiteral("ANNA"), QStringLiteral("MARIA")}},
        {"the Turkish engine's dotted I beside an I is one I",
         {QStringLiteral("P<UTOERİIKSSON<<ANNA<MARİA<<<<<<<<<<<<<<<<<<<"), utoData},
         {utoName, utoData}, {}},
        {"a doubled I read as it stands stays doubled",
         {QStringLiteral("P<FINVIRTANEN<<NIILO<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("XP82716024FIN7112214F1108213211271<426U<<<04")},
         {QStringLiteral("P<FINVIRTANEN<<NIILO<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("XP82716024FIN7112214F1108213211271<426U<<<04")}, {}},
        {"letters for digits in the dates and number",
         {utoName, QStringLiteral("L898902C36UTO74O8I22F12O4I59ZE184226B<<<<<1O")},
         {utoName, utoData}, {}},
        {"B for 8 in the document number",
         {utoName, QStringLiteral("LB98902C36UTO7408122F1204159ZE184226B<<<<<10")},
         {utoName, utoData}, {}},
        {"O for 0 twice in a number of zeros, settled by the shape of the number",
         {QStringLiteral("P<TWNLIN<<MEI<HUA<<<<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("O000000000TWN7601015F1404018A234567893<<<<18")},
         {QStringLiteral("P<TWNLIN<<MEI<HUA<<<<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("0000000000TWN7601015F1404018A234567893<<<<18")}, {}},
        {"leading zero lost, trailing fillers lost",
         {QStringLiteral("P<HRVSPECIMEN<<SPECIMEN<<<<<<<<<<K<"),
          QStringLiteral("070070071HRV8212258F1407019<<<<<<<<<<<06")},
         {QStringLiteral("P<HRVSPECIMEN<<SPECIMEN<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("0070070071HRV8212258F1407019<<<<<<<<<<<<<<06")}, {}},
        {"fillers as small letters and a doubled filler",
         {QStringLiteral("P<CZESPECIMEN<<VZORK<<<<<<<<<<<KKKK KKK KKK KK"),
          QStringLiteral("99003853<1CZE1101018M1207046110101111<<<<<94")},
         {QStringLiteral("P<CZESPECIMEN<<VZOR<<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("99003853<1CZE1101018M1207046110101111<<<<<94")}, {}},
        {"name without fillers read, only K",
         {QStringLiteral("P<TWNLIN<<MEI<HUAKK KKK KKK KKK KKK KKK KKK KK KKK"),
          QStringLiteral("0000000000TWN7601015F1404018A234567893<<<<18")},
         {QStringLiteral("P<TWNLIN<<MEI<HUA<<<<<<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("0000000000TWN7601015F1404018A234567893<<<<18")}, {}},
        {"identity card with three lines, fillers as small letters",
         {QStringLiteral("IDCHES0002068<8<<<ccccccecccc<"), QStringLiteral("8102287 F1301014CHE<<<<ccccccc4"),
          QStringLiteral("VADIS<<QUO<< KKK KKK KK KKK KKK")},
         {QStringLiteral("IDCHES0002068<8<<<<<<<<<<<<<<<"), QStringLiteral("8102287F1301014CHE<<<<<<<<<<<4"),
          QStringLiteral("VADIS<<QUO<<<<<<<<<<<<<<<<<<<<")}, {}},
        {"G read as 6 in the number, where every check holds either way: the printed number says G",
         {utoName, QStringLiteral("L868902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {utoName, QStringLiteral("L8G8902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {QStringLiteral("L8G8902C3"), QStringLiteral("ANNA")}},
        {"6 read as G, the printed number says 6",
         {utoName, QStringLiteral("L8G8902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {utoName, QStringLiteral("L868902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {QStringLiteral("L868902C3")}},
        {"G and 6 with nothing printed to tell them: kept as read",
         {utoName, QStringLiteral("L868902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {utoName, QStringLiteral("L868902C33UTO7408122F1204159ZE184226B<<<<<16")},
         {QStringLiteral("ERIKSSON")}},
        {"two-line card with digits for the nationality",
         {QStringLiteral("IDROUSAVA<<SUPERMAN<<<<<<<<<<<<<<<<<"),
          QStringLiteral("HD198025<51328505095M1 3050901 2049941")},
         {QStringLiteral("IDROUSAVA<<SUPERMAN<<<<<<<<<<<<<<<<<"),
          QStringLiteral("HD198025<51328505095M130509012049941")}, {}},
    };
    for (const Case &c : cases) {
        QSet<QString> tokens(c.tokens.begin(), c.tokens.end());
        const ZoneRepairResult r = RepairZoneLines(c.raw, tokens);
        EXPECT_EQ(r.lines.join(QLatin1Char('|')).toStdString(), c.expected.join(QLatin1Char('|')).toStdString())
            << c.what;
        EXPECT_TRUE(r.failedChecks.isEmpty()) << c.what << ": " << r.failedChecks.join(',').toStdString();
    }
}

// A field whose check digit cannot be made to hold is reported, and nothing is invented.
TEST(ZoneRepair, FailingChecksAreReportedNotGuessed)
{
    // Birth date 740812 read as 740612: a digit-for-digit error no confusion explains.
    const ZoneRepairResult r = RepairZoneLines(
        {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
         QStringLiteral("L898902C36UTO7406122F1204159ZE184226B<<<<<10")});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.failedChecks.contains(QStringLiteral("DOGUMTARIHI")));
    EXPECT_TRUE(r.failedChecks.contains(QStringLiteral("COMPOSITE")));
    EXPECT_FALSE(r.failedChecks.contains(QStringLiteral("NO")));
    EXPECT_EQ(r.lines.at(1).mid(13, 6), QStringLiteral("740612"));
}

// A lost check digit cannot be verified: reported, and the fields it alone guards stay as read.
TEST(ZoneRepair, UnreadableCheckDigitIsReported)
{
    const ZoneRepairResult r = RepairZoneLines(
        {QStringLiteral("IDCHES0002068<8<<<<<<<<<<<<<<<"), QStringLiteral("8102287F1301014CHE<<<<<<<<<<<h"),
         QStringLiteral("VADIS<<QUO<<<<<<<<<<<<<<<<<<<<")});
    EXPECT_EQ(r.failedChecks, QStringList{QStringLiteral("COMPOSITE")});
    EXPECT_EQ(r.lines.at(1), QStringLiteral("8102287F1301014CHE<<<<<<<<<<<<"));
}

// Letters among the digits of a number are read as digits when the check digit agrees.
TEST(ZoneRepair, LettersAmongDigitsOfANumber)
{
    const ZoneRepairResult r = RepairZoneLines(
        {QStringLiteral("IDCHESOOD2068<8<<<<<<<<<<<<<<<"), QStringLiteral("8102287F1301014CHE<<<<<<<<<<<4"),
         QStringLiteral("VADIS<<QUO<<<<<<<<<<<<<<<<<<<<")});
    EXPECT_TRUE(r.failedChecks.isEmpty()) << r.failedChecks.join(',').toStdString();
    EXPECT_EQ(r.lines.value(0).toStdString(), "IDCHES0002068<8<<<<<<<<<<<<<<<");
}

TEST(ZoneRepair, NameDoubtsAreFlagged)
{
    const QString data = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");
    // K where a filler stood, no printed names to settle it.
    EXPECT_TRUE(RepairZoneLines({QStringLiteral("P<UTOERIKSSON<<ANNAKMARIA<<<<<K<<<KKKK"), data}).nameDoubtful);
    // A clean name with a real K is not doubted.
    EXPECT_FALSE(RepairZoneLines({QStringLiteral("P<UTONOVAK<<JAN<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<"), data}).nameDoubtful);
    // A digit inside the name.
    EXPECT_TRUE(RepairZoneLines({QStringLiteral("P<UTOER1KSSON<<ANNA<<<<<<<<<<<<<<<<<<<<<<<<<"), data}).nameDoubtful);
}

// A filler read as K at a given name's edge: the page's print repairs it; with nothing to
// settle it the name is in doubt, and a K the page prints stays.
TEST(ZoneRepair, FillerReadAsKAtAGivenNamesEdge)
{
    const QString l1 = QStringLiteral("IDCHEF8106534<6<<<<<<<<<<<<<<<");
    const QString l2 = QStringLiteral("6908049F3003080CHE<<<<<<<<<<<4");
    const QStringList printed = {QStringLiteral("ZUERCHER"), QStringLiteral("MIA"), QStringLiteral("LEA")};
    struct Case {
        const char *name;      // the name line as read
        QStringList tokens;    // words printed elsewhere on the page
        const char *expected;  // the name line repaired
        bool doubtful;
    } cases[] = {
        {"ZUERCHER<<MIA<KLEA<<<<<<<<<<<<", printed, "ZUERCHER<<MIA<LEA<<<<<<<<<<<<<", false},
        {"ZUERCHER<<MIAK<LEA<<<<<<<<<<<<", printed, "ZUERCHER<<MIA<LEA<<<<<<<<<<<<<", false},
        {"ZUERCHER<<MIA<KLEA<<<<<<<<<<<<", {}, "ZUERCHER<<MIA<KLEA<<<<<<<<<<<<", true},
        {"ZUERCHER<<MIA<KLEA<<<<<<<<<<<<", {QStringLiteral("ZUERCHER"), QStringLiteral("MIA"), QStringLiteral("KLEA")},
         "ZUERCHER<<MIA<KLEA<<<<<<<<<<<<", false},
        {"NOVAK<<KLAUS<<<<<<<<<<<<<<<<<<", {}, "NOVAK<<KLAUS<<<<<<<<<<<<<<<<<<", false},
        {"ZUERCHER<<MIA<LEA<<<<<<<<<<<<<", {}, "ZUERCHER<<MIA<LEA<<<<<<<<<<<<<", false},
        // A K at the name's end before the fillers is the name's own or a filler: the page
        // settles it; unsettled the K stays, in doubt.
        {"DURMUS<<IPEK<<<<<<<<<<<<<<<<<<", {QStringLiteral("ATAKUM")}, "DURMUS<<IPEK<<<<<<<<<<<<<<<<<<", true},
        {"CELIK<<MELEK<<<<<<<<<<<<<<<<<<", {}, "CELIK<<MELEK<<<<<<<<<<<<<<<<<<", true},
        {"CELIK<<MELEK<<<<<<<<<<<<<<<<<<", {QStringLiteral("CELIK"), QStringLiteral("MELEK")},
         "CELIK<<MELEK<<<<<<<<<<<<<<<<<<", false},
        {"MUNOZ<<CARMENK<<<<<<<<<<<<<<<<", {QStringLiteral("MUNOZ"), QStringLiteral("CARMEN")},
         "MUNOZ<<CARMEN<<<<<<<<<<<<<<<<<", false},
        // Fillers read as 0 or S put no doubt on a K inside the name, nor on an S that
        // cannot be a filler; fillers read as K do.
        {"KAYA<<SUKRU<<<<<<<0<<<<<<<<<<<", {}, "KAYA<<SUKRU<<<<<<<<<<<<<<<<<<<", false},
        {"KAYA<<SUKRU<<<<<<S<S<<S<S<<<<<", {}, "KAYA<<SUKRU<<<<<<<<<<<<<<<<<<<", false},
        {"KAYA<<SUKRU<<<<<<S<S<<KKKKKKKK", {}, "KAYA<<SUKRU<<<<<<<<<<<<<<<<<<<", true},
    };
    for (const Case &c : cases) {
        const QSet<QString> tokens(c.tokens.begin(), c.tokens.end());
        const ZoneRepairResult r = RepairZoneLines({l1, l2, QString::fromLatin1(c.name)}, tokens);
        EXPECT_EQ(r.lines.value(2).toStdString(), c.expected) << c.name << " tokens " << c.tokens.size();
        EXPECT_EQ(r.nameDoubtful, c.doubtful) << c.name << " tokens " << c.tokens.size();
        EXPECT_TRUE(r.failedChecks.isEmpty()) << c.name;
    }
}

TEST(ZoneRepair, BadInputDoesNotCrash)
{
    const QVector<QStringList> inputs = {
        {},
        {QString()},
        {QStringLiteral("P<")},
        {QStringLiteral("<<<<"), QStringLiteral("<<")},
        {QString(300, QLatin1Char('<')), QString(300, QLatin1Char('K'))},
        {QStringLiteral("P<UTO") + QString(80, QLatin1Char('K')), QString(60, QLatin1Char('8'))},
        {QStringLiteral("ÇŞĞÜÖİ«‹£€"), QStringLiteral("1234567890123456789012345678901234567890")},
    };
    for (const QStringList &in : inputs) {
        const ZoneRepairResult r = RepairZoneLines(in);
        if (r.ok())
            for (const QString &l : r.lines)
                EXPECT_EQ(l.size(), ZoneLineLength(r.format));
    }
}

// The alphabet and the code table settle what no check digit guards: Germany's "D<<" read as a
// zero or O, a filler letter stuck to a name the page prints
// without it.
TEST(ZoneRepair, AlphabetAndStructureSettleUnguardedReadings)
{
    const QString bdrName = QStringLiteral("P<BDRMUSTERMANN<<ERIKA<<<<<<<<<<<<<<<<<<<<<<");
    const QString bdrData = QStringLiteral("CA000000<4D<<6408125F1802212<<<<<<<<<<<<<<<6");
    const QString utoData = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");
    struct Case {
        const char *what;
        QStringList raw;
        QStringList tokens;  // words printed elsewhere on the page
        QStringList expected;
        bool nameDoubtful;
        bool nationalityDoubtful;
    };
    const QVector<Case> cases = {
        {"D<< read as 0<<", {bdrName, QStringLiteral("CA000000<40<<6408125F1802212<<<<<<<<<<<<<<<6")}, {},
         {bdrName, bdrData}, false, false},
        {"D<< read as O<< in both state fields",
         {QStringLiteral("P<O<<MUSTERMANN<<ERIKA<<<<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("CA000000<4O<<6408125F1802212<<<<<<<<<<<<<<<6")}, {},
         {QStringLiteral("P<D<<MUSTERMANN<<ERIKA<<<<<<<<<<<<<<<<<<<<<<"), bdrData}, false, false},
        {"a real O<< stays a doubt: no state has that code",
         {bdrName, QStringLiteral("CA000000<4OA<6408125F1802212<<<<<<<<<<<<<<<6")}, {},
         {bdrName, QStringLiteral("CA000000<4OA<6408125F1802212<<<<<<<<<<<<<<<6")}, false, false},
        {"a K doubled at a given name's start, the page prints it without",
         {QStringLiteral("P<UTOERIKSSON<<KANNA<MARIA<<<<<<<<<<<<<<<<<<"), utoData},
         {QStringLiteral("ERIKSSON"), QStringLiteral("ANNA"), QStringLiteral("MARIA")},
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"), utoData}, false, false},
        {"a K the page prints stays",
         {QStringLiteral("P<UTOERIKSSON<<KANNA<MARIA<<<<<<<<<<<<<<<<<<"), utoData},
         {QStringLiteral("ERIKSSON"), QStringLiteral("KANNA"), QStringLiteral("MARIA")},
         {QStringLiteral("P<UTOERIKSSON<<KANNA<MARIA<<<<<<<<<<<<<<<<<<"), utoData}, false, false},
        {"a nationality read with a digit that then names a state is believed",
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("L898902C36G8R7408122F1204159ZE184226B<<<<<10")}, {},
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("L898902C36GBR7408122F1204159ZE184226B<<<<<10")}, false, false},
        {"one that names no state stays a doubt",
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("L898902C36G8Q7408122F1204159ZE184226B<<<<<10")}, {},
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("L898902C36GBQ7408122F1204159ZE184226B<<<<<10")}, false, true},
        {"a digit inside the name is still a guess",
         {QStringLiteral("P<UTOER1KSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"), utoData}, {},
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"), utoData}, true, false},
    };
    for (const Case &c : cases) {
        const QSet<QString> tokens(c.tokens.begin(), c.tokens.end());
        const ZoneRepairResult r = RepairZoneLines(c.raw, tokens);
        EXPECT_EQ(r.lines.join(QLatin1Char('|')).toStdString(), c.expected.join(QLatin1Char('|')).toStdString()) << c.what;
        EXPECT_EQ(r.nameDoubtful, c.nameDoubtful) << c.what;
        EXPECT_EQ(r.doubtfulFields.contains(QStringLiteral("UYRUK")), c.nationalityDoubtful) << c.what;
    }
}

namespace {

QString withCheck(const QString &field) { return field + QString::number(IcaoCheckDigit(field)); }

// A TD1 zone with every check digit computed: number, birth and expiry dates.
QStringList td1Zone(const QString &number, const QString &birth, const QString &expiry)
{
    const QString first = QStringLiteral("I<NLD") + withCheck(number) + QString(15, QLatin1Char('<'));
    const QString upper = first.mid(5, 25);
    const QString middle = withCheck(birth) + QLatin1Char('M') + withCheck(expiry) + QStringLiteral("NLD")
                           + QString(11, QLatin1Char('<'));
    const QString second = middle + QString::number(IcaoCheckDigit(
                                        upper + middle.mid(0, 7) + middle.mid(8, 7) + middle.mid(18, 11)));
    return {first, second, QStringLiteral("DE<JONG<<DAAN<<<<<<<<<<<<<<<<<")};
}

}  // namespace

// OCR-B's 9 reads as O, or as "9O", on clean scans. The check digits choose among the
// look-alike readings before any second reading: a single change they alone settle leaves
// the zone settled (white, no re-read); a number exchanged for a look-alike, a choice among
// several readings that hold, or many changes are not settled (read again) or stay failed (red).
TEST(ZoneRepair, CheckDigitsChooseAmongLookAlikes)
{
    const QStringList zone = td1Zone(QStringLiteral("CG9XFGVD0"), QStringLiteral("690914"), QStringLiteral("261124"));
    // In "900109" a 9 in place of either 0 gives the same check digits, the composite's too.
    const QStringList zeros = td1Zone(QStringLiteral("CG90XF0V1"), QStringLiteral("690914"), QStringLiteral("261124"));
    const QStringList twin = td1Zone(QStringLiteral("CG9XFGVD0"), QStringLiteral("900109"), QStringLiteral("261124"));
    const auto edited = [](QStringList lines, int line, int pos, const QString &text, int drop = 0) {
        lines[line].replace(pos, drop, text);
        return lines;
    };
    struct Case {
        const char *what;
        QStringList raw;
        QStringList expected;  // the lines given back; empty: not compared
        bool held;             // every check holds (fields white)
        bool settled;          // no second reading needed
    };
    const Case cases[] = {
        {"as printed", zone, zone, true, true},
        {"9 of the birth date read O", edited(zone, 1, 1, QStringLiteral("O"), 1), zone, true, true},
        {"9 of the birth date's check digit read O", edited(zone, 1, 6, QStringLiteral("O"), 1), zone, true, true},
        {"9 of the number read 9O", edited(zone, 0, 8, QStringLiteral("O")), zone, true, true},
        {"9 of the number read 9O, trailing fillers lost",
         QStringList{zone[0].left(8) + QStringLiteral("O") + zone[0].mid(8, 7), zone[1], zone[2]}, zone, true, true},
        {"a filler run read one longer", edited(zone, 1, 20, QStringLiteral("<")), zone, true, true},
        {"9 of the number read O: repaired, read again", edited(zone, 0, 7, QStringLiteral("O"), 1), zone, true, false},
        {"0 of the number read O", edited(zone, 0, 13, QStringLiteral("O"), 1), zone, true, true},
        {"0 of the number read O and its 9 read 9O",
         edited(edited(zone, 0, 13, QStringLiteral("O"), 1), 0, 8, QStringLiteral("O")), zone, true, true},
        {"two 0 of the number read O: read again",
         edited(edited(zeros, 0, 8, QStringLiteral("O"), 1), 0, 11, QStringLiteral("O"), 1), zeros, true, false},
        {"two O of a date, either of which the checks take for the 9: stays failed",
         edited(edited(twin, 1, 2, QStringLiteral("O"), 1), 1, 5, QStringLiteral("O"), 1), {}, false, false},
        {"three 9 of the birth date read O: too many to choose",
         edited(edited(edited(zone, 1, 1, QStringLiteral("O"), 1), 1, 3, QStringLiteral("O"), 1), 1, 5,
                QStringLiteral("O"), 1),
         {}, false, false},
        {"a 9 read 4 (no look-alike): stays failed", edited(zone, 1, 1, QStringLiteral("4"), 1), {}, false, false},
    };
    for (const Case &c : cases) {
        const ZoneRepairResult r = RepairZoneLines(c.raw);
        ASSERT_TRUE(r.ok()) << c.what;
        if (!c.expected.isEmpty())
            EXPECT_EQ(r.lines.join(QLatin1Char('|')).toStdString(), c.expected.join(QLatin1Char('|')).toStdString())
                << c.what;
        EXPECT_EQ(r.failedChecks.isEmpty(), c.held) << c.what << ": " << r.failedChecks.join(',').toStdString();
        EXPECT_EQ(r.settled(), c.settled) << c.what << " (edits " << r.edits << ")";
    }
}

// A zone name has no check digit: readings of it vote, and the page's print settles it.
TEST(ZoneNameVote, PrintOrTwoAlikeReadingsSettleAName)
{
    struct Case {
        QStringList readings;  // the name taken first
        QStringList printed;   // what the page prints outside the zone
        QString name;
        bool settled;
    };
    const Case cases[] = {
        // A letter doubled by the first reading, read once by two more.
        {{"YILMAZ<<ENGIIN", "YILMAZ<<ENGIN", "YILMAZ<<ENGIN"}, {}, "YILMAZ<<ENGIN", true},
        {{"YILMAZ<<ENGIN", "YILMAZ<<ENGIN"}, {}, "YILMAZ<<ENGIN", true},
        // Three different readings: the first stands, unsettled.
        {{"YILMAZ<<ENGIIN", "YILMAZ<<ENGIN", "YILMAZ<<ENGLN"}, {}, "YILMAZ<<ENGIIN", false},
        {{"GARCIA<<JAVLER"}, {}, "GARCIA<<JAVLER", false},
        // The print settles a reading whatever the order; I read as L is not printed.
        {{"GARCIA<<JAVLER", "GARCIA<<JAVIER"}, {"Apellidos GARCIA", "Nombre JAVIER"}, "GARCIA<<JAVIER", true},
        // Printed with marks or the letter the zone spells out.
        {{"SAHIN<<AYSE"}, {"ŞAHİN", "AYŞE"}, "SAHIN<<AYSE", true},
        {{"KOEHLER<<JUERGEN"}, {"Köhler, Jürgen"}, "KOEHLER<<JUERGEN", true},
        // One part printed, the other not: no confirmation by the print.
        {{"KOEHLER<<JUERGFN"}, {"Köhler, Jürgen"}, "KOEHLER<<JUERGFN", false},
        // A lone letter between printed parts may be a filler read as K: the print does not
        // vouch for it; an initial is settled by readings that agree.
        {{"JANSEN<K<FEMKE"}, {"JANSEN", "FEMKE"}, "JANSEN<K<FEMKE", false},
        {{"SMITH<<JOHN<A", "SMITH<<JOHN<A"}, {"SMITH", "JOHN A"}, "SMITH<<JOHN<A", true},
        // An empty reading agrees with nothing.
        {{"", ""}, {}, "", false},
        // Fillers are read as K far more often than K as a filler: two readings with a K where
        // the name taken has a filler do not outvote it, and do not settle it either.
        {{"VIRTANEN<<MARIA<OLIVIA", "VIRTANEN<<MARIAKOLIVIA", "VIRTANEN<<MARIAKOLIVIA"}, {}, "VIRTANEN<<MARIA<OLIVIA", false},
        {{"VIRTANEN<<MARIA<OLIVIA", "VIRTANEN<<MARIAXOLIVIA", "VIRTANEN<<MARIAXOLIVIA"}, {}, "VIRTANEN<<MARIA<OLIVIA", false},
        // Other letters do outvote it.
        {{"OZCAN<<ILGAZ", "OZCAN<<ILGAL", "OZCAN<<ILGAL"}, {}, "OZCAN<<ILGAL", true},
    };
    for (const Case &c : cases) {
        const ZoneNameVote v = ChooseZoneName(c.readings, PageTokens(c.printed));
        EXPECT_EQ(v.name, c.name) << qPrintable(c.readings.join(QLatin1Char(' ')));
        EXPECT_EQ(v.settled, c.settled) << qPrintable(c.readings.join(QLatin1Char(' ')));
    }
}

// The name row's shapes confirm an engine's reading spelled alike, or alike once the K or X it
// made of a filler beside a filler (or at the name's end) is dropped; one round letter the
// shapes hardly tell from another counts as alike, two do not.
TEST(ZoneNameVote, ShapesConfirmAReadingSpelledAlike)
{
    // A card's name line read by shapes: `nearly` adds, per place, letters fitting as well.
    const auto shapes = [](const QString &name, const QMap<int, QString> &nearly = {}) {
        ZoneNameShapes s;
        s.line = name.leftJustified(30, QLatin1Char('<'));
        for (int i = 0; i < s.line.size(); ++i)
            s.nearly << QString(s.line.at(i)) + nearly.value(i);
        return s;
    };
    struct Case {
        ZoneNameShapes shapes;
        QStringList readings;
        QString agreed;
    };
    const Case cases[] = {
        {shapes("AKIN<<ENGIN"), {"AKIN<<ENGIN"}, "AKIN<<ENGIN"},
        {shapes("AKIN<<ENGIN"), {"AKIN<<ENGIIN", "AKIN<<ENGIN"}, "AKIN<<ENGIN"},
        {shapes("AKIN<<ENGIN"), {"AKIN<<ENGIIN", "AKIN<<ENGLN"}, ""},
        {shapes("YILDIZ<<SEDA"), {"VILDIZ<<SEDA", "YILDIZ<<SEDA"}, "YILDIZ<<SEDA"},
        // Fillers the engine read as K: beside a filler, at the end, twice.
        {shapes("OZCAN<<ILGAZ"), {"OZCAN<K<<ILGAZ"}, "OZCAN<<ILGAZ"},
        {shapes("ASLAN<<IPEK"), {"ASLAN<K<IPEK"}, "ASLAN<<IPEK"},
        {shapes("MUNOZ<<JAVIER"), {"MUNOZ<<JAVIERK"}, "MUNOZ<<JAVIER"},
        {shapes("OZCAN<<ILGAZ"), {"OZCANK<K<ILGAZ"}, "OZCAN<<ILGAZ"},
        // A name's own K stays, and a K inside a name part is no filler.
        {shapes("ASLAN<<IPEK"), {"ASLAN<<IPEK"}, "ASLAN<<IPEK"},
        {shapes("ASLAN<<IPEK"), {"ASLAN<<IPE"}, ""},
        {shapes("AKIN<<ENGIN"), {"AIN<<ENGIN"}, ""},
        // The shapes' own blind spot: O and Q alike once, not twice.
        {shapes("QZCAN<<ILGAZ", {{0, "O"}}), {"OZCAN<<ILGAZ"}, "OZCAN<<ILGAZ"},
        {shapes("QZCAN<<ILGAQ", {{0, "O"}, {11, "Z"}}), {"OZCAN<<ILGAZ"}, ""},
        // No shapes read, nothing confirmed.
        {ZoneNameShapes(), {"AKIN<<ENGIN"}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZoneNameAgreedByShapes(c.shapes, ZoneFormat::TD1, c.readings), c.agreed)
            << qPrintable(c.readings.join(QLatin1Char(' '))) << " / " << qPrintable(c.shapes.line);
}

// The engine errs alike on every reading of the same print: readings that agree settle a
// name only where the letters' shapes, when read, spell it alike; the print still settles it.
TEST(ZoneNameVote, ReadingsAlikeSettleNothingTheShapesSpellOtherwise)
{
    const auto shapes = [](const QString &name) {
        ZoneNameShapes s;
        s.line = name.leftJustified(30, QLatin1Char('<'));
        for (int i = 0; i < s.line.size(); ++i)
            s.nearly << QString(s.line.at(i));
        return s;
    };
    struct Case {
        QStringList readings;
        ZoneNameShapes shapes;
        QStringList printed;
        QString name;
        bool settled;
    };
    const Case cases[] = {
        {{"WILLTAMS<<JOHN", "WILLTAMS<<JOHN"}, shapes("WILLIAMS<<JOHN"), {}, "WILLTAMS<<JOHN", false},
        {{"ACARK<<ELIF", "ACARK<<ELIF", "ACARK<<ELIF"}, shapes("ACAR<<ELIF"), {}, "ACARK<<ELIF", false},
        {{"ENGIIN<<AKIN", "ENGIN<<AKIN", "ENGIN<<AKIN"}, shapes("ENGLN<<AKIN"), {}, "ENGIIN<<AKIN", false},
        // The shapes spell the agreed name alike, or none were read: the agreement stands.
        {{"WILLTAMS<<JOHN", "WILLIAMS<<JOHN", "WILLIAMS<<JOHN"}, shapes("WILLIAMS<<JOHN"), {}, "WILLIAMS<<JOHN", true},
        {{"WILLTAMS<<JOHN", "WILLTAMS<<JOHN"}, ZoneNameShapes(), {}, "WILLTAMS<<JOHN", true},
        // The print outside the zone settles it whatever the shapes.
        {{"WILLIAMS<<JOHN", "WILLIAMS<<JOHN"}, shapes("WILLTAMS<<JOHN"), {"WILLIAMS", "JOHN"}, "WILLIAMS<<JOHN", true},
    };
    for (const Case &c : cases) {
        const ZoneNameVote v = ChooseZoneName(c.readings, PageTokens(c.printed), c.shapes, ZoneFormat::TD1);
        EXPECT_EQ(v.name, c.name) << qPrintable(c.readings.join(QLatin1Char(' ')));
        EXPECT_EQ(v.settled, c.settled) << qPrintable(c.readings.join(QLatin1Char(' ')));
    }
}

// Shapes read letter by letter: each position's best shape, and where a check digit fails the
// one close second shape that makes it hold. Two that would both make it hold prove neither.
TEST(ZoneLettersByChecks, CloseSecondShapesChosenByTheCheckDigits)
{
    const QStringList printed = {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
                                 QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10")};
    // Every position certain of its printed character, except where `seen` puts another first.
    const auto rows = [&](const QVector<std::tuple<int, int, QString, QVector<double>>> &seen) {
        QVector<QVector<ZoneLetterChoices>> out;
        for (const QString &line : printed) {
            QVector<ZoneLetterChoices> row;
            for (QChar c : line)
                row << ZoneLetterChoices{QString(c) + QStringLiteral("#"), {0.9, 0.1}};
            out << row;
        }
        for (const auto &[line, pos, chars, fits] : seen)
            out[line][pos] = ZoneLetterChoices{chars, fits};
        return out;
    };
    struct Case {
        const char *what;
        QVector<std::tuple<int, int, QString, QVector<double>>> seen;
        QString number;  // the number the lines give (first nine of line 2)
    };
    const Case cases[] = {
        {"as printed", {}, QStringLiteral("L898902C3")},
        // 8 seen as B, the 8 nearly as good: the check takes the 8.
        {"8 seen as B", {{1, 1, QStringLiteral("B8E"), {0.80, 0.78, 0.5}}}, QStringLiteral("L898902C3")},
        // A date position allows digits only: the S is no choice there.
        {"5 seen as S in a date", {{1, 26, QStringLiteral("S5"), {0.8, 0.7}}}, QStringLiteral("L898902C3")},
        // Far second choices are not tried: the check stays failing.
        {"far second", {{1, 1, QStringLiteral("B8"), {0.9, 0.5}}}, QStringLiteral("LB98902C3")},
        // I first, L and 1 equally close: both satisfy the check, neither is taken.
        {"two equal rivals", {{1, 0, QStringLiteral("IL1"), {0.8, 0.75, 0.75}}}, QStringLiteral("I898902C3")},
    };
    for (const Case &c : cases) {
        const QStringList lines = ZoneLinesByChecks(ZoneFormat::TD3, rows(c.seen));
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines[1].left(9), c.number) << c.what;
        if (c.number == printed[1].left(9)) {
            EXPECT_EQ(lines, printed) << c.what;
        }
    }
    // Rows of the wrong length or count give nothing.
    EXPECT_TRUE(ZoneLinesByChecks(ZoneFormat::TD1, rows({})).isEmpty());
}

namespace {

// A TD2 card's zone with every check digit computed; `optional` of up to seven characters.
QStringList td2Zone(const QString &number, const QString &optional)
{
    const QString data = withCheck(number) + QStringLiteral("D<<") + withCheck(QStringLiteral("850312")) + QLatin1Char('F')
                         + withCheck(QStringLiteral("300101")) + optional.leftJustified(7, QLatin1Char('<'));
    const QString composite = data.left(10) + data.mid(13, 7) + data.mid(21, 14);
    return {QStringLiteral("IDD<<MUSTER<<ANNA").leftJustified(36, QLatin1Char('<')),
            data + QString::number(IcaoCheckDigit(composite))};
}

// A TD1 card's zone whose composite is computed over `optional` (line 2, positions 19-29)
// and then read with `readOptional` there instead.
QStringList td1Optional(const QString &optional, const QString &readOptional)
{
    const QString first = QStringLiteral("I<NLD") + withCheck(QStringLiteral("SPECI2014")) + QString(15, QLatin1Char('<'));
    const QString middle = withCheck(QStringLiteral("650310")) + QLatin1Char('F') + withCheck(QStringLiteral("310101"))
                           + QStringLiteral("NLD") + optional.leftJustified(11, QLatin1Char('<'));
    const QString composite = QString::number(
        IcaoCheckDigit(first.mid(5, 25) + middle.mid(0, 7) + middle.mid(8, 7) + middle.mid(18, 11)));
    QString second = middle + composite;
    second.replace(18, 11, readOptional.leftJustified(11, QLatin1Char('<')));
    return {first, second, QStringLiteral("DE<JONG<<DAAN<<<<<<<<<<<<<<<<<")};
}

// A visa's zone (MRV-B) with its optional data of up to eight characters.
QStringList visaZone(const QString &optional)
{
    return {QStringLiteral("V<UTOERIKSSON<<ANNA<MARIA").leftJustified(36, QLatin1Char('<')),
            withCheck(QStringLiteral("L89889012")) + QStringLiteral("UTO") + withCheck(QStringLiteral("400907"))
                + QLatin1Char('F') + withCheck(QStringLiteral("961004")) + optional.leftJustified(8, QLatin1Char('<'))};
}

}  // namespace

// An empty optional field holds fillers only. A filler read as "0", "K" or "A" weighs what a
// filler weighs, so the checks cannot tell them apart; a stray run among fillers is taken for
// the fillers it was where the checks allow, and in doubt where they vouch for it alone.
TEST(ZoneRepair, StrayCharactersInEmptyOptionalData)
{
    struct Case {
        const char *what;
        QStringList raw;
        QString optional;  // the optional data given back, fillers removed
        bool doubt;        // the optional data in doubt (red)
        bool held;         // every check holds
    };
    const QString tdNo = QStringLiteral("C01X00T47");
    const Case cases[] = {
        {"TD2: a filler read as 0", [&] { QStringList z = td2Zone(tdNo, {}); z[1][30] = QLatin1Char('0'); return z; }(),
         {}, false, true},
        {"TD2: a filler read as O, which the composite would take for 0",
         [&] { QStringList z = td2Zone(tdNo, {}); z[1][28] = QLatin1Char('O'); return z; }(), {}, false, true},
        {"TD2: a real personal number stays", td2Zone(tdNo, QStringLiteral("1234567")), QStringLiteral("1234567"), false,
         true},
        {"TD1: fillers read as SKKKK", td1Optional({}, QStringLiteral("SKKKK")), {}, false, true},
        {"TD1: a lone 4 the composite fails with", td1Optional({}, QStringLiteral("<<<4")), {}, false, true},
        {"TD1: a lone 4 the composite holds with stays, in doubt", td1Optional(QStringLiteral("<<<4"), QStringLiteral("<<<4")),
         QStringLiteral("4"), true, true},
        {"TD1: a real optional number stays", td1Optional(QStringLiteral("BSN1234567"), QStringLiteral("BSN1234567")),
         QStringLiteral("BSN1234567"), false, true},
        {"visa: fillers read as KKK", visaZone(QStringLiteral("<<KKK")), {}, false, true},
        {"visa: a lone 7 no check settles", visaZone(QStringLiteral("<7")), QStringLiteral("7"), true, true},
        {"TD3: a filler read as O under an empty field's check",
         {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
          QStringLiteral("L898902C36UTO7408122F1204159<<<<<<O<<<<<<<08")},
         {}, false, true},
    };
    for (const Case &c : cases) {
        const ZoneRepairResult r = RepairZoneLines(c.raw);
        ASSERT_TRUE(r.ok()) << c.what;
        QString optional;
        switch (r.format) {
        case ZoneFormat::TD1: optional = r.lines.value(1).mid(18, 11); break;
        case ZoneFormat::TD2: optional = r.lines.value(1).mid(28, 7); break;
        case ZoneFormat::TD3: optional = r.lines.value(1).mid(28, 14); break;
        default: optional = r.lines.value(1).mid(28); break;
        }
        EXPECT_EQ(optional.remove(QLatin1Char('<')).toStdString(), c.optional.toStdString()) << c.what;
        EXPECT_EQ(r.doubtfulFields.contains(QStringLiteral("IDNO")), c.doubt) << c.what;
        EXPECT_EQ(r.failedChecks.isEmpty(), c.held) << c.what << ": " << r.failedChecks.join(',').toStdString();
    }
}

// A letter and a digit ten apart (G and 6, R and 7) weigh the same in every check: the number
// printed elsewhere on the page tells them apart, misread as that print may be. The print is
// read less surely than the zone: taken where OCR-B's G and 6 or a number of more regular runs
// back it, else taken in doubt.
TEST(ZoneRepair, PrintSettlesCheckTwinsInANumber)
{
    const QString name = QStringLiteral("DE<JONG<<DAAN<<<<<<<<<<<<<<<<<");
    const auto zone = [&](const QString &number) {
        QStringList z = td1Zone(number, QStringLiteral("650310"), QStringLiteral("310101"));
        z[2] = name;
        return z;
    };
    struct Case {
        const char *what;
        QString read;        // the number as the zone reads it
        QStringList tokens;  // the page's print
        QString expected;
        bool doubt;
    } cases[] = {
        {"R read for 7, the print says 7", QStringLiteral("R09586373"), {QStringLiteral("709586373")},
         QStringLiteral("709586373"), false},
        {"6 read for G, the print misread O for 0", QStringLiteral("L868902C3"), {QStringLiteral("L8G89O2C3")},
         QStringLiteral("L8G8902C3"), false},
        {"the print reads 1 for the zone's B: taken, in doubt", QStringLiteral("AB1234567"), {QStringLiteral("A11234567")},
         QStringLiteral("A11234567"), true},
        {"a letter the print confirms stays", QStringLiteral("R09586373"), {QStringLiteral("R09586373")},
         QStringLiteral("R09586373"), false},
        {"nothing printed like it: kept as read", QStringLiteral("R09586373"),
         {QStringLiteral("DAAN"), QStringLiteral("123456789")}, QStringLiteral("R09586373"), false},
    };
    for (const Case &c : cases) {
        // The zone as printed carries the expected number: read with the twin in its place.
        QStringList raw = zone(c.expected);
        raw[0].replace(5, 9, c.read);
        const QSet<QString> tokens(c.tokens.begin(), c.tokens.end());
        const ZoneRepairResult r = RepairZoneLines(raw, tokens);
        EXPECT_EQ(r.lines.value(0).mid(5, 9).toStdString(), c.expected.toStdString()) << c.what;
        EXPECT_TRUE(r.failedChecks.isEmpty()) << c.what << ": " << r.failedChecks.join(',').toStdString();
        EXPECT_EQ(r.doubtfulFields.contains(QStringLiteral("NO")), c.doubt) << c.what;
    }
}

// Poor print makes a G a 6 and the checks weigh both alike: a number whose 6 stands beside a
// letter is red; a G, and a 6 among digits, stand, and so does a 6 where Turkey's number
// shapes (A99A99999 on cards, A99999999 in passports) have a digit.
TEST(ZoneRepair, SixBesideALetterOfANumberIsInDoubt)
{
    const QString name = QStringLiteral("WILLIAMS<<JOHN<<<<<<<<<<<<<<<<");
    struct Case {
        QString number;
        QStringList printed;
        bool doubt;
        const char *state = "NLD";
    } cases[] = {
        {QStringLiteral("416S79273"), {}, true},
        {QStringLiteral("X61234567"), {}, true},
        {QStringLiteral("12345676A"), {}, true},
        {QStringLiteral("41GS79273"), {}, false},
        {QStringLiteral("123456789"), {}, false},
        {QStringLiteral("CG9XFGVD0"), {}, false},
        {QStringLiteral("V96V97579"), {}, false, "TUR"},
        {QStringLiteral("U61234567"), {}, false, "TUR"},
        {QStringLiteral("V96V97579"), {}, true, "NLD"},
        {QStringLiteral("416S79273"), {}, true, "TUR"},
    };
    for (const Case &c : cases) {
        QStringList raw = td1Zone(c.number, QStringLiteral("650310"), QStringLiteral("310101"));
        raw[0].replace(2, 3, QLatin1String(c.state));
        raw[2] = name;
        const ZoneRepairResult r = RepairZoneLines(raw, PageTokens(c.printed));
        EXPECT_EQ(r.lines.value(0).mid(5, 9).toStdString(), c.number.toStdString());
        EXPECT_TRUE(r.failedChecks.isEmpty()) << c.number.toStdString();
        EXPECT_EQ(ZoneRedFields(r).contains(QStringLiteral("EDIT_PASS_NO")), c.doubt) << c.number.toStdString() << " " << c.state;
    }
}

// A Turkish identity card's number is a letter, two digits, a letter and five digits: a
// reading of another shape is red even when its check digit holds.
TEST(ZoneVerdict, TurkishCardNumberOfAnotherShapeIsRed)
{
    struct Case {
        const char *number, *state;
        bool red;
    } cases[] = {{"LESJ4Z54<", "TUR", true}, {"L65J4254<", "TUR", true}, {"L65J42542", "TUR", false},
                 {"LESJ4Z54<", "NLD", false}};
    for (const Case &c : cases) {
        QStringList raw = td1Zone(QString::fromLatin1(c.number), QStringLiteral("990828"), QStringLiteral("280429"));
        raw[0].replace(2, 3, QLatin1String(c.state));
        const ZoneRepairResult r = RepairZoneLines(raw, PageTokens({}));
        EXPECT_TRUE(r.failedChecks.isEmpty()) << c.number;
        EXPECT_EQ(ZoneRedFields(r).contains(QStringLiteral("EDIT_PASS_NO")), c.red) << c.number << " " << c.state;
    }
}

// A state may print a wrong check digit: two look-alikes or more exchanged in the numbers
// until every check held make them right by chance, so the numbers are red; one exchange,
// or an O read for 0, is the ordinary repair.
TEST(ZoneVerdict, NumbersMadeToHoldByExchangesAreRed)
{
    struct Case {
        int exchanges, zerosForO;
        bool red;
    } cases[] = {{0, 0, false}, {1, 0, false}, {1, 1, false}, {2, 1, false}, {2, 0, true}, {4, 0, true}, {3, 1, true}};
    const QStringList zone = td1Zone(QStringLiteral("121278219"), QStringLiteral("650310"), QStringLiteral("310101"));
    for (const Case &c : cases) {
        ZoneRepairResult r = RepairZoneLines(zone);
        ASSERT_TRUE(r.failedChecks.isEmpty());
        r.numberExchanges = c.exchanges;
        r.zerosForO = c.zerosForO;
        const QStringList red = ZoneRedFields(r);
        EXPECT_EQ(red.contains(QStringLiteral("EDIT_PASS_NO")), c.red) << c.exchanges << " " << c.zerosForO;
        EXPECT_EQ(red.contains(QStringLiteral("EDIT_PASS_IDNO")), c.red) << c.exchanges << " " << c.zerosForO;
    }
}

// A date no calendar has is red even when every check held; fillers for an unknown part are no fault.
TEST(ZoneVerdictDates, ImpossibleDatesAreRedWhateverTheirChecks)
{
    struct Case {
        ZoneFormat format;
        QString birth, expiry;
        bool birthRed, expiryRed;
    };
    const QVector<Case> cases = {
        {ZoneFormat::TD3, "850229", "270122", false, false},   // 29 February
        {ZoneFormat::MRVA, "940825", "M27012", false, true},  // a letter in the expiry
        {ZoneFormat::TD3, "947025", "270122", true, false},   // month 70
        {ZoneFormat::TD2, "8501<<", "270132", false, true},   // unknown day; 32nd
        {ZoneFormat::TD1, "850230", "270122", true, false},   // 30 February
        {ZoneFormat::TD1, "<<<<<<", "270100", false, true},   // unknown birth date; day 0
    };
    for (const Case &c : cases) {
        ZoneRepairResult z;
        z.format = c.format;
        z.checksHeld = z.checksTotal = ZoneChecks(c.format).size();
        const int len = ZoneLineLength(c.format);
        z.lines = QStringList(ZoneLineCount(c.format), QString(len, QLatin1Char('<')));
        for (const ZoneCheck &check : ZoneChecks(c.format)) {
            const ZoneRange &r = check.guarded.first();
            if (check.what == QLatin1String("DOGUMTARIHI"))
                z.lines[r.line - 1].replace(r.first - 1, 6, c.birth);
            if (check.what == QLatin1String("SONGECERLILIK"))
                z.lines[r.line - 1].replace(r.first - 1, 6, c.expiry);
        }
        const QStringList red = ZoneRedFields(z);
        EXPECT_EQ(red.contains(QStringLiteral("EDIT_DOGUMTARIHI")), c.birthRed) << c.birth.toStdString();
        EXPECT_EQ(red.contains(QStringLiteral("EDIT_PASS_EXPIRE")), c.expiryRed) << c.expiry.toStdString();
    }
}
