#include "recognition/zone/StateCodes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

QSet<QString> loadCodes()
{
    QSet<QString> codes;
    for (const char *c : {"D<<", "EUE", "GBD", "GBN", "GBO", "GBP", "GBS", "RKS", "UNA", "UNK", "UNO", "UTO", "XBA",
                          "XCC", "XCE", "XCO", "XDC", "XEC", "XES", "XIM", "XMP", "XOM", "XPO", "XXA", "XXB", "XXC",
                          "XXX"})
        codes.insert(QString::fromLatin1(c));
    QFile file(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonArray countries = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-1")).toArray();
        for (const QJsonValue &c : countries) {
            const QString code = c.toObject().value(QStringLiteral("alpha_3")).toString();
            if (code.size() == 3)
                codes.insert(code);
        }
    }
    return codes;
}

}  // namespace

bool IsStateCode(const QString &code)
{
    static const QSet<QString> codes = loadCodes();
    return codes.contains(code);
}
