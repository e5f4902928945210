#include "recognition/GivenNames.h"

#include "recognition/TextNormalise.h"

#include <QHash>
#include <QSet>

#include <cstdlib>

namespace {

// Names of parents and holders alike, both sexes. A name the register prints in two spellings
// (HANİFE, HANIFE) lists both.
const char *const kMen[] = {
    "ABDULLAH", "ABDÜLKADİR", "ABDURRAHMAN", "ADEM", "ADNAN", "AHMET", "AKIN", "ALİ", "ALPASLAN", "ALPER", "ARDA",
    "ARİF", "ASLAN", "ATAKAN", "AYDIN", "AYHAN", "AYKUT", "BAHADIR", "BARIŞ", "BATUHAN", "BAYRAM", "BEKİR", "BERK",
    "BİLAL", "BİROL", "BORA", "BURAK", "BÜLENT", "CAN", "CANER", "CELAL", "CEM", "CEMAL", "CEMİL", "CENGİZ", "CEVDET",
    "CİHAN", "COŞKUN", "CUMA", "CUMALİ", "CÜNEYT", "ÇAĞATAY", "ÇAĞLAR", "DAVUT", "DENİZ", "DERVİŞ", "DOĞAN", "DURSUN",
    "EFE", "EKREM", "EMİN", "EMRAH", "EMRE", "ENES", "ENGİN", "ENVER", "ERCAN", "ERDAL", "ERDEM", "ERDOĞAN", "EREN",
    "ERHAN", "ERKAN", "EROL", "ERSİN", "ERTUĞRUL", "EYÜP", "FAHRİ", "FARUK", "FATİH", "FERHAT", "FERİT", "FEVZİ",
    "FİKRET", "GÖKHAN", "GÖKMEN", "GÜRKAN", "HACI", "HAKAN", "HALİL", "HALUK", "HAMDİ", "HAMİT", "HAMZA", "HARUN",
    "HASAN", "HAŞİM", "HAYDAR", "HİKMET", "HÜSEYİN", "HÜSNÜ", "İBRAHİM", "İHSAN", "İLHAN", "İLKER", "İLYAS", "İSA",
    "İSMAİL", "İSMET", "İZZET", "KADİR", "KAMİL", "KAAN", "KEMAL", "KENAN", "KEREM", "KORAY", "KUDRET", "KÜRŞAT",
    "LEVENT", "LÜTFİ", "MAHMUT", "MEHMET", "MELİH", "MERT", "MESUT", "METE", "METİN", "MİTHAT", "MUAMMER", "MUHAMMED",
    "MUHAMMET", "MUHARREM", "MUHSİN", "MUHTAR", "MURAT", "MUSA", "MUSTAFA", "MÜMİN", "MÜSLÜM", "NACİ", "NAİL", "NAMIK",
    "NECATİ", "NECDET", "NECMETTİN", "NEDİM", "NİHAT", "NURİ", "NURETTİN", "OĞUZ", "OĞUZHAN", "OKAN", "ONUR", "ORHAN",
    "OSMAN", "OZAN", "ÖMER", "ÖZCAN", "ÖZGÜR", "ÖZKAN", "RAMAZAN", "RECEP", "REŞAT", "RIZA", "RIDVAN", "RÜSTEM",
    "SABRİ", "SADIK", "SAFFET", "SAİT", "SALİH", "SAMİ", "SEDAT", "SELAHATTİN", "SELİM", "SELÇUK", "SEMİH", "SERDAR",
    "SERHAT", "SERKAN", "SEYFİ", "SEYİT", "SEZER", "SİNAN", "SONER", "SUAT", "SÜLEYMAN", "ŞABAN", "ŞAHİN", "ŞAKİR",
    "ŞENOL", "ŞERAFETTİN", "ŞEVKET", "ŞÜKRÜ", "TAHİR", "TALHA", "TAMER", "TANER", "TARIK", "TAYFUN", "TEVFİK", "TOLGA",
    "TUNCAY", "TUNCER", "TURAN", "TURGUT", "UFUK", "UĞUR", "UMUT", "VEDAT", "VEHBİ", "VELİ", "VOLKAN", "YAHYA",
    "YAKUP", "YASİN", "YAŞAR", "YAVUZ", "YILMAZ", "YUNUS", "YUSUF", "YÜKSEL", "ZAFER", "ZEKİ", "ZİYA",
    "ALAATTİN", "ALP", "ARAS", "ATA", "ATİLLA", "BERKAY", "BERKE", "ÇETİN", "DOĞUKAN", "EGE", "EMİR", "ERAY", "EVREN",
    "FIRAT", "FURKAN", "GÖKAY", "GÖKTUĞ", "HALİT", "HAYATİ", "İLHAMİ", "İRFAN", "İSHAK", "İSKENDER", "KAZIM", "KERİM",
    "KUBİLAY", "MAHİR", "MEVLÜT", "NAZIM", "NEVZAT", "NUMAN", "OKTAY", "ÖNDER", "ÖZER", "RAŞİT", "REMZİ", "RIFAT",
    "SAMET", "SAVAŞ", "SEFA", "SELAMİ", "SEYFETTİN", "SITKI", "ŞEREF", "ŞEVKİ", "TALAT", "TAŞKIN", "TEOMAN", "TURHAN",
    "UTKU", "VAHİT", "YAĞIZ", "YALÇIN", "YİĞİT", "ZEKERİYA", "ÇAĞRI", "GÜNEY", "KORKMAZ", "HÜSAMETTİN", "ERGÜN",
    "ERSOY", "AYTAÇ", "BAŞAR", "BEDİR", "ÖZTÜRK", "NİYAZİ", "ŞÜKRÜ", "TUNCAY", "ÜMİT",
    "AKİF", "ALPEREN", "ERDİNÇ", "GÖKSEL", "GÜNAY", "GÜRAY", "GÜRSEL", "GÜVEN", "ILGAZ", "IŞIK", "KORHAN", "KÖKSAL",
    "REFİK", "RÜŞTÜ", "ŞAFAK", "ŞERİF", "TAHSİN", "TUĞRUL",
};
const char *const kWomen[] = {
    "DENİZ",
    "ASLI", "ASUMAN", "ASYA", "AYGÜL", "BEYZA", "BİLGE", "BUSE", "CANSU", "ÇAĞRI", "ECRİN", "ELA", "EVREN", "FERAY",
    "FEYZA", "GİZEM", "GÖZDE", "GÜLNUR", "HANIM", "HAZAL", "İLAYDA", "MELİSA", "NAZAN", "NESRİN", "NEVİN", "NİLGÜN",
    "NİSA", "NURGÜL", "NURSEL", "SEHER", "SEVAL", "SEVİLAY", "SUDE", "ŞÜKRÜYE", "TÜLİN", "ÜLKÜ", "YAĞMUR", "YURDAGÜL",
    "ŞULE", "GÜLHAN", "AYŞEN", "DİDEM", "EMEL", "HALE", "HATUN", "LATİFE", "MÜGE", "NAZİFE", "NEJLA", "NURDAN", "SABAHAT",
    "SEVGÜL", "SONGÜL", "TÜRKAN", "ZÜMRÜT", "FERDANE", "GÜLSÜN", "HACER",
    "ADALET", "AHSEN", "AKSU", "AYLİN", "AYNUR", "AYSEL", "AYSUN", "AYŞE", "AYŞEGÜL", "AYTEN", "AZİZE", "BAHAR",
    "BANU", "BELGİN", "BERNA", "BETÜL", "BİRSEN", "BURCU", "BÜŞRA", "CANAN", "CEMİLE", "CEREN", "CEYDA", "CEYLAN",
    "ÇİĞDEM", "DAMLA", "DEMET", "DERYA", "DİLEK", "DİLARA", "DÖNDÜ", "DUDU", "DUYGU", "EBRU", "ECE", "EDA", "ELİF",
    "ELİFNUR", "EMİNE", "ESİN", "ESMA", "ESRA", "EZGİ", "FADİME", "FATMA", "FATMANUR", "FERDA", "FERİDE", "FİGEN",
    "FİLİZ", "FUNDA", "GAMZE", "GÖNÜL", "GÜL", "GÜLAY", "GÜLCAN", "GÜLER", "GÜLİZAR", "GÜLSEREN", "GÜLSÜM", "GÜLŞEN",
    "GÜLTEN", "GÜLÜZAR", "GÜNAY", "GÜNEŞ", "HACER", "HALİME", "HANDAN", "HANIFE", "HANİFE", "HATİCE", "HAVVA", "HAYRİYE",
    "HİLAL", "HÜLYA", "HÜRRİYET", "IŞIL", "IŞIK", "İLKNUR", "İNCİ", "İPEK", "İREM", "KADER", "KEVSER", "KEZBAN",
    "KÜBRA", "LALE", "LEYLA", "MELAHAT", "MELEK", "MELİKE", "MELTEM", "MERAL", "MERVE", "MERYEM", "MİNE", "MÜNEVVER",
    "NAZLI", "NAZMİYE", "NECLA", "NERMİN", "NESLİHAN", "NEŞE", "NİHAL", "NİLAY", "NİLÜFER", "NURAY", "NURCAN", "NURHAN",
    "NURTEN", "ÖZGE", "ÖZLEM", "PAKİZE", "PELİN", "PERİHAN", "PINAR", "RABİA", "RAHİME", "RUKİYE", "SABİHA", "SAFİYE",
    "SAKİNE", "SEDA", "SELDA", "SELMA", "SEMA", "SEMRA", "SERAP", "SERPİL", "SEVDA", "SEVGİ", "SEVİM", "SEVİL",
    "SEVİNÇ", "SEVTAP", "SİBEL", "SONGÜL", "SULTAN", "SÜHEYLA", "SÜMEYYE", "ŞADİYE", "ŞAHİNDE", "ŞENAY", "ŞENGÜL",
    "ŞERİFE", "ŞEYMA", "ŞÜKRAN", "TUBA", "TUĞBA", "TÜLAY", "TÜRKAN", "ÜMMÜHAN", "ÜMRAN", "ÜMİT", "YASEMİN", "YELİZ",
    "YETER", "YILDIZ", "YONCA", "YÜKSEL", "ZEHRA", "ZELİHA", "ZERRİN", "ZEYNEP", "ZÜBEYDE", "ZÜHAL", "ZÜLEYHA",
    "AHU", "ARZU", "BAŞAK", "BERİL", "ÇAĞLA", "ELÇİN", "FULYA", "GÖKÇE", "GÜLDEN", "GÜZİN", "HANDE", "IRMAK",
    "KADRİYE", "NAZ", "NERİMAN", "NUR", "NURAN", "ÖZNUR", "SAADET", "SİNEM",
};

// Spelling → 1 a man's name, 2 a woman's, 3 both (DENİZ, ÜMİT, YÜKSEL).
const QHash<QString, int> &known()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const char *n : kMen)
            t[QString::fromUtf8(n)] |= 1;
        for (const char *n : kWomen)
            t[QString::fromUtf8(n)] |= 2;
        return t;
    }();
    return table;
}

