#pragma once
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

// A Chromium-family browser's DevTools endpoint on this machine (started with
// --remote-debugging-port). Only loopback addresses are ever contacted; every call has a
// time-out and raises EException with a Turkish text on failure.
namespace DevTools {

struct Page {
    QString id;
    QString title;
    QString url;
    QUrl webSocket;  // webSocketDebuggerUrl
};

// The open pages (targets of type "page") of the browser listening on 127.0.0.1:port.
QList<Page> pages(quint16 port, int timeoutMs = 3000);

// The page a window captioned `caption` shows: the one whose title the caption begins with
// (the browser adds its own name after it), the longest such title when several match; the
// single page when there is only one. nullptr when none fits.
const Page *pageForCaption(const QList<Page> &pages, const QString &caption);

// Runtime.evaluate of `expression` in the page; the result's value (returnByValue). A script
// that throws raises EException with the browser's description of the exception.
QJsonValue evaluate(const Page &page, const QString &expression, int timeoutMs = 5000);

}  // namespace DevTools
