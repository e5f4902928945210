#include "acquisition/OcrLanguages.h"

#include "config/EException.h"

#include <QRegularExpression>

namespace OcrLanguages {

namespace {
// The old engine's predefined language names for scripts a front desk meets, and the
// Tesseract code whose data package carries them.
const QList<QPair<QString, QString>> &table()
{
    static const QList<QPair<QString, QString>> t = {
        {"Turkish", "tur"},     {"English", "eng"},     {"German", "deu"},
        {"French", "fra"},      {"Italian", "ita"},     {"Spanish", "spa"},
        {"Portuguese", "por"},  {"Dutch", "nld"},       {"Russian", "rus"},
        {"Ukrainian", "ukr"},   {"Belarusian", "bel"},  {"Bulgarian", "bul"},
        {"Romanian", "ron"},    {"Polish", "pol"},      {"Czech", "ces"},
        {"Slovak", "slk"},      {"Slovenian", "slv"},   {"Croatian", "hrv"},
        {"Serbian", "srp"},     {"Bosnian", "bos"},     {"Macedonian", "mkd"},
        {"Albanian", "sqi"},    {"Greek", "ell"},       {"Hungarian", "hun"},
        {"Finnish", "fin"},     {"Estonian", "est"},    {"Latvian", "lav"},
        {"Lithuanian", "lit"},  {"Swedish", "swe"},     {"Norwegian", "nor"},
        {"NorwegianBokmal", "nor"}, {"Danish", "dan"},  {"Icelandic", "isl"},
        {"Arabic", "ara"},      {"Persian", "fas"},     {"Farsi", "fas"},
        {"Hebrew", "heb"},      {"Azerbaijani", "aze"}, {"Azeri", "aze"},
        {"Kazakh", "kaz"},      {"Kirghiz", "kir"},     {"Kyrgyz", "kir"},
        {"Uzbek", "uzb"},       {"Turkmen", "tuk"},     {"Tatar", "tat"},
        {"Georgian", "kat"},    {"Armenian", "hye"},    {"Chinese", "chi_sim"},
        {"ChinesePRC", "chi_sim"}, {"ChineseTaiwan", "chi_tra"}, {"Japanese", "jpn"},
        {"Korean", "kor"},      {"Hindi", "hin"},       {"Urdu", "urd"},
        {"Latin", "lat"},
    };
    return t;
}

bool looksLikeCode(const QString &word)
{
    static const QRegularExpression code(QStringLiteral("^[a-z]{3}(_[a-z]+)?$"));
    return code.match(word).hasMatch();
}
}  // namespace

QString tesseractCodes(const QString &names)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;+]+"));
    QStringList codes;
    for (const QString &name : names.split(separators, Qt::SkipEmptyParts)) {
        QString code;
        for (const auto &[known, c] : table()) {
            if (name.compare(known, Qt::CaseInsensitive) == 0) {
                code = c;
                break;
            }
        }
        if (code.isEmpty() && looksLikeCode(name))
            code = name;
        if (code.isEmpty())
            throw EException(QStringLiteral("OCR Dili Tanınmıyor: ") + name);
        if (!codes.contains(code))
            codes << code;
    }
    if (codes.isEmpty())
        codes << QStringLiteral("tur");
    return codes.join('+');
}

QString debianPackage(const QString &code)
{
    QString c = code.toLower();
    c.replace('_', '-');
    return QStringLiteral("tesseract-ocr-") + c;
}

QList<QPair<QString, QString>> knownNames() { return table(); }

}  // namespace OcrLanguages
