#include "app/DBAktarDialog.h"

#include "app/ConnectionDialog.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

DBAktarDialog::DBAktarDialog(KimlikDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFDBAktar"));
    setWindowTitle(QStringLiteral("FDBAktar"));
    setMinimumWidth(560);
    auto *g = new QGridLayout(this);
    m_source = new QLineEdit(db.connectionText(), this);
    m_source->setObjectName(QStringLiteral("txtKaynak"));
    m_source->setReadOnly(true);
    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("txtHedef"));
    auto picker = [this](QLineEdit *field) {
        auto *b = new QToolButton(this);
        b->setText(QStringLiteral("..."));
        connect(b, &QToolButton::clicked, this, [this, field] {
            if (const auto v = ConnectionDialog::edit(this, QStringLiteral("Bağlantı"), field->text()))
                field->setText(*v);
        });
        return b;
    };
    g->addWidget(new QLabel(QStringLiteral("Kaynak Veritabanı :"), this), 0, 0);
    g->addWidget(m_source, 0, 1);
    g->addWidget(picker(m_source), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Hedef Veritabanı :"), this), 1, 0);
    g->addWidget(m_target, 1, 1);
    g->addWidget(picker(m_target), 1, 2);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pBar"));
    m_bar->hide();
    g->addWidget(m_bar, 2, 0, 1, 3);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *go = new QPushButton(QStringLiteral("Aktar"), this);
    go->setObjectName(QStringLiteral("btnAktar"));
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    row->addWidget(go);
    row->addWidget(close);
    g->addLayout(row, 3, 0, 1, 3);
    connect(go, &QPushButton::clicked, this, [this] {
        if (runCopy())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool DBAktarDialog::runCopy()
{
    const QString source = m_source->text().trimmed(), target = m_target->text().trimmed();
    if (source.isEmpty() || target.isEmpty() || source == target) {
        currentOperator().showError(QStringLiteral("Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."));
        return false;
    }
    m_bar->setValue(0);
    m_bar->show();
    try {
        const CopyOutcome out = CopyDatabaseCommand(m_db, target, [this](int done, int total) {
            m_bar->setMaximum(total);
            m_bar->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        return out.done;
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
    return false;
}
