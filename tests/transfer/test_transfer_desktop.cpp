// Transfers into real programs on a private desktop (Xvfb, session bus with AT-SPI, and with
// KOVALIX_TEST_WM=openbox a window manager): a Qt form of the tests' own and a GTK form
// (yad), typed with XTest, set and inserted through AT-SPI, read back from the programs.
#include "support/TestSupport.h"
#include "transfer/DesktopSession.h"

#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "platform/TransferBackends.h"
#include "recognition/IdentityForm.h"
#include "services/Workstation.h"
#include "store/StoreContext.h"
#include "transfer/ControlPath.h"
#include "transfer/SendKeys.h"
#include "transfer/TransferDriver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <functional>
#include <thread>

// Readable texts in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

std::unique_ptr<DesktopTransferBackends> g_backends;

DesktopTransferBackends &backends()
{
    if (!g_backends)
        g_backends = std::make_unique<DesktopTransferBackends>(CreateTransferBackends());
    return *g_backends;
}

const QString kFormProgram = QStringLiteral(KOVALIX_TEST_FORM);

// Spare keycodes of the server's map (a typing run must give back every one it borrowed).
int emptyKeycodes()
{
    Display *d = XOpenDisplay(nullptr);
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(d, &min, &max);
    KeySym *syms = XGetKeyboardMapping(d, KeyCode(min), max - min + 1, &per);
    int empty = 0;
    for (int kc = 0; kc <= max - min; ++kc) {
        bool none = true;
        for (int j = 0; j < per; ++j)
            none = none && syms[kc * per + j] == NoSymbol;
        empty += none;
    }
    XFree(syms);
    XCloseDisplay(d);
    return empty;
}

// The Qt form on screen, its window and the control path of each field.
struct QtForm {
    explicit QtForm(const QString &caption) : program(kFormProgram, {caption})
    {
        if (!program.waitForWindow(caption))
            return;
        centres = program.readJson();
        // The fields by their accessible names, as a set-up tool lists them. A loaded machine can
        // take seconds before the form's accessibility tree is complete.
        const QDeadlineTimer deadline(60000);
        while (paths.size() < 7 && !deadline.hasExpired()) {
            if (!window.valid())
                window = FindTopWindowByCaption(caption);
            paths.clear();
            for (int i = 1; i <= 20; ++i) {
                auto c = FindControlByPath(*backends().controls, window, QString::number(i));
                if (!c)
                    break;
                const QString role = c->roleName();
                if (centres.contains(c->name()) && (role == QLatin1String("text") || role == QLatin1String("combo box")))
                    paths.insert(c->name(), QString::number(i));
            }
            if (paths.size() < 7)
                QThread::msleep(100);
        }
    }
    static TopWindow FindTopWindowByCaption(const QString &caption)
    {
        for (const TopWindow &w : backends().windows->topLevelWindows())
            if (w.caption == caption)
                return w;
        return {};
    }
    bool ready() const { return window.valid() && paths.size() == 7 && !paths.values().contains(QString()); }
    std::string describe() const
    {
        QStringList parts{QStringLiteral("window %1 pid %2 class %3").arg(window.id).arg(window.pid).arg(window.className)};
        for (auto it = paths.cbegin(); it != paths.cend(); ++it)
            parts << it.key() + "=" + it.value();
        return parts.join(QLatin1Char(' ')).toStdString();
    }
    // Focus into the first field, as an operator's click would.
    void focusFirst()
    {
        backends().windows->activate(window.id);
        for (int i = 0; i < 500 && !backends().windows->hasFocus(window.id); ++i)
            QThread::msleep(10);
        if (auto c = FindControlByPath(*backends().controls, window, paths.value("adi")))
            c->focus();
        QThread::msleep(50);
    }
    void clear()
    {
        for (const QString &p : paths)
            if (auto c = FindControlByPath(*backends().controls, window, p))
                c->setText(QString());
    }
    QJsonObject finish()
    {
        QThread::msleep(100);  // the last keys reach the form before the question does
        program.write("q\n");
        return program.readJson();
    }
    TargetProgram program;
    TopWindow window;
    QJsonObject centres;
    QHash<QString, QString> paths;
};

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DesktopSession::instance().up()) << "Xvfb or the session bus did not start";
        ASSERT_TRUE(backends().windows && backends().keys && backends().controls);
        LoadSettings();
        Settings &s = CurrentSettings();
        s.pauseAfterKey = false;
        s.keyPauseMs = 0;
        DesktopSession::instance().setCapsLock(false);
        ASSERT_TRUE(DesktopSession::instance().useLayout(QStringLiteral("us")));
    }
    void TearDown() override
    {
        EXPECT_TRUE(DesktopSession::instance().noKeyDown()) << "a key was left down";
    }
    TempHome home;
    ScriptedOperator op;
};

