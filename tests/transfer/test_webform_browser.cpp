// A record fills a web form in a real Chromium page through the DevTools endpoint, by name
// and by position, with Turkish letters and values that try to break out of their strings;
// endpoints that answer garbage, never answer or are absent.
#include "Chromium.h"

#include "config/EException.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"
#include "support/TestSupport.h"
#include "transfer/web/DevTools.h"
#include "transfer/web/WebFormTransfer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const char *kPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Misafir Kaydı</title></head><body>
<form>
<input name="ad"><input name="soyad"><input name="tc"><textarea name="adres"></textarea>
<table class="ms-formtable"><tr>
<td><input id="p0"></td><td><input id="p1"></td><td><input id="p2"></td><td><input id="p3"></td>
</tr></table>
</form>
<script>window.kovalixMarker = 0;</script>
</body></html>)";

struct Values {
    QString name = QStringLiteral("ÇİĞDEM ÖZLEM");
    QString surname = QStringLiteral("O'NEIL \"ŞİMŞEK\" </script><script>window.kovalixMarker=1</script> %27 \\");
    QString tc = QStringLiteral("10000000146");
    QString address = QStringLiteral("IĞDIR\nİĞNEADA\r\nno: 5%");
};

class BrowserForm : public ::testing::Test {
protected:
    TempHome home;
    ScriptedOperator op;
    IdentityForm form;
    Values v;

