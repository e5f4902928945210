// On a private desktop with a window manager: the set-up dialog's target dragged onto a real
// form program writes mapping paths the transfer then finds; a web form filled by typing the
// script into a headful Chromium's address bar.
#include "Chromium.h"
#include "support/TestSupport.h"
#include "transfer/DesktopFixture.h"
#include "transfer/DesktopSession.h"

#include "config/EException.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "platform/KeyboardTracking.h"
#include "platform/TransferBackends.h"
#include "recognition/IdentityForm.h"
#include "transfer/ControlPath.h"
#include "transfer/TransferDriver.h"
#include "transfer/recorder/KeySequenceRecorder.h"
#include "transfer/setup/TargetFormSetup.h"
#include "transfer/ui/TFFormAyar.h"
#include "transfer/web/DevTools.h"
#include "transfer/web/WebFormDelivery.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

DesktopTransferBackends &backends() { return DesktopSession::instance().backends(); }

TopWindow windowCaptioned(const QString &prefix)
{
    for (int i = 0; i < 200; ++i) {
        for (const TopWindow &w : backends().windows->topLevelWindows())
            if (w.caption.startsWith(prefix))
                return w;
        QThread::msleep(50);
    }
    return {};
}

QPoint pointOf(const QJsonObject &centres, const QString &field)
{
    const QStringList xy = centres.value(field).toString().split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

class SetupDesktop : public DesktopFixture {
protected:
    ScriptedOperator op;
    IdentityForm form;
};

TEST_F(SetupDesktop, DraggedTargetsBecomePathsTheTransferFinds)
{
    TargetProgram target(QStringLiteral(KOVALIX_TEST_FORM), {QStringLiteral("Otel Kartı")});
    ASSERT_TRUE(target.waitForWindow(QStringLiteral("Otel Kartı")));
    const QJsonObject centres = target.readJson();
    const TopWindow hotel = windowCaptioned(QStringLiteral("Otel Kartı"));
    ASSERT_TRUE(hotel.valid());

    WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Aktarim"), QStringLiteral("Web Sayfasina Aktarim Yapilacak"),
                 QStringLiteral("0"));
    TFFormAyar dialog(form, backends().windows.get(), backends().controls.get());
    dialog.move(700, 100);
    dialog.show();
    QApplication::processEvents();
    TargetFormSetup &setup = dialog.setup();
    EXPECT_TRUE(setup.caption().isEmpty());
    EXPECT_TRUE(setup.windowClass().isEmpty());

    auto rowOf = [&](const QString &key) {
        for (int i = 0; i < setup.rows().size(); ++i)
            if (setup.rows().at(i).first == key)
                return i;
        return -1;
    };
    // AT-SPI may need a moment before the new window's tree is complete.
    for (int i = 0; i < 50; ++i) {
        QString path;
        if (backends().controls->atPoint(hotel, pointOf(centres, QStringLiteral("soyadi")), &path) && !path.isEmpty())
            break;
        QThread::msleep(50);
    }
    const QList<std::pair<QString, QString>> picks = {{"ADI", "adi"}, {"SOYADI", "soyadi"}, {"DOGUMYERI", "dogumyeri"}};
    for (const auto &[key, field] : picks) {
        const int row = rowOf(key);
        ASSERT_GE(row, 0);
        setup.setCurrentRow(row);
        const QPoint p = pointOf(centres, field);
        dialog.icon()->beginDrag();
        dialog.icon()->dragTo(p + QPoint(3, 0));
        dialog.icon()->dropAt(p);
        EXPECT_TRUE(setup.rows().at(row).second.contains(u' ')) << key.toStdString();
        EXPECT_EQ(setup.currentRow(), (row + 1) % setup.rows().size());
    }
    EXPECT_EQ(setup.caption(), QStringLiteral("Otel Kartı"));
    EXPECT_EQ(setup.windowClass(), hotel.className);

    // Released over the dialog itself or over empty desktop: nothing changes.
    const QVector<MappingList::Row> before = setup.rows();
    for (const QPoint p : {dialog.mapToGlobal(QPoint(20, 20)), QPoint(1270, 1010)}) {
        dialog.icon()->beginDrag();
        dialog.icon()->dropAt(p);
    }
    EXPECT_EQ(setup.rows(), before);

    // A window of another class: refused, the row keeps its value.
    TopWindow other = hotel;
    other.className = QStringLiteral("BaskaProgram");
    EXPECT_THROW(setup.pick(other, QStringLiteral("text"), QStringLiteral("1")), EException);

    setup.save();
    // The transfer reads what was stored and finds the same controls.
    TransferDriver driver(form, {backends().windows.get(), backends().controls.get(), backends().keys.get()});
    driver.reloadTargetForms();
    EXPECT_EQ(CurrentSettings().formClass, hotel.className);
    QString label;
    const TopWindow found = driver.findTargetWindow(&label);
    EXPECT_EQ(found.id, hotel.id);
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("ÇİĞDEM"));
    form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("ŞİMŞEK"));
    form.setText(QStringLiteral("EDIT_DOGUMYERI"), QStringLiteral("IĞDIR"));
    CurrentSettings().transferMethod = QStringLiteral("2");
    driver.deliverControlByControl(found);
    QThread::msleep(100);
    target.write("q\n");
    const QJsonObject got = target.readJson();
    EXPECT_EQ(got.value("adi").toString(), QStringLiteral("ÇİĞDEM"));
    EXPECT_EQ(got.value("soyadi").toString(), QStringLiteral("ŞİMŞEK"));
    EXPECT_EQ(got.value("dogumyeri").toString(), QStringLiteral("IĞDIR"));
}

