#include "transfer/ui/TFKisiSec.h"

#include "config/Settings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFKisiSec::TFKisiSec(const QString &caption, const std::array<QString, 5> &labels, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFKisiSec"));
    setWindowTitle(QStringLiteral("Aktarım İçin Tuş Dizini Seçin"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("RGSecim"));
    auto *boxLayout = new QVBoxLayout(box);
    m_group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(labels[size_t(i)], box);
        r->setObjectName(QStringLiteral("RGSecim%1").arg(i));
        m_group->addButton(r, i);
        boxLayout->addWidget(r);
    }
    layout->addWidget(box);
    auto *go = new QPushButton(QStringLiteral("Devam"), this);
    go->setObjectName(QStringLiteral("BtnDevam"));
    go->setDefault(true);
    layout->addWidget(go);
    // A click on an item chooses it at once.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        m_chosen = id;
        accept();
    });
    connect(go, &QPushButton::clicked, this, [this] {
        if (m_group->checkedId() < 0)
            return;
        m_chosen = m_group->checkedId();
        accept();
    });
}

void TFKisiSec::preselect(int position)
{
    if (QAbstractButton *b = m_group->button(position))
        b->setChecked(true);
}

std::optional<int> TFKisiSec::Ask(int preselected, QWidget *parent)
{
    const Settings &s = CurrentSettings();
    TFKisiSec dialog(s.personChoiceCaption, s.personLabels, parent);
    dialog.preselect(preselected);
    dialog.exec();
    return dialog.chosen();
}
