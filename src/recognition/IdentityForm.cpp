#include "recognition/IdentityForm.h"

namespace {

struct FieldSpec {
    const char *name;
    const char *label;  // UTF-8, exact caption
    FieldGroup group;
    bool hidden;
    bool readOnly;
};

// The main window's component order: front group, registry group, extra data, the two
// path boxes under the images, then the working edits.
const FieldSpec kFields[] = {
    {"EDIT_BELGETIPI", "Türü", FieldGroup::Front, false, false},
    {"EDIT_KIMLIKID", ".", FieldGroup::Front, false, true},  // the store numbers records
    {"EDIT_PASS_NO", "Pass No/Tarih ", FieldGroup::Front, false, false},
    {"EDIT_PASS_EXPIRE", ".", FieldGroup::Front, false, false},
    {"EDIT_TCNO", "TC Kimlik No", FieldGroup::Front, false, false},
    {"EDIT_SOYADI", "Soyadı", FieldGroup::Front, false, false},
    {"EDIT_ADI", "Adı", FieldGroup::Front, false, false},
    {"EDIT_DOGUMTARIHI", "Doğum Tarihi", FieldGroup::Front, false, false},
    {"EDIT_PASS_CINSIYET", "Cinsiyet", FieldGroup::Front, false, false},
    {"EDIT_PASS_UYRUK", "Uyruk", FieldGroup::Front, false, false},
    {"EDIT_SERINO", " Nüfus Seri No", FieldGroup::Front, false, false},
    {"EDIT_SERI", "Nüfus Seri", FieldGroup::Front, true, false},
    {"EDIT_DOGUMYERI", "Doğum Yeri", FieldGroup::Front, false, false},
    {"EDIT_BABAADI", "Baba Adı", FieldGroup::Front, false, false},
    {"EDIT_ANAADI", "Ana Adı", FieldGroup::Front, false, false},
    {"Edit_ODANO", "Oda No", FieldGroup::Front, false, false},

    {"EDIT_NKO_IL", "İl", FieldGroup::Registry, false, false},
    {"EDIT_NKO_ILCE", "İlçe", FieldGroup::Registry, false, false},
    {"EDIT_NKO_MAHALLEKOY", "Mah", FieldGroup::Registry, false, false},
    {"EDIT_NKO_CILTNO", "Cilt No", FieldGroup::Registry, false, false},
    {"EDIT_NKO_AILESIRANO", "Aile Sıra No", FieldGroup::Registry, false, false},
    {"EDIT_NKO_SIRANO", "Sıra", FieldGroup::Registry, false, false},

    {"EDIT_MEDENIHALI", "M. Hali", FieldGroup::Extra, false, false},
    {"EDIT_KANGRUBU", "Kan", FieldGroup::Extra, false, false},
    {"EDIT_C_VERILISTARIHI", "Ver Tarih", FieldGroup::Extra, true, false},
    {"EDIT_CITARIHI", "Geliş - Ayrılış", FieldGroup::Extra, false, false},
    {"EDIT_COUTTARIHI", "- ", FieldGroup::Extra, false, false},
    {"EDIT_TEL", "Tel", FieldGroup::Extra, false, false},
    {"EDIT_EMAIL", "EMail", FieldGroup::Extra, false, false},
    {"EDIT_ADRES", "Adres", FieldGroup::Extra, false, false},
    {"EDIT_PASS_IDNO", "Pasaport IDNo", FieldGroup::Extra, false, false},

    {"EDIT_ONYUZ", "", FieldGroup::Paths, false, true},
    {"EDIT_ARKAYUZ", "", FieldGroup::Paths, false, true},

    {"ERef", "", FieldGroup::Working, true, false},
    {"EDIT_PASS_LINE1", "", FieldGroup::Working, true, false},
    {"EDIT_PASS_LINE2", "", FieldGroup::Working, true, false},
    {"EDIT_PASS_LINE3", "", FieldGroup::Working, true, false},
    {"EDIT_NULL", "", FieldGroup::Working, true, false},
};

const IdentityField &emptyField()
{
    static const IdentityField f{QString(), QString(), FieldGroup::Working};
    return f;
}

}  // namespace

