#pragma once
#include "transfer/MappingList.h"
#include "transfer/WindowSystem.h"

#include <QString>
#include <QVector>

class IdentityForm;

// What the target set-up dialog edits: for the first or second target form, the hotel
// window's caption and class and, per identity field, the class and control path of the
// control that receives it. "Kaydet" writes the form keys and the form's mapping file, which
// the transfer reads.
class TargetFormSetup {
public:
    explicit TargetFormSetup(const IdentityForm &form);

    // Loads form 1 or 2: its mapping file when it exists, its caption and class, and a row
    // with an empty value for every identity field the file lacks.
    void chooseForm(int formNo);
    int formNo() const { return m_formNo; }

    QString caption() const { return m_caption; }      // AnaPencereAdi
    QString windowClass() const { return m_class; }    // AnaPencereTipi
    const QVector<MappingList::Row> &rows() const { return m_rows; }
    void setValue(int row, const QString &value);
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The hint for the selected row (LMesaj).
    QString rowMessage() const;

    // A control picked in `root`: the row's value becomes "class path" and the selection
    // moves on (wrapping). A window of another class than the one recorded raises
    // EException "Farklı pencere seçtiniz.".
    void pick(const TopWindow &root, const QString &controlClass, const QString &path);

    // "Temizle" after the operator's Yes: labels and rows emptied, nothing stored yet.
    void clear();
    // "Kaydet" after the operator's Yes: form keys and mapping file. EException when the
    // mapping file cannot be written.
    void save();

    // The web switch ("Web Sayfasina Aktarim Yapilacak").
    static bool webSwitch();
    // Stores the switch; the hint to show when it is on, empty otherwise.
    static QString setWebSwitch(bool on);

    // A field's key in the mapping list: the name without everything up to its first "_".
    static QString keyOf(const QString &fieldName);
    static QString mappingFile(int formNo);

private:
    void addMissingRows();

    const IdentityForm &m_form;
    int m_formNo = 1;
    QString m_caption;
    QString m_class;
    QVector<MappingList::Row> m_rows;
    int m_current = 0;
};
