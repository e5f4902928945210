// Scanning through real SANE backends: SANE's test and pnm backends and the tests' kovtest
// backend (a duplex card scanner with scripted failures), loaded by SANE's dll backend.
#include "SaneTestConfig.h"
#include "acquisition/TesseractEngine.h"
#include "acquisition/scan/SaneScanner.h"
#include "acquisition/scan/ScanService.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

void setting(const char *section, const char *key, const QString &value)
{
    WriteSetting("Kovalix", section, key, value);
}

// A page the finishing leaves as it is (no uniform rim, no white margin, no lines to
// straighten): a fine checkerboard with one dark block that tells the corners apart.
QImage patternPage(int w, int h, int shade = 0)
{
    QImage img(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = ((x / 2 + y / 2) % 2) ? uchar(200 + shade) : uchar(40);
    return img;
}

// One desk: a fresh program folder, its own SANE configuration, the scanner and its service.
struct Desk {
    explicit Desk(const QStringList &backends = {"test", "pnm", "kovtest"}) : sane(backends) {}
    TempHome home;
    SaneTestConfig sane;
    ScriptedOperator op;
    SaneScanner scanner;
    ScanService scans{scanner};

    QString page(const QString &name, const QImage &img)
    {
        const QString p = sane.path(name);
        EXPECT_TRUE(writePnm(p, img));
        return p;
    }
    // The duplex card scanner with a front and a back of different sizes.
    void duplexCard(const QStringList &extra = {})
    {
        sane.setKovtest(QStringList{"pages=" + page("front.pnm", patternPage(300, 200)) + "|"
                                    + page("back.pnm", patternPage(320, 180, 20)),
                                    "swcrop=1", "swdeskew=1"}
                        + extra);
    }
    void choose(const QString &name) { setting("Common", "Default Scanner", name); }
};

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST(SaneScan, DevicesAreListedWithTheirNames)
{
    Desk desk;
    const QList<ScannerDevice> devices = desk.scans.devices();
    QStringList ids;
    for (const ScannerDevice &d : devices)
        ids << d.id;
    ids.sort();
    EXPECT_EQ(ids, QStringList({"kovtest:0", "pnm:0", "pnm:1", "test:0", "test:1"}));
    const auto pnm = SelectScanner(devices, "pnm:0");
    ASSERT_TRUE(pnm);
    EXPECT_EQ(pnm->name, "Noname PNM file reader");
    EXPECT_EQ(SelectScanner(devices, "Kovalix Test Card Duplex")->id, "kovtest:0");
}

TEST(SaneScan, WithoutAnyDeviceTheLayerSaysSo)
{
    Desk desk(QStringList{});
    desk.choose("test:0");
    EXPECT_TRUE(desk.scans.devices().isEmpty());
    QList<QImage> pages;
    EXPECT_EQ(errorOf([&] { desk.scans.ScanPages(pages); }), "Bağlı Tarayıcı Bulunamadı!");
    EXPECT_EQ(errorOf([&] { desk.scans.CheckScanner(); }), "Bağlı Tarayıcı Bulunamadı!");
    EXPECT_FALSE(desk.scanner.busy());
}

TEST(SaneScan, NoScannerChosenAsksForOneAndOpensTheSettings)
{
    Desk desk;
    int settingsOpened = 0;
    desk.scans.openSettings = [&] { ++settingsOpened; };
    QList<QImage> pages;
    QImage card;
    EXPECT_FALSE(desk.scans.ScanPages(pages));
    EXPECT_FALSE(desk.scans.ScanCard(card));
    EXPECT_EQ(settingsOpened, 2);
    EXPECT_EQ(desk.op.messages, QStringList(2, "Lütfen Önce Tarayıcıyı Seçiniz"));
    EXPECT_EQ(desk.op.statuses.first(), "Kimlik Taranıyor...");
    EXPECT_TRUE(desk.op.statuses.contains("Lütfen Önce Tarayıcıyı Seçiniz"));
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_TRUE(card.isNull());
    // The check does nothing without a name.
    desk.op.statuses.clear();
    desk.scans.CheckScanner();
    EXPECT_TRUE(desk.op.statuses.isEmpty());
}

TEST(SaneScan, AScannerThatIsNotInstalledIsNamed)
{
    Desk desk;
    desk.choose("Canon DR-C225");
    QList<QImage> pages;
    EXPECT_FALSE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.op.messages,
              QStringList("Canon DR-C225 Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz."));
    desk.scans.CheckScanner();
    EXPECT_EQ(desk.op.statuses.last(), "Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız ");
}

