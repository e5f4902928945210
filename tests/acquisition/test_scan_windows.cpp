// The settings window and the extra-card window, offscreen, with real SANE backends and a
// real SQLite register.
#include "SaneTestConfig.h"
#include "acquisition/scan/SaneScanner.h"
#include "acquisition/scan/ScanService.h"
#include "config/ui/FitImageView.h"
#include "acquisition/ui/TFImageAyar.h"
#include "app/ScannerWait.h"
#include "acquisition/Archive.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "services/ExtraCards.h"
#include "services/ui/TFEkKart.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/KimlikSchema.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &b)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

QString setting(const char *section, const char *key)
{
    return ReadSetting("Kovalix", section, key, QString());
}

struct Desk {
    explicit Desk(const QStringList &backends = {"test", "pnm", "kovtest"}) : sane(backends) {}
    TempHome home;
    SaneTestConfig sane;
    ScriptedOperator op;
    SaneScanner scanner;
    ScanService scans{scanner};
};

// The window's files as a desk has them before the window opens.
void someFiles(const TempHome &home)
{
    writeBytes(home.path("Kovalix.Ini"), "[Common]\r\nDefault Scanner=Noname PNM file reader\r\n[Scanner]\r\nDefault Resolution=300\r\n");
    writeBytes(home.path("Config/KimlikTanim.cfg"), "[Ehliyet]\nERef=1,2,3,4\n");
    writeBytes(home.path("Config/BarkodluKimlikTanim.cfg"), "[Kimlik Ref Alanlari]\nPASAPORT=P<\n");
}

// Shows the window and lets it read its scanner list (it does so after it is on screen).
void showListed(TFImageAyar &w)
{
    w.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.listing());
}

}  // namespace

TEST(SettingsWindow, ShowsTheFilesAndTheScannerList)
{
    Desk desk;
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    showListed(w);
    EXPECT_EQ(w.windowTitle(), "Ayarlar");
    QStringList captions;
    for (int i = 0; i < w.pages()->count(); ++i)
        captions << w.pages()->tabText(i);
    EXPECT_EQ(captions, QStringList({"Program Ayarları", "Özel Kimlik Tanımları", "Aktarılan Form Tanımları",
                                     "Barkodlu Kimlik Tanımları", "Aktarılan 2.Form Tanımları", "Aktarilan Web Form"}));
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_TRUE(w.editor(0)->toPlainText().contains("Default Resolution=300"));
    EXPECT_EQ(w.editor(1)->toPlainText(), "[Ehliyet]\nERef=1,2,3,4\n");
    EXPECT_EQ(w.editor(2)->toPlainText(), "");
    // Names of every device, the configured one selected (the first of equal names).
    EXPECT_EQ(w.scannerList()->count(), 5);
    EXPECT_EQ(w.scannerList()->currentText(), "Noname PNM file reader");
    EXPECT_EQ(w.scannerList()->currentData().toString(), "pnm:0");
}

TEST(SettingsWindow, SearchSelectsInTheProgramSettings)
{
    Desk desk;
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    w.show();
    w.pages()->setCurrentIndex(2);
    w.findChild<QLineEdit *>("edtAra")->setText("default RES");
    w.find();
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_EQ(w.editor(0)->textCursor().selectedText(), "Default Res");
    // Not found, or empty: nothing moves.
    w.pages()->setCurrentIndex(2);
    for (const char *s : {"yok böyle", ""}) {
        w.findChild<QLineEdit *>("edtAra")->setText(s);
        w.find();
        EXPECT_EQ(w.pages()->currentIndex(), 2) << s;
    }
}

