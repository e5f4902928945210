#pragma once
#include "services/MailMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

class Archive;
class KimlikDatabase;
class KimlikRow;
struct StoreContext;

// A row of EMAIL_LIST.
struct MailRecipient {
    qint64 id = 0;
    QString isim, soyisim, sicilNo, email, aciklama;
};

// The recipients, in ID order. The table is created empty when the database lacks it.
QList<MailRecipient> ReadMailRecipients(KimlikDatabase &db);

// The mail of `row` from the mail template: record placeholders, the recipient's as
// [MAIL_ISIM] [MAIL_SOYISIM] [MAIL_SICILNO] [MAIL_EMAIL] [MAIL_ACIKLAMA], pictures as
// inline attachments. Unknown placeholders and missing pictures go to `warnings`.
MailContent ComposeRecordMail(const QString &templateHtml, const KimlikRow &row, const Archive *archive,
                              const MailRecipient &to, QStringList *warnings);

// Sends the current record's mail to `to` with the "Mail" settings; the template of the
// Forms folder is used (written from the built-in layout when missing). Throws EException.
void SendRecordMail(StoreContext &ctx, const MailRecipient &to, QStringList *warnings);
