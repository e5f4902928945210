#include "recognition/Provinces.h"

#include "recognition/TextNormalise.h"

#include <QHash>

namespace {

const char *const kProvinces[] = {
    "ADANA",      "ADIYAMAN",  "AFYONKARAHİSAR", "AĞRI",      "AMASYA",        "ANKARA",    "ANTALYA",
    "ARTVİN",     "AYDIN",     "BALIKESİR",      "BİLECİK",   "BİNGÖL",        "BİTLİS",    "BOLU",
    "BURDUR",     "BURSA",     "ÇANAKKALE",      "ÇANKIRI",   "ÇORUM",         "DENİZLİ",   "DİYARBAKIR",
    "EDİRNE",     "ELAZIĞ",    "ERZİNCAN",       "ERZURUM",   "ESKİŞEHİR",     "GAZİANTEP", "GİRESUN",
    "GÜMÜŞHANE",  "HAKKARİ",   "HATAY",          "ISPARTA",   "MERSİN",        "İSTANBUL",  "İZMİR",
    "KARS",       "KASTAMONU", "KAYSERİ",        "KIRKLARELİ", "KIRŞEHİR",     "KOCAELİ",   "KONYA",
    "KÜTAHYA",    "MALATYA",   "MANİSA",         "KAHRAMANMARAŞ", "MARDİN",    "MUĞLA",     "MUŞ",
    "NEVŞEHİR",   "NİĞDE",     "ORDU",           "RİZE",      "SAKARYA",       "SAMSUN",    "SİİRT",
    "SİNOP",      "SİVAS",     "TEKİRDAĞ",       "TOKAT",     "TRABZON",       "TUNCELİ",   "ŞANLIURFA",
    "UŞAK",       "VAN",       "YOZGAT",         "ZONGULDAK", "AKSARAY",       "BAYBURT",   "KARAMAN",
    "KIRIKKALE",  "BATMAN",    "ŞIRNAK",         "BARTIN",    "ARDAHAN",       "IĞDIR",     "YALOVA",
    "KARABÜK",    "KİLİS",     "OSMANİYE",       "DÜZCE",     "İÇEL",      "AFYON",
};

QString key(const QString &text)
{
    QString k = FoldTurkish(TurkishUpper(text), true).toUpper();
    k.remove(QLatin1Char(' '));
    return k;
}

const QHash<QString, QString> &byKey()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const char *p : kProvinces)
            t.insert(key(QString::fromUtf8(p)), QString::fromUtf8(p));
        return t;
    }();
    return table;
}

}  // namespace

QString ProvinceSpelling(const QString &text)
{
    return byKey().value(key(text.trimmed()));
}