TEST(SettingsWindow, SaveWritesEveryFileThenTheChosenScanner)
{
    Desk desk;
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    showListed(w);
    // The edited text names another scanner: the list wins.
    w.editor(0)->setPlainText("[Common]\r\nDefault Scanner=elle yazılan\r\n[OCR]\r\nVarsayilanDil=Turkish\r\n");
    w.editor(5)->setPlainText("[Web]\nForm=1\n");
    w.scannerList()->setCurrentIndex(w.scannerList()->findData("test:0"));
    w.findChild<QPushButton *>("btnKaydet")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(desk.op.messages, QStringList("Tarayıcı ve OCR Ayarlarınız Kaydedildi"));
    EXPECT_EQ(setting("Common", "Default Scanner"), "Noname frontend-tester");
    EXPECT_EQ(setting("OCR", "VarsayilanDil"), "Turkish");
    EXPECT_EQ(bytesOf(desk.home.path("Config/WebAktarim.cfg")), "[Web]\nForm=1\n");
    // Files whose editor is empty are written too.
    for (const char *f : {"Config/KimlikAktar1.cfg", "Config/KimlikAktar2.cfg"}) {
        EXPECT_TRUE(QFile::exists(desk.home.path(f))) << f;
        EXPECT_TRUE(bytesOf(desk.home.path(f)).isEmpty()) << f;
    }
}

TEST(SettingsWindow, SavingStopsAtTheFirstFileThatCannotBeWritten)
{
    Desk desk;
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    showListed(w);
    // The third file of the save order is in the way: the first two are written, the rest not.
    QFile::remove(desk.home.path("Config/BarkodluKimlikTanim.cfg"));
    QDir().mkpath(desk.home.path("Config/BarkodluKimlikTanim.cfg"));
    w.editor(1)->setPlainText("[Ehliyet]\nERef=9,9,9,9\n");
    w.findChild<QPushButton *>("btnKaydet")->click();
    EXPECT_EQ(desk.op.errors.size(), 1);
    EXPECT_TRUE(desk.op.errors.value(0).startsWith("Dosya yazılamadı")) << desk.op.errors.join('|').toStdString();
    EXPECT_TRUE(desk.op.messages.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(bytesOf(desk.home.path("Config/KimlikTanim.cfg")), "[Ehliyet]\nERef=9,9,9,9\n");
    EXPECT_FALSE(QFile::exists(desk.home.path("Config/KimlikAktar1.cfg")));
}

TEST(SettingsWindow, WithoutScannersTheListIsEmptyAndSavesAnEmptyName)
{
    Desk desk(QStringList{});
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    showListed(w);
    EXPECT_EQ(desk.op.errors, QStringList("Bağlı Tarayıcı Bulunamadı!"));
    EXPECT_EQ(w.scannerList()->count(), 0);
    w.findChild<QPushButton *>("btnKaydet")->click();
    EXPECT_EQ(setting("Common", "Default Scanner"), "");
    // So the next scan asks for a scanner.
    QList<QImage> pages;
    EXPECT_FALSE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.op.messages.last(), "Lütfen Önce Tarayıcıyı Seçiniz");
}

TEST(SettingsWindow, LeavingWithoutSavingReloadsAndTellsTheScanner)
{
    Desk desk;
    someFiles(desk.home);
    CurrentSettings().resolution = 123;
    QTimer::singleShot(0, [] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        static_cast<TFImageAyar *>(w)->editor(0)->setPlainText("[Common]\nDefault Scanner=x\n");
        w->findChild<QPushButton *>("btnCik")->click();
    });
    int reloaded = 0;
    TFImageAyar::Execute(desk.scans, nullptr, [&] { ++reloaded; });
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(setting("Common", "Default Scanner"), "Noname PNM file reader");
    EXPECT_EQ(desk.op.statuses.last(), "Seçili Tarayıcı : Noname PNM file reader Çözünürlük : 300");
    EXPECT_EQ(CurrentSettings().scannerName, "Noname PNM file reader");
}

// The kovtest backend's listing waits until `gate` exists, as a slow network backend does.
QString slowListing(Desk &desk)
{
    someFiles(desk.home);
    const QString gate = SaneTestConfig::path("liste-hazir");
    QFile::remove(gate);
    desk.sane.setKovtest({"list-wait=" + gate});
    return gate;
}

