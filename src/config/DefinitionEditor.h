#pragma once
#include "config/IniFile.h"

#include <QString>
#include <QStringList>

// The zone definitions file as the definition editor changes it: the names of "Kimlik Ref
// Alanlari" with their reference texts, and per name three sections of key/value rows. The
// file is read when the editor opens; every change is written to it at once.
class DefinitionEditor {
public:
    enum Grid { Fields, Defaults, Patterns };
    static constexpr Grid kGrids[] = {Fields, Defaults, Patterns};
    static QString sectionOf(const QString &name, Grid grid);
    // The "Başlık" choices of a grid (the cells take other text too).
    static QStringList choices(Grid grid);

    // Reads the file (Config/BarkodluKimlikTanim.cfg by default). Throws EException when it
    // cannot be read.
    explicit DefinitionEditor(const QString &path = QString());

    QString path() const { return m_path; }
    // The definition names, sorted as the list shows them.
    QStringList names() const;
    QString refText(const QString &name) const;
    QList<IniFile::Entry> rows(const QString &name, Grid grid) const;

    void setRefText(const QString &name, const QString &text);
    // A posted row: key = "Başlık", value = "Değer" (a changed key leaves the old one).
    void postRow(const QString &name, Grid grid, const QString &key, const QString &value);
    void deleteRow(const QString &name, Grid grid, const QString &key);

    // "Yeni Ekle": the name with an empty reference text and every choice as an empty key of
    // its section (rows a deleted definition of that name left keep their values). False
    // (and the operator told) when the name is empty or already listed.
    bool add(const QString &name);
    // "Çoğalt": a new name whose sections are copies of `source`'s.
    bool duplicate(const QString &source, const QString &name);
    // "Yapıştır": `source`'s rows written over `target`'s; the reference text stays.
    void copy(const QString &source, const QString &target);
    // "Sil": the DEFAULTS and Patterns sections and the reference go; the field ranges stay.
    void remove(const QString &name);

private:
    bool acceptNewName(const QString &name) const;
    void flush();

    QString m_path;
    IniFile m_ini;
};

namespace DefinitionText {
inline const QString RefSection = QStringLiteral("Kimlik Ref Alanlari");
inline const QString NamePrompt = QStringLiteral("Lütfen yeni kimlik türü için bir isim girin.");
inline const QString NameTaken = QStringLiteral("Zaten var olan bir ismi tekrar veremezsiniz!");
// source + PasteMiddle + target + PasteEnd
inline const QString PasteMiddle = QStringLiteral(" isimli tanım bilgilerini ");
inline const QString PasteEnd = QStringLiteral(" isimli tanıma yapıştırmak istiyor musunuz ?");
}  // namespace DefinitionText
