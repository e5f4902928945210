// The settings window's text files and the definition editor (model and window).
#include "config/AppHome.h"
#include "config/ConfigTextFile.h"
#include "config/DefinitionEditor.h"
#include "config/EException.h"
#include "config/IniFile.h"
#include "config/ui/TFKimlikTanim.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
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

const QByteArray kZoneFile =
    "[Kimlik Ref Alanlari]\r\n"
    "PASAPORT=P<\r\n"
    "Alman Kimlik=IDD<<\r\n"
    "[Alman Kimlik Alan Tanimlari]\r\n"
    "SOYADAD SatirNo,Baslangic,Bitis=3,1,30\r\n"
    "NO SatirNo,Baslangic,Bitis=1,6,14\r\n"
    "[Alman Kimlik DEFAULTS]\r\n"
    "BELGE TIPI=KIMLIK\r\n"
    "UYRUK=ALMANYA\r\n"
    "[Alman Kimlik Patterns]\r\n"
    "Line1=IDD<<\r\n"
    "[PASAPORT DEFAULTS]\r\n"
    "BELGE TIPI=PASAPORT\r\n";

QStringList keys(const QList<IniFile::Entry> &rows)
{
    QStringList k;
    for (const auto &e : rows)
        k << e.key + "=" + e.value;
    return k;
}

}  // namespace

TEST(ConfigText, EncodingsAreKeptWhenSaved)
{
    TempHome home;
    struct Case {
        const char *what;
        QByteArray bytes;
        QByteArray encoding;
    } cases[] = {
        {"utf-8", "[A]\nAd=Şükrü\n", "utf-8"},
        {"utf-8 with BOM", "\xEF\xBB\xBF[A]\nAd=Şükrü\n", "utf-8-bom"},
        {"utf-16le", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"[A]\nAd=Şükrü\n"), 26), "utf-16le"},
        {"windows-1254", "[A]\nAd=\xDE\xFCkr\xFC\n", "windows-1254"},
    };
    for (const Case &c : cases) {
        const QString path = home.path("f.ini");
        writeBytes(path, c.bytes);
        const ConfigText t = ReadConfigText(path);
        EXPECT_TRUE(t.exists);
        EXPECT_EQ(t.encoding, c.encoding) << c.what;
        EXPECT_EQ(t.text, QString("[A]\nAd=Şükrü\n")) << c.what;
        WriteConfigText(path, t.text, t.encoding);
        EXPECT_EQ(bytesOf(path), c.bytes) << c.what;
    }
    // A letter Windows-1254 lacks makes the file UTF-8 rather than lose it.
    WriteConfigText(home.path("g.ini"), "Ad=€ ✓", "windows-1254");
    EXPECT_EQ(bytesOf(home.path("g.ini")), QString("Ad=€ ✓").toUtf8());
    EXPECT_FALSE(ReadConfigText(home.path("yok.ini")).exists);
    // A folder that is not there: a Turkish error.
    try {
        WriteConfigText(home.path("yok/yok.ini"), "x", "utf-8");
        ADD_FAILURE();
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith("Dosya yazılamadı")) << e.message().toStdString();
    }
}

