#include "DocGen.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

struct CliRun {
    int code = -1;
    QList<QJsonObject> records;
    QString err;
};

CliRun cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KOVALIX_CLI), args);
    EXPECT_TRUE(p.waitForFinished(300000));
    CliRun r;
    r.code = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            r.records << QJsonDocument::fromJson(line).object();
    return r;
}

QString document(const TempHome &home, const QString &name, DocKind kind, quint64 seed)
{
    RenderOptions o;
    o.seed = seed;
    o.degrade = *degradationPreset("mild", seed);
    const QString path = home.path(name);
    EXPECT_TRUE(writeImage(path, renderDocument(randomTruth(seed, kind), kind, o)));
    return path;
}

}  // namespace

// Both sides of one card in one run are one record, one line, with every field: the
// booklet card and the chip card alike. A back read before its front is a record of its own.
TEST(CliRead, FrontThenBackPrintOneRecordWithEveryField)
{
    struct Case {
        DocKind front, back;
        quint64 seed;
        const char *frontKind, *backKind;
        const char *backField;  // a field only the back gives
        bool backFirst;
    } cases[] = {
        {DocKind::CardFront, DocKind::CardBack, 5, "TC Nüfus Cüzdanı-Ön Yüz", "TC Nüfus Cüzdanı-Arka Yüz", "EDIT_NKO_IL",
         false},
        {DocKind::ChipFront, DocKind::ChipBack, 11, "TC Kimlik Kartı-Ön Yüz", "TC Kimlik Kartı-Arka Yüz", "EDIT_ANAADI",
         false},
        {DocKind::ChipFront, DocKind::ChipBack, 11, "TC Kimlik Kartı-Ön Yüz", "TC Kimlik Kartı-Arka Yüz", "EDIT_ANAADI",
         true},
    };
    for (const Case &c : cases) {
        TempHome files;
        const QString home = files.path("desk");  // does not exist yet: made on first use
        const QString front = document(files, "front.png", c.front, c.seed);
        const QString back = document(files, "back.jpg", c.back, c.seed);
        const CliRun r = cli({"--home", home, "read", c.backFirst ? back : front, c.backFirst ? front : back});
        const std::string what = std::string(c.frontKind) + (c.backFirst ? " back first" : "");
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        if (c.backFirst) {
            ASSERT_EQ(r.records.size(), 2) << what;
            EXPECT_EQ(r.records[0]["kind"].toString(), c.backKind) << what;
            EXPECT_EQ(r.records[1]["kind"].toString(), c.frontKind) << what;
            EXPECT_FALSE(r.records[1].contains("back")) << what;
            continue;
        }
        ASSERT_EQ(r.records.size(), 1) << what;
        const QJsonObject o = r.records[0];
        EXPECT_EQ(o["file"].toString(), front) << what;
        EXPECT_EQ(o["back"].toString(), back) << what;
        EXPECT_EQ(o["kind"].toString(), c.frontKind) << what;
        EXPECT_EQ(o["back_kind"].toString(), c.backKind) << what;
        EXPECT_EQ(o["fields"].toObject()["EDIT_TCNO"].toString(), randomTruth(c.seed, c.front).tcNo) << what;
        EXPECT_FALSE(o["fields"].toObject()[c.backField].toString().isEmpty()) << what;
        // A clean chip card's number, which has no check digit, is read right and confirmed
        // by a second reading: it is not left red.
        if (c.front == DocKind::ChipFront) {
            EXPECT_EQ(o["fields"].toObject()["EDIT_PASS_NO"].toString(), randomTruth(c.seed, c.front).chipNumber) << what;
            EXPECT_FALSE(o["red"].toArray().contains(QJsonValue(QStringLiteral("EDIT_PASS_NO")))) << what;
        }
        EXPECT_TRUE(o["record"].isDouble()) << what;
        EXPECT_TRUE(QFile::exists(o["archive"].toString())) << what;
        EXPECT_TRUE(QFile::exists(o["back_archive"].toString())) << what;
        EXPECT_NE(o["archive"], o["back_archive"]) << what;
        EXPECT_TRUE(o["status"].toString().startsWith("Okuma tamamlandı.")) << what;
        if (c.front == DocKind::CardFront)  // the booklet's layout score
            EXPECT_GT(o["score"].toDouble(), 0.65) << what;
        EXPECT_GE(o["ocr_ms"].toDouble(), 0) << what;
        EXPECT_TRUE(o["red"].isArray()) << what;
        EXPECT_TRUE(QFile::exists(home + "/Kovalix.Ini"));
        EXPECT_TRUE(QFile::exists(home + "/DB/KIMLIK.db"));
    }
}

TEST(CliRead, ThePickerIsAnsweredByKind)
{
    TempHome files;
    QImage blank(1200, 800, QImage::Format_RGB32);
    blank.fill(Qt::white);
    blank.setPixel(10, 10, qRgb(0, 0, 0));  // not all border: the crop keeps the page
    const QString path = files.path("blank.png");
    ASSERT_TRUE(blank.save(path));
    const CliRun r = cli({"--home", files.path("desk"), "read", "--kind", "TANIMSIZ", path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0]["kind"].toString(), "TANIMSIZ");
    EXPECT_DOUBLE_EQ(r.records[0]["score"].toDouble(), 0);
}

TEST(CliRead, BadInputEndsWithATurkishMessageAndTheRightExitCode)
{
    TempHome files;
    QFile junk(files.path("bozuk.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("JFIF değil");
    junk.close();
    QFile plain(files.path("dosya"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case {
        QStringList args;
        int code;
        QString message;
    } cases[] = {
        {{"read"}, 2, "kullanım"},
        {{"read", "--nope", "x.png"}, 2, "Bilinmeyen seçenek"},
        {{"read", files.path("yok.png")}, 1, "Resim bulunamadı"},
        {{"read", files.path("bozuk.jpg")}, 1, "Resim dosyası okunamadı"},
        {{"frobnicate"}, 2, "kullanım"},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(QStringList{"--home", files.path("desk")} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.records.isEmpty());
    }
    // A program folder that cannot be made (a file is in the way).
    const CliRun r = cli({"--home", files.path("dosya/desk"), "read", files.path("yok.png")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Program klasörü oluşturulamadı")) << r.err.toStdString();
}
