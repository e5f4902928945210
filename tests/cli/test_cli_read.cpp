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

TEST(CliRead, FrontAndBackPrintOneRecordEachAndShareTheRegisterRow)
{
    TempHome files;
    const QString home = files.path("desk");  // does not exist yet: made on first use
    const QString front = document(files, "front.png", DocKind::CardFront, 5);
    const QString back = document(files, "back.jpg", DocKind::CardBack, 5);
    const CliRun r = cli({"--home", home, "read", front, back});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.records.size(), 2);
    const QJsonObject f = r.records[0], b = r.records[1];
    EXPECT_EQ(f["file"].toString(), front);
    EXPECT_EQ(f["kind"].toString(), "TC Nüfus Cüzdanı-Ön Yüz");
    EXPECT_EQ(b["kind"].toString(), "TC Nüfus Cüzdanı-Arka Yüz");
    EXPECT_EQ(f["fields"].toObject()["EDIT_TCNO"].toString(), randomTruth(5, DocKind::CardFront).tcNo);
    EXPECT_TRUE(f["record"].isDouble());
    EXPECT_EQ(f["record"], b["record"]);
    EXPECT_TRUE(QFile::exists(f["archive"].toString()));
    EXPECT_TRUE(QFile::exists(b["archive"].toString()));
    EXPECT_NE(f["archive"], b["archive"]);
    EXPECT_TRUE(f["status"].toString().startsWith("Okuma tamamlandı."));
    EXPECT_GT(f["score"].toDouble(), 0.65);
    EXPECT_GE(f["ocr_ms"].toDouble(), 0);
    EXPECT_TRUE(f["red"].isArray());
    EXPECT_TRUE(QFile::exists(home + "/Kovalix.Ini"));
    EXPECT_TRUE(QFile::exists(home + "/DB/KIMLIK.db"));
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
