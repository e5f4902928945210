#pragma once
#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <functional>

class IdentityForm;
class QLabel;

// The edit of one identity field; its class name carries "Edit" like every box a region
// may be dropped on.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// One edit per field of the identity record (object name = field name) with its caption
// label, bound both ways: typing writes the model, the model's changes show in the edit. Every
// text change runs the live check that colours the field.
class FieldEdits : public QObject {
    Q_OBJECT
public:
    FieldEdits(IdentityForm &form, QWidget *owner);

    FieldEdit *edit(const QString &name) const;
    QLabel *label(const QString &name) const;  // nullptr for fields without a caption
    IdentityForm &form() { return m_form; }

    // The date separator of the live checks (read at each change: the settings may reload).
    std::function<QString()> dateSeparator;

    // Shows the values as belonging to an earlier read (faded) without clearing them,
    // while the clerk names the kind of a new document.
    void setDimmed(bool dimmed);
    bool dimmed() const { return m_dimmed; }

private:
    void showField(int index);
    void onTextChanged(int index);

    IdentityForm &m_form;
    QHash<QString, FieldEdit *> m_edits;  // upper-case name
    QHash<QString, QLabel *> m_labels;
    bool m_writing = false;
    bool m_dimmed = false;
};