// Keys pressed while walking through the hotel program's form are recorded, placeholders are
// added in between, and the sequence typed back fills a fresh copy of that form field by field.
TEST_F(SetupDesktop, RecordedSequenceReplaysIntoTheForm)
{
    TargetProgram walked(QStringLiteral(KOVALIX_TEST_FORM), {QStringLiteral("Kayıt Formu 1")});
    ASSERT_TRUE(walked.waitForWindow(QStringLiteral("Kayıt Formu 1")));
    walked.readJson();
    const TopWindow first = windowCaptioned(QStringLiteral("Kayıt Formu 1"));
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(backends().windows->activate(first.id));
    for (int i = 0; i < 200 && !backends().windows->hasFocus(first.id); ++i)
        QThread::msleep(10);

    std::unique_ptr<KeyboardTracker> tracker = CreateKeyboardTracker();
    ASSERT_TRUE(tracker);
    KeySequenceRecorder recorder;
    ASSERT_EQ(tracker->start([&](int code) { recorder.key(code); }), KeyboardTracker::StartResult::Started);
    auto press = [&](const QStringList &keys, int expectedCount) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
        p.waitForFinished(10000);
        for (int i = 0; i < 500 && recorder.keyCount() < expectedCount; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The operator adds a field, types a letter or two to see where the cursor is, removes
    // them and moves on with Tab.
    recorder.addField(QStringLiteral("ADI"));
    press({"x", "BackSpace", "Tab"}, 3);
    recorder.addField(QStringLiteral("SOYADI"));
    press({"Tab"}, 4);
    recorder.addField(QStringLiteral("DOGUMYERI"));
    tracker->stop();
    walked.write("q\n");
    walked.readJson();
    EXPECT_EQ(recorder.text(), QStringLiteral("[ADI]{BKSP}{TAB}[SOYADI]{TAB}[DOGUMYERI]"));

    // Typed back into a fresh form through the key-sequence transfer.
    TargetProgram fresh(QStringLiteral(KOVALIX_TEST_FORM), {QStringLiteral("Kayıt Formu 2")});
    ASSERT_TRUE(fresh.waitForWindow(QStringLiteral("Kayıt Formu 2")));
    fresh.readJson();
    const TopWindow target = windowCaptioned(QStringLiteral("Kayıt Formu 2"));
    ASSERT_TRUE(target.valid());
    Settings &s = CurrentSettings();
    s.formClass = target.className;
    s.formCaption = target.caption;
    s.transferMethod = QStringLiteral("5");
    s.keySequence = QString(recorder.text()).replace(QStringLiteral("{BKSP}"), QString());
    s.pauseAfterKey = false;
    s.capsLockOffBefore = false;
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("ÇİĞDEM"));
    form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("ŞİMŞEK"));
    form.setText(QStringLiteral("EDIT_DOGUMYERI"), QStringLiteral("IĞDIR"));
    TransferDriver driver(form, {backends().windows.get(), backends().controls.get(), backends().keys.get()});
    EXPECT_EQ(driver.transferRecord(false), TransferOutcome::Delivered);
    QThread::msleep(100);
    fresh.write("q\n");
    const QJsonObject got = fresh.readJson();
    EXPECT_EQ(got.value("adi").toString(), QStringLiteral("ÇİĞDEM"));
    EXPECT_EQ(got.value("soyadi").toString(), QStringLiteral("ŞİMŞEK"));
    EXPECT_EQ(got.value("dogumyeri").toString(), QStringLiteral("IĞDIR"));
}