    void SetUp() override
    {
        QDir().mkpath(home.path(QStringLiteral("Config")));
        QFile page(home.path(QStringLiteral("form.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(kPage);
        page.close();
        form.setText(QStringLiteral("EDIT_ADI"), v.name);
        form.setText(QStringLiteral("EDIT_SOYADI"), v.surname);
        form.setText(QStringLiteral("EDIT_TCNO"), v.tc);
        form.setText(QStringLiteral("EDIT_ADRES"), v.address);
    }
    QString pageUrl() const { return QUrl::fromLocalFile(home.path(QStringLiteral("form.html"))).toString(); }
    void map(const QString &mode, const QList<std::pair<QString, QString>> &fields)
    {
        IniFile f;
        f.setValue(QStringLiteral("Weba Aktarim Sekli"), QStringLiteral("Adı:0 SiraNo:1"), mode);
        const QString section = mode == QLatin1String("0") ? QStringLiteral("Web Formundaki Editlerin Adlari")
                                                           : QStringLiteral("Web Formundaki Editlerin Siralari");
        for (const auto &[k, val] : fields)
            f.setValue(section, k, val);
        ASSERT_TRUE(f.save(home.path(QStringLiteral("Config/WebAktarim.cfg"))));
    }
    void usePort(quint16 port)
    {
        CurrentSettings().devToolsPort = QString::number(port);
    }
    static QJsonArray readBack(quint16 port, const QString &expression)
    {
        const QList<DevTools::Page> pages = DevTools::pages(port);
        EXPECT_EQ(pages.size(), 1);
        if (pages.isEmpty())
            return {};
        return QJsonDocument::fromJson(DevTools::evaluate(pages.first(), expression).toString().toUtf8()).array();
    }
};

TEST_F(BrowserForm, FillsByNameAndByPositionExactly)
{
    Chromium browser(pageUrl());
    if (!browser.running())
        GTEST_SKIP() << browser.why().toStdString();
    usePort(browser.port());
    ASSERT_TRUE(browser.waitForPage(QStringLiteral("Misafir Kaydı")));
    const WebFormTarget target{QStringLiteral("Misafir Kaydı - Chromium"), nullptr};

    map(QStringLiteral("0"), {{"EDIT_ADI", "ad"}, {"EDIT_SOYADI", "soyad"}, {"EDIT_TCNO", "tc"}, {"EDIT_ADRES", "adres"}});
    EXPECT_EQ(TransferToWebForm(form, target), WebFormRoute::DevTools);
    const QJsonArray byName = readBack(browser.port(), QStringLiteral(
        "JSON.stringify(['ad','soyad','tc','adres'].map(n => document.getElementsByName(n)[0].value)"
        ".concat([String(window.kovalixMarker)]))"));
    ASSERT_EQ(byName.size(), 5);
    EXPECT_EQ(byName[0].toString(), v.name);
    EXPECT_EQ(byName[1].toString(), v.surname);
    EXPECT_EQ(byName[2].toString(), v.tc);
    // A textarea keeps line breaks as LF.
    EXPECT_EQ(byName[3].toString(), QString(v.address).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    EXPECT_EQ(byName[4].toString(), QStringLiteral("0")) << "a guest's value ran as script";

    map(QStringLiteral("1"), {{"EDIT_TCNO", "0"}, {"EDIT_SOYADI", "2"}, {"EDIT_ADI", "3"}});
    EXPECT_EQ(TransferToWebForm(form, target), WebFormRoute::DevTools);
    const QJsonArray byPos = readBack(browser.port(), QStringLiteral(
        "JSON.stringify(['p0','p1','p2','p3'].map(i => document.getElementById(i).value))"));
    ASSERT_EQ(byPos.size(), 4);
    EXPECT_EQ(byPos[0].toString(), v.tc);
    EXPECT_EQ(byPos[1].toString(), QString());
    // An input element drops line breaks; the surname has none.
    EXPECT_EQ(byPos[2].toString(), v.surname);
    EXPECT_EQ(byPos[3].toString(), v.name);

    // A page without the table class: the browser's error reaches the operator.
    IniFile f;
    IniFile::load(home.path(QStringLiteral("Config/WebAktarim.cfg")), f);
    f.setValue(QStringLiteral("Sirano Aktarimi Parametreleri"), QStringLiteral("Web Form veya Table Adi"),
               QStringLiteral("yok-boyle-tablo"));
    ASSERT_TRUE(f.save(home.path(QStringLiteral("Config/WebAktarim.cfg"))));
    try {
        TransferToWebForm(form, target);
        ADD_FAILURE() << "a failing page script must be reported";
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Web sayfasındaki form doldurulamadı"))) << e.message().toStdString();
    }
}

// A loopback server that answers every connection with `reply` (nothing when empty).
class FakeEndpoint {
public:
    explicit FakeEndpoint(QByteArray reply) : m_reply(std::move(reply))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                if (!m_reply.isEmpty()) {
                    s->write(m_reply);
                    s->disconnectFromHost();
                }
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QByteArray m_reply;
};

TEST_F(BrowserForm, EndpointsThatFailAreReportedOrSkipped)
{
    map(QStringLiteral("0"), {{"EDIT_ADI", "ad"}});
    QString typed;
    const WebFormTarget target{QStringLiteral("Misafir Kaydı - Chromium"), [&](const QString &a) { typed = a; }};

    const QList<std::pair<const char *, QByteArray>> bad = {
        {"garbage", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot json!"},
        {"foreign socket", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                           "[{\"type\":\"page\",\"title\":\"x\",\"webSocketDebuggerUrl\":\"ws://192.0.2.1/devtools/page/1\"}]"},
        {"silent", QByteArray()},
    };
    for (const auto &[what, reply] : bad) {
        FakeEndpoint endpoint(reply);
        usePort(endpoint.port());
        typed.clear();
        try {
            const WebFormRoute route = TransferToWebForm(form, target);
            // A list without a usable page falls back to the address bar.
            EXPECT_EQ(route, WebFormRoute::AddressBar) << what;
            EXPECT_TRUE(typed.startsWith(QStringLiteral("javascript: "))) << what;
        } catch (const EException &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tarayıcı"))) << what << ": " << e.message().toStdString();
        }
    }

    // Nothing listens: the address bar route types the script.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 freePort = closed.serverPort();
    closed.close();
    usePort(freePort);
    typed.clear();
    EXPECT_EQ(TransferToWebForm(form, target), WebFormRoute::AddressBar);
    EXPECT_TRUE(typed.startsWith(QStringLiteral("javascript: ads = document.getElementsByName(\"ad\")")));

    // The route off (empty port) types too; nothing mapped stops with the Turkish error.
    CurrentSettings().devToolsPort.clear();
    EXPECT_EQ(TransferToWebForm(form, target), WebFormRoute::AddressBar);
    map(QStringLiteral("0"), {});
    EXPECT_THROW(TransferToWebForm(form, target), EException);
}

}  // namespace
