#include "services/SmtpClient.h"

#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"

#include <curl/curl.h>
#include <cstring>
#include <memory>

MailSecurity MailSecurityFromText(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("SSL") || t == QLatin1String("TLS"))
        return MailSecurity::Ssl;
    if (t == QLatin1String("YOK"))
        return MailSecurity::None;
    return MailSecurity::StartTls;
}

SmtpSettings SmtpSettingsFromConfig()
{
    const Settings &s = CurrentSettings();
    if (!s.mailPasswordProblem.isEmpty())
        throw EException(s.mailPasswordProblem);
    SmtpSettings m;
    m.host = s.mailServer;
    m.port = s.mailPort;
    m.user = s.mailAccount;
    m.password = s.mailPassword;
    const QString file = QStringLiteral("Kovalix"), sec = QStringLiteral("Mail");
    m.security = MailSecurityFromText(ReadSetting(file, sec, QStringLiteral("Baglanti Guvenligi"), QStringLiteral("STARTTLS")));
    m.caFile = ReadSetting(file, sec, QStringLiteral("Sertifika Dosyasi"), QString());
    return m;
}

namespace {
struct Upload {
    const QByteArray *data;
    qsizetype pos = 0;
};

size_t readBody(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const size_t n = std::min(size * count, size_t(u->data->size() - u->pos));
    std::memcpy(buffer, u->data->constData() + u->pos, n);
    u->pos += qsizetype(n);
    return n;
}

QString failureText(CURLcode code, const SmtpSettings &smtp, const char *detail)
{
    const QString server = QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Mail sunucusu bulunamadı: %1 (\"Mail Sunucusu\" ayarını kontrol ediniz).").arg(smtp.host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Mail sunucusuna bağlanılamadı: %1 (sunucu kapalı veya port yanlış).").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Mail sunucusu zamanında yanıt vermedi: %1 (%2 saniye).").arg(server).arg(smtp.timeoutSeconds);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Mail sunucusu hesap adını veya parolayı kabul etmedi (\"Hesap Adi\", \"Hesap Parolasi\").");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Mail sunucusu şifreli bağlantı (STARTTLS) sunmuyor; parola gönderilmedi. "
                              "Şifresiz bağlantı için \"Baglanti Guvenligi\" ayarını \"Yok\" yapınız.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Mail sunucusunun sertifikası doğrulanamadı: %1.").arg(server);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Mail sunucusuyla şifreli bağlantı kurulamadı: %1 (\"Baglanti Guvenligi\" ayarını kontrol ediniz).").arg(server);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Mail sunucusu bağlantıyı kesti veya iletiyi reddetti: %1 (sunucu şifreli bağlantı "
                              "istiyor olabilir). %2").arg(server, QString::fromUtf8(detail));
    default:
        return QStringLiteral("Mail gönderilemedi: %1 (%2)").arg(QString::fromUtf8(detail), server);
    }
}
}  // namespace

void SendMail(const SmtpSettings &smtp, const QString &from, const QString &to, const QByteArray &message)
{
    if (smtp.host.trimmed().isEmpty())
        throw EException(QStringLiteral("Mail sunucusu tanımlı değil (\"Mail\" / \"Mail Sunucusu\")."));
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw EException(QStringLiteral("Mail gönderimi başlatılamadı (libcurl)."));
    CURL *c = curl.get();
    const QByteArray scheme = smtp.security == MailSecurity::Ssl ? "smtps://" : "smtp://";
    QByteArray host = smtp.host.trimmed().toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray url = scheme + host + ':' + QByteArray::number(smtp.port);
    const QByteArray user = smtp.user.toUtf8(), password = smtp.password.toUtf8(), caFile = smtp.caFile.toUtf8();
    const QByteArray mailFrom = '<' + from.toLatin1() + '>', rcpt = '<' + to.toLatin1() + '>';
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(smtp.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMin(smtp.timeoutSeconds, 30)));
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(smtp.security == MailSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpts(curl_slist_append(nullptr, rcpt.constData()),
                                                                      curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpts.get());
    Upload upload{&message};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
        throw EException(failureText(rc, smtp, error[0] ? error : curl_easy_strerror(rc)));
}
