#include "recognition/IdentityForm.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Columns of KIMLIK that edits can address (plus a few bookkeeping ones).
const QStringList kColumns = {
    "KIMLIKID", "BELGETIPI", "SERI", "SERINO", "TCNO", "SOYADI", "ADI", "BABAADI", "ANAADI",
    "DOGUMYERI", "DOGUMTARIHI", "MEDENIHALI", "DINI", "KANGRUBU", "NKO_IL", "NKO_ILCE",
    "NKO_MAHALLEKOY", "NKO_CILTNO", "NKO_AILESIRANO", "NKO_SIRANO", "C_VERILDIGIYER",
    "C_VERILISTARIHI", "KAYITZAMANI", "ONYUZ", "ARKAYUZ", "PASS_NO", "PASS_EXPIRE",
    "PASS_CINSIYET", "PASS_UYRUK", "PASS_IDNO", "ODANO", "CITARIHI", "COUTTARIHI", "TEL",
    "EMAIL", "ADRES", "HATASAYI"};

struct ColumnCase {
    const char *field;
    const char *column;
};

void PrintTo(const ColumnCase &c, std::ostream *os) { *os << c.field << " -> " << c.column; }

class ColumnOf : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnOf, FollowsTheTwoStepRule)
{
    EXPECT_EQ(IdentityForm::columnOf(GetParam().field, kColumns), QString(GetParam().column));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnOf,
    ::testing::Values(ColumnCase{"EDIT_PASS_NO", "PASS_NO"},  // first strip already a column
                      ColumnCase{"Edit_ODANO", "ODANO"},
                      ColumnCase{"EDIT_NKO_IL", "NKO_IL"},
                      ColumnCase{"EDIT_C_VERILISTARIHI", "C_VERILISTARIHI"},
                      ColumnCase{"edit_adi", "ADI"},  // columns compare without case
                      ColumnCase{"EDIT_NULL", ""}, ColumnCase{"EDIT_PASS_LINE1", ""},
                      ColumnCase{"ERef", ""},  // no "_": nothing stripped, no column
                      ColumnCase{"X_Y_TCNO", "TCNO"},  // second strip
                      ColumnCase{"X_Y_Z_TCNO", ""},    // only two strips
                      ColumnCase{"EDIT_", ""}, ColumnCase{"", ""}));

TEST(IdentityForm, EveryLabelledAndPathEditHasAColumnAndWorkingEditsHaveNone)
{
    IdentityForm form;
    for (int i = 0; i < form.count(); ++i) {
        const IdentityField &f = form.at(i);
        const QString col = IdentityForm::columnOf(f.name, kColumns);
        if (f.group == FieldGroup::Working)
            EXPECT_TRUE(col.isEmpty()) << f.name.toStdString();
        else
            EXPECT_FALSE(col.isEmpty()) << f.name.toStdString();
    }
}

TEST(IdentityForm, ComponentOrderAndGroups)
{
    IdentityForm form;
    QStringList front, registry;
    for (int i : form.inGroup(FieldGroup::Front))
        front << form.at(i).name;
    for (int i : form.inGroup(FieldGroup::Registry))
        registry << form.at(i).name;
    EXPECT_EQ(front, (QStringList{"EDIT_BELGETIPI", "EDIT_KIMLIKID", "EDIT_PASS_NO",
                                  "EDIT_PASS_EXPIRE", "EDIT_TCNO", "EDIT_SOYADI", "EDIT_ADI",
                                  "EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET", "EDIT_PASS_UYRUK",
                                  "EDIT_SERINO", "EDIT_SERI", "EDIT_DOGUMYERI", "EDIT_BABAADI",
                                  "EDIT_ANAADI", "Edit_ODANO"}));
    EXPECT_EQ(registry, (QStringList{"EDIT_NKO_IL", "EDIT_NKO_ILCE", "EDIT_NKO_MAHALLEKOY",
                                     "EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO",
                                     "EDIT_NKO_SIRANO"}));
    EXPECT_EQ(form.inGroup(FieldGroup::Extra).size(), 9);
    EXPECT_EQ(form.labelled().size(), 16 + 6 + 9);
}

