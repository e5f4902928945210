#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One mail as the report mail sends it: multipart/alternative; type="text/html", an empty
// text/plain part and the HTML part (both quoted-printable), then every picture inline with
// its real content type.
struct MailPicture {
    QString fileName;   // display name, also the Content-ID the HTML refers to (cid:NAME)
    QByteArray data;
    QByteArray contentType;  // empty: found from the bytes
};

struct MailContent {
    QString from, fromName, to, subject;
    QString html;
    QList<MailPicture> pictures;
    QDateTime date = QDateTime::currentDateTime();
};

// RFC 5322 text with CRLF line ends. Throws EException for an address that is not one.
QByteArray BuildMailMessage(const MailContent &mail);

QByteArray QuotedPrintable(const QByteArray &data);
// True for a plain address (no display name, no line breaks or separators).
bool IsMailAddress(const QString &address);
