#include "DocGen.h"
#include "app/ConnectionDialog.h"
#include "app/DBAktarDialog.h"
#include "app/FieldEdits.h"
#include "app/ImageView.h"
#include "app/KindPicker.h"
#include "app/MainWindow.h"
#include "app/RecordGrid.h"
#include "app/Ribbon.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "services/Workstation.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

void writeIni(const TempHome &home, const QString &section, const QString &key, const QString &value)
{
    WriteSetting(home.path("Kovalix.Ini"), section, key, value);
}

QColor baseOf(QWidget *w) { return w->palette().color(QPalette::Base); }

}  // namespace

TEST(MainWindow, StructureCaptionsAndShortcuts)
{
    TempHome home;
    MainWindow w;
    EXPECT_EQ(w.objectName(), "TFKimlikTara3");
    EXPECT_EQ(w.windowTitle(), "Kovalix V3.1");
    ASSERT_EQ(w.ribbon()->tabCount(), 3);
    EXPECT_EQ(w.ribbon()->tabCaption(0), "İşlemler");
    EXPECT_EQ(w.ribbon()->tabCaption(1), "Tanımlamalar");
    EXPECT_EQ(w.ribbon()->tabCaption(2), "Yardım");
    EXPECT_EQ(w.ribbon()->currentTab(), 0);

    struct Cmd {
        const char *name, *caption, *key;
        bool enabled, toggle;
    };
    const Cmd commands[] = {
        {"SBTara", "&Tara", "F2", true, false},
        {"SBKaydet", "Kaydet", "Ctrl+F2", true, false},
        {"LBAktar", "Aktar", "F3", true, false},
        {"SBAra", "Yazdır", "F4", true, false},
        {"LBTemizle", "Temizle", "F5", true, false},
        {"SBSadeceOCR", "Tekrar &Oku", "F6", true, false},
        {"LBKapat", "Kapat", "F11", true, false},
        {"BBDosyadanSec", "&Dosyadan Seç", "", true, true},
        {"bbSadeceKaydet", "Sadece Kaydet", "", true, true},
        {"bbototani", "Otomatik Tanı", "", true, true},
        {"SBZoom", "Ekrana Sığdır", "", true, false},
        {"SBRotate", "Resmi Döndür", "", true, false},
        {"sbCrop", "Resmi Kırp", "", true, false},
        {"bbAktarRenkli", "Aktarılacaklar Renkli ", "", true, true},
        {"bbSilinenler", "Silinenleri Göster", "", true, true},
        {"cbHizli", "Hızlı Mod Aktif", "", true, true},
        {"bbTanit", "Form Tanıt", "", true, true},
        {"cbOdaNoSor", "OdaNo Sor", "", true, true},
        {"bbSadeceEksikler", "Sadece Eksikleri Göster", "", true, true},
        {"bbScanner", "Scanner Kontrol", "", true, true},
        {"mnuTusDizini", "Tuş Dizini Algıla", "", true, false},
        {"SBAyar", "Genel Ayarlar", "", true, false},
        {"BtnKKart", "Ek Kartlar", "", true, false},
        {"cbTema", "Her Gün Yeni Bir Tema", "", true, true},
        {"mnuLang", "Lang ", "", true, false},
        {"bbKlavuz", "Kullanma Klavuzu", "", true, false},
    };
    for (const Cmd &c : commands) {
        SCOPED_TRACE(c.name);
        QAction *a = w.action(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(a->isEnabled(), c.enabled);
        EXPECT_EQ(a->isCheckable(), c.toggle);
        if (!c.enabled) {
            EXPECT_FALSE(a->toolTip().isEmpty());  // says why it is not there yet
        }
    }
    QTabWidget *pages = w.pages();
    EXPECT_EQ(pages->objectName(), "PC_Tarananlar");
    EXPECT_EQ(pages->tabText(0), "&1 Ön Yüz");
    EXPECT_EQ(pages->tabText(1), "&2 Arka Yüz");
    EXPECT_EQ(pages->tabText(2), "Debug");
    EXPECT_EQ(pages->tabText(3), "TabOrj");
    EXPECT_FALSE(pages->isTabVisible(2));  // "Debug Aktif" is off by default

    // One edit per field, named after it, with its caption.
    IdentityForm &form = w.station().form();
    for (int i = 0; i < form.count(); ++i) {
        const IdentityField &f = form.at(i);
        FieldEdit *e = w.findChild<FieldEdit *>(f.name);
        ASSERT_NE(e, nullptr) << f.name.toStdString();
        if (!f.label.isEmpty()) {
            EXPECT_EQ(w.fields().label(f.name)->text(), f.label);
        }
    }
    EXPECT_EQ(w.statusBar()->objectName(), "RStatusBar");
}

TEST(MainWindow, EditsAndFormBoundBothWaysWithLiveColours)
{
    TempHome home;
    MainWindow w;
    IdentityForm &form = w.station().form();
    FieldEdit *adi = w.edit("EDIT_ADI");
    adi->setText("AYŞE");
    EXPECT_EQ(form.text("EDIT_ADI"), "AYŞE");
    form.setText("EDIT_SOYADI", "YILMAZ");
    EXPECT_EQ(w.edit("EDIT_SOYADI")->text(), "YILMAZ");

    const QColor white(255, 255, 255), red(255, 0, 0), lightRed(255, 170, 170);
    struct Case {
        const char *type, *field, *text;
        QColor colour;
    };
    const Case cases[] = {
        {"", "EDIT_DOGUMTARIHI", "12.05.1980", white},
        {"", "EDIT_DOGUMTARIHI", "12/05/1980", red},
        {"", "EDIT_DOGUMTARIHI", "", white},
        {"", "EDIT_SERINO", "12a45", red},
        {"", "EDIT_SERINO", "12345", white},
        {"", "EDIT_NKO_CILTNO", "0O12", red},
        {"NÜFUS CUZDANI", "EDIT_TCNO", "12345678901", lightRed},
        {"NÜFUS CUZDANI", "EDIT_TCNO", "10000000146", white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        w.edit("EDIT_BELGETIPI")->setText(QString::fromUtf8(c.type));
        w.edit(c.field)->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(baseOf(w.edit(c.field)), c.colour);
    }
    // Another document type leaves the number's colour as it was.
    w.edit("EDIT_BELGETIPI")->setText("PASAPORT");
    w.edit("EDIT_TCNO")->setText("1");
    EXPECT_EQ(baseOf(w.edit("EDIT_TCNO")), white);
}

TEST(MainWindow, TogglesStartFromSettingsAndSteerTheRead)
{
    TempHome home;
    writeIni(home, "Genel", "Acilista Hizli ModAktif", "0");
    writeIni(home, "Genel", "Acilista Eksikler Aktif", "1");
    writeIni(home, "Kaydet", "Kaydederken Bosise Odanosunu Sor", "1");
    MainWindow w;
    w.show();
    EXPECT_FALSE(w.action("cbHizli")->isChecked());
    EXPECT_TRUE(w.action("cbEksik")->isChecked());
    EXPECT_TRUE(w.action("cbOdaNoSor")->isChecked());
    EXPECT_TRUE(w.action("bbototani")->isChecked());
    ReadToggles &t = w.station().session().toggles();
    EXPECT_FALSE(t.fastMode);
    w.action("BBDosyadanSec")->trigger();
    w.action("bbSadeceKaydet")->trigger();
    w.action("bbototani")->trigger();
    w.action("cbHizli")->trigger();
    EXPECT_TRUE(t.fromFile);
    EXPECT_TRUE(t.saveOnly);
    EXPECT_FALSE(t.autoDetect);
    EXPECT_TRUE(t.fastMode);
    // The scanner timer's interval is in minutes.
    EXPECT_EQ(w.scannerTimer()->interval(), 200 * 60000);
    EXPECT_FALSE(w.scannerTimer()->isActive());
    ScriptedOperator op;
    op.yesNoAnswers = {false};
    w.close();
    EXPECT_TRUE(w.isVisible());  // only Yes closes
    EXPECT_EQ(op.questions.value(0), "Program kapatılacak ; Emin misiniz ?");
    op.yesNoAnswers = {true};
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, GridFilterFooterAndRowColours)
{
    TempHome home;
    MainWindow w;
    w.show();
    ScriptedOperator op;
    RecordStore &store = w.station().store().store;
    IdentityForm &form = w.station().form();
    const char *names[][2] = {{"AYSE", "KAYA"}, {"MEHMET", "DEMIR"}, {"Ayse", "YILDIZ"}};
    for (auto &n : names) {
        w.clearForm();
        form.setText("EDIT_ADI", n[0]);
        form.setText("EDIT_SOYADI", n[1]);
        form.setText("EDIT_DOGUMTARIHI", "12/05/1980");  // red: counts as an error
        store.save(form, SaveOptions{});
    }
    form.setText("EDIT_KIMLIKID", QString());
    w.reopenList();
    RecordGrid *g = w.grid();
    EXPECT_EQ(g->listedCount(), 3);
    EXPECT_EQ(g->footerCount()->text(), "3");
    g->filterEdit("ADI")->setText("ayse");
    EXPECT_EQ(g->listedCount(), 2);
    EXPECT_EQ(g->footerCount()->text(), "2");
    EXPECT_TRUE(w.statusPanel()->text().endsWith(" Listelenen :2")) << w.statusPanel()->text().toStdString();
    g->filterEdit("ADI")->clear();
    EXPECT_EQ(g->listedCount(), 3);

    // Faulty rows turn red only while "Eksikler Renkli" is down.
    QAbstractItemModel *m = g->view()->model();
    w.action("cbEksik")->setChecked(false);
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    w.action("cbEksik")->setChecked(true);
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));

    // Captions and widths of the designed columns.
    EXPECT_EQ(m->headerData(KimlikSchema::indexOf("DOGUMTARIHI"), Qt::Horizontal).toString(), "D. Tarihi");
    EXPECT_EQ(g->designWidth(KimlikSchema::indexOf("BELGETIPI")), 116);
    EXPECT_TRUE(g->view()->isColumnHidden(KimlikSchema::indexOf("COUTTARIHI")));
    EXPECT_TRUE(g->view()->isColumnHidden(KimlikSchema::indexOf("BABAADI")));
}