TEST(SaneScan, OfTwoScannersWithTheSameNameTheLastListedIsUsed)
{
    // SANE lists the backends of dll.conf from the last to the first.
    struct Case {
        QStringList backends;
        bool kovtestUsed;
    } cases[] = {
        {{"test", "pnm", "kovtest"}, false},  // list: kovtest, pnm, test:0, test:1
        {{"kovtest", "test"}, true},          // list: test:0, test:1, kovtest
    };
    for (const Case &c : cases) {
        Desk desk(c.backends);
        desk.duplexCard({"vendor=Noname", "model=frontend-tester"});
        desk.choose("Noname frontend-tester");
        setting("Scanner", "Default Resolution", "50");
        QList<QImage> pages;
        ASSERT_TRUE(desk.scans.ScanPages(pages)) << desk.op.messages.join('|').toStdString();
        EXPECT_EQ(desk.sane.log().contains("open"), c.kovtestUsed) << c.backends.join(',').toStdString();
    }
}

TEST(SaneScan, ResolutionFromTheDevicesListOrRange)
{
    struct Case {
        const char *what;
        QString device;
        QString kovtestResolution;  // kovtest's option, when that device is used
        QString wanted;
        bool card;
        double r;
    } cases[] = {
        // test: FIXED range 1..1200 in steps of 1
        {"range keeps 300", "test:0", "", "300", false, 300},
        {"range, 0, pages", "test:0", "", "0", false, 300},
        {"range, 0, card", "test:0", "", "0", true, 150},
        // pnm: INT list 75, 90, 100, 120, 135, 150, ... 285, 300
        {"list has 300", "pnm:0", "", "300", false, 300},
        {"list, next above", "pnm:0", "", "250", false, 255},
        {"list, all below", "pnm:0", "", "400", false, 300},
        {"list, 0 is the first", "pnm:0", "", "0", true, 75},
        {"unparsable is 300", "pnm:0", "", "yüksek", false, 300},
        // kovtest: other kinds, and nonsense
        {"FIXED list", "kovtest:0", "fixed-list:100|200|400|600", "300", false, 400},
        {"INT range with steps", "kovtest:0", "range:50|600|25", "310", false, 325},
        {"not settable: its own", "kovtest:0", "readonly:200", "300", false, 200},
        {"an array: its own", "kovtest:0", "array", "300", false, 200},
        {"empty list", "kovtest:0", "empty-list", "300", false, 300},
        {"inverted range", "kovtest:0", "inverted-range:600|100|1", "300", false, 300},
        {"no resolution option, 0, card", "kovtest:0", "none", "0", true, 150},
    };
    for (const Case &c : cases) {
        Desk desk;
        desk.duplexCard({"resolution=" + c.kovtestResolution});
        const QString pnm = desk.page("pnm.pnm", patternPage(120, 80));
        setting("Scanner", "SANE Secenekleri", c.device == "pnm:0" ? "filename=" + pnm : QString());
        setting("Scanner", "Default Resolution", c.wanted);
        desk.choose(c.device);
        CurrentSettings().resolution = -1;
        QList<QImage> pages;
        QImage card;
        const bool ok = c.card ? desk.scans.ScanCard(card) : desk.scans.ScanPages(pages);
        ASSERT_TRUE(ok) << c.what << ": " << desk.op.messages.join('|').toStdString();
        EXPECT_DOUBLE_EQ(CurrentSettings().resolution, c.r) << c.what;
        const QImage first = c.card ? card : pages.value(0);
        EXPECT_EQ(qRound(first.dotsPerMeterX() * 0.0254), qRound(c.r)) << c.what;
    }
}

TEST(SaneScan, TheTestBackendsFeederGivesEveryPage)
{
    struct Case {
        QString options;
        int pages;
    } cases[] = {
        {"source=Automatic Document Feeder;test-picture=Grid", 10},
        {"test-picture=Grid", 1},  // flatbed
    };
    for (const Case &c : cases) {
        Desk desk;
        desk.choose("test:0");
        setting("Scanner", "Default Resolution", "25");
        setting("Scanner", "SANE Secenekleri", c.options);
        QList<QImage> pages;
        ASSERT_TRUE(desk.scans.ScanPages(pages)) << desk.op.messages.join('|').toStdString();
        EXPECT_EQ(pages.size(), c.pages) << c.options.toStdString();
        // 80 x 100 mm at 25 dpi, turned a quarter: 98 wide, 78 high (the grid has no margin).
        EXPECT_EQ(pages.first().size(), QSize(98, 78));
    }
}

