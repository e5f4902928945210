// The window as a desk clerk meets it, offscreen: the grid's formats and colours, clearing and
// the keyboard, the kind picker's wait, explained errors, the settings and definition windows,
// Qt's own dialogs in Turkish, and the red marking of the card's back fields.
#include "SaneTestConfig.h"
#include "acquisition/ui/TFImageAyar.h"
#include "app/FieldEdits.h"
#include "app/KindPicker.h"
#include "app/MainWindow.h"
#include "app/QtTurkish.h"
#include "app/RecordGrid.h"
#include "config/ErrorExplain.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "config/ui/TFKimlikTanim.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/ReadState.h"
#include "recognition/card/BackFieldChecks.h"
#include "services/Workstation.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Answers the modal windows that open while `run` runs: `handle` gets each new one (until it
// returns true for it); message boxes it does not take are noted and closed.
struct ModalAnswerer {
    std::function<bool(QWidget *)> handle;
    QStringList boxes;  // texts of the message boxes seen
    QTimer timer;
    QPointer<QWidget> last;  // a later window may take the address of a closed one

    ModalAnswerer()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == last)
                return;
            if (handle && handle(w)) {
                last = w;
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                last = w;
                boxes << box->text();
                box->done(QMessageBox::No);
            }
        });
        timer.start();
    }
};

QString ini(const TempHome &home) { return home.path("Kovalix.Ini"); }

}  // namespace