TEST(KindPicker, ListsTheFixedKindsThenTheDefinitions)
{
    TempHome home;
    QDir().mkpath(home.path("Config"));
    KindPicker empty(KindPicker::standardKinds(), KindPicker::ReadMode, QImage());
    EXPECT_EQ(empty.objectName(), "TFKimlikSec");
    EXPECT_EQ(empty.windowTitle(), "Kimlik Seçimi");
    ASSERT_EQ(empty.combo()->count(), 6);  // the four fixed kinds and both sides of the chip card
    EXPECT_EQ(empty.combo()->itemText(4), "TC Kimlik Kartı-Ön Yüz");
    EXPECT_EQ(empty.chosenKind(), "TANIMSIZ");
    EXPECT_FALSE(empty.combo()->isEditable());

    WriteSetting(home.path("Config/KimlikTanim.cfg"), "Ehliyet", "EDIT_ADI", "1,2,3,4");
    KindPicker teach(KindPicker::standardKinds(), KindPicker::TeachMode, QImage());
    ASSERT_EQ(teach.combo()->count(), 7);
    EXPECT_EQ(teach.combo()->itemText(6), "Ehliyet");
    EXPECT_TRUE(teach.combo()->isEditable());
}

TEST(MainWindow, SelectionCutsRegionAndTeachingDropStoresIt)
{
    TempHome home;
    MainWindow w;
    w.show();
    ScriptedOperator op;
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        QFont f("DejaVu Sans");
        f.setPixelSize(90);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(300, 150, 600, 300), Qt::AlignCenter, "KAYA");
    }
    CurrentSettings().resolution = 300;
    w.frontView()->setImage(page);
    w.backView()->setImage(page);
    w.backView()->setSelection(QRect(10, 10, 50, 50));
    w.frontView()->setSelection(QRect(300, 150, 600, 300));
    EXPECT_EQ(w.selectedRegion(), "150,75,450,225");
    EXPECT_EQ(w.statusPanel()->text(), "Seçilen bölge 150,75,450,225");
    EXPECT_FALSE(w.backView()->hasSelection());
    EXPECT_EQ(QImage(home.path("temp/selection.tiff")).size(), QSize(600, 300));

    w.pickTeachKind = [] { return std::optional<QString>("Ehliyet"); };
    w.action("bbTanit")->setChecked(true);
    EXPECT_TRUE(w.edit("ERef")->isVisibleTo(&w));
    w.dropRegionOn(w.edit("EDIT_SOYADI"));
    EXPECT_EQ(w.edit("EDIT_SOYADI")->text(), "KAYA");
    EXPECT_EQ(ReadSetting(home.path("Config/KimlikTanim.cfg"), "Ehliyet", "EDIT_SOYADI", ""), "150,75,450,225");
    EXPECT_EQ(w.statusPanel()->text(),
              "Ehliyet formunda EDIT_SOYADI alanı koordinatları 150,75,450,225 olarak ayarlandı.");
    EXPECT_TRUE(w.selectedRegion().isEmpty());
    // A drop on something that is no edit does nothing.
    w.dropRegionOn(w.grid()->view());
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join("|").toStdString();
}

