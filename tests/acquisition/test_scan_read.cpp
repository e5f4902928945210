// Scanned documents read end to end: generated cards scanned through SANE backends, read by
// the OCR engine and stored, in process and through kovalix-cli.
#include "DocGen.h"
#include "SaneTestConfig.h"
#include "acquisition/scan/ScanService.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

void setting(const char *section, const char *key, const QString &value)
{
    WriteSetting("Kovalix", section, key, value);
}

// A card as a sheet-fed scanner delivers it: on the bed, a little askew, lying on its side.
QString scannedCard(const QString &name, DocKind kind, quint64 seed)
{
    RenderOptions o;
    o.seed = seed;
    o.degrade = *degradationPreset("mild", seed);
    o.degrade.marginMm = 5;
    o.degrade.skewDegrees = 1.5;
    o.degrade.quarterTurns = 1;
    o.degrade.jpegQuality = 0;
    const QString path = SaneTestConfig::path(name);
    EXPECT_TRUE(writePnm(path, renderDocument(randomTruth(seed, kind), kind, o)));
    return path;
}

struct CliRun {
    int code = -1;
    QList<QJsonObject> records;
    QStringList lines;
    QString err;
};

CliRun cli(const SaneTestConfig &sane, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(sane.environment());
    p.start(QStringLiteral(KOVALIX_CLI), args);
    EXPECT_TRUE(p.waitForFinished(300000));
    CliRun r;
    r.code = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        r.lines << QString::fromUtf8(line);
        if (line.startsWith('{'))
            r.records << QJsonDocument::fromJson(line).object();
    }
    return r;
}

}  // namespace

TEST(ScanRead, ACardScannedThroughPnmIsReadAndStored)
{
    TempHome home;
    SaneTestConfig sane;
    ScriptedOperator op;
    const QString card = scannedCard("card.pnm", DocKind::CardFront, 11);
    setting("Common", "Default Scanner", "pnm:0");
    setting("Scanner", "SANE Secenekleri", "filename=" + card);
    setting("Scanner", "Default Resolution", "300");

    Workstation station;
    ReadSession &session = station.session();
    session.ScanAndRead();
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join('|').toStdString();
    EXPECT_EQ(session.state().kindName, "TC Nüfus Cüzdanı-Ön Yüz");
    EXPECT_EQ(session.form().text("EDIT_TCNO"), randomTruth(11, DocKind::CardFront).tcNo);
    bool stored = false;
    session.form().text("EDIT_KIMLIKID").toLongLong(&stored);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(QFile::exists(session.state().archiveImagePath));
    EXPECT_DOUBLE_EQ(CurrentSettings().resolution, 300);
    EXPECT_FALSE(session.state().readBusy);
    EXPECT_TRUE(op.statuses.contains("Kimlik Taranıyor..."));
}

TEST(ScanRead, BothSidesOfADuplexPassAreReadIntoOneRecord)
{
    TempHome files;
    SaneTestConfig sane;
    sane.setKovtest({"pages=" + scannedCard("front.pnm", DocKind::CardFront, 5) + "|"
                     + scannedCard("back.pnm", DocKind::CardBack, 5),
                     "resolution=list:150|300|600"});
    const QString home = files.path("desk");
    QDir().mkpath(home);
    WriteSetting(home + "/Kovalix.Ini", "Common", "Default Scanner", "Kovalix Test Card Duplex");
    const CliRun r = cli(sane, {"--home", home, "scan"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 2) << r.lines.join('\n').toStdString();
    const QJsonObject f = r.records[0], b = r.records[1];
    EXPECT_EQ(f["file"].toString(), "Kovalix Test Card Duplex#1");
    EXPECT_EQ(f["kind"].toString(), "TC Nüfus Cüzdanı-Ön Yüz");
    EXPECT_EQ(b["kind"].toString(), "TC Nüfus Cüzdanı-Arka Yüz");
    EXPECT_EQ(f["fields"].toObject()["EDIT_TCNO"].toString(), randomTruth(5, DocKind::CardFront).tcNo);
    EXPECT_TRUE(f["record"].isDouble());
    EXPECT_EQ(f["record"], b["record"]);
    EXPECT_TRUE(f["status"].toString().startsWith("Okuma tamamlandı."));
    EXPECT_TRUE(sane.log().contains("set source=ADF Duplex"));
    EXPECT_TRUE(sane.log().contains("set resolution=300"));
}

TEST(ScanRead, AFeederBatchGivesOneReadPerPage)
{
    TempHome files;
    SaneTestConfig sane;
    const QString home = files.path("desk");
    QDir().mkpath(home);
    WriteSetting(home + "/Kovalix.Ini", "Scanner", "SANE Secenekleri",
                 "source=Automatic Document Feeder;test-picture=Grid");
    WriteSetting(home + "/Kovalix.Ini", "Scanner", "Default Resolution", "75");
    const CliRun r = cli(sane, {"--home", home, "scan", "--device", "test:0", "--kind", "TANIMSIZ"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 10);
    QSet<qint64> rows;
    for (int i = 0; i < r.records.size(); ++i) {
        EXPECT_EQ(r.records[i]["file"].toString(), QString("test:0#%1").arg(i + 1));
        EXPECT_EQ(r.records[i]["kind"].toString(), "TANIMSIZ");
        rows << qint64(r.records[i]["record"].toDouble());
    }
    EXPECT_EQ(rows.size(), 10);  // every page its own record
}

TEST(ScanRead, CommandLineScannerListAndRefusals)
{
    TempHome files;
    SaneTestConfig sane;
    const QString home = files.path("desk");
    QDir().mkpath(home);
    WriteSetting(home + "/Kovalix.Ini", "Common", "Default Scanner", "Noname frontend-tester");
    const CliRun list = cli(sane, {"--home", home, "scanners"});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_EQ(list.lines.size(), 5);
    // The configured name selects the last device of that name.
    EXPECT_TRUE(list.lines.contains("* test:1\tNoname frontend-tester\tvirtual device"))
        << list.lines.join('\n').toStdString();
    EXPECT_TRUE(list.lines.contains("  test:0\tNoname frontend-tester\tvirtual device"));

    struct Case {
        QStringList args;
        QString defaultScanner;
        int code;
        QString message;
    } cases[] = {
        {{"scan"}, "", 1, "Lütfen Önce Tarayıcıyı Seçiniz"},
        {{"scan", "--device", "Yok"}, "", 1, "Yok Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz."},
        {{"scan", "--bogus"}, "test:0", 2, "Bilinmeyen seçenek: --bogus"},
        {{"scanners", "fazla"}, "", 2, "kullanım"},
    };
    for (const Case &c : cases) {
        WriteSetting(home + "/Kovalix.Ini", "Common", "Default Scanner", c.defaultScanner);
        const CliRun r = cli(sane, QStringList{"--home", home} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.records.isEmpty());
    }
    SaneTestConfig none(QStringList{});
    const CliRun empty = cli(none, {"--home", home, "scanners"});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains("Bağlı Tarayıcı Bulunamadı!")) << empty.err.toStdString();
}