TEST(ConfigText, SearchTakesOnlyATOZAsCapitals)
{
    const QString text = "[Scanner]\nDefault Resolution=300\nÇift=1\nişaret=İ\n";
    struct Case {
        QString search;
        qsizetype at;
    } cases[] = {
        {"resolution", 18},
        {"DEFAULT res", 10},
        {"çift", -1},   // Ç is not a to z: compared as it is
        {"Çift", 33},
        {"İŞARET", -1},  // ş and i stay as written
        {"iŞARET", -1},
        {"", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindConfigText(text, c.search), c.at) << c.search.toStdString();
}

TEST(DefinitionEditor, ChangesGoToTheFileAtOnce)
{
    TempHome home;
    ScriptedOperator op;
    writeBytes(home.path("Config/BarkodluKimlikTanim.cfg"), kZoneFile);
    DefinitionEditor e;
    EXPECT_EQ(e.names(), QStringList({"Alman Kimlik", "PASAPORT"}));
    EXPECT_EQ(e.refText("Alman Kimlik"), "IDD<<");
    EXPECT_EQ(keys(e.rows("Alman Kimlik", DefinitionEditor::Defaults)),
              QStringList({"BELGE TIPI=KIMLIK", "UYRUK=ALMANYA"}));

    e.setRefText("Alman Kimlik", "IDD<<D");
    e.postRow("Alman Kimlik", DefinitionEditor::Fields, "UYRUK SatirNo,Baslangic,Bitis", "2,16,18");
    e.deleteRow("Alman Kimlik", DefinitionEditor::Patterns, "Line1");
    const DefinitionEditor again;  // read from the file
    EXPECT_EQ(again.refText("Alman Kimlik"), "IDD<<D");
    EXPECT_EQ(keys(again.rows("Alman Kimlik", DefinitionEditor::Fields)).last(), "UYRUK SatirNo,Baslangic,Bitis=2,16,18");
    EXPECT_TRUE(again.rows("Alman Kimlik", DefinitionEditor::Patterns).isEmpty());
    // The untouched lines keep their bytes.
    EXPECT_TRUE(bytesOf(e.path()).startsWith("[Kimlik Ref Alanlari]\r\nPASAPORT=P<\r\n"));
}

TEST(DefinitionEditor, AddCopyDuplicateAndDelete)
{
    TempHome home;
    ScriptedOperator op;
    writeBytes(home.path("Config/BarkodluKimlikTanim.cfg"), kZoneFile);
    DefinitionEditor e;

    EXPECT_FALSE(e.add(""));
    EXPECT_FALSE(e.add("PASAPORT"));
    EXPECT_EQ(op.messages, QStringList("Zaten var olan bir ismi tekrar veremezsiniz!"));
    ASSERT_TRUE(e.add("Belçika Kimlik"));
    EXPECT_EQ(e.names(), QStringList({"Alman Kimlik", "Belçika Kimlik", "PASAPORT"}));
    EXPECT_EQ(e.refText("Belçika Kimlik"), "");
    EXPECT_EQ(e.rows("Belçika Kimlik", DefinitionEditor::Fields).size(), 6);
    EXPECT_EQ(keys(e.rows("Belçika Kimlik", DefinitionEditor::Defaults)),
              QStringList({"UYRUK=", "BELGE TIPI=", "CIFT YON="}));
    EXPECT_EQ(e.rows("Belçika Kimlik", DefinitionEditor::Patterns).size(), 4);

    // Paste: source rows over the target's, other target rows stay, the reference stays.
    e.postRow("Belçika Kimlik", DefinitionEditor::Defaults, "EK", "kalır");
    e.copy("Alman Kimlik", "Belçika Kimlik");
    EXPECT_EQ(keys(e.rows("Belçika Kimlik", DefinitionEditor::Defaults)),
              QStringList({"UYRUK=ALMANYA", "BELGE TIPI=KIMLIK", "CIFT YON=", "EK=kalır"}));
    EXPECT_EQ(e.refText("Belçika Kimlik"), "");

    ASSERT_TRUE(e.duplicate("Alman Kimlik", "Avusturya Kimlik"));
    EXPECT_EQ(e.refText("Avusturya Kimlik"), "");
    EXPECT_EQ(e.rows("Avusturya Kimlik", DefinitionEditor::Fields).size(), 2);
    EXPECT_FALSE(e.duplicate("Alman Kimlik", "Avusturya Kimlik"));

    // Another letter case passes the list check and meets the same sections.
    ASSERT_TRUE(e.add("alman kimlik"));
    EXPECT_TRUE(keys(e.rows("alman kimlik", DefinitionEditor::Defaults)).contains("UYRUK=ALMANYA"));

    // Delete: the field ranges stay, so a new definition of the name shows them again.
    e.remove("Alman Kimlik");
    EXPECT_FALSE(e.names().contains("Alman Kimlik"));
    IniFile ini;
    ASSERT_TRUE(IniFile::load(e.path(), ini));
    EXPECT_FALSE(ini.hasSection("Alman Kimlik DEFAULTS"));
    EXPECT_FALSE(ini.hasSection("Alman Kimlik Patterns"));
    EXPECT_TRUE(ini.hasSection("Alman Kimlik Alan Tanimlari"));
    ASSERT_TRUE(e.add("Alman Kimlik"));
    EXPECT_EQ(e.rows("Alman Kimlik", DefinitionEditor::Fields).value(0).value, "3,1,30");
}

TEST(DefinitionEditorWindow, ListGridsAndThePopupMenu)
{
    TempHome home;
    ScriptedOperator op;
    writeBytes(home.path("Config/BarkodluKimlikTanim.cfg"), kZoneFile);
    TFKimlikTanim w;
    EXPECT_EQ(w.windowTitle(), "FKimlikTanim");
    ASSERT_EQ(w.list()->count(), 2);
    EXPECT_EQ(w.CopyIndex, -1);

    // The menu before anything is selected.
    QStringList items;
    for (QAction *a : w.popupMenu()->actions())
        items << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items, QStringList({"Yeni Ekle", "-", "Kopyala", "Yapıştır", "Çoğalt", "-", "Sil"}));
    auto enabled = [&] {
        Q_EMIT w.popupMenu()->aboutToShow();
        QString s;
        for (QAction *a : w.popupMenu()->actions())
            if (!a->isSeparator())
                s += a->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(enabled(), "10000");

    w.selectName("Alman Kimlik");
    EXPECT_EQ(enabled(), "11011");
    EXPECT_EQ(w.refEdit()->text(), "IDD<<");
    QTableWidget *fields = w.grid(DefinitionEditor::Fields);
    ASSERT_EQ(fields->rowCount(), 3);  // two rows and the new-row line
    EXPECT_EQ(fields->item(1, 1)->text(), "1,6,14");

    // Editing: the reference text, a value, a new row, a deleted row.
    w.refEdit()->setText("IDD<<X");
    w.refEdit()->setModified(true);
    Q_EMIT w.refEdit()->editingFinished();
    fields->item(1, 1)->setText("1,6,15");
    fields->setItem(2, 0, new QTableWidgetItem("CINSIYET SatirNo,Baslangic,Bitis"));
    fields->setItem(2, 1, new QTableWidgetItem("2,8,8"));
    EXPECT_EQ(fields->rowCount(), 4);
    fields->setCurrentCell(0, 1);
    w.deleteCurrentRow(DefinitionEditor::Fields);
    {
        const DefinitionEditor file;
        EXPECT_EQ(file.refText("Alman Kimlik"), "IDD<<X");
        EXPECT_EQ(keys(file.rows("Alman Kimlik", DefinitionEditor::Fields)),
                  QStringList({"NO SatirNo,Baslangic,Bitis=1,6,15", "CINSIYET SatirNo,Baslangic,Bitis=2,8,8"}));
    }

    // Yeni Ekle through the input box; a cancelled box does nothing.
    op.inputAnswers = {std::nullopt, QString("Fransa Kimlik")};
    w.addNew();
    EXPECT_EQ(w.list()->count(), 2);
    w.addNew();
    EXPECT_EQ(w.selectedName(), "Fransa Kimlik");
    EXPECT_EQ(op.questions, QStringList(2, "Lütfen yeni kimlik türü için bir isim girin."));

    // Kopyala marks a list position; Yapıştır asks, and on Yes copies.
    w.selectName("Alman Kimlik");
    w.markCopy();
    EXPECT_EQ(w.CopyIndex, 0);
    EXPECT_EQ(enabled(), "11111");
    w.selectName("Fransa Kimlik");
    op.yesNoAnswers = {false, true};
    w.paste();
    EXPECT_EQ(op.questions.last(),
              "Alman Kimlik isimli tanım bilgilerini Fransa Kimlik isimli tanıma yapıştırmak istiyor musunuz ?");
    EXPECT_EQ(w.definitions().rows("Fransa Kimlik", DefinitionEditor::Defaults).value(0).value, "");
    w.paste();
    EXPECT_EQ(w.definitions().rows("Fransa Kimlik", DefinitionEditor::Defaults).value(0).value, "ALMANYA");

    // Çoğalt, then a name that sorts first moves the list under the mark: Yapıştır takes
    // whatever sits at the marked position now.
    w.selectName("Fransa Kimlik");
    op.inputAnswers = {QString("Almanya Pasaport"), QString("Aaa Kimlik")};
    w.duplicate();
    EXPECT_EQ(w.selectedName(), "Almanya Pasaport");
    EXPECT_EQ(w.definitions().rows("Almanya Pasaport", DefinitionEditor::Defaults).value(0).value, "ALMANYA");
    w.markCopy();  // position 1
    w.addNew();    // list: Aaa Kimlik, Alman Kimlik, Almanya Pasaport, Fransa Kimlik, PASAPORT
    w.selectName("PASAPORT");
    op.yesNoAnswers = {true};
    w.paste();
    EXPECT_EQ(op.questions.last(),
              "Alman Kimlik isimli tanım bilgilerini PASAPORT isimli tanıma yapıştırmak istiyor musunuz ?");

    // Sil removes the selected name.
    w.selectName("Fransa Kimlik");
    w.removeSelected();
    EXPECT_FALSE(w.definitions().names().contains("Fransa Kimlik"));
    EXPECT_EQ(w.list()->count(), 4);

    // The sample image widens the window and shows the picture panel.
    QImage sample(60, 40, QImage::Format_RGB32);
    sample.fill(Qt::red);
    ASSERT_TRUE(sample.save(home.path("ornek.png")));
    w.openSampleImage(home.path("ornek.png"));
    EXPECT_EQ(w.width(), 1300);
    EXPECT_FALSE(w.findChild<QWidget *>("pnlPicture")->isHidden());
}
