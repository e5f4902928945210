#pragma once
#include "services/MailReport.h"

#include <QDialog>
#include <optional>

class QTreeWidget;

// "Mail Gönder": the recipients of EMAIL_LIST; "Gönder" returns the selected one.
class TFMailGonder : public QDialog {
    Q_OBJECT
public:
    TFMailGonder(const QList<MailRecipient> &recipients, QWidget *parent = nullptr);
    QTreeWidget *grid() const { return m_grid; }
    std::optional<MailRecipient> selected() const;

private:
    QList<MailRecipient> m_recipients;
    QTreeWidget *m_grid;
};