QColor toQColor(FieldColour c)
{
    switch (c) {
    case FieldColour::Red:
        return QColor(255, 0, 0);
    case FieldColour::LightRed:
        return QColor(255, 170, 170);  // $00AAAAFF
    case FieldColour::Window:
    case FieldColour::White:
        break;
    }
    return QColor(255, 255, 255);
}

IdentityForm::IdentityForm(QObject *parent) : QObject(parent)
{
    m_fields.reserve(int(std::size(kFields)));
    for (const FieldSpec &s : kFields) {
        IdentityField f;
        f.name = QString::fromLatin1(s.name);
        f.label = QString::fromUtf8(s.label);
        f.group = s.group;
        f.hidden = s.hidden;
        f.readOnly = s.readOnly;
        m_fields.append(f);
    }
    setText(QStringLiteral("EDIT_NULL"), QStringLiteral("Silmeyin!"));
}

int IdentityForm::count() const { return m_fields.size(); }

const IdentityField &IdentityForm::at(int i) const
{
    if (i < 0 || i >= m_fields.size())
        return emptyField();
    return m_fields.at(i);
}

int IdentityForm::indexOf(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IdentityForm::text(const QString &name) const { return at(indexOf(name)).text; }

FieldColour IdentityForm::colour(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? FieldColour::Window : m_fields.at(i).colour;
}

void IdentityForm::setText(const QString &name, const QString &text) { setText(indexOf(name), text); }

void IdentityForm::setColour(const QString &name, FieldColour colour)
{
    setColour(indexOf(name), colour);
}

void IdentityForm::setText(int i, const QString &text)
{
    if (i < 0 || i >= m_fields.size() || m_fields.at(i).text == text)
        return;
    m_fields[i].text = text;
    Q_EMIT textChanged(i);
    Q_EMIT fieldChanged(i);
}

void IdentityForm::setColour(int i, FieldColour colour)
{
    if (i < 0 || i >= m_fields.size() || m_fields.at(i).colour == colour)
        return;
    m_fields[i].colour = colour;
    Q_EMIT fieldChanged(i);
}

QVector<int> IdentityForm::labelled() const
{
    QVector<int> out;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_fields.at(i).label.isEmpty())
            out.append(i);
    }
    return out;
}

QVector<int> IdentityForm::inGroup(FieldGroup g) const
{
    QVector<int> out;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).group == g)
            out.append(i);
    }
    return out;
}

void IdentityForm::clear()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        IdentityField &f = m_fields[i];
        if (f.group == FieldGroup::Working)
            continue;
        // The path boxes are plain edits: emptied too, so a new record never inherits the
        // previous record's image paths.
        const bool textChanges = !f.text.isEmpty();
        const bool changed = textChanges || f.colour != FieldColour::Window;
        f.text.clear();
        f.colour = FieldColour::Window;
        if (textChanges)
            Q_EMIT textChanged(i);
        if (changed)
            Q_EMIT fieldChanged(i);
    }
    Q_EMIT cleared();
}

QString IdentityForm::columnOf(const QString &fieldName, const QStringList &columns)
{
    auto column = [&columns](const QString &candidate) -> QString {
        for (const QString &c : columns) {
            if (c.compare(candidate, Qt::CaseInsensitive) == 0)
                return c;
        }
        return QString();
    };
    // Deleting "up to and including the first _" deletes nothing when there is none.
    auto stripped = [](const QString &s) {
        const int p = s.indexOf(QLatin1Char('_'));
        return p < 0 ? s : s.mid(p + 1);
    };
    const QString once = stripped(fieldName);
    QString c = column(once);
    if (!c.isEmpty())
        return c;
    return column(stripped(once));
}