const QString kName = QStringLiteral("ÇİĞDEM ÖZLEM");
const QString kSurname = QStringLiteral("ŞİMŞEK");
const QString kPlace = QStringLiteral("IĞDIR");
const QString kTown = QStringLiteral("İĞNEADA");

TEST_F(Desktop, TurkishLettersArriveExactlyWithUsAndTurkishLayouts)
{
    const int spareBefore = emptyKeycodes();
    for (const QString layout : {QStringLiteral("us"), QStringLiteral("tr")}) {
        SCOPED_TRACE(layout.toStdString());
        ASSERT_TRUE(DesktopSession::instance().useLayout(layout));
        QtForm form(QStringLiteral("Harfler ") + layout);
        ASSERT_TRUE(form.ready()) << form.describe();
        form.focusFirst();
        EXPECT_TRUE(SendKeys(*backends().keys,
                             kName + "{TAB}" + kSurname + "{TAB}" + kPlace + "{TAB}" + kTown
                                 + QStringLiteral("{TAB}çiğdem ılık öşü{TAB}Iı İi"),
                             KeyPacing{false, 0}));
        const QJsonObject got = form.finish();
        EXPECT_EQ(got.value("adi").toString(), kName);
        EXPECT_EQ(got.value("soyadi").toString(), kSurname);
        EXPECT_EQ(got.value("dogumyeri").toString(), kPlace);
        EXPECT_EQ(got.value("uyruk").toString(), kTown);
        EXPECT_EQ(got.value("tcno").toString(), QStringLiteral("çiğdem ılık öşü"));
        EXPECT_EQ(got.value("dogumtarihi").toString(), QStringLiteral("Iı İi"));
        EXPECT_EQ(emptyKeycodes(), spareBefore) << "a borrowed key was not given back";
        EXPECT_FALSE(DesktopSession::instance().capsLockOn());
    }
}

TEST_F(Desktop, ControlUnderAPointGivesItsPath)
{
    QtForm form(QStringLiteral("Nokta"));
    ASSERT_TRUE(form.ready()) << form.describe();
    // The window manager may still move the window: ask the form where its fields are now.
    for (const QString &field : form.paths.keys()) {
        QString path;
        for (int i = 0; i < 100 && path != form.paths.value(field); ++i) {
            form.program.write("c\n");
            const QStringList xy = form.program.readJson().value(field).toString().split(QLatin1Char(','));
            backends().controls->atPoint(form.window, QPoint(xy.value(0).toInt(), xy.value(1).toInt()), &path);
            if (path != form.paths.value(field))
                QThread::msleep(30);
        }
        EXPECT_EQ(path, form.paths.value(field)) << field.toStdString();
    }
    QString path;
    EXPECT_FALSE(backends().controls->atPoint(form.window, QPoint(5, 1000), &path));
}

