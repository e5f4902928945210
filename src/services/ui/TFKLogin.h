#pragma once
#include "services/Login.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Yetki Kontrol": the start-up login. Accepted only after a successful "Giriş".
class TFKLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFKLogin(QWidget *parent = nullptr);
    QLineEdit *user() const { return m_user; }
    QLineEdit *password() const { return m_pass; }
    void giris();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *m_user;
    QLineEdit *m_pass;
};

// Clears the user name and shows the login modally; false when the program must end.
bool RunStartupLogin(QWidget *parent);
// The same when "Sistem"/"Acilista Sifre Sor" is on; true without asking otherwise.
bool RunStartupLoginIfAsked(QWidget *parent);

// "Şifre Sor": the typed password, or nullopt when not closed with "Devam".
class TFSifreSor : public QDialog {
    Q_OBJECT
public:
    explicit TFSifreSor(QWidget *parent = nullptr);
    QLineEdit *editSifre() const { return m_edit; }

private:
    QLineEdit *m_edit;
};

// AskPermission with the password window; on no, "Yetki Şifreniz Hatalı" is shown.
bool AskPermissionWithDialog(Guard guard, QWidget *parent);