TEST(SaneScan, DuplexGivesBothSidesOfOnePass)
{
    struct Case {
        const char *what;
        QStringList conf;
        bool card;
        int pages;
        QString duplexSet;  // what the device log shows, or empty
    } cases[] = {
        {"duplex source", {}, false, 2, "set source=ADF Duplex"},
        {"duplex switch", {"sources=none", "duplex-switch=1"}, false, 2, "set duplex=1"},
        {"feeder mode on a flatbed device stays", {"sources=Flatbed|ADF|ADF Duplex"}, false, 1, ""},
        {"the extra-card scan leaves duplex alone", {}, true, 1, ""},
    };
    for (const Case &c : cases) {
        Desk desk;
        desk.duplexCard(c.conf);
        desk.choose("kovtest:0");
        QList<QImage> pages;
        QImage card;
        if (c.card) {
            ASSERT_TRUE(desk.scans.ScanCard(card)) << c.what;
            pages << card;
        } else {
            ASSERT_TRUE(desk.scans.ScanPages(pages)) << c.what;
        }
        ASSERT_EQ(pages.size(), c.pages) << c.what;
        EXPECT_EQ(pages[0].size(), QSize(200, 300)) << c.what;  // the front, turned
        if (c.pages > 1)
            EXPECT_EQ(pages[1].size(), QSize(180, 320)) << c.what;
        const QStringList log = desk.sane.log();
        for (const QString &line : {QString("set source=ADF Duplex"), QString("set duplex=1")})
            EXPECT_EQ(log.contains(line), line == c.duplexSet) << c.what << ": " << log.join('|').toStdString();
        // The device cropped and straightened: no work for the software.
        EXPECT_TRUE(log.contains("set swcrop=1") && log.contains("set swdeskew=1")) << c.what;
    }
}

TEST(SaneScan, TheExtraCardScanTakesTheColourModeSetting)
{
    struct Case {
        int mode;
        QString set;  // empty: the device's own mode stays
        QImage::Format format;
    } cases[] = {
        {-1, "", QImage::Format_Grayscale8},
        {0, "set mode=Lineart", QImage::Format_Grayscale8},
        {1, "set mode=Gray", QImage::Format_Grayscale8},
        {2, "set mode=Color", QImage::Format_RGB888},
        {5, "", QImage::Format_Grayscale8},
    };
    for (const Case &c : cases) {
        Desk desk;
        desk.duplexCard();
        desk.choose("kovtest:0");
        CurrentSettings().scanColourMode = c.mode;
        QImage card;
        ASSERT_TRUE(desk.scans.ScanCard(card)) << c.mode;
        EXPECT_EQ(card.format(), c.format) << c.mode;
        QStringList modeLines = desk.sane.log().filter("set mode=");
        EXPECT_EQ(modeLines, c.set.isEmpty() ? QStringList() : QStringList(c.set)) << c.mode;
        if (c.mode == 0)  // line art: only black and white
            for (int x = 0; x < card.width(); ++x)
                EXPECT_TRUE(qGray(card.pixel(x, 7)) == 0 || qGray(card.pixel(x, 7)) == 255);
    }
    CurrentSettings().scanColourMode = -1;
}

TEST(SaneScan, ACancelledScanEndsQuietly)
{
    // The device waits in sane_read until it is cancelled. (SANE's own test backend is not
    // used here: its cancel stops its reader thread with pthread_cancel, which under load can
    // leave the C library's allocator locked for good.)
    for (int cancelAt : {1, 3}) {  // at once (perhaps before the device opened), or later
        Desk desk;
        desk.duplexCard({"block=1"});
        desk.choose("kovtest:0");
        int pumps = 0;
        desk.scans.processEvents = [&] {  // the operator presses cancel while it scans
            if (++pumps == cancelAt)
                desk.scans.cancel();
        };
        QList<QImage> pages;
        EXPECT_FALSE(desk.scans.ScanPages(pages)) << cancelAt;
        EXPECT_TRUE(pages.isEmpty());
        EXPECT_TRUE(desk.op.messages.isEmpty()) << desk.op.messages.join('|').toStdString();
        EXPECT_FALSE(desk.scans.busy());
        // The scanner works again afterwards.
        desk.sane.setKovtest({});
        desk.duplexCard();
        desk.scans.processEvents = {};
        EXPECT_TRUE(desk.scans.ScanPages(pages)) << cancelAt;
    }
}