TEST_F(Desktop, KeyLanguageTypesWhatItSays)
{
    struct Case {
        const char *keys;
        QString field;  // where the text lands
        QString text;
        QStringList messages;
        bool result = true;
        bool throws = false;
    };
    const Case cases[] = {
        {"{TAB 3}x", "uyruk", "x", {}},
        {"+(ab)c", "adi", "ABc", {}},
        {"{tab}q", "soyadi", "q", {}},
        {"a{TABX}b", "adi", "ab", {"Invalid Key Name"}},
        {"ab{", "adi", "ab", {"No Close"}, false},
        {"a)b((c", "adi", "abc", {}},
        {"{+}{%}{~}{^}{(}{)}{{}{}}", "adi", "+%~^(){}", {}},
        {"x{LEFT}y{HOME}z{END}{BS}", "adi", "zy", {}},
        {"ab{TAB x}c", "adi", "ab", {}, false, true},
        {"ab{TAB 99999}c", "adi", "ab", {}, false, true},
        {"a\xe2\x98\x83" "b", "adi", "a\xe2\x98\x83" "b", {}},  // a letter of no layout: a spare key
    };
    QtForm form(QStringLiteral("Tuş Dili"));
    ASSERT_TRUE(form.ready()) << form.describe();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        form.clear();
        form.focusFirst();
        op.messages.clear();
        bool result = false, threw = false;
        try {
            result = SendKeys(*backends().keys, QString::fromUtf8(c.keys), KeyPacing{false, 0});
        } catch (const EException &) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        if (!c.throws)
            EXPECT_EQ(result, c.result);
        EXPECT_EQ(op.messages, c.messages);
        EXPECT_TRUE(DesktopSession::instance().noKeyDown());
        auto control = FindControlByPath(*backends().controls, form.window, form.paths.value(c.field));
        ASSERT_TRUE(control);
        QString text;
        for (int i = 0; i < 50 && text != c.text; ++i) {  // the form handles the keys in its own time
            text = control->text();
            if (text != c.text)
                QThread::msleep(20);
        }
        EXPECT_EQ(text, c.text) << text.toStdString();
    }
    // The last case's text is checked through the program's own output.
    const QJsonObject got = form.finish();
    EXPECT_EQ(got.value("adi").toString(), QString::fromUtf8("a\xe2\x98\x83" "b"));
}

TEST_F(Desktop, CapsLockIsReadAndSetForRealAndGivesFirstCapitals)
{
    for (const QString layout : {QStringLiteral("tr"), QStringLiteral("us")}) {
        SCOPED_TRACE(layout.toStdString());
        ASSERT_TRUE(DesktopSession::instance().useLayout(layout));
        QtForm form(QStringLiteral("Büyük Harf ") + layout);
        ASSERT_TRUE(form.ready()) << form.describe();
        form.focusFirst();
        KeyInjector &keys = *backends().keys;
        keys.begin();
        EXPECT_FALSE(keys.capsLockOn());
        keys.end();
        SendKeys(keys, QStringLiteral("{CAPSLOCK}"), KeyPacing{false, 0});
        EXPECT_TRUE(DesktopSession::instance().capsLockOn());
        keys.begin();
        EXPECT_TRUE(keys.capsLockOn());
        keys.end();
        SendKeys(keys, QStringLiteral("{CAPSLOCK}"), KeyPacing{false, 0});
        EXPECT_FALSE(DesktopSession::instance().capsLockOn());
        // The first-capital reshaping of key sequences: value "YILMAZ" and "ALİ".
        SendKeys(keys, QStringLiteral("Y{CAPSLOCK}İLMAZ{CAPSLOCK}{TAB}A{CAPSLOCK}Lİ{CAPSLOCK}"), KeyPacing{false, 0});
        const QJsonObject got = form.finish();
        EXPECT_EQ(got.value("adi").toString(), QStringLiteral("Yilmaz"));
        EXPECT_EQ(got.value("soyadi").toString(), QStringLiteral("Ali"));
        EXPECT_FALSE(DesktopSession::instance().capsLockOn());
    }
}

