// The image archive: save modes, reading back, the copy label, the archive path change.
#include "StoreFixture.h"
#include "StoreTestEnv.h"
#include "acquisition/ArchiveCipher.h"
#include "config/SettingsFile.h"
#include "store/ArchivePathChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QImage page()
{
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 100; y < 200; ++y)
        for (int x = 50; x < 350; ++x)
            img.setPixel(x, y, qRgb(20, 40, 200));
    return img;
}

ArchiveConfig configIn(const QString &root, int mode)
{
    ArchiveConfig c;
    c.root = root;
    c.saveMode = mode;
    return c;
}

int redPixels(const QImage &img, int y0, int y1)
{
    int n = 0;
    for (int y = qMax(0, y0); y < qMin(img.height(), y1); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

}  // namespace

TEST(Archive, SaveModesWriteAndReadBack)
{
    TempHome home;
    const QDateTime when(QDate(2014, 3, 9), QTime(10, 20, 30));
    Archive a;
    a.computerName = "RESEPSIYON";
    a.clock = [&] { return when; };

    // Plain JPEG, in the day folder.
    ArchiveConfig plain = configIn(home.path("Arsiv/"), 1);
    plain.dayFolders = true;
    a.configure(plain, QDate(2014, 3, 9));
    EXPECT_EQ(a.currentFolder(), home.path("Arsiv/2014/3/9/"));
    EXPECT_TRUE(QFileInfo(a.currentFolder()).isDir());
    const QString p1 = a.saveArchiveImage(page());
    EXPECT_EQ(p1, home.path("Arsiv/2014/3/9/RESEPSIYON_kimlik") + QString::number(DosDateTime(when)) + ".jpg");
    EXPECT_TRUE(readFileBytes(p1).startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(a.loadArchiveImage(p1).size(), QSize(400, 300));

    // Encrypted: same length as the JPEG it holds, and only the cipher opens it.
    a.configure(configIn(home.path("Sifreli/"), 2));
    const QString p2 = a.saveArchiveImage(page());
    const QByteArray stored = readFileBytes(p2);
    EXPECT_FALSE(stored.startsWith("\xFF\xD8"));
    const QByteArray jpeg = ArchiveCipher::decrypt(stored, ArchiveCipher::keyFromPassphrase("plumvane_hotsuny"));
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(jpeg.size(), stored.size());
    EXPECT_EQ(a.loadArchiveImage(p2).size(), QSize(400, 300));
    EXPECT_EQ(DecryptArchiveFile(p2, "plumvane_hotsuny"), jpeg);

    // A different passphrase or mode cannot read it: an error for the checked form, an empty
    // view for the record display.
    ArchiveConfig wrong = configIn(home.path("Sifreli/"), 2);
    wrong.passphrase = "baska";
    a.configure(wrong);
    EXPECT_THROW(a.loadArchiveImageChecked(p2), EException);
    EXPECT_TRUE(a.loadArchiveImage(p2).isNull());
    a.configure(configIn(home.path("Sifreli/"), 1));
    EXPECT_THROW(a.loadArchiveImageChecked(p2), EException);

    // Mode 3: a name, no file; loading gives nothing.
    a.configure(configIn(home.path("Yok/"), 3));
    const QString p3 = a.saveArchiveImage(page());
    EXPECT_FALSE(p3.isEmpty());
    EXPECT_EQ(a.lastFileName(), p3);
    EXPECT_FALSE(QFileInfo::exists(p3));
    EXPECT_TRUE(a.loadArchiveImage(p1).isNull());
    // ... but the plain save of save-only mode writes whatever the mode.
    EXPECT_TRUE(readFileBytes(a.savePlainArchiveImage(page())).startsWith("\xFF\xD8\xFF"));
}

TEST(Archive, WriteFailureReachesTheCaller)
{
    TempHome home;
    QFile blocker(home.path("dosya"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Archive a;
    a.configure(configIn(home.path("dosya/alt/"), 1));  // a folder under a file cannot exist
    EXPECT_THROW(a.saveArchiveImage(page()), EException);
    EXPECT_FALSE(a.lastFileName().isEmpty());
}

TEST(Archive, CopyLabelOnTheDisplayCopyOnly)
{
    TempHome home;
    Archive a;
    a.configure(configIn(home.path("Arsiv/"), 1));
    const QString path = a.saveArchiveImage(page());
    QImage shown = a.loadArchiveImage(path);
    const QImage before = shown;
    a.drawCopyLabel(shown);
    // Red text starting at one third of the height, centred.
    EXPECT_EQ(redPixels(before, 0, 300), 0);
    EXPECT_GT(redPixels(shown, 100, 200), 200);
    EXPECT_EQ(redPixels(shown, 0, 95), 0);
    EXPECT_EQ(a.loadArchiveImage(path), before);  // the file is untouched

    ArchiveConfig c = a.config();
    c.labelY = "10";
    c.resolution = 150;
    a.configure(c);
    QImage top = before;
    a.drawCopyLabel(top);
    EXPECT_GT(redPixels(top, 10, 80), 50);
    EXPECT_EQ(redPixels(top, 150, 300), 0);

    c.showCopyLabel = false;
    a.configure(c);
    QImage none = before;
    a.drawCopyLabel(none);
    EXPECT_EQ(none, before);
    QImage empty;
    a.drawCopyLabel(empty);
    EXPECT_TRUE(empty.isNull());
}

TEST_F(SqliteStore, ArchivePathChangeRewritesOnlyPathsUnderTheOldRoot)
{
    const QString oldRoot = home.path("A_1/");
    WriteSetting("Kovalix", "Common", "ArchivePath", oldRoot);
    QDir().mkpath(home.path("B"));
    struct Row {
        QString on, arka;
    } rows[] = {
        {oldRoot + "2014/3/9/pc_kimlik123.jpg", oldRoot + "2014/3/9/pc_kimlik124.jpg"},
        {home.path("AX1/pc_kimlik9.jpg"), QString()},  // '_' is not a wildcard
        {"/baska/yer/x.jpg", oldRoot + "y.jpg"},
    };
    for (const Row &r : rows)
        db->exec("INSERT INTO KIMLIK (ONYUZ, ARKAYUZ) VALUES (?, ?)",
                 {r.on, r.arka.isEmpty() ? QVariant() : QVariant(r.arka)});

    // A folder that does not exist is refused, then asked again; the box remembers the text.
    op.inputAnswers = {home.path("yok"), home.path("B")};
    op.yesNoAnswers = {true};
    QString last;
    ASSERT_TRUE(ChangeArchivePath(*db, archive, last));
    EXPECT_EQ(op.messages, QStringList{"Klasöre ulaşılamadı. Lütfen doğru yazdığınızdan emin olun."});
    EXPECT_EQ(last, home.path("B"));
    const QString newRoot = home.path("B/");
    EXPECT_EQ(op.questions.last(),
              "Bu işlem kayılı olan resimlerin yol tanımının kalıcı olarak değişmesine neden olacak. Emin misin ?\r"
              "Eski Yol : " + oldRoot + "\rYeni Yol : " + newRoot);

    QSqlQuery q = db->exec("SELECT ONYUZ, ARKAYUZ FROM KIMLIK ORDER BY KIMLIKID");
    QStringList got;
    while (q.next())
        got << q.value(0).toString() << q.value(1).toString();
    q = QSqlQuery();
    EXPECT_EQ(got, (QStringList{newRoot + "2014/3/9/pc_kimlik123.jpg", newRoot + "2014/3/9/pc_kimlik124.jpg",
                                home.path("AX1/pc_kimlik9.jpg"), QString(), "/baska/yer/x.jpg", newRoot + "y.jpg"}));
    EXPECT_EQ(ReadSetting("Kovalix", "Common", "ArchivePath", ""), newRoot);
    EXPECT_EQ(archive.currentFolder(), newRoot);

    // No ends it without a change; cancel ends it at once.
    op.inputAnswers = {home.path("B")};
    op.yesNoAnswers = {false};
    EXPECT_FALSE(ChangeArchivePath(*db, archive, last));
    op.inputAnswers = {std::nullopt};
    EXPECT_FALSE(ChangeArchivePath(*db, archive, last));
}

TEST_F(SqliteStore, ArchivePathRewriteHandlesQuotesInPaths)
{
    const QString oldRoot = "/srv/o'neil--;/";
    db->exec("INSERT INTO KIMLIK (ONYUZ) VALUES (?)", {oldRoot + "a.jpg"});
    const auto changed = RewriteArchivePaths(*db, oldRoot, "/yeni'/");
    EXPECT_EQ(changed.first, 1);
    EXPECT_EQ(changed.second, 0);
    QSqlQuery q = db->exec("SELECT ONYUZ FROM KIMLIK");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "/yeni'/a.jpg");
}