TEST(MainWindow, ReadsAGeneratedCardThroughTheWindowAndIgnoresASecondScan)
{
    TempHome home;
    MainWindow w;
    w.show();
    ScriptedOperator op;
    RenderOptions o;
    o.seed = 11;
    o.degrade = *degradationPreset("mild", 11);
    const TruthRecord truth = randomTruth(11, DocKind::CardFront);
    const QString front = home.path("front.png");
    ASSERT_TRUE(writeImage(front, renderDocument(truth, DocKind::CardFront, o)));
    op.fileAnswers = {front};

    bool busyDuringRead = false;
    bool openAfterClose = false;
    QTimer::singleShot(0, &w, [&] {
        // Runs inside the read's own event loop (OCR on the worker thread).
        busyDuringRead = w.isReading();
        w.scanAndRead(front);
        w.close();  // closing waits for the read: no question, the window stays
        openAfterClose = w.isVisible();
    });
    w.action("BBDosyadanSec")->setChecked(true);
    w.action("SBTara")->trigger();
    EXPECT_TRUE(busyDuringRead);
    EXPECT_TRUE(openAfterClose);
    EXPECT_TRUE(op.questions.isEmpty()) << op.questions.join("|").toStdString();
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join("|").toStdString();
    EXPECT_EQ(w.edit("EDIT_TCNO")->text(), truth.tcNo);
    EXPECT_FALSE(w.frontView()->isEmpty());
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_EQ(w.grid()->listedCount(), 1);  // the second request read nothing
    EXPECT_FALSE(w.edit("EDIT_KIMLIKID")->text().isEmpty());
    ASSERT_FALSE(op.statuses.isEmpty());
    EXPECT_TRUE(op.statuses.last().startsWith("Okuma tamamlandı.")) << op.statuses.last().toStdString();
}

