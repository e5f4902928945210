#include "config/ConfigTextFile.h"

#include "config/EException.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *kCp1254 = "windows-1254";

bool validUtf8(const QByteArray &b)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = d.decode(b);
    Q_UNUSED(s);
    return !d.hasError();
}

QString upperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

}  // namespace

const QList<ConfigPage> &ConfigPages()
{
    static const QList<ConfigPage> pages = {
        {QStringLiteral("Program Ayarları"), QStringLiteral("Kovalix.Ini")},
        {QStringLiteral("Özel Kimlik Tanımları"), QStringLiteral("Config/KimlikTanim.cfg")},
        {QStringLiteral("Aktarılan Form Tanımları"), QStringLiteral("Config/KimlikAktar1.cfg")},
        {QStringLiteral("Barkodlu Kimlik Tanımları"), QStringLiteral("Config/BarkodluKimlikTanim.cfg")},
        {QStringLiteral("Aktarılan 2.Form Tanımları"), QStringLiteral("Config/KimlikAktar2.cfg")},
        {QStringLiteral("Aktarilan Web Form"), QStringLiteral("Config/WebAktarim.cfg")},
    };
    return pages;
}

QStringList ConfigSaveOrder()
{
    return {QStringLiteral("Kovalix.Ini"), QStringLiteral("Config/KimlikTanim.cfg"),
            QStringLiteral("Config/BarkodluKimlikTanim.cfg"), QStringLiteral("Config/KimlikAktar1.cfg"),
            QStringLiteral("Config/KimlikAktar2.cfg"), QStringLiteral("Config/WebAktarim.cfg")};
}

ConfigText ReadConfigText(const QString &path)
{
    ConfigText t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        t.encoding = "utf-8";
        return t;
    }
    t.exists = true;
    const QByteArray b = f.readAll();
    if (b.startsWith("\xFF\xFE")) {
        t.encoding = "utf-16le";
        t.text = QString(QStringDecoder(QStringDecoder::Utf16LE).decode(b.mid(2)));
    } else if (b.startsWith("\xFE\xFF")) {
        t.encoding = "utf-16be";
        t.text = QString(QStringDecoder(QStringDecoder::Utf16BE).decode(b.mid(2)));
    } else if (b.startsWith("\xEF\xBB\xBF")) {
        t.encoding = "utf-8-bom";
        t.text = QString::fromUtf8(b.mid(3));
    } else if (validUtf8(b)) {
        t.encoding = "utf-8";
        t.text = QString::fromUtf8(b);
    } else {
        t.encoding = kCp1254;
        QStringDecoder d(kCp1254);
        t.text = d.isValid() ? QString(d.decode(b)) : QString::fromLatin1(b);
    }
    return t;
}

void WriteConfigText(const QString &path, const QString &text, const QByteArray &encoding)
{
    QByteArray bytes;
    if (encoding == "utf-16le") {
        bytes = "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    } else if (encoding == "utf-16be") {
        bytes = "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text));
    } else if (encoding == "utf-8-bom") {
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
    } else if (encoding == kCp1254) {
        QStringEncoder e(kCp1254);
        if (e.isValid())
            bytes = e.encode(text);
        if (!e.isValid() || e.hasError())
            bytes = text.toUtf8();  // rather than lose letters
    } else {
        bytes = text.toUtf8();
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EException(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QFileInfo(path).absoluteFilePath(), f.errorString()));
}

qsizetype FindConfigText(const QString &text, const QString &search)
{
    if (search.isEmpty())
        return -1;
    return upperAscii(text).indexOf(upperAscii(search));
}