struct LabelCase {
    const char *field;
    const char *label;
    bool hidden;
};

TEST(IdentityForm, CaptionsKeepTheirBlanksAndHiddenFlags)
{
    const LabelCase cases[] = {
        {"EDIT_PASS_NO", "Pass No/Tarih ", false}, {"EDIT_SERINO", " Nüfus Seri No", false},
        {"EDIT_SERI", "Nüfus Seri", true},         {"EDIT_COUTTARIHI", "- ", false},
        {"EDIT_CITARIHI", "Geliş - Ayrılış", false}, {"EDIT_NKO_AILESIRANO", "Aile Sıra No", false},
        {"EDIT_C_VERILISTARIHI", "Ver Tarih", true}, {"EDIT_KIMLIKID", ".", false},
        {"EDIT_NULL", "", true},                   {"ERef", "", true},
    };
    IdentityForm form;
    for (const LabelCase &c : cases) {
        const IdentityField &f = form.at(form.indexOf(c.field));
        EXPECT_EQ(f.label, QString::fromUtf8(c.label)) << c.field;
        EXPECT_EQ(f.hidden, c.hidden) << c.field;
    }
    EXPECT_TRUE(form.at(form.indexOf("EDIT_ONYUZ")).readOnly);
}

TEST(IdentityForm, LookupIgnoresCaseAndUnknownNamesAreInert)
{
    IdentityForm form;
    EXPECT_EQ(form.text("edit_null"), "Silmeyin!");
    form.setText("edit_adi", "AYŞE");
    EXPECT_EQ(form.text("EDIT_ADI"), "AYŞE");
    form.setText("EDIT_ODANO", "101");
    EXPECT_EQ(form.text("Edit_ODANO"), "101");

    int changes = 0;
    QObject::connect(&form, &IdentityForm::fieldChanged, [&changes](int) { ++changes; });
    form.setText("EDIT_YOK", "x");
    form.setColour("EDIT_YOK", FieldColour::Red);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(form.indexOf("EDIT_YOK"), -1);
    EXPECT_EQ(form.text("EDIT_YOK"), "");
    EXPECT_EQ(form.colour("EDIT_YOK"), FieldColour::Window);
    EXPECT_TRUE(form.at(-1).name.isEmpty());
}

TEST(IdentityForm, ClearEmptiesFieldsAndPathsButKeepsWorkingEdits)
{
    IdentityForm form;
    for (int i = 0; i < form.count(); ++i) {
        form.setText(i, "x");
        form.setColour(i, FieldColour::Red);
    }
    int cleared = 0;
    QObject::connect(&form, &IdentityForm::cleared, [&cleared] { ++cleared; });
    form.clear();
    EXPECT_EQ(cleared, 1);
    for (int i = 0; i < form.count(); ++i) {
        const IdentityField &f = form.at(i);
        if (f.group == FieldGroup::Working) {
            EXPECT_EQ(f.text, "x") << f.name.toStdString();
        } else {
            EXPECT_TRUE(f.text.isEmpty()) << f.name.toStdString();
            EXPECT_EQ(f.colour, FieldColour::Window) << f.name.toStdString();
        }
    }
    IdentityForm fresh;
    fresh.clear();
    EXPECT_EQ(fresh.text("EDIT_NULL"), "Silmeyin!");
}

TEST(IdentityForm, Colours)
{
    EXPECT_EQ(toQColor(FieldColour::Window), QColor(Qt::white));
    EXPECT_EQ(toQColor(FieldColour::White), QColor(Qt::white));
    EXPECT_EQ(toQColor(FieldColour::Red), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(FieldColour::LightRed), QColor(255, 170, 170));
}

}  // namespace