TEST(DeskWindow, GridShowsMinutesAndColoursThatReadWell)
{
    TempHome home;
    MainWindow w;
    w.show();
    ScriptedOperator op;
    RecordStore &store = w.station().store().store;
    IdentityForm &form = w.station().form();
    for (const char *name : {"AYSE", "MEHMET"}) {
        w.clearForm();
        form.setText("EDIT_ADI", name);
        form.setText("EDIT_DOGUMTARIHI", QString::fromLatin1(name) == "AYSE" ? "12/05/1980" : "12.05.1980");
        store.save(form, SaveOptions{});
    }
    KimlikDatabase &db = w.station().store().db;
    db.exec("UPDATE KIMLIK SET AKTARILDI=NULL, COUTTARIHI=? WHERE ADI='MEHMET'",
            {QDateTime(QDate(2026, 3, 4), QTime(17, 45, 31))});
    db.exec("UPDATE KIMLIK SET SAAT=? WHERE ADI='AYSE'", {QDateTime(QDate(1899, 12, 30), QTime(9, 5, 59))});
    form.setText("EDIT_KIMLIKID", QString());
    w.action("cbEksik")->setChecked(false);
    w.action("bbAktarRenkli")->setChecked(true);  // reopens the list
    QAbstractItemModel *m = w.grid()->view()->model();
    ASSERT_EQ(m->rowCount(), 2);
    const int adi = KimlikSchema::indexOf("ADI"), saat = KimlikSchema::indexOf("SAAT"),
              cout = KimlikSchema::indexOf("COUTTARIHI");
    int ayse = m->index(0, adi).data().toString() == "AYSE" ? 0 : 1, mehmet = 1 - ayse;
    EXPECT_EQ(m->index(ayse, saat).data().toString(), "09:05");
    EXPECT_EQ(m->index(mehmet, cout).data().toString(), "04.03.2026 17:45");
    // A NULL transfer count was never raised: yellow like a 0.
    EXPECT_EQ(m->index(mehmet, adi).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // The faulty row keeps its pure red, with light text on it.
    w.action("cbEksik")->setChecked(true);
    EXPECT_EQ(m->index(ayse, adi).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->index(ayse, adi).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));

    // A red field: white bold text; the light red of the number check keeps black.
    form.setText("EDIT_BELGETIPI", "NÜFUS CUZDANI");
    w.edit("EDIT_SERINO")->setText("12a");
    w.edit("EDIT_TCNO")->setText("12345678901");
    EXPECT_EQ(w.edit("EDIT_SERINO")->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_TRUE(w.edit("EDIT_SERINO")->font().bold());
    EXPECT_EQ(w.edit("EDIT_TCNO")->palette().color(QPalette::Text), QColor(Qt::black));
    w.edit("EDIT_SERINO")->setText("123");
    EXPECT_FALSE(w.edit("EDIT_SERINO")->font().bold());
}

TEST(DeskWindow, ClearingAndTheKeyboard)
{
    TempHome home;
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    ScriptedOperator op;
    IdentityForm &form = w.station().form();
    for (const char *f : {"ERef", "EDIT_PASS_LINE1", "EDIT_PASS_LINE3", "EDIT_ADI"})
        form.setText(f, "ESKI");
    w.action("LBTemizle")->trigger();
    for (const char *f : {"ERef", "EDIT_PASS_LINE1", "EDIT_PASS_LINE3", "EDIT_ADI"})
        EXPECT_EQ(form.text(f), "") << f;

    // After clearing the grid has the focus, and Tab leaves it.
    QWidget *grid = w.grid()->view();
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);

    // Read-only boxes take no Tab stop; the editable ones do.
    EXPECT_FALSE(w.edit("EDIT_KIMLIKID")->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(w.edit("EDIT_ADI")->focusPolicy() & Qt::TabFocus);

    // The underlined letters run their commands.
    struct Key {
        const char *action;
        Qt::Key key;
    } keys[] = {{"BBDosyadanSec", Qt::Key_D}, {"SBSadeceOCR", Qt::Key_O}, {"SBTara", Qt::Key_T}};
    for (const Key &k : keys) {
        QSignalSpy spy(w.action(k.action), &QAction::triggered);
        QTest::keyClick(&w, k.key, Qt::AltModifier);
        EXPECT_EQ(spy.count(), 1) << k.action;
    }
    EXPECT_TRUE(w.action("BBDosyadanSec")->isChecked());

    // A day typed into the date box changes the date, whether the box was entered with Tab
    // (all selected) or clicked (the cursor in a section); Enter lists that range.
    QDateEdit *from = w.dateFrom();
    auto *line = from->findChild<QLineEdit *>();
    struct Typing {
        int cursor;  // -1: all selected
        const char *keys;
        QDate want;
    } typing[] = {
        {-1, "07", QDate(2026, 5, 7)},
        {0, "15", QDate(2026, 5, 15)},
        {3, "11", QDate(2026, 11, 20)},
        {-1, "0309", QDate(2026, 9, 3)},
        {7, "2025", QDate(2025, 5, 20)},
    };
    from->setFocus();
    for (const Typing &t : typing) {
        SCOPED_TRACE(t.keys);
        from->setDate(QDate(2026, 5, 20));
        if (t.cursor < 0)
            line->selectAll();
        else
            line->setCursorPosition(t.cursor);
        QTest::keyClicks(from, t.keys);
        EXPECT_EQ(from->date(), t.want);
    }
    from->setDate(QDate(2026, 5, 20));
    line->selectAll();
    QTest::keyClicks(from, "07");
    EXPECT_EQ(from->date(), QDate(2026, 5, 7));
    w.statusPanel()->clear();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(w.statusPanel()->text().startsWith("Seçili Tarayıcı : ")) << w.statusPanel()->text().toStdString();
}

TEST(DeskWindow, TheKindPickerWaitsWithAStillBarOverDimmedPreviousData)
{
    TempHome home;
    WriteSetting(ini(home), "Common", "Nufus Cuzdanini Otomatik Tani", "0");
    MainWindow w;
    w.show();
    w.action("bbototani")->setChecked(false);
    IdentityForm &form = w.station().form();
    form.setText("EDIT_ADI", "ÖNCEKİ MİSAFİR");
    QImage page(600, 380, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QString path = home.path("bos.png");
    ASSERT_TRUE(page.save(path));

    bool sawPicker = false, dimmed = false, stillBar = false;
    QString nameDuring;
    bool faded = false;
    ModalAnswerer answer;
    answer.handle = [&](QWidget *m) {
        if (m->objectName() != "TFKimlikSec")
            return false;
        sawPicker = true;
        dimmed = w.fields().dimmed();
        auto *bar = w.findChild<QProgressBar *>("pbOkuma");
        stillBar = bar && bar->isVisible() && bar->maximum() == 1;
        nameDuring = w.edit("EDIT_ADI")->text();
        faded = w.edit("EDIT_ADI")->graphicsEffect() != nullptr;
        m->findChild<QPushButton *>("btnVazgec")->click();
        return true;
    };
    w.scanAndRead(path);
    EXPECT_TRUE(sawPicker);
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(stillBar);
    EXPECT_EQ(nameDuring, "ÖNCEKİ MİSAFİR");  // shown, not cleared
    EXPECT_TRUE(faded);
    EXPECT_FALSE(w.fields().dimmed());
    EXPECT_EQ(w.edit("EDIT_ADI")->graphicsEffect(), nullptr);
}

TEST(DeskWindow, ErrorsAreExplainedInTurkishAndSaidOncePerCommand)
{
    struct Case {
        const char *text, *cause;
    } cases[] = {
        {"attempt to write a readonly database Unable to fetch row", "readonly"},
        {"Dosya yazılamadı: /x/KIMLIK.db (Permission denied)", "readonly"},
        {"database is locked", "locked"},
        {"database or disk is full", "diskfull"},
        {"Resim yazılamadı: a.jpg (No space left on device)", "diskfull"},
        {"database disk image is malformed", "damaged"},
        {"file is not a database", "damaged"},
        {"Resim okunamadı: a.jpg (Unsupported image format)", "image"},
        {"Kaydedilecek kayıt yok.", ""},
    };
    for (const Case &c : cases) {
        const ExplainedError e = ExplainError(QString::fromUtf8(c.text));
        EXPECT_EQ(e.cause, QString::fromLatin1(c.cause)) << c.text;
        EXPECT_TRUE(e.text.endsWith(QString::fromUtf8(c.text))) << c.text;  // the original stays
        if (*c.cause) {
            EXPECT_NE(e.text, QString::fromUtf8(c.text));
            EXPECT_EQ(ExplainError(e.text).text, e.text);  // explained once only
        }
    }

    // Through the window's message boxes: within one command, a repeated warning and a second
    // report of the same full disk are not shown again; the next command says them afresh.
    TempHome home;
    MainWindow w;
    ModalAnswerer answer;
    {
        const OperatorCommand command;
        for (int i = 0; i < 3; ++i)
            currentOperator().showMessage("Ayar dosyası yazılamadı: Kovalix.Ini (Permission denied)");
        currentOperator().showError("Resim yazılamadı: a.jpg (No space left on device)");
        currentOperator().showError("database or disk is full");
    }
    currentOperator().showError("database or disk is full");
    ASSERT_EQ(answer.boxes.size(), 3) << answer.boxes.join('|').toStdString();
    EXPECT_TRUE(answer.boxes[0].startsWith("Dosya ya da klasör salt okunur"));
    EXPECT_TRUE(answer.boxes[1].startsWith("Diskte yer kalmadı"));
    EXPECT_TRUE(answer.boxes[1].endsWith("(No space left on device)"));
    EXPECT_TRUE(answer.boxes[2].endsWith("database or disk is full"));
}

TEST(DeskWindow, NoScannerChosenOpensTheSettingsWindow)
{
    TempHome home;
    SaneTestConfig sane({"kovtest"});
    MainWindow w;
    w.show();
    ScriptedOperator op;
    QString opened;
    ModalAnswerer answer;
    answer.handle = [&](QWidget *m) {
        if (m->objectName() != "TFImageAyar")
            return false;
        opened = m->windowTitle();
        m->findChild<QPushButton *>("btnCik")->click();
        return true;
    };
    w.action("BBDosyadanSec")->setChecked(false);
    w.scanAndRead();
    EXPECT_EQ(op.messages.value(0), "Lütfen Önce Tarayıcıyı Seçiniz");
    EXPECT_EQ(opened, "Ayarlar");
    EXPECT_FALSE(w.isReading());
}

TEST(DeskWindow, SettingsShowEveryTabAndTheDefinitionEditorLoadsOnClick)
{
    TempHome home;
    SaneTestConfig sane({"kovtest"});
    Workstation station;
    ScriptedOperator op;
    {
        TFImageAyar w(station.scanning());
        w.show();
        QCoreApplication::processEvents();
        QTabBar *bar = w.pages()->tabBar();
        ASSERT_EQ(bar->count(), 6);
        EXPECT_FALSE(w.pages()->usesScrollButtons());
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(5))) << "the sixth tab is cut off";
        EXPECT_LE(bar->tabRect(5).right(), w.pages()->width());
    }

    QDir().mkpath(home.path("Config"));
    QFile f(home.path("Config/BarkodluKimlikTanim.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Kimlik Ref Alanlari]\nALMAN KIMLIK=IDD<<\nFRANSIZ=IDFRA\n"
            "[ALMAN KIMLIK Alan Tanimlari]\nNO SatirNo,Baslangic,Bitis=1,6,14\n"
            "[FRANSIZ DEFAULTS]\nUYRUK=FRA\n");
    f.close();
    TFKimlikTanim editor;
    editor.show();
    QListWidget *list = editor.list();
    ASSERT_EQ(list->count(), 2);
    for (const char *name : {"FRANSIZ", "ALMAN KIMLIK"}) {
        QListWidgetItem *item = list->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(editor.selectedName(), name);
        EXPECT_EQ(editor.findChild<QLabel *>("lblBaslik")->text(), name);
    }
    EXPECT_EQ(editor.refEdit()->text(), "IDD<<");
    QTableWidget *ranges = editor.grid(DefinitionEditor::Fields);
    ASSERT_GE(ranges->rowCount(), 1);
    EXPECT_EQ(ranges->item(0, 1)->text(), "1,6,14");
    auto *close = editor.findChild<QPushButton *>("btnKapat");
    ASSERT_TRUE(close);
    close->click();
    EXPECT_FALSE(editor.isVisible());
}

TEST(DeskWindow, QtDialogsSpeakTurkishAndTheFileDialogHasRoom)
{
    ASSERT_TRUE(InstallQtTurkish(*qApp)) << "qtbase_tr.qm (qt6-translations-l10n) is missing";
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                         QDialogButtonBox::Ok);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Evet");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), "Hayır");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "İptal");
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text().remove('&'), "Tamam");

    TempHome home;
    QFileDialog d(nullptr, "Resim Seç", home.path(""));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_GE(d.width(), 860);
    auto *tree = d.findChild<QTreeView *>("treeView");
    ASSERT_TRUE(tree);
    QHeaderView *h = tree->header();
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(h->sectionResizeMode(1), QHeaderView::ResizeToContents);
    EXPECT_NE(h->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    d.close();
}

