#include "recognition/detection/LabelFilter.h"

#include <QSet>
#include <QStringList>

namespace {

// Upper case without Turkish letters or punctuation: "Adı:" and "ADI" compare alike.
QString plain(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'ı': case u'İ': case u'i': case u'Î': case u'î': out += QLatin1Char('I'); continue;
        case u'ş': case u'Ş': out += QLatin1Char('S'); continue;
        case u'ğ': case u'Ğ': out += QLatin1Char('G'); continue;
        case u'ü': case u'Ü': out += QLatin1Char('U'); continue;
        case u'ö': case u'Ö': out += QLatin1Char('O'); continue;
        case u'ç': case u'Ç': out += QLatin1Char('C'); continue;
        default: break;
        }
        if (c.isLetterOrNumber())
            out += c.toUpper();
        else
            out += QLatin1Char(' ');
    }
    return out;
}

// Words of the captions of both sides of the booklet card and of the chip card.
const QSet<QString> &captionWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char *s : {"TC", "T", "C", "KIMLIK", "NO", "NOSU", "SOYADI", "ADI", "BABA", "ANA", "ANNE",
                              "DOGUM", "YERI", "TARIHI", "MEDENI", "HALI", "KAN", "GRUBU", "DINI", "IL", "ILI",
                              "ILCE", "ILCESI", "MAHALLE", "KOY", "CILT", "AILE", "SIRA", "KAYIT", "VERILDIGI",
                              "YER", "VERILIS", "NEDENI", "CINSIYETI", "CINSIYET", "UYRUGU", "SERI",
                              "SON", "GECERLILIK", "VE", "KOYU"})
            w.insert(QString::fromLatin1(s));
        return w;
    }();
    return words;
}

}  // namespace

bool IsCardLabel(const QString &text)
{
    const QStringList words = plain(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    for (const QString &w : words)
        if (!captionWords().contains(w))
            return false;
    // A lone short word ("TC" as a nationality, a stray "C") is no caption.
    return words.size() > 1 || words.first().size() >= 3;
}

SWords WithoutCardLabels(const SWords &words)
{
    SWords out;
    out.reserve(words.size());
    for (const SWord &w : words)
        if (!IsCardLabel(w.text))
            out << w;
    return out;
}