TEST(Dialogs, ConnectionEditorBuildsTheStringAndTestsIt)
{
    TempHome home;
    ConnectionDialog d("DB Bağlantısı", "Provider=PostgreSQL;Host=127.0.0.1;Port=5432;Database=k;");
    EXPECT_EQ(d.providers()->currentIndex(), 1);
    EXPECT_EQ(d.field("Port")->text(), "5432");
    EXPECT_EQ(d.field("Password")->echoMode(), QLineEdit::Password);
    CreateRegisterFile(home.path("yeni.db"));
    d.providers()->setCurrentIndex(0);
    d.field("Data Source")->setText(home.path("yeni.db"));
    Q_EMIT d.field("Data Source")->textEdited(d.field("Data Source")->text());
    EXPECT_EQ(d.connectionText(), "Provider=SQLite;Data Source=" + home.path("yeni.db") + ";");
    EXPECT_TRUE(d.testConnection()) << d.testResult().toStdString();
    d.setConnectionText("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\x.mdb;");
    EXPECT_FALSE(d.testConnection());
    EXPECT_TRUE(d.testResult().startsWith("Bağlantı kurulamadı: Access veritabanı"));
}

TEST(Dialogs, DatabaseCopyWithProgress)
{
    TempHome home;
    MainWindow w;
    ScriptedOperator op;
    IdentityForm &form = w.station().form();
    for (const char *name : {"ALİ", "VELİ"}) {
        form.clear();
        form.setText("EDIT_ADI", QString::fromUtf8(name));
        w.station().store().store.save(form, SaveOptions{});
    }
    DBAktarDialog d(w.station().store().db);
    EXPECT_EQ(d.windowTitle(), "FDBAktar");
    EXPECT_FALSE(d.runCopy());  // no target
    EXPECT_EQ(op.errors.value(0), "Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin.");
    const QString target = home.path("hedef.db");
    d.target()->setText("Provider=SQLite;Data Source=" + target + ";");
    op.yesNoAnswers = {true, false};  // create the missing target; keep the database in use
    EXPECT_TRUE(d.runCopy()) << op.errors.join("|").toStdString();
    EXPECT_EQ(d.progress()->maximum(), 2);
    EXPECT_EQ(d.progress()->value(), 2);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy-check");
        db.setDatabaseName(target);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM KIMLIK"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase("copy-check");
}

TEST(MainWindow, ImageCommandsCropRotateAndRightButtonClears)
{
    TempHome home;
    MainWindow w;
    w.show();
    ScriptedOperator op;
    QImage page(800, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    w.frontView()->setImage(page);
    w.frontView()->setSelection(QRect(100, 50, 300, 200));
    ASSERT_TRUE(w.frontView()->hasSelection());

    // The right button clears the selection.
    QWidget *vp = w.frontView()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), vp->mapToGlobal(QPointF(10, 10)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
    EXPECT_FALSE(w.frontView()->hasSelection());

    // Crop writes the image back under the page's path, in the archive's plain form.
    const QString stored = home.path("stored.jpg");
    w.station().form().setText("EDIT_ONYUZ", stored);
    w.frontView()->setSelection(QRect(100, 50, 300, 200));
    w.action("sbCrop")->trigger();
    EXPECT_EQ(w.frontView()->image().size(), QSize(300, 200));
    EXPECT_EQ(QImage(stored).size(), QSize(300, 200));
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join("|").toStdString();

    w.action("SBRotate")->trigger();
    EXPECT_EQ(w.frontView()->image().size(), QSize(200, 300));
}
