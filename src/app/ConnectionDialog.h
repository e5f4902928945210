#pragma once
#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// A connection-string editor: the providers this desk can use, each with its fields, the
// whole string in one line, and a test connection.
class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    ConnectionDialog(const QString &title, const QString &initial, QWidget *parent = nullptr);

    QString connectionText() const;
    void setConnectionText(const QString &text);
    QComboBox *providers() const { return m_provider; }
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    // Opens the string's database once; the result text (Turkish) shows in the dialog.
    bool testConnection();
    QString testResult() const;

    static std::optional<QString> edit(QWidget *parent, const QString &title, const QString &initial);

private:
    void rebuildFields();
    void composeText();

    QComboBox *m_provider;
    QFormLayout *m_form;
    QLineEdit *m_text;
    QLabel *m_result;
    QHash<QString, QLineEdit *> m_fields;
    bool m_updating = false;
};
