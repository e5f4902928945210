#include "services/ui/TFKLogin.h"

#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "services/Login.h"
#include "services/PasswordHash.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void centreOn(QDialog *d, QWidget *parent)
{
    if (parent && parent->isVisible()) {
        d->adjustSize();
        d->move(parent->geometry().center() - d->rect().center());
    }
}
}  // namespace

TFKLogin::TFKLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFKLogin"));
    setWindowTitle(QStringLiteral("Yetki Kontrol"));
    auto *l = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Kod ve Şifrenizi Giriniz"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    l->addWidget(heading);
    auto *form = new QFormLayout;
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("EUser"));
    m_pass = new QLineEdit(this);
    m_pass->setObjectName(QStringLiteral("EPass"));
    m_pass->setEchoMode(QLineEdit::Password);
    m_pass->setMaxLength(PasswordHash::kMaxLength);
    form->addRow(QStringLiteral("Kod"), m_user);
    form->addRow(QStringLiteral("Şifre"), m_pass);
    l->addLayout(form);
    auto *giris = new QPushButton(QStringLiteral("Giriş"), this);
    giris->setObjectName(QStringLiteral("SBAktar"));
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Kapat"));
    for (QPushButton *b : {giris, kapat}) {
        b->setAutoDefault(false);  // Return is handled on release, as the form does
        b->setDefault(false);
    }
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(giris);
    row->addWidget(kapat);
    l->addLayout(row);
    connect(giris, &QPushButton::clicked, this, &TFKLogin::giris);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    m_user->installEventFilter(this);
    m_pass->installEventFilter(this);
    centreOn(this, parent);
}

bool TFKLogin::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (e->type() == QEvent::KeyRelease) {
                if (m_user->text().isEmpty())
                    m_user->setFocus();
                else if (m_pass->text().isEmpty())
                    m_pass->setFocus();
                else
                    giris();
            }
            return true;  // the press must not reach the dialog's default handling
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFKLogin::giris()
{
    try {
        switch (Login::tryLogin(m_user->text(), m_pass->text())) {
        case Login::Outcome::LoggedIn:
            accept();
            return;
        case Login::Outcome::ExampleWritten:
            currentOperator().showMessage(
                QStringLiteral("Kullanıcı tanımlı değil; örnek kullanıcı \"UserName\" yazıldı: ") + Login::usersFile());
            return;
        case Login::Outcome::Refused:
            m_pass->clear();
            m_pass->setFocus();
            currentOperator().showError(Login::kWrongLogin);
            return;
        }
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

bool RunStartupLogin(QWidget *parent)
{
    Login::setUserName(QString());
    TFKLogin dlg(parent);
    return dlg.exec() == QDialog::Accepted && !Login::userName().isEmpty();
}

bool RunStartupLoginIfAsked(QWidget *parent)
{
    return !CurrentSettings().askLoginAtStart || RunStartupLogin(parent);
}

TFSifreSor::TFSifreSor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFSifreSor"));
    setWindowTitle(QStringLiteral("Şifre Sor"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Lütfen Yetki Şifresini Giriniz"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("EditSifre"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(PasswordHash::kMaxLength);
    l->addWidget(m_edit);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *devam = buttons->addButton(QStringLiteral("Devam"), QDialogButtonBox::AcceptRole);
    devam->setObjectName(QStringLiteral("Devam"));
    devam->setDefault(true);
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Vazgec"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    m_edit->setFocus();
    centreOn(this, parent);
}

bool AskPermissionWithDialog(Guard guard, QWidget *parent)
{
    bool ok = false;
    try {
        ok = AskPermission(guard, [parent]() -> std::optional<QString> {
            TFSifreSor dlg(parent);
            if (dlg.exec() != QDialog::Accepted)
                return std::nullopt;
            return dlg.editSifre()->text();
        });
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        return false;
    }
    if (!ok)
        currentOperator().showError(Login::kWrongPermission);
    return ok;
}
