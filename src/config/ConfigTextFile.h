#pragma once
#include <QList>
#include <QString>

// The configuration files the settings window edits as plain text.
struct ConfigPage {
    QString caption;  // the page's caption
    QString file;     // path under <app>
};
// In the window's page order: "Program Ayarları" (Kovalix.Ini) first.
const QList<ConfigPage> &ConfigPages();
// The order the window saves them in.
QStringList ConfigSaveOrder();

// A text file as the editor shows it, remembering how it was encoded (UTF-16 with BOM,
// UTF-8 with or without BOM, otherwise Windows-1254) so that saving keeps the encoding.
struct ConfigText {
    QString text;
    QByteArray encoding;  // "utf-8", "utf-8-bom", "utf-16le", "utf-16be", "windows-1254"
    bool exists = false;
};
ConfigText ReadConfigText(const QString &path);
// Replaces the file atomically in `encoding` (empty: UTF-8; text Windows-1254 cannot hold
// makes it UTF-8). Throws EException with the reason when it cannot be written.
void WriteConfigText(const QString &path, const QString &text, const QByteArray &encoding);

// Where `search` first occurs in `text` when the letters a to z of both are taken as
// capitals (other letters as they are); -1 when `search` is empty or absent.
qsizetype FindConfigText(const QString &text, const QString &search);
