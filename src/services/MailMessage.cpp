#include "services/MailMessage.h"

#include "config/EException.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

namespace {
// RFC 2047 encoded word for header text that is not plain ASCII.
QByteArray headerText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    return "=?utf-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray dateHeader(const QDateTime &d)
{
    const QLocale c = QLocale::c();
    const int offset = d.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return c.toString(d, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone.toLatin1();
}

QByteArray safeFileName(const QString &name)
{
    QString n = name;
    n.remove(QRegularExpression(QStringLiteral("[\"\\\\\\r\\n<>]")));
    return n.toUtf8();
}
}  // namespace

bool IsMailAddress(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^[^\\s<>()\\[\\],;:\"@]+@[^\\s<>()\\[\\],;:\"@]+\\.[^\\s<>()\\[\\],;:\"@]+$"));
    for (QChar c : address)
        if (c.unicode() > 0x7e)
            return false;  // the envelope speaks ASCII
    return address.size() <= 254 && re.match(address).hasMatch();
}

QByteArray QuotedPrintable(const QByteArray &data)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(data.size() * 3 / 2);
    int lineLen = 0;
    auto put = [&](const QByteArray &piece) {
        if (lineLen + piece.size() > 75) {
            out += "=\r\n";
            lineLen = 0;
        }
        out += piece;
        lineLen += int(piece.size());
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const unsigned char c = uchar(data[i]);
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
            continue;  // the '\n' ends the line
        }
        if (c == '\n') {
            // Blanks before a line break are encoded so that no server strips them.
            if (!out.isEmpty() && (out.endsWith(' ') || out.endsWith('\t'))) {
                const char last = out.back();
                out.chop(1);
                out += '=';
                out += hex[uchar(last) >> 4];
                out += hex[uchar(last) & 15];
            }
            out += "\r\n";
            lineLen = 0;
            continue;
        }
        const bool plain = (c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t';
        // A '.' at a line start is encoded too: some servers treat it as the end of the data.
        if (plain && !(c == '.' && lineLen == 0)) {
            put(QByteArray(1, char(c)));
        } else {
            QByteArray enc("=");
            enc += hex[c >> 4];
            enc += hex[c & 15];
            put(enc);
        }
    }
    if (out.endsWith(' ') || out.endsWith('\t'))
        out += "=\r\n";
    return out;
}

QByteArray BuildMailMessage(const MailContent &mail)
{
    if (!IsMailAddress(mail.to))
        throw EException(QStringLiteral("Alıcı e-posta adresi geçersiz: %1").arg(mail.to));
    if (!IsMailAddress(mail.from))
        throw EException(QStringLiteral("Gönderen e-posta adresi geçersiz (\"Gonderen Mail\"): %1").arg(mail.from));
    const QByteArray boundary = "=_kovalix_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    m += "Date: " + dateHeader(mail.date) + "\r\n";
    QString fromName = mail.fromName;
    fromName.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    m += "From: " + (fromName.isEmpty() ? QByteArray() : headerText(fromName) + " ") + "<" + mail.from.toLatin1() + ">\r\n";
    m += "To: <" + mail.to.toLatin1() + ">\r\n";
    QString subject = mail.subject;
    subject.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m += "Subject: " + headerText(subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@kovalix>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/alternative; type=\"text/html\"; boundary=\"" + boundary + "\"\r\n";
    m += "\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=\"utf-8\"\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += "\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/html; charset=\"utf-8\"\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += QuotedPrintable(mail.html.toUtf8()) + "\r\n";
    QMimeDatabase mimes;
    for (const MailPicture &p : mail.pictures) {
        const QByteArray type = p.contentType.isEmpty() ? mimes.mimeTypeForData(p.data).name().toLatin1()
                                                        : p.contentType;
        const QByteArray name = safeFileName(p.fileName);
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: inline; filename=\"" + name + "\"\r\n";
        m += "Content-ID: <" + name + ">\r\n\r\n";
        m += base64Lines(p.data);
    }
    m += "--" + boundary + "--\r\n";
    return m;
}