QString folded(const QString &word) { return FoldTurkish(word, true).toUpper(); }

// Folded spelling → the known spellings folding to it, and whose names they are.
struct Folded {
    QStringList spellings;
    int sexes = 0;
};
const QHash<QString, Folded> &byFolded()
{
    static const QHash<QString, Folded> table = [] {
        QHash<QString, Folded> t;
        for (auto it = known().cbegin(); it != known().cend(); ++it) {
            Folded &f = t[folded(it.key())];
            f.spellings << it.key();
            f.sexes |= it.value();
        }
        // The hash's order changes from run to run: one read must give one answer.
        for (Folded &f : t)
            f.spellings.sort();
        return t;
    }();
    return table;
}

}  // namespace

QStringList KnownGivenNames() { return known().keys(); }

bool IsKnownGivenName(const QString &word) { return known().contains(word); }

QString GivenNameByMarks(const QString &word)
{
    if (word.isEmpty() || known().contains(word))
        return QString();
    return byFolded().value(folded(word)).spellings.value(0);
}

namespace {

// At most one letter added, dropped or changed between `a` and `b`.
bool oneEditApart(const QString &a, const QString &b)
{
    const qsizetype n = a.size(), m = b.size();
    if (std::abs(n - m) > 1)
        return false;
    qsizetype i = 0;
    while (i < n && i < m && a[i] == b[i])
        ++i;
    if (n == m)
        return a.mid(i + 1) == b.mid(i + 1);
    return n > m ? a.mid(i + 1) == b.mid(i) : a.mid(i) == b.mid(i + 1);
}

}  // namespace

QString GivenNameNear(const QString &word)
{
    if (word.size() < 4 || known().contains(word))
        return QString();
    const QString f = folded(word);
    if (byFolded().contains(f))
        return byFolded().value(f).spellings.value(0);
    for (auto it = byFolded().cbegin(); it != byFolded().cend(); ++it)
        if (it.key().size() >= 4 && oneEditApart(f, it.key()))
            return it.value().spellings.value(0);
    return QString();
}

NameSex GivenNameSex(const QString &name)
{
    int sexes = 0;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        sexes |= byFolded().value(folded(word)).sexes;
    return sexes == 1 ? NameSex::Man : sexes == 2 ? NameSex::Woman : NameSex::Unknown;
}