TEST(BackFields, AReadBackPageMarksEmptyAndCaptionValuesRed)
{
    struct Case {
        const char *kind;      // the read's kind
        const char *backPath;  // EDIT_ARKAYUZ
        const char *type;
        QStringList red;
        int added;
    };
    const QString back = "TC Nüfus Cüzdanı-Arka Yüz", front = "TC Nüfus Cüzdanı-Ön Yüz";
    // Filled like the faulty read: İl "i", Cilt No empty, Medeni Hali a caption.
    auto fill = [](IdentityForm &f) {
        f.setText("EDIT_NKO_IL", "i");
        f.setText("EDIT_NKO_ILCE", "ÇANKAYA");
        f.setText("EDIT_NKO_MAHALLEKOY", "KOCATEPE");
        f.setText("EDIT_NKO_CILTNO", "");
        f.setText("EDIT_NKO_AILESIRANO", "00123");
        f.setText("EDIT_NKO_SIRANO", "0045");
        f.setText("EDIT_MEDENIHALI", "Hali");
        f.setText("EDIT_KANGRUBU", "0 Rh+");
    };
    const QStringList faulty = {"EDIT_NKO_IL", "EDIT_NKO_CILTNO", "EDIT_MEDENIHALI"};
    const Case cases[] = {
        {"back", "", "NÜFUS CUZDANI", faulty, 3},
        {"", "/a/arka.jpg", "NÜFUS CUZDANI", faulty, 3},  // saved again later: the back is there
        {"front", "", "NÜFUS CUZDANI", {}, 0},           // a front-only read
        {"back", "", "PASAPORT", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.backPath + " " + c.type);
        IdentityForm form;
        fill(form);
        form.setText("EDIT_BELGETIPI", QString::fromUtf8(c.type));
        form.setText("EDIT_ARKAYUZ", c.backPath);
        for (int i : form.labelled())
            form.setColour(i, FieldColour::White);
        ReadState state;
        state.kindName = QString::fromLatin1(c.kind) == "back" ? back : QString::fromLatin1(c.kind) == "front" ? front : "";
        EXPECT_EQ(MarkBackFieldErrors(form, state), c.added);
        QStringList red;
        for (int i : form.labelled())
            if (form.at(i).colour == FieldColour::Red)
                red << form.at(i).name;
        red.sort();
        QStringList want = c.red;
        want.sort();
        EXPECT_EQ(red, want);
    }
    // A front-only record with empty back fields: nothing to doubt.
    IdentityForm empty;
    empty.setText("EDIT_BELGETIPI", "NÜFUS CUZDANI");
    EXPECT_EQ(MarkBackFieldErrors(empty, ReadState{}), 0);

    for (const char *caption : {"Hali", "MEDENİ HALİ", "Cilt No", "ilçesi:", "Kan Grubu"})
        EXPECT_TRUE(IsCardBackCaption(QString::fromUtf8(caption))) << caption;
    for (const char *value : {"BEKAR", "EVLİ", "ÇANKAYA", "0 Rh+", "123"})
        EXPECT_FALSE(IsCardBackCaption(QString::fromUtf8(value))) << value;
}