// The record on screen, shared by the driver cases.
void fillRecord(IdentityForm &form)
{
    form.setText("EDIT_ADI", kName);
    form.setText("EDIT_SOYADI", kSurname);
    form.setText("EDIT_DOGUMYERI", kPlace);
    form.setText("EDIT_PASS_UYRUK", "DEU");
    form.setText("EDIT_TCNO", "12345678901");
    form.setText("EDIT_DOGUMTARIHI", "05.03.1980");
    form.setText("EDIT_PASS_CINSIYET", "E");
    form.setText("EDIT_BELGETIPI", "PASAPORT");
}

TEST_F(Desktop, EachMethodDeliversTheRecordIntoTheQtForm)
{
    WriteSetting(home.path("Kovalix.Ini"), "EDIT_PASS_UYRUK Aktariminda Degistir", "DEU", "ALMANYA");
    struct Case {
        const char *method;
        QString adi, soyadi;  // name pair: both into one control, by the mapping
    };
    const Case cases[] = {
        {"5", kName + " " + kSurname, ""},
        {"2", kName + " " + kSurname, ""},
        {"3", kName + " " + kSurname, ""},
        {"4", kName + " " + kSurname, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const QString caption = QStringLiteral("Misafir Kartı %1").arg(c.method);
        QtForm target(caption);
        ASSERT_TRUE(target.ready());
        target.focusFirst();
        Settings &s = CurrentSettings();
        s.transferMethod = c.method;
        s.formClass = target.window.instance;
        s.formCaption = caption;
        s.capsLockAfterSequence = false;
        s.keySequence = QStringLiteral("[ADI] [SOYADI]{TAB}{TAB}[DOGUMYERI]{TAB}[PASS_UYRUK]{TAB}{TAB}[DOGUMTARIHI]{TAB}[PASS_CINSIYET]");
        // Repeated control (name and surname), an empty row, a row that reaches no control,
        // a key that names no edit, a path of bad numbers.
        QFile map(home.path("Config/KimlikAktar1.cfg"));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        const auto &p = target.paths;
        map.write(("ADI=text " + p["adi"] + "\nSOYADI=text " + p["adi"] + "\nDOGUMYERI=text " + p["dogumyeri"]
                   + "\nPASS_UYRUK=text " + p["uyruk"] + "\nTCNO=\nANAADI=text 9;9;9\nYOKALAN=text " + p["tcno"]
                   + "\nBABAADI=a;-3;;\nDOGUMTARIHI=text " + p["dogumtarihi"] + "\n").toUtf8());
        map.close();

        IdentityForm record;
        fillRecord(record);
        TransferDriver driver(record, backends().view());
        int counted = 0;
        driver.countDelivery = [&] { ++counted; };
        EXPECT_EQ(driver.transferRecord(false), TransferOutcome::Delivered) << op.errors.join("\n").toStdString();
        const QJsonObject got = target.finish();
        EXPECT_EQ(got.value("adi").toString(), c.adi);
        EXPECT_EQ(got.value("soyadi").toString(), c.soyadi);
        EXPECT_EQ(got.value("dogumyeri").toString(), kPlace);
        EXPECT_EQ(got.value("uyruk").toString(), QStringLiteral("ALMANYA"));
        EXPECT_EQ(got.value("tcno").toString(), QString());
        EXPECT_EQ(got.value("dogumtarihi").toString(), QStringLiteral("05031980"));
        EXPECT_EQ(counted, 1);
        EXPECT_EQ(op.statuses.last(), kName + " " + kSurname + " a ait kayıt " + caption + ":" + target.window.instance
                                          + " formuna  gönderildi.");
    }
}

TEST_F(Desktop, TargetFormsAreFoundByClassAndCaptionInOrder)
{
    QtForm first(QStringLiteral("Birinci Form"));
    ASSERT_TRUE(first.ready());
    Settings &s = CurrentSettings();
    s.transferMethod = QStringLiteral("2");
    IdentityForm record;
    fillRecord(record);
    TransferDriver driver(record, backends().view());
    int counted = 0, hotel = 0;
    driver.countDelivery = [&] { ++counted; };
    driver.hotelRoute = [&] { ++hotel; };

    // Nothing configured.
    EXPECT_EQ(driver.transferRecord(false), TransferOutcome::NoTarget);
    EXPECT_EQ(op.statuses, (QStringList{"birinci form bulunamadı!!", "ikinci form aranıyor...",
                                        "Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"}));
    // No window but a hotel database: that route; the window wins when both exist.
    s.hotelConnectionString = QStringLiteral("Driver=x");
    EXPECT_EQ(driver.transferRecord(false), TransferOutcome::HotelRoute);
    EXPECT_EQ(hotel, 1);
    // Caption changed in the hotel program: found by class alone.
    s.formClass = first.window.className;
    s.formCaption = QStringLiteral("Eski Başlık");
    op.statuses.clear();
    EXPECT_EQ(driver.transferRecord(false), TransferOutcome::Delivered);
    EXPECT_EQ(op.statuses.mid(0, 2), (QStringList{"birinci form bulunamadı!!", "birinci form bulundu"}));
    EXPECT_TRUE(op.statuses.last().contains(" a ait kayıt " + first.window.className + " formuna  gönderildi."));
    // Second form only, without its mapping file: the list keeps what it had.
    driver.mapping().setRows({{"ADI", "text " + first.paths["soyadi"]}});
    s.formClass = QStringLiteral("yok-boyle-bir-sinif");
    s.form2Class = first.window.instance;
    s.form2Caption = QStringLiteral("Birinci Form");
    op.statuses.clear();
    EXPECT_EQ(driver.transferRecord(false), TransferOutcome::Delivered);
    EXPECT_TRUE(op.statuses.last().contains("Birinci Form:" + first.window.instance));
    EXPECT_EQ(driver.mapping().rows().size(), 1);
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(hotel, 1);
    const QJsonObject got = first.finish();
    EXPECT_EQ(got.value("soyadi").toString(), kName);
}

TEST_F(Desktop, GtkFormReceivesTypedKeysAndSetTexts)
{
    for (const char *method : {"5", "2", "4"}) {
        SCOPED_TRACE(method);
        const QString caption = QStringLiteral("Yad Kart %1").arg(method);
        TargetProgram yad(QStringLiteral("yad"), {"--form", "--title", caption, "--field", "Ad", "--field", "Soyad"});
        ASSERT_TRUE(yad.waitForWindow(caption));
        const TopWindow w = QtForm::FindTopWindowByCaption(caption);
        EXPECT_EQ(w.className, QStringLiteral("Yad"));
        // The text boxes, found by walking the tree as the set-up tool would record them.
        QStringList texts;
        for (int i = 0; i < 50 && texts.size() < 2; ++i) {
            texts = TextBoxPaths(*backends().controls, w);
            if (texts.size() < 2)
                QThread::msleep(100);
        }
        ASSERT_EQ(texts.size(), 2);
        // Child order can be the reverse of the screen order: find which box is "Ad".
        auto first = FindControlByPath(*backends().controls, w, texts[0]);
        auto second = FindControlByPath(*backends().controls, w, texts[1]);
        if (first->extents().y() > second->extents().y())
            texts.swapItemsAt(0, 1);

        Settings &s = CurrentSettings();
        s.transferMethod = QString::fromLatin1(method);
        s.formClass = QStringLiteral("Yad");
        s.formCaption = caption;
        s.capsLockAfterSequence = false;
        s.keySequence = QStringLiteral("[ADI]{TAB}[SOYADI]~");
        QFile map(home.path("Config/KimlikAktar1.cfg"));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        map.write(("ADI=text " + texts[0] + "\nSOYADI=text " + texts[1] + "\n").toUtf8());
        map.close();
        IdentityForm record;
        fillRecord(record);
        TransferDriver driver(record, backends().view());
        backends().windows->activate(w.id);
        if (auto c = FindControlByPath(*backends().controls, w, texts[0]))
            c->focus();
        EXPECT_EQ(driver.transferRecord(false), TransferOutcome::Delivered);
        if (QLatin1String(method) != QLatin1String("5"))
            SendKeys(*backends().keys, QStringLiteral("~"), KeyPacing{false, 0});
        EXPECT_EQ(yad.readAllOutput().trimmed(), kName + "|" + kSurname + "|");
    }
}

TEST_F(Desktop, TargetClosingMidTypingStopsWithNoKeyDown)
{
    QtForm target(QStringLiteral("Kapanan Form"));
    ASSERT_TRUE(target.ready());
    target.focusFirst();
    Settings &s = CurrentSettings();
    s.transferMethod = QStringLiteral("5");
    s.formClass = target.window.instance;
    s.pauseAfterKey = true;
    s.keyPauseMs = 5;
    s.keySequence = QStringLiteral("[ADI]{TAB}").repeated(40);
    IdentityForm record;
    fillRecord(record);
    TransferDriver driver(record, backends().view());
    int counted = 0;
    driver.countDelivery = [&] { ++counted; };
    const qint64 pid = target.program.pid();
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ::kill(pid_t(pid), SIGKILL);
    });
    const TransferOutcome outcome = driver.transferRecord(false);
    killer.join();
    EXPECT_EQ(outcome, TransferOutcome::Failed);
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(op.errors[0].contains("Hedef pencere")) << op.errors[0].toStdString();
    EXPECT_EQ(counted, 0);
}