TEST(SettingsWindow, OpensAtOnceAndFillsTheListWhenTheScannersAnswer)
{
    // A slow listing (a network backend): the window is up and usable meanwhile, with the
    // chosen name in the list, a busy cursor and a cancel; the list fills when SANE answers.
    Desk desk;
    const QString gate = slowListing(desk);
    ScannerWait wait(desk.scans, nullptr);
    TFImageAyar w(desk.scans);
    w.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.scannerList()->currentText(), "Noname PNM file reader");
    bool listing = false, busyCursor = false, cancelOffered = false, answers = false;
    QMetaObject::invokeMethod(&w, [&] {
        // Runs while the list is being read.
        listing = w.listing();
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        cancelOffered = wait.dialog() && wait.dialog()->labelText() == "Tarayıcı bekleniyor...";
        w.pages()->setCurrentIndex(2);  // the window answers
        answers = w.pages()->currentIndex() == 2;
        writeBytes(gate, "1");
    }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(listing);
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(cancelOffered);
    EXPECT_TRUE(answers);
    EXPECT_FALSE(w.listing());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.scannerList()->count(), 5);
    EXPECT_EQ(w.scannerList()->currentText(), "Noname PNM file reader");
    EXPECT_TRUE(desk.op.errors.isEmpty());
}

TEST(SettingsWindow, ACancelledListingKeepsTheChosenScannerAndTheWindow)
{
    Desk desk;
    const QString gate = slowListing(desk);
    ScannerWait wait(desk.scans, nullptr);
    TFImageAyar w(desk.scans);
    w.show();
    QMetaObject::invokeMethod(&w, [&] {
        ASSERT_TRUE(wait.dialog());
        wait.dialog()->findChild<QPushButton *>()->click();  // "Vazgeç"
    }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.listing());
    EXPECT_FALSE(wait.waiting());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(desk.op.errors.isEmpty()) << desk.op.errors.join('|').toStdString();
    EXPECT_EQ(w.scannerList()->count(), 1);
    w.findChild<QPushButton *>("btnKaydet")->click();
    EXPECT_EQ(setting("Common", "Default Scanner"), "Noname PNM file reader");  // not lost
    writeBytes(gate, "1");  // the abandoned listing ends by itself
}

TEST(SettingsWindow, TheDefinitionEditorOpensFromItsPageAndThePageFollowsIt)
{
    Desk desk;
    someFiles(desk.home);
    TFImageAyar w(desk.scans);
    w.show();
    desk.op.inputAnswers = {QString("Yeni Tanım")};
    QTimer::singleShot(0, [] {
        QWidget *editor = QApplication::activeModalWidget();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->windowTitle(), "FKimlikTanim");
        QMetaObject::invokeMethod(editor, "addNew");
        editor->close();
    });
    w.editDefinitions();
    EXPECT_TRUE(w.editor(3)->toPlainText().contains("Yeni Tanım="));
    EXPECT_TRUE(w.editor(3)->toPlainText().contains("[Yeni Tanım DEFAULTS]"));
}

namespace {

// A register with one stored record, listed and current.
struct Register {
    Register()
    {
        CreateRegisterFile(home.path("DB/KIMLIK.db"));
        db = std::make_unique<KimlikDatabase>([] { return ConnectionString::defaultIdentity(); });
        store = std::make_unique<RecordStore>(*db, listing);
        store->defaultFilter.from = QDate(2000, 1, 1);
        store->defaultFilter.to = QDate(2100, 1, 1);
        form.setText("EDIT_ADI", "AYŞE");
        store->save(form, {});
        cards = std::make_unique<ExtraCards>(*db, listing);
        cards->folder = home.path("EkKart/");
        cards->clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)); };
    }
    QString stored(int card)
    {
        QSqlQuery q = db->exec(QStringLiteral("SELECT EKKART%1IMG FROM KIMLIK").arg(card));
        return q.next() ? q.value(0).toString() : QString("?");
    }
    TempHome home;
    SaneTestConfig sane;
    ScriptedOperator op;
    SaneScanner scanner;
    ScanService scans{scanner};
    std::unique_ptr<KimlikDatabase> db;
    RecordListing listing;
    std::unique_ptr<RecordStore> store;
    IdentityForm form;
    std::unique_ptr<ExtraCards> cards;
};

