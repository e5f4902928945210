#pragma once
#include <QByteArray>
#include <QString>

// "Mail"/"Baglanti Guvenligi": how the connection to the mail server is protected.
enum class MailSecurity {
    StartTls,  // "STARTTLS" (default): a server without STARTTLS is refused before the password
    Ssl,       // "SSL": TLS from the first byte (SMTPS)
    None,      // "Yok": the operator's explicit choice of a clear connection
};
MailSecurity MailSecurityFromText(const QString &text);

struct SmtpSettings {
    QString host;
    int port = 25;
    QString user, password;
    MailSecurity security = MailSecurity::StartTls;
    int timeoutSeconds = 60;
    QString caFile;  // "Mail"/"Sertifika Dosyasi": extra trusted certificates; empty: the system's
};
// From "Mail" of the loaded settings; throws EException when the stored account password
// could not be opened.
SmtpSettings SmtpSettingsFromConfig();

// Sends `message` (RFC 5322 text) from `from` to `to`. Throws EException with a Turkish text
// for every failure (refused login, no STARTTLS, time-out, unknown host ...).
void SendMail(const SmtpSettings &smtp, const QString &from, const QString &to, const QByteArray &message);
