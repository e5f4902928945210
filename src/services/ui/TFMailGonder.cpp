#include "services/ui/TFMailGonder.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFMailGonder::TFMailGonder(const QList<MailRecipient> &recipients, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_recipients(recipients)
{
    setObjectName(QStringLiteral("TFMailGonder"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    auto *l = new QVBoxLayout(this);
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("EMAIL_LIST"));
    m_grid->setRootIsDecorated(false);
    m_grid->setHeaderLabels({QStringLiteral("İsim"), QStringLiteral("Soyisim"), QStringLiteral("Sicil No"),
                             QStringLiteral("E-Mail")});
    for (int i = 0; i < recipients.size(); ++i) {
        const MailRecipient &r = recipients[i];
        auto *item = new QTreeWidgetItem(m_grid, {r.isim, r.soyisim, r.sicilNo, r.email});
        item->setData(0, Qt::UserRole, i);
        if (!r.aciklama.isEmpty()) {
            // "Açıklama" as a preview line under the row.
            auto *note = new QTreeWidgetItem(item, {r.aciklama});
            note->setFlags(Qt::ItemIsEnabled);
            note->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
            note->setFirstColumnSpanned(true);
            item->setExpanded(true);
        }
    }
    m_grid->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (m_grid->topLevelItemCount() > 0)
        m_grid->setCurrentItem(m_grid->topLevelItem(0));
    l->addWidget(m_grid);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Gönder"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Gonder"));
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Kapat"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    l->addWidget(buttons);
    setFixedSize(640, 400);
    if (parent && parent->isVisible())
        move(parent->geometry().center() - rect().center());
}

std::optional<MailRecipient> TFMailGonder::selected() const
{
    QTreeWidgetItem *item = m_grid->currentItem();
    if (item && item->parent())
        item = item->parent();
    if (!item)
        return std::nullopt;
    return m_recipients.value(item->data(0, Qt::UserRole).toInt());
}
