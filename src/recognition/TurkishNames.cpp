#include "recognition/TurkishNames.h"

#include "recognition/TextNormalise.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// Names that carry Turkish letters and names that carry none alike: a name known without
// marks (OSMAN, SERKAN) is never given marks it does not have.
const char *const kGivenNames[] = {
    "ABDULLAH", "ADEM",    "ADNAN",   "AHMET",   "AKİF",    "ALİ",     "ALPER",   "ALPEREN", "ARDA",
    "ARİF",     "ATAKAN",  "ATİLLA",  "AYDIN",   "AYHAN",   "AYKUT",   "AYTAÇ",   "BAHADIR", "BARIŞ",
    "BATUHAN",  "BAYRAM",  "BEKİR",   "BERK",    "BERKAY",  "BİLAL",   "BURAK",   "BÜLENT",  "CAN",
    "CANER",    "CELAL",   "CEM",     "CEMAL",   "CENGİZ",  "CİHAN",   "COŞKUN",  "CÜNEYT",  "ÇAĞATAY",
    "ÇAĞLAR",   "ÇAĞRI",   "ÇETİN",   "DAVUT",   "DENİZ",   "DERVİŞ",  "DOĞAN",   "DOĞUKAN", "DURSUN",
    "EFE",      "EKREM",   "EMİN",    "EMRAH",   "EMRE",    "ENES",    "ENGİN",   "ENVER",   "ERCAN",
    "ERDAL",    "ERDEM",   "ERDİNÇ",  "EREN",    "ERGÜN",   "ERHAN",   "ERKAN",   "ERSİN",   "ERTUĞRUL",
    "FARUK",    "FATİH",   "FERHAT",  "FEVZİ",   "FIRAT",   "FİKRET",  "GÖKAY",   "GÖKHAN",  "GÖKSEL",
    "GÜNAY",    "GÜRAY",   "GÜRKAN",  "GÜRSEL",  "GÜVEN",   "HAKAN",   "HALİL",   "HAMZA",   "HARUN",
    "HASAN",    "HİKMET",  "HÜSEYİN", "HÜSNÜ",   "ILGAZ",   "IŞIK",    "İBRAHİM", "İLHAN",   "İLKER",
    "İLYAS",    "İRFAN",   "İSA",     "İSMAİL",  "KAAN",    "KADİR",   "KAMİL",   "KEMAL",   "KENAN",
    "KORAY",    "KORHAN",  "KÖKSAL",  "KÜRŞAT",  "LEVENT",  "LÜTFİ",   "MAHMUT",  "MEHMET",  "MELİH",
    "MERT",     "METİN",   "MİTHAT",  "MUAMMER", "MUHAMMED", "MUHARREM", "MURAT",  "MUSA",    "MUSTAFA",
    "MÜSLÜM",   "NAMIK",   "NECATİ",  "NEDİM",   "NİHAT",   "NURETTİN", "NURİ",   "OĞUZ",    "OKAN",
    "OKTAY",    "ONUR",    "ORHAN",   "OSMAN",   "OZAN",    "ÖMER",    "ÖNDER",   "ÖZCAN",   "ÖZGÜR",
    "ÖZKAN",    "RAMAZAN", "RECEP",   "REFİK",   "RIZA",    "RÜŞTÜ",   "SAFFET",  "SAİT",    "SALİH",
    "SAMET",    "SEDAT",   "SELAHATTİN", "SELÇUK", "SELİM", "SEMİH",   "SERDAR",  "SERHAT",  "SERKAN",
    "SEZER",    "SİNAN",   "SONER",   "SUAT",    "SÜLEYMAN", "ŞAFAK",  "ŞAHİN",   "ŞENOL",   "ŞERİF",
    "ŞEVKET",   "ŞÜKRÜ",   "TAHSİN",  "TALHA",   "TANER",   "TARIK",   "TAYFUN",  "TEVFİK",  "TOLGA",
    "TUNCAY",   "TUĞRUL",  "TURGUT",  "UĞUR",    "UMUT",    "ÜMİT",    "VEDAT",   "VELİ",    "VOLKAN",
    "YAĞIZ",    "YAKUP",   "YASİN",   "YAVUZ",   "YILMAZ",  "YUNUS",   "YUSUF",   "ZAFER",   "ZEKİ",

    "AHU",      "ARZU",    "ASLI",    "AYSEL",   "AYSUN",   "AYŞE",    "AYŞEGÜL", "AYTEN",   "AYLİN",
    "AYNUR",    "AZİZE",   "BAHAR",   "BANU",    "BAŞAK",   "BELGİN",  "BERİL",   "BERNA",   "BETÜL",
    "BEYZA",    "BİLGE",   "BİRSEN",  "BURCU",   "BÜŞRA",   "CANAN",   "CEREN",   "CEYDA",   "ÇAĞLA",
    "ÇİĞDEM",   "DAMLA",   "DEMET",   "DERYA",   "DİDEM",   "DİLARA",  "DİLEK",   "DUDU",    "DUYGU",
    "EBRU",     "ECE",     "EDA",     "ELA",     "ELÇİN",   "ELİF",    "EMEL",    "EMİNE",   "ESİN",
    "ESMA",     "ESRA",    "FADİME",  "FATMA",   "FERDA",   "FERİDE",  "FEYZA",   "FİLİZ",   "FULYA",
    "GAMZE",    "GİZEM",   "GÖKÇE",   "GÖZDE",   "GÜL",     "GÜLAY",   "GÜLCAN",  "GÜLDEN",  "GÜLHAN",
    "GÜLSÜM",   "GÜLŞEN",  "GÜLTEN",  "GÜZİN",   "HACER",   "HALİME",  "HANDE",   "HATİCE",  "HAVVA",
    "HAYRİYE",  "HAZAL",   "HİLAL",   "HÜLYA",   "IRMAK",   "IŞIL",    "İLKNUR",  "İNCİ",    "İPEK",
    "İREM",     "KADRİYE", "KEVSER",  "KÜBRA",   "LALE",    "LEYLA",   "MELEK",   "MELİKE",  "MELTEM",
    "MERVE",    "MİNE",    "MÜGE",    "MÜNEVVER", "NAZ",    "NAZAN",   "NAZLI",   "NERİMAN", "NESLİHAN",
    "NESRİN",   "NEVİN",   "NİHAL",   "NİLAY",   "NİLÜFER", "NUR",     "NURAN",   "NURAY",   "NURCAN",
    "NURSEL",   "ÖZGE",    "ÖZLEM",   "ÖZNUR",   "PERİHAN", "PINAR",   "RABİA",   "RAHİME",  "SAADET",
    "SABİHA",   "SAKİNE",  "SEDA",    "SEHER",   "SELMA",   "SEMA",    "SEMRA",   "SERAP",   "SEVDA",
    "SEVGİ",    "SEVİLAY", "SEVİM",   "SEVİNÇ",  "SEVTAP",  "SİBEL",   "SİNEM",   "SONGÜL",  "SULTAN",
    "SÜHEYLA",  "SÜMEYYE", "ŞENAY",   "ŞERİFE",  "ŞEYMA",   "ŞÜKRAN",  "ŞULE",    "TUĞBA",   "TÜLAY",
    "TÜRKAN",   "ÜLKÜ",    "ÜMRAN",   "YAĞMUR",  "YASEMİN", "YELİZ",   "YETER",   "YONCA",   "YÜKSEL",
    "ZEHRA",    "ZELİHA",  "ZEYNEP",  "ZÜBEYDE", "ZÜHAL",
};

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
        const auto add = [&out](const char *p) {
            const QString name = QString::fromUtf8(p);
            if (out.spellings.contains(name))
                return;
            out.spellings.insert(name);
            out.byPlain[plainKey(name)] << name;
        };
        for (const char *p : kGivenNames)
            add(p);
        for (const char *p : kSurnames)
            add(p);
        return out;
    }();
    return k;
}

}  // namespace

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
