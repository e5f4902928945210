#include "transfer/web/WebFormTransfer.h"

#include "config/EException.h"
#include "config/Settings.h"
#include "transfer/web/DevTools.h"
#include "transfer/web/WebFormScript.h"

#include <QTcpSocket>

namespace {

// Whether anything listens on the port at all: a refused connection means the browser was
// started without DevTools, and the address bar takes over.
bool endpointListens(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    const bool up = probe.waitForConnected(1000);
    probe.abort();
    return up;
}

}  // namespace

quint16 DevToolsPort()
{
    const QString text = CurrentSettings().devToolsPort;
    bool ok = false;
    const uint port = text.toUInt(&ok);
    return ok && port > 0 && port < 65536 ? quint16(port) : 0;
}

WebFormRoute TransferToWebForm(const IdentityForm &form, const WebFormTarget &target)
{
    const WebFormScript script = BuildWebFormScript(form);
    if (!script.assignsAny)
        throw EException(NoWebFieldsMessage());

    const quint16 port = DevToolsPort();
    if (port != 0 && endpointListens(port)) {
        const QList<DevTools::Page> pages = DevTools::pages(port);
        if (const DevTools::Page *page = DevTools::pageForCaption(pages, target.caption)) {
            DevTools::evaluate(*page, ScriptOfAddress(script.text));
            return WebFormRoute::DevTools;
        }
    }
    if (!target.typeAddress)
        throw EException(QStringLiteral("Web sayfasına aktarılamadı: tarayıcının adres çubuğuna yazılamıyor."));
    target.typeAddress(script.text);
    return WebFormRoute::AddressBar;
}