QImage card(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    for (int y = 0; y < 8; ++y)  // a dark corner tells a turn, even through JPEG
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

}  // namespace

TEST(ExtraCards, SavedCardsGetTheirNamesAndPathsAndEmptyViewsAreLeftAlone)
{
    Register r;
    EXPECT_EQ(ExtraCardFileName("/x/EkKart/", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)), 2),
              QString("/x/EkKart/%1-2.jpg").arg(DosDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)))));
    ExtraCards::Images images;
    images[0] = card(40, 30, qRgb(200, 30, 30));
    images[2] = card(50, 20, qRgb(30, 200, 30));
    r.cards->save(images);
    const QString first = ExtraCardFileName(r.cards->folder, r.cards->clock(), 1);
    EXPECT_EQ(r.stored(1), first);
    EXPECT_EQ(r.stored(3), ExtraCardFileName(r.cards->folder, r.cards->clock(), 3));
    EXPECT_EQ(r.stored(2), "");
    EXPECT_EQ(QImage(first).size(), QSize(40, 30));
    EXPECT_EQ(r.cards->storedPaths()[0], first);  // the listed row follows

    // Later: card 1 emptied, card 3 replaced, card 2 new. The file of card 1 and its path stay,
    // card 3 keeps its name, card 2 gets a name of the new time.
    r.cards->clock = [] { return QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)); };
    ExtraCards::Images next = r.cards->load();
    EXPECT_EQ(next[2].size(), QSize(50, 20));
    next[0] = QImage();
    next[1] = card(30, 30, qRgb(30, 30, 200));
    next[2] = card(60, 20, qRgb(30, 200, 30));
    r.cards->save(next);
    EXPECT_EQ(r.stored(1), first);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(r.stored(3), ExtraCardFileName(r.cards->folder, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)), 3));
    EXPECT_EQ(QImage(r.stored(3)).size(), QSize(60, 20));
    EXPECT_EQ(r.stored(2), ExtraCardFileName(r.cards->folder, r.cards->clock(), 2));

    // A stored file that went missing: opening fails with a Turkish text.
    QFile::remove(first);
    try {
        r.cards->load();
        ADD_FAILURE();
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith("Ek kart resmi okunamadı: " + first)) << e.message().toStdString();
    }
}

TEST(ExtraCards, TheWindowScansTurnsClearsAndSaves)
{
    Register r;
    ExtraCards::Images images;
    images[1] = card(40, 30, qRgb(200, 30, 30));
    r.cards->save(images);

    r.sane.setKovtest({"pages=" + SaneTestConfig::path("c.pnm"), "swcrop=1", "swdeskew=1"});
    QImage pattern(90, 60, QImage::Format_Grayscale8);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            pattern.scanLine(y)[x] = ((x / 2 + y / 2) % 2) ? 220 : 30;
    ASSERT_TRUE(writePnm(SaneTestConfig::path("c.pnm"), pattern));
    WriteSetting("Kovalix", "Common", "Default Scanner", "kovtest:0");

    TFEkKart w(*r.cards, r.scans);
    EXPECT_EQ(w.windowTitle(), "Kart Bilgisi");
    QStringList captions;
    for (int i = 0; i < w.pages()->count(); ++i)
        captions << w.pages()->tabText(i);
    EXPECT_EQ(captions, QStringList({"1. Kart ", "2. Kart", "3. Kart", "4. Kart", "5. Kart"}));
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_TRUE(w.view(0)->isEmpty());
    EXPECT_EQ(w.view(1)->image().size(), QSize(40, 30));
    EXPECT_EQ(w.findChild<QPushButton *>("btnKaydet")->text(), "Oku && Kaydet");

    w.pages()->setCurrentIndex(3);
    w.scan();  // the scanned card, turned a quarter by the scan
    EXPECT_EQ(w.view(3)->image().size(), QSize(60, 90));
    w.pages()->setCurrentIndex(1);
    w.rotate();  // clockwise: the top-left corner goes to the top right
    EXPECT_EQ(w.view(1)->image().size(), QSize(30, 40));
    EXPECT_LT(qGray(w.view(1)->image().pixel(26, 3)), 60);
    EXPECT_GT(qGray(w.view(1)->image().pixel(3, 3)), 60);
    w.pages()->setCurrentIndex(0);
    w.clearCard();
    w.saveAndClose();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(QImage(r.stored(2)).size(), QSize(30, 40));
    EXPECT_EQ(QImage(r.stored(4)).size(), QSize(60, 90));
    EXPECT_EQ(r.stored(1), "");
}