TEST(SaneScan, DeviceFailuresEndWithATurkishMessage)
{
    struct Case {
        const char *what;
        QString device;
        QStringList kovtest;
        QString options;
        QString error;  // raised; empty: the scan delivers `pages` and tells `message`
        int pages;
        QString message;
    } cases[] = {
        {"gone mid-scan", "kovtest:0", {"fail-page=1", "fail-after=3000"}, "",
         "Tarama yarıda kesildi: Kovalix Test Card Duplex (kovtest:0): tarayıcıyla bağlantı kesildi (giriş/çıkış hatası)", 0, ""},
        {"gone on the back", "kovtest:0", {"fail-page=2", "fail-after=10"}, "", "", 1,
         "Tarama yarıda kesildi: Kovalix Test Card Duplex (kovtest:0): tarayıcıyla bağlantı kesildi (giriş/çıkış hatası)"},
        {"truncated", "kovtest:0", {"truncate-after=5000"}, "", "Tarayıcıdan gelen resim eksik: 200 satırdan 16 satır geldi", 0, ""},
        {"empty", "kovtest:0", {"empty=1"}, "", "Tarayıcıdan boş resim geldi: Kovalix Test Card Duplex", 0, ""},
        {"empty feeder", "kovtest:0", {"pages="}, "", "Tarama başlatılamadı: Kovalix Test Card Duplex (kovtest:0): besleyicide belge yok", 0, ""},
        {"jammed", "pnm:0", {}, "filename=" + SaneTestConfig::path("front.pnm") + ";status-jammed=yes",
         "Tarama yarıda kesildi: Noname PNM file reader (pnm:0): belge sıkıştı", 0, ""},
        {"pnm I/O error", "pnm:0", {}, "filename=" + SaneTestConfig::path("front.pnm") + ";status-ioerror=yes",
         "Tarama yarıda kesildi: Noname PNM file reader (pnm:0): tarayıcıyla bağlantı kesildi", 0, ""},
        {"unknown option", "test:0", {}, "frobnicate=1", "Tarayıcıda \"frobnicate\" seçeneği yok", 0, ""},
        {"value not offered", "test:0", {}, "source=Nowhere", "Tarayıcı seçeneği ayarlanamadı: source=Nowhere (geçersiz değer)", 0, ""},
        {"option text", "test:0", {}, "source", "Tarayıcı seçeneği anlaşılamadı", 0, ""},
    };
    for (const Case &c : cases) {
        Desk desk;
        desk.duplexCard(c.kovtest);
        desk.choose(c.device);
        setting("Scanner", "SANE Secenekleri", c.options);
        QList<QImage> pages;
        bool ok = false;
        const QString error = errorOf([&] { ok = desk.scans.ScanPages(pages); });
        if (c.error.isEmpty()) {
            EXPECT_TRUE(ok) << c.what << ": " << error.toStdString();
            EXPECT_EQ(pages.size(), c.pages) << c.what;
            EXPECT_EQ(desk.op.messages, QStringList(c.message)) << c.what;
        } else {
            EXPECT_TRUE(error.contains(c.error)) << c.what << ": " << error.toStdString();
            EXPECT_TRUE(pages.isEmpty()) << c.what;
        }
        EXPECT_FALSE(desk.scans.busy()) << c.what;
    }
}

TEST(SaneScan, TheListIsReadAgainOnlyForANewNameOrAGoneDevice)
{
    Desk desk;
    desk.duplexCard();
    desk.choose("kovtest:0");
    QList<QImage> pages;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.sane.log().filter("devices").size(), 1);
    desk.choose("Noname frontend-tester");  // another device of the same list: no new read
    setting("Scanner", "Default Resolution", "25");
    ASSERT_TRUE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.sane.log().filter("devices").size(), 1);
    desk.choose("Başka Tarayıcı");  // unknown: read again, then not installed
    EXPECT_FALSE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.sane.log().filter("devices").size(), 2);
}

TEST(SaneScan, ADeviceThatDisappearsIsReportedByTheCheckAndTheNextScan)
{
    Desk desk;
    desk.duplexCard({"fail-page=1", "fail-after=100", "vanish=1"});
    desk.choose("kovtest:0");
    desk.scans.CheckScanner();
    EXPECT_EQ(desk.op.statuses.last(), "Scanner Kontrolü Başarılı ");
    QList<QImage> pages;
    EXPECT_TRUE(errorOf([&] { desk.scans.ScanPages(pages); }).startsWith("Tarama yarıda kesildi"));
    desk.scans.CheckScanner();
    EXPECT_EQ(desk.op.statuses.last(), "Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız ");
    EXPECT_FALSE(desk.scans.ScanPages(pages));
    EXPECT_EQ(desk.op.messages.last(), "kovtest:0 Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz.");
}

TEST(SaneScan, AFailedScanInsideAReadClearsTheBusyFlag)
{
    Desk desk;
    desk.duplexCard({"truncate-after=100"});
    desk.choose("kovtest:0");
    IdentityForm form;
    TesseractEngine engine;
    ReadSession session(form, engine);
    session.setPageSource(&desk.scans);
    QList<bool> busy;
    QObject::connect(&session, &ReadSession::busyChanged, [&](bool b) { busy << b; });
    EXPECT_TRUE(errorOf([&] { session.ScanAndRead(); }).startsWith("Tarayıcıdan gelen resim eksik"));
    EXPECT_FALSE(session.state().readBusy);
    EXPECT_EQ(busy, QList<bool>({true, false}));
    // Not installed: nothing read, nothing raised, not busy.
    desk.choose("Yok");
    session.ScanAndRead();
    EXPECT_FALSE(session.state().readBusy);
    EXPECT_FALSE(engine.isStarted());
}
