#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The identity record: the labelled fields of the main window as a model. The main window
// creates one edit per field (object name = field name) and binds it both ways.
enum class FieldGroup {
    Front,     // "Kimlik Belgesinin " (gbOnyuz)
    Registry,  // "Nüfusa Kayıtlı Olduğu" (GBKayitli)
    Extra,     // "Ek Bilgiler"
    Paths,     // EDIT_ONYUZ, EDIT_ARKAYUZ (read-only, under the images)
    Working,   // ERef, EDIT_PASS_LINE1..3, EDIT_NULL: no column
};

enum class FieldColour { Window, White, Red, LightRed };

QColor toQColor(FieldColour c);  // Window = palette base (white), LightRed = RGB 255,170,170

struct IdentityField {
    QString name;   // EDIT_ADI, Edit_ODANO, ...
    QString label;  // exact caption; empty for working edits
    FieldGroup group;
    bool hidden = false;
    bool readOnly = false;
    QString text;
    FieldColour colour = FieldColour::Window;
};

class IdentityForm : public QObject {
    Q_OBJECT
public:
    explicit IdentityForm(QObject *parent = nullptr);

    int count() const;
    const IdentityField &at(int i) const;
    // Case-insensitive lookup; -1 when no field has that name.
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    // Unknown names read as empty / Window and are ignored on write.
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text);
    FieldColour colour(const QString &name) const;
    void setColour(const QString &name, FieldColour colour);
    void setText(int i, const QString &text);
    void setColour(int i, FieldColour colour);

    // Fields that carry a label (the "labelled edits"), optionally of one group.
    QVector<int> labelled() const;
    QVector<int> inGroup(FieldGroup g) const;

    // Empties every labelled edit and resets its colour to Window; the path boxes are emptied
    // too. Working edits keep their text (EDIT_NULL keeps "Silmeyin!").
    void clear();

    // The column-of-an-edit rule: strip up to the first "_", then up to the next "_" when
    // that is still no column; empty when neither is a column. `columns` is compared
    // case-insensitively.
    static QString columnOf(const QString &fieldName, const QStringList &columns);

Q_SIGNALS:
    void fieldChanged(int index);  // text or colour
    void textChanged(int index);   // text only: what the live checks follow
    void cleared();

private:
    QVector<IdentityField> m_fields;
};