TEST(ExtraCards, WithoutARecordNothingIsSaved)
{
    Register r;
    r.listing.close();
    ExtraCards::Images images;
    images[0] = card(10, 10, qRgb(1, 2, 3));
    try {
        r.cards->save(images);
        ADD_FAILURE();
    } catch (const EException &e) {
        EXPECT_EQ(e.message(), "Ek kart için önce listeden bir kayıt seçiniz.");
    }
    EXPECT_FALSE(QDir(r.cards->folder).exists());
}

TEST(ExtraCards, ACardComesFromAFileAndAHangingScanCanBeCancelled)
{
    Register r;
    TFEkKart w(*r.cards, r.scans);
    const QString png = r.home.path("kart.png");
    ASSERT_TRUE(card(50, 32, qRgb(20, 120, 200)).save(png));
    w.pages()->setCurrentIndex(2);
    r.op.fileAnswers = {png};
    w.findChild<QPushButton *>("btnDosyadan")->click();
    EXPECT_EQ(w.view(2)->image().size(), QSize(50, 32));
    // Not an image: a Turkish error, the card stays as it was.
    const QString text = r.home.path("not.png");
    writeBytes(text, "bu bir resim değil");
    r.op.fileAnswers = {text};
    w.findChild<QPushButton *>("btnDosyadan")->click();
    ASSERT_EQ(r.op.errors.size(), 1);
    EXPECT_TRUE(r.op.errors[0].startsWith("Kart resmi okunamadı: ")) << r.op.errors[0].toStdString();
    EXPECT_EQ(w.view(2)->image().size(), QSize(50, 32));
    r.op.fileAnswers = {std::nullopt};  // the dialog closed without a choice
    w.findChild<QPushButton *>("btnDosyadan")->click();
    EXPECT_EQ(r.op.errors.size(), 1);

    // A scanner that never ends its page: "Vazgeç" stops the wait, nothing changes.
    ASSERT_TRUE(writePnm(SaneTestConfig::path("c.pnm"), card(60, 40, qRgb(90, 90, 90)).convertToFormat(QImage::Format_Grayscale8)));
    r.sane.setKovtest({"pages=" + SaneTestConfig::path("c.pnm"), "block=1"});
    WriteSetting("Kovalix", "Common", "Default Scanner", "kovtest:0");
    ScannerWait wait(r.scans, nullptr);
    bool waited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (wait.waiting() && r.scans.busy() && wait.dialog()) {
            waited = true;
            wait.dialog()->findChild<QPushButton *>()->click();  // "Vazgeç"
        }
    });
    poll.start(5);
    w.scan();
    poll.stop();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(wait.waiting());
    EXPECT_EQ(w.view(2)->image().size(), QSize(50, 32));
    EXPECT_EQ(r.op.errors.size(), 1);
}
