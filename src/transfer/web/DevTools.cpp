#include "transfer/web/DevTools.h"

#include "config/EException.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

namespace DevTools {
namespace {

QString noEndpoint(quint16 port, const QString &why)
{
    return QStringLiteral("Tarayıcıya bağlanılamadı (DevTools, 127.0.0.1:%1): %2").arg(port).arg(why);
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

}  // namespace

QList<Page> pages(quint16 port, int timeoutMs)
{
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs + 500, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        throw EException(noEndpoint(port, QStringLiteral("yanıt gelmedi")));
    }
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        throw EException(noEndpoint(port, reply->errorString()));
    const QByteArray body = reply->readAll();
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &perr);
    if (!doc.isArray())
        throw EException(noEndpoint(port, QStringLiteral("yanıt anlaşılamadı")));
    QList<Page> out;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (o.value(QLatin1String("type")).toString() != QLatin1String("page"))
            continue;
        Page p;
        p.id = o.value(QLatin1String("id")).toString();
        p.title = o.value(QLatin1String("title")).toString();
        p.url = o.value(QLatin1String("url")).toString();
        p.webSocket = QUrl(o.value(QLatin1String("webSocketDebuggerUrl")).toString());
        // A page whose socket is elsewhere is not this machine's browser: never follow it.
        if (p.webSocket.scheme() != QLatin1String("ws") || !isLoopback(p.webSocket))
            continue;
        out.append(p);
    }
    return out;
}

const Page *pageForCaption(const QList<Page> &pages, const QString &caption)
{
    if (pages.size() == 1)
        return &pages.first();
    const Page *best = nullptr;
    for (const Page &p : pages) {
        if (p.title.isEmpty() || !caption.startsWith(p.title))
            continue;
        if (!best || p.title.size() > best->title.size())
            best = &p;
    }
    return best;
}

QJsonValue evaluate(const Page &page, const QString &expression, int timeoutMs)
{
    if (!isLoopback(page.webSocket))
        throw EException(QStringLiteral("Tarayıcı adresi bu bilgisayarda değil: %1").arg(page.webSocket.toString()));
    QWebSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

    QString failure;
    QJsonObject answer;
    bool answered = false;
    QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
        QJsonObject params{{QStringLiteral("expression"), expression},
                           {QStringLiteral("returnByValue"), true},
                           {QStringLiteral("userGesture"), true}};
        QJsonObject msg{{QStringLiteral("id"), 1},
                        {QStringLiteral("method"), QStringLiteral("Runtime.evaluate")},
                        {QStringLiteral("params"), params}};
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString &text) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        if (o.value(QLatin1String("id")).toInt() != 1)
            return;  // events of the page
        answer = o;
        answered = true;
        loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, [&] {
        if (failure.isEmpty())
            failure = QStringLiteral("bağlantı kapandı");
        loop.quit();
    });
    QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &loop, [&](QAbstractSocket::SocketError) {
        failure = socket.errorString();
        loop.quit();
    });
    socket.open(page.webSocket);
    timer.start(timeoutMs);
    loop.exec();
    socket.abort();
    if (!answered)
        throw EException(QStringLiteral("Tarayıcı yanıt vermedi (DevTools): %1")
                             .arg(failure.isEmpty() ? QStringLiteral("zaman aşımı") : failure));
    if (answer.contains(QLatin1String("error")))
        throw EException(QStringLiteral("Tarayıcı komutu reddetti: %1")
                             .arg(answer.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString()));
    const QJsonObject result = answer.value(QLatin1String("result")).toObject();
    if (result.contains(QLatin1String("exceptionDetails"))) {
        const QJsonObject ex = result.value(QLatin1String("exceptionDetails")).toObject();
        QString text = ex.value(QLatin1String("exception")).toObject().value(QLatin1String("description")).toString();
        if (text.isEmpty())
            text = ex.value(QLatin1String("text")).toString();
        throw EException(QStringLiteral("Web sayfasındaki form doldurulamadı: %1").arg(text));
    }
    return result.value(QLatin1String("result")).toObject().value(QLatin1String("value"));
}

}  // namespace DevTools
