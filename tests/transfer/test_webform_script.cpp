// The form-filling script: what it assigns in name and position mode, what it writes into
// the mapping file, and that no guest value can leave its string.
#include "config/EException.h"
#include "config/IniFile.h"
#include "recognition/IdentityForm.h"
#include "support/TestSupport.h"
#include "transfer/web/WebFormScript.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kNames = QStringLiteral("Web Formundaki Editlerin Adlari");
const QString kPositions = QStringLiteral("Web Formundaki Editlerin Siralari");

struct WebFixture : ::testing::Test {
    TempHome home;
    IdentityForm form;
    QString cfg() const { return home.path(QStringLiteral("Config/WebAktarim.cfg")); }
    void SetUp() override { QDir().mkpath(home.path(QStringLiteral("Config"))); }
    IniFile ini() const
    {
        IniFile f;
        IniFile::load(cfg(), f);
        return f;
    }
    void set(const QString &section, const QString &key, const QString &value)
    {
        IniFile f = ini();
        f.setValue(section, key, value);
        ASSERT_TRUE(f.save(cfg()));
    }
};

TEST_F(WebFixture, FirstBuildWritesEveryFieldAndAssignsNothing)
{
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AHMET"));
    const WebFormScript s = BuildWebFormScript(form);
    EXPECT_FALSE(s.assignsAny);
    EXPECT_EQ(s.text, QStringLiteral("javascript: void(0);"));
    const IniFile f = ini();
    EXPECT_EQ(f.value(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1")), QStringLiteral("0"));
    EXPECT_EQ(f.value(QStringLiteral("Sirano Aktarimi Parametreleri"), QStringLiteral("Web Form veya Table Adi")),
              QStringLiteral("ms-formtable"));
    for (const int i : form.labelled()) {
        EXPECT_EQ(f.value(kNames, form.at(i).name), QString()) << form.at(i).name.toStdString();
        EXPECT_EQ(f.value(kPositions, form.at(i).name), QString()) << form.at(i).name.toStdString();
    }
    // A second build finds the keys and writes nothing new.
    const QByteArray before = readFileBytes(cfg());
    BuildWebFormScript(form);
    EXPECT_EQ(readFileBytes(cfg()), before);
}

TEST_F(WebFixture, ScriptsByNameAndPosition)
{
    struct Case {
        const char *what;
        QString mode, table;
        QList<std::pair<QString, QString>> names, positions;
        QString expected;
    };
    const QString pos0 = QStringLiteral(
        "javascript: formtable = document.getElementsByClassName(\"%1\")[0]; "
        "inputs = formtable.getElementsByTagName(\"input\"); "
        "selects = formtable.getElementsByTagName(\"select\"); ");
    const QList<Case> cases = {
        {"one name", "0", "", {{"EDIT_ADI", "ad"}}, {},
         "javascript: ads = document.getElementsByName(\"ad\");ad = ads[0]; ad.value = \"AHMET\";void(0);"},
        {"name pair gives the full name twice", "0", "", {{"EDIT_ADI", "kisi"}, {"EDIT_SOYADI", "kisi"}}, {},
         "javascript: kisis = document.getElementsByName(\"kisi\");kisi = kisis[0];"
         "kisis = document.getElementsByName(\"kisi\");kisi = kisis[0];"
         " kisi.value = \"AHMET YILDIZ\"; kisi.value = \"AHMET YILDIZ\";void(0);"},
        {"position", "1", "", {{"EDIT_ADI", "ad"}}, {{"EDIT_TCNO", "3"}},
         pos0.arg("ms-formtable") + " inputs[3].value = \"12345678901\";void(0);"},
        {"table class Test is replaced", "7", "Test", {}, {{"EDIT_SOYADI", "0"}},
         pos0.arg("ms-formtable") + " inputs[0].value = \"YILDIZ\";void(0);"},
        {"own table class", "1", "misafir", {}, {{"EDIT_SOYADI", "1"}},
         pos0.arg("misafir") + " inputs[1].value = \"YILDIZ\";void(0);"},
        {"empty field is not sent", "0", "", {{"EDIT_BABAADI", "baba"}}, {}, "javascript: void(0);"},
    };
    for (const Case &c : cases) {
        QFile::remove(cfg());
        form.clear();
        form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AHMET"));
        form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("YILDIZ"));
        form.setText(QStringLiteral("EDIT_TCNO"), QStringLiteral("12345678901"));
        set(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1"), c.mode);
        if (!c.table.isEmpty())
            set(QStringLiteral("Sirano Aktarimi Parametreleri"), QStringLiteral("Web Form veya Table Adi"), c.table);
        for (const auto &[k, v] : c.names)
            set(kNames, k, v);
        for (const auto &[k, v] : c.positions)
            set(kPositions, k, v);
        const WebFormScript s = BuildWebFormScript(form);
        EXPECT_EQ(s.text, c.expected) << c.what;
        EXPECT_EQ(s.assignsAny, c.expected != QLatin1String("javascript: void(0);")) << c.what;
    }
}

TEST(WebScriptString, HostileValuesStayInsideTheirString)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("O\"NEIL"), QStringLiteral("O\\\"NEIL")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("x\ny\rz"), QStringLiteral("x\\ny\\rz")},
        {QStringLiteral("</script><b>"), QStringLiteral("\\x3C/script>\\x3Cb>")},
        {QStringLiteral("%27%22"), QStringLiteral("\\x2527\\x2522")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {QStringLiteral("ÇİĞDEM ŞİMŞEK"), QStringLiteral("ÇİĞDEM ŞİMŞEK")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(EscapeScriptString(in), out) << in.toStdString();
    // What the address bar decodes is what was built: escaped values hold no '%'.
    EXPECT_EQ(ScriptOfAddress(QStringLiteral("javascript: a = \"\\x2527\";")), QStringLiteral(" a = \"\\x2527\";"));
}

TEST_F(WebFixture, NonsensePositionIsRefusedAndUnwritableFileReported)
{
    form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AHMET"));
    set(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1"), QStringLiteral("1"));
    set(kPositions, QStringLiteral("EDIT_ADI"), QStringLiteral("0];alert(1);//"));
    EXPECT_THROW(BuildWebFormScript(form), EException);

    QFile::remove(cfg());
    QDir(home.path(QStringLiteral("Config"))).removeRecursively();
    try {
        BuildWebFormScript(form);
        ADD_FAILURE() << "a missing folder must stop the build";
    } catch (const EException &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

}  // namespace
