#include "recognition/TurkishNames.h"

#include "recognition/GivenNames.h"
#include "recognition/TextNormalise.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// Surnames with and without Turkish letters alike: one known without marks (OKTAY, SOYLU)
// is never given marks it does not have.
const char *const kSurnames[] = {
    "ACAR",     "AKBULUT", "AKÇA",    "AKGÜL",   "AKIN",    "AKKAYA",  "AKSOY",   "AKSU",    "AKTAŞ",
    "ALBAYRAK", "ALTINTAŞ", "ALTUN",  "ARI",     "ARIKAN",  "ARSLAN",  "ASLAN",   "ATEŞ",    "AVCI",
    "AYDEMİR",  "AYDIN",   "AYDOĞAN", "BALCI",   "BAŞ",     "BAYRAK",  "BAYRAM",  "BEKTAŞ",  "BİLGİN",
    "BOZ",      "BOZKURT", "BUDAK",   "BULUT",   "CAN",     "CEYLAN",  "COŞKUN",  "ÇAKIR",   "ÇAKMAK",
    "ÇALIŞKAN", "ÇAM",     "ÇAVUŞ",   "ÇELİK",   "ÇETİN",   "ÇEVİK",   "ÇİÇEK",   "ÇİFTÇİ",  "ÇINAR",
    "DAĞ",      "DEMİR",   "DEMİRCİ", "DEMİREL", "DENİZ",   "DİNÇ",    "DOĞAN",   "DOĞRU",   "DURAN",
    "DURMUŞ",   "DURSUN",  "EKİNCİ",  "ELMAS",   "ERDEM",   "ERDOĞAN", "EREN",    "ERGÜN",   "EROL",
    "ERSOY",    "ERTÜRK",  "ESEN",    "GENÇ",    "GÖK",     "GÖKÇE",   "GÖKTAŞ",  "GÜL",     "GÜLER",
    "GÜLTEKİN", "GÜMÜŞ",   "GÜNAY",   "GÜNDOĞDU", "GÜNDÜZ", "GÜNEŞ",   "GÜNGÖR",  "GÜRBÜZ",  "GÜRSOY",
    "GÜVEN",    "HAN",     "IŞIK",    "İNCE",    "İPEK",    "KAHRAMAN", "KALKAN", "KAPLAN",  "KARA",
    "KARABULUT", "KARADAĞ", "KARAHAN", "KARAKAYA", "KARAKUŞ", "KARATAŞ", "KARTAL", "KAYA",   "KESKİN",
    "KILIÇ",    "KILINÇ",  "KIRAN",   "KOCA",    "KOÇ",     "KOÇAK",   "KORKMAZ", "KOYUNCU", "KÖSE",
    "KURT",     "KUŞ",     "MUTLU",   "OKTAY",   "ORAL",    "ORHAN",   "ÖNAL",    "ÖZBAY",   "ÖZBEK",
    "ÖZCAN",    "ÖZDEMİR", "ÖZEN",    "ÖZER",    "ÖZGÜL",   "ÖZGÜR",   "ÖZKAN",   "ÖZKAYA",  "ÖZTÜRK",
    "PEKER",    "POLAT",   "SAĞLAM",  "SARI",    "SARIKAYA", "SAYGILI", "SEVİM",  "SEVİNÇ",  "SEZER",
    "SOYLU",    "SOYSAL",  "SÖNMEZ",  "ŞAHİN",   "ŞEN",     "ŞENER",   "ŞİMŞEK",  "TATLI",   "TAŞ",
    "TAŞDEMİR", "TAŞKIN",  "TEKİN",   "TOPRAK",  "TOSUN",   "TUNÇ",    "TURAN",   "TÜRK",    "TÜRKMEN",
    "UÇAR",     "UYSAL",   "UZUN",    "ÜNAL",    "ÜNLÜ",    "VURAL",   "YALÇIN",  "YAMAN",   "YAŞAR",
    "YAVUZ",    "YAZICI",  "YILDIRIM", "YILDIZ", "YILMAZ",  "YİĞİT",   "YÜCE",    "YÜCEL",   "YÜKSEL",
    "ZENGİN",
};

QString plainKey(const QString &word) { return FoldTurkish(TurkishUpper(word), true).toUpper(); }

struct Known {
    QSet<QString> spellings;
    QHash<QString, QStringList> byPlain;
};

const Known &known()
{
    static const Known k = [] {
        Known out;
        const auto add = [&out](const QString &name) {
            if (out.spellings.contains(name))
                return;
            out.spellings.insert(name);
            out.byPlain[plainKey(name)] << name;
        };
        for (const QString &given : KnownGivenNames())
            add(given);
        for (const char *p : kSurnames)
            add(QString::fromUtf8(p));
        return out;
    }();
    return k;
}

}  // namespace

bool IsKnownSurname(const QString &word)
{
    static const QSet<QString> surnames = [] {
        QSet<QString> out;
        for (const char *p : kSurnames)
            out.insert(QString::fromUtf8(p));
        return out;
    }();
    return surnames.contains(word);
}

NameMarks TurkishNameMarks(const QString &name)
{
    NameMarks out;
    const Known &k = known();
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &w : words) {
        if (k.spellings.contains(w))
            continue;
        const QStringList alike = k.byPlain.value(plainKey(w));
        if (alike.size() == 1)
            w = alike.front();
        else if (alike.size() > 1)
            out.disputed = true;
    }
    out.name = words.join(QLatin1Char(' '));
    return out;
}
