#include "config/DefinitionEditor.h"

#include "config/Definitions.h"
#include "config/EException.h"
#include "config/Operator.h"

#include <algorithm>

QString DefinitionEditor::sectionOf(const QString &name, Grid grid)
{
    switch (grid) {
    case Fields: return name + QStringLiteral(" Alan Tanimlari");
    case Defaults: return name + QStringLiteral(" DEFAULTS");
    case Patterns: return name + QStringLiteral(" Patterns");
    }
    return name;
}

QStringList DefinitionEditor::choices(Grid grid)
{
    switch (grid) {
    case Fields:
        return {QStringLiteral("SOYADAD SatirNo,Baslangic,Bitis"), QStringLiteral("NO SatirNo,Baslangic,Bitis"),
                QStringLiteral("CINSIYET SatirNo,Baslangic,Bitis"),
                QStringLiteral("SONGECERLILIK SatirNo,Baslangic,Bitis"),
                QStringLiteral("DOGUMTARIHI SatirNo,Baslangic,Bitis"), QStringLiteral("UYRUK SatirNo,Baslangic,Bitis")};
    case Defaults:
        return {QStringLiteral("UYRUK"), QStringLiteral("BELGE TIPI"), QStringLiteral("CIFT YON")};
    case Patterns:
        return {QStringLiteral("Line1"), QStringLiteral("Line2"), QStringLiteral("Line3"), QStringLiteral("Line4")};
    }
    return {};
}

DefinitionEditor::DefinitionEditor(const QString &path)
    : m_path(path.isEmpty() ? Definitions::zoneFilePath() : path)
{
    QString error;
    if (!IniFile::load(m_path, m_ini, &error))
        throw EException(error);
}

QStringList DefinitionEditor::names() const
{
    QStringList out;
    for (const IniFile::Entry &e : m_ini.entries(DefinitionText::RefSection))
        out << e.key;
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString DefinitionEditor::refText(const QString &name) const
{
    return m_ini.value(DefinitionText::RefSection, name).value_or(QString());
}

QList<IniFile::Entry> DefinitionEditor::rows(const QString &name, Grid grid) const
{
    return m_ini.entries(sectionOf(name, grid));
}

void DefinitionEditor::flush()
{
    QString error;
    if (!m_ini.save(m_path, &error))
        throw EException(error);
}

void DefinitionEditor::setRefText(const QString &name, const QString &text)
{
    m_ini.setValue(DefinitionText::RefSection, name, text);
    flush();
}

void DefinitionEditor::postRow(const QString &name, Grid grid, const QString &key, const QString &value)
{
    if (key.trimmed().isEmpty())
        return;  // a row without a title has no key to write
    m_ini.setValue(sectionOf(name, grid), key, value);
    flush();
}

void DefinitionEditor::deleteRow(const QString &name, Grid grid, const QString &key)
{
    if (m_ini.removeKey(sectionOf(name, grid), key))
        flush();
}

bool DefinitionEditor::acceptNewName(const QString &name) const
{
    if (name.isEmpty())
        return false;
    if (names().contains(name)) {  // exact: another letter case passes (and meets the same sections)
        currentOperator().showMessage(DefinitionText::NameTaken);
        return false;
    }
    return true;
}

bool DefinitionEditor::add(const QString &name)
{
    if (!acceptNewName(name))
        return false;
    m_ini.setValue(DefinitionText::RefSection, name, QString());
    // Rows left from a deleted definition of that name keep their values.
    for (Grid g : kGrids)
        for (const QString &key : choices(g))
            if (!m_ini.value(sectionOf(name, g), key))
                m_ini.setValue(sectionOf(name, g), key, QString());
    flush();
    return true;
}

bool DefinitionEditor::duplicate(const QString &source, const QString &name)
{
    if (!acceptNewName(name))
        return false;
    m_ini.setValue(DefinitionText::RefSection, name, QString());
    copy(source, name);
    return true;
}

void DefinitionEditor::copy(const QString &source, const QString &target)
{
    for (Grid g : kGrids)
        for (const IniFile::Entry &e : m_ini.entries(sectionOf(source, g)))
            m_ini.setValue(sectionOf(target, g), e.key, e.value);
    flush();
}

void DefinitionEditor::remove(const QString &name)
{
    m_ini.removeSection(sectionOf(name, Defaults));
    m_ini.removeSection(sectionOf(name, Patterns));
    m_ini.removeKey(DefinitionText::RefSection, name);
    flush();
}
