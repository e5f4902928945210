#pragma once
#include <QDialog>

class KimlikDatabase;
class QLineEdit;
class QProgressBar;

// TFDBAktar: copies every record of the identity database in use into another database.
class DBAktarDialog : public QDialog {
    Q_OBJECT
public:
    DBAktarDialog(KimlikDatabase &db, QWidget *parent = nullptr);

    QLineEdit *source() const { return m_source; }
    QLineEdit *target() const { return m_target; }
    QProgressBar *progress() const { return m_bar; }
    // "Aktar": the copy; the dialog closes when it went through and stays open on an error.
    bool runCopy();

private:
    KimlikDatabase &m_db;
    QLineEdit *m_source;
    QLineEdit *m_target;
    QProgressBar *m_bar;
};