TEST_F(SetupDesktop, WebFormTypedIntoTheAddressBar)
{
    QFile page(home.path(QStringLiteral("form.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Misafir Kaydı</title></head><body>"
               "<form><input name=\"ad\"><input name=\"soyad\"></form></body></html>");
    page.close();
    Chromium browser(QUrl::fromLocalFile(page.fileName()).toString(), DesktopSession::instance().display());
    if (!browser.running())
        GTEST_SKIP() << browser.why().toStdString();
    ASSERT_TRUE(browser.waitForPage(QStringLiteral("Misafir Kaydı")));
    // DevTools serves only the read-back here: the route is off, so the address bar is typed.
    CurrentSettings().devToolsPort.clear();
    IniFile cfg;
    cfg.setValue(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1"), QStringLiteral("0"));
    cfg.setValue(QStringLiteral("Web Formundaki Editlerin Adlari"), QStringLiteral("EDIT_ADI"), QStringLiteral("ad"));
    cfg.setValue(QStringLiteral("Web Formundaki Editlerin Adlari"), QStringLiteral("EDIT_SOYADI"), QStringLiteral("soyad"));
    ASSERT_TRUE(cfg.save(home.path(QStringLiteral("Config/WebAktarim.cfg"))));
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("ÇİĞDEM ÖZLEM"));
    form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("O'NEIL \"+%~^()\""));

    const TopWindow window = windowCaptioned(QStringLiteral("Misafir Kaydı"));
    ASSERT_TRUE(window.valid());
    ASSERT_TRUE(backends().windows->activate(window.id));
    for (int i = 0; i < 200 && !backends().windows->hasFocus(window.id); ++i)
        QThread::msleep(10);
    QThread::msleep(500);  // the browser settles its focus on the page
    // Caps Lock on (as a key-sequence transfer may leave it) must not change the script.
    DesktopSession::instance().setCapsLock(true);
    MappingList noBar;
    DeliverWebForm(form, noBar, {backends().windows.get(), backends().controls.get(), backends().keys.get()}, window);

    QJsonArray values;
    for (int i = 0; i < 100; ++i) {
        const QList<DevTools::Page> pages = DevTools::pages(browser.port());
        ASSERT_FALSE(pages.isEmpty());
        values = QJsonDocument::fromJson(DevTools::evaluate(pages.first(), QStringLiteral(
            "JSON.stringify(['ad','soyad'].map(n => document.getElementsByName(n)[0].value))")).toString().toUtf8()).array();
        if (values.size() == 2 && !values[0].toString().isEmpty())
            break;
        QThread::msleep(100);
    }
    EXPECT_TRUE(DesktopSession::instance().capsLockOn());
    DesktopSession::instance().setCapsLock(false);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].toString(), QStringLiteral("ÇİĞDEM ÖZLEM"));
    EXPECT_EQ(values[1].toString(), QStringLiteral("O'NEIL \"+%~^()\""));
}

}  // namespace

// The desktop comes first: the dialog's application needs the display it provides.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    DesktopSession::instance();
    int result = 1;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    DesktopSession::instance().stop();
    return result;
}