// kovalix-cli on the test's program folder; its exit code, its output in `out`.
int runCli(const TempHome &home, const QStringList &args, QString *out)
{
    QProcess p;
    p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.dir()} + args);
    p.waitForFinished(60000);
    *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

// Stores the shared record (changed by `change`) in the register; its id.
qint64 storeRecord(const std::function<void(IdentityForm &)> &change)
{
    Workstation station;
    IdentityForm &form = station.form();
    fillRecord(form);
    change(form);
    station.store().store.save(form, {});
    return station.store().listing.currentRow()->id();
}

// AKTARILDI of today's (only) record; -1 when there is none.
qint64 deliveriesOfTodaysRecord()
{
    Workstation station;
    ListingFilter f;
    f.from = f.to = QDate::currentDate();
    station.store().listing.open(station.store().db, f);
    if (station.store().listing.count() == 0)
        return -1;
    return station.store().listing.row(0).value(QStringLiteral("AKTARILDI")).toLongLong();
}

TEST_F(Desktop, CliTransfersAStoredRecordAndCountsIt)
{
    QtForm target(QStringLiteral("Kayıt Formu"));
    ASSERT_TRUE(target.ready()) << target.describe();
    const QString ini = home.path("Kovalix.Ini");
    const qint64 id = storeRecord([](IdentityForm &form) { form.setText("EDIT_DOGUMYERI", QString()); });
    WriteSetting(ini, "Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "2");
    WriteSetting(ini, "Aktarim", "Aktarilacak Form Class", target.window.instance);
    WriteSetting(ini, "EDIT_PASS_UYRUK Aktariminda Degistir", "DEU", "ALMANYA");
    QFile map(home.path("Config/KimlikAktar1.cfg"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(("ADI=text " + target.paths["adi"] + "\nDOGUMYERI=text " + target.paths["dogumyeri"] + "\n").toUtf8());
    map.close();
    auto cli = [&](const QStringList &args, QString *out) { return runCli(home, args, out); };
    QString out;
    EXPECT_EQ(cli({"transfer", QString::number(id)}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(kName + " " + kSurname + " a ait kayıt :" + target.window.instance + " formuna  gönderildi."))
        << out.toStdString();
    EXPECT_EQ(cli({"transfer", QString::number(id)}, &out), 0) << out.toStdString();
    const QJsonObject got = target.finish();
    EXPECT_EQ(got.value("adi").toString(), kName);
    EXPECT_EQ(got.value("dogumyeri").toString(), QStringLiteral("ALMANYA")) << "the nationality rule";
    EXPECT_EQ(deliveriesOfTodaysRecord(), 2);
    // The window is gone: no target; with a hotel database, the other command's route.
    EXPECT_EQ(cli({"transfer", QString::number(id)}, &out), 1);
    EXPECT_TRUE(out.contains("Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !")) << out.toStdString();
    WriteSetting(ini, "Otel Veritabani", "ConnectionStr", "Provider=SQLOLEDB;Data Source=127.0.0.1");
    EXPECT_EQ(cli({"transfer", QString::number(id)}, &out), 1);
    EXPECT_TRUE(out.contains("kovalix-cli hotel transfer")) << out.toStdString();
    EXPECT_EQ(cli({"transfer", "999999"}, &out), 1);
    EXPECT_EQ(cli({"transfer"}, &out), 2);
}

// A window that takes no keyboard input: its hints say so and it never asks for the focus.
class NoInputWindow {
public:
    explicit NoInputWindow(const char *caption) : m_d(XOpenDisplay(nullptr))
    {
        m_w = XCreateSimpleWindow(m_d, DefaultRootWindow(m_d), 600, 500, 300, 200, 0, 0, 0xffffff);
        XStoreName(m_d, m_w, caption);
        XClassHint cls{const_cast<char *>("odaksiz"), const_cast<char *>("Odaksiz")};
        XSetClassHint(m_d, m_w, &cls);
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = False;
        XSetWMHints(m_d, m_w, &hints);
        XSelectInput(m_d, m_w, KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask);
        XMapRaised(m_d, m_w);
        XEvent e{};
        for (int i = 0; i < 500 && !(XCheckTypedWindowEvent(m_d, m_w, MapNotify, &e)); ++i)
            QThread::msleep(10);
    }
    ~NoInputWindow()
    {
        XDestroyWindow(m_d, m_w);
        XCloseDisplay(m_d);
    }
    // Keys and focus changes the window has seen.
    int keysOrFocus()
    {
        XSync(m_d, False);
        int n = 0;
        XEvent e{};
        while (XCheckWindowEvent(m_d, m_w, KeyPressMask | KeyReleaseMask | FocusChangeMask, &e))
            ++n;
        return n;
    }

private:
    Display *m_d;
    Window m_w = 0;
};

// A target that never takes the keyboard: after the wait nothing is typed (neither into it nor
// into the window that has the focus), the operator is told, and the record is not counted.
TEST_F(Desktop, TargetThatNeverTakesFocusGetsNoKeysAndIsNotCounted)
{
    QtForm bystander(QStringLiteral("Odaktaki Form"));
    ASSERT_TRUE(bystander.ready()) << bystander.describe();
    bystander.focusFirst();
    NoInputWindow target("Odaksiz Form");
    const qint64 id = storeRecord([](IdentityForm &) {});
    const QString ini = home.path("Kovalix.Ini");
    WriteSetting(ini, "Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "5");
    WriteSetting(ini, "Aktarim", "Aktarilacak Form Class", "Odaksiz");
    WriteSetting(ini, "Aktarim", "Tus Dizini", "[ADI]{TAB}[SOYADI]{ENTER}");
    QString out;
    EXPECT_EQ(runCli(home, {"transfer", QString::number(id)}, &out), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("Hedef pencere klavye odağını almadı; tuşlar gönderilmedi.")) << out.toStdString();
    EXPECT_FALSE(out.contains("gönderildi.")) << out.toStdString();
    EXPECT_EQ(target.keysOrFocus(), 0);
    EXPECT_EQ(deliveriesOfTodaysRecord(), 0);
    const QJsonObject got = bystander.finish();
    EXPECT_EQ(got.value("adi").toString(), QString());
    EXPECT_EQ(got.value("soyadi").toString(), QString());
}

class DesktopEnvironment : public ::testing::Environment {
public:
    // The X connections go before the server does.
    void TearDown() override
    {
        g_backends.reset();
        DesktopSession::instance().stop();
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);
    DesktopSession::instance();
    return RUN_ALL_TESTS();
}
