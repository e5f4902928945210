#include "recognition/card/CardTextChecks.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// Capitals without their marks: the letters OCR keeps when it loses a dot or a breve.
QString plainLetters(const QString &capitals)
{
    QString out;
    for (QChar c : capitals.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x0131))  // dotless ı
            c = QLatin1Char('I');
        if (c.isLetter())
            out += c.toUpper();
    }
    return out;
}

// Plain letters -> the province's capitals; a key two provinces share maps to nothing.
QHash<QString, QString> loadProvinces()
{
    QStringList names = {QStringLiteral("İÇEL"), QStringLiteral("AFYON")};
    QFile file(QStringLiteral("/usr/share/iso-codes/json/iso_3166-2.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonArray all = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-2")).toArray();
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        for (const QJsonValue &v : all) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("code")).toString().startsWith(QLatin1String("TR-")))
                names << turkish.toUpper(o.value(QStringLiteral("name")).toString()).replace(QChar(0x00C2), QLatin1Char('A'));
        }
    }
    QHash<QString, QString> byPlain;
    for (const QString &n : names) {
        const QString key = plainLetters(n);
        byPlain.insert(key, byPlain.contains(key) ? QString() : n);
    }
    return byPlain;
}

}  // namespace

QString ProvinceNamed(const QString &text)
{
    static const QHash<QString, QString> provinces = loadProvinces();
    return provinces.value(plainLetters(text.trimmed()));
}

bool IsTurkishCapitals(const QString &text, bool numbersToo)
{
    static const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    if (text.isEmpty() || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '))
        || text.contains(QLatin1String("  ")))
        return false;
    for (QChar c : text) {
        if (letters.contains(c) || c == QLatin1Char(' '))
            continue;
        if (numbersToo && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')))
            continue;
        return false;
    }
    return true;
}
