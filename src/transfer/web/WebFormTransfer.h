#pragma once
#include <QString>
#include <functional>

class IdentityForm;

// Fills the hotel web application's form with the record (delivery method "1"). Two routes:
// the browser's DevTools endpoint on loopback ("Aktarim"/"Tarayici DevTools Portu", empty
// turns it off) evaluates the script in the page the target window shows; otherwise the
// "javascript:" address is typed into the address bar by `typeAddress` (the caller focuses
// the bar and types the text literally, then Enter; never through the clipboard: a pasted
// script address becomes a web search).
struct WebFormTarget {
    QString caption;                                      // the browser window's caption
    std::function<void(const QString &address)> typeAddress;  // the address-bar route
};

enum class WebFormRoute { DevTools, AddressBar };

// Raises EException when no field is mapped ("Aktarım Yapılacak Web Sayfası ..."), when the
// endpoint answers garbage or not at all, or when the page's script fails.
WebFormRoute TransferToWebForm(const IdentityForm &form, const WebFormTarget &target);

// The configured DevTools port; 0 when the route is off or the setting is no port.
quint16 DevToolsPort();
