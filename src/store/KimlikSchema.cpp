#include "store/KimlikSchema.h"

#include <QHash>

namespace {

QVector<KimlikColumn> build()
{
    using K = ColumnKind;
    auto text = [](const char *n, int w, const QString &caption = QString(), bool ansi = false) {
        return KimlikColumn{QString::fromLatin1(n), K::Text, w, caption, ansi};
    };
    auto date = [](const char *n, const QString &caption = QString()) {
        return KimlikColumn{QString::fromLatin1(n), K::DateTime, 0, caption, false};
    };
    auto integer = [](const char *n, const QString &caption = QString()) {
        return KimlikColumn{QString::fromLatin1(n), K::Integer, 0, caption, false};
    };
    QVector<KimlikColumn> c;
    c << KimlikColumn{QStringLiteral("KIMLIKID"), K::AutoNumber, 0, QStringLiteral("ID"), false}
      << text("BELGETIPI", 30, QStringLiteral("Belge Tipi"))
      << text("SERI", 15, QStringLiteral("Seri"))
      << text("SERINO", 15, QStringLiteral("Seri No"))
      << text("TCNO", 25, QStringLiteral("TC No"))
      << text("SOYADI", 25, QStringLiteral("Soyadı"))
      << text("ADI", 25, QStringLiteral("Adı"))
      << text("BABAADI", 25, QStringLiteral("Baba Adı"))
      << text("ANAADI", 25, QStringLiteral("Ana Adı"))
      << text("DOGUMYERI", 25, QStringLiteral("Doğum Yeri"))
      << date("DOGUMTARIHI", QStringLiteral("D. Tarihi"))
      << text("MEDENIHALI", 1, QStringLiteral("Mhali"))
      << text("DINI", 15, QStringLiteral("Dini"))
      << text("KANGRUBU", 10, QStringLiteral("Kan Gurubu"))
      << text("NKO_IL", 15)
      << text("NKO_ILCE", 20)
      << text("NKO_MAHALLEKOY", 20)
      << text("NKO_CILTNO", 8)
      << text("NKO_AILESIRANO", 8)
      << text("NKO_SIRANO", 8)
      << text("C_VERILDIGIYER", 15)
      << text("C_VERILISNEDENI", 15)
      << text("C_KAYITNO", 10)
      << date("C_VERILISTARIHI")
      << text("SB_VERILDIGIILILCE", 15)
      << text("SB_BELGENO", 15)
      << text("SB_SINIF", 5)
      << text("SB_DUZENLEYEN", 15)
      << date("SB_VERILDIGITARIH")
      << date("KAYITZAMANI")
      << text("KAYITEDEN", 30)
      << text("KAYITNOTU", 255)
      << text("CEP", 20)
      << text("ONYUZ", 255)
      << text("ARKAYUZ", 255)
      << text("PASS_NO", 50, QStringLiteral("Pass No"))
      << date("PASS_EXPIRE")
      << text("PASS_UYRUK", 15, QStringLiteral("Uyruk"))
      << text("PASS_CINSIYET", 15, QStringLiteral("Cins"))
      << text("TEL", 50)
      << text("EMAIL", 50)
      << text("ADRES", 200)
      << text("ODANO", 50, QStringLiteral("Oda"))
      << date("CITARIHI", QStringLiteral("CheckIn"))
      << date("COUTTARIHI", QStringLiteral("CheckOut"))
      << text("YAKINLARI", 200, QStringLiteral("Yakını"))
      << date("TARIH", QStringLiteral("Tarih"))
      << date("SAAT", QStringLiteral("Saat"))
      << KimlikColumn{QStringLiteral("SILINDI"), K::Boolean, 0, QString(), false}
      << text("PASS_NATIONALID", 50)
      << text("PASS_IDNO", 50)
      << integer("AKTARILDI");
    for (int i = 1; i <= 5; ++i)
        c << text(qPrintable(QStringLiteral("EKKART%1IMG").arg(i)), 250);
    for (int i = 1; i <= 5; ++i)
        c << text(qPrintable(QStringLiteral("EKKART%1").arg(i)), 250);
    c << text("KAYDEDEN", 100, QString(), true)
      << text("DEGISTIREN", 100, QString(), true)
      << text("YAZDIRAN", 20, QString(), true)
      << integer("HATASAYI", QStringLiteral("Eksik"));
    return c;
}

struct Tables {
    QVector<KimlikColumn> columns = build();
    QStringList names;
    QHash<QString, int> index;  // upper-case name -> position
    Tables()
    {
        for (int i = 0; i < columns.size(); ++i) {
            names << columns[i].name;
            index.insert(columns[i].name, i);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

}  // namespace

namespace KimlikSchema {

const QVector<KimlikColumn> &columns() { return tables().columns; }
const QStringList &columnNames() { return tables().names; }

int indexOf(const QString &name)
{
    return tables().index.value(name.toUpper(), -1);
}

const KimlikColumn &column(int index) { return tables().columns.at(index); }

}  // namespace KimlikSchema
