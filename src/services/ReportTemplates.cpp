#include "services/ReportTemplates.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "store/KimlikSchema.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ReportTemplates {
namespace {
const char *kHead =
    "<html><head><meta charset=\"utf-8\">\n"
    "<meta name=\"footer\" content=\"[Date] [Time]                    Page [Page#]\">\n"
    "<style>body { font-family: 'DejaVu Sans'; font-size: 9pt; }\n"
    "td.l { font-weight: bold; } h1 { font-size: 14pt; } th { text-align: left; }</style>\n"
    "</head><body>\n";

// Label / column pairs of the registration card, in print order.
const char *const kCardFields[][2] = {
    {"TC Kimlik No", "TCNO"}, {"Soyadı", "SOYADI"}, {"Adı", "ADI"}, {"Baba Adı", "BABAADI"},
    {"Anne Adı", "ANAADI"}, {"Doğum Yeri", "DOGUMYERI"}, {"Doğum Tarihi", "DOGUMTARIHI"},
    {"Medeni Hali", "MEDENIHALI"}, {"Dini", "DINI"}, {"Kan Grubu", "KANGRUBU"},
    {"Nüfusa Kayıtlı Old İl", "NKO_IL"}, {"Nüfusa Kay. Old. İlçe", "NKO_ILCE"},
    {"Mahalle Köy", "NKO_MAHALLEKOY"}, {"Cilt No", "NKO_CILTNO"}, {"Aile Sıra No", "NKO_AILESIRANO"},
    {"Sıra No", "NKO_SIRANO"}, {"NC Verildiği Yer", "C_VERILDIGIYER"},
    {"NC Veriliş Sebebi", "C_VERILISNEDENI"}, {"Cüzdan Kayıt No", "C_KAYITNO"},
    {"C_VERILISTARIHI", "C_VERILISTARIHI"}, {"Seri ", "SERI"}, {"Nüfus Seri No", "SERINO"},
    {"Kayıt Zamanı", "KAYITZAMANI"}, {"Kaydeden", "KAYITEDEN"}, {"Kayıt Notu", "KAYITNOTU"},
    {"Cep", "CEP"}, {"Pasaport No", "PASS_NO"}, {"Expire Date", "PASS_EXPIRE"}, {"Uyruk", "PASS_UYRUK"},
    {"Cinsiyet", "PASS_CINSIYET"}, {"Tel", "TEL"}, {"EMail", "EMAIL"}, {"Adres", "ADRES"},
    {"Oda No", "ODANO"}, {"Geliş Tarihi", "CITARIHI"}, {"Ayrılış Tarihi", "COUTTARIHI"},
    {"Yakını", "YAKINLARI"}, {"Tarih", "TARIH"}, {"Saat", "SAAT"},
    {"Pass National ID", "PASS_NATIONALID"}};

QString cardTemplate()
{
    QString h = QString::fromUtf8(kHead);
    h += QStringLiteral(
        "<table width=\"100%\"><tr>\n"
        "<td><h1>[ADI] [SOYADI]&nbsp;&nbsp;[BELGETIPI]</h1></td>\n"
        "<td align=\"right\">Kayıt No : [KIMLIKID]</td></tr></table>\n"
        "<table width=\"100%\"><tr><td width=\"48%\" valign=\"top\">\n"
        "<table cellpadding=\"1\">\n");
    for (const auto &f : kCardFields) {
        QString label = QString::fromUtf8(f[0]).toHtmlEscaped();
        label.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        h += QStringLiteral("<tr><td class=\"l\">%1</td><td>[%2]</td></tr>\n")
                 .arg(label, QString::fromLatin1(f[1]));
    }
    h += QStringLiteral(
        "</table></td>\n"
        "<td width=\"52%\" valign=\"top\">[ONYUZ]<br><img src=\"[ONYUZ_RESIM]\" width=\"340\"><br><br>\n"
        "[ARKAYUZ]<br><img src=\"[ARKAYUZ_RESIM]\" width=\"340\"></td>\n"
        "</tr></table>\n</body></html>\n");
    return h;
}

QString listTemplate()
{
    static const char *const cols[] = {"SERI", "TCNO", "SOYADI", "ADI", "BABAADI", "ANAADI", "DOGUMYERI"};
    QString h = QString::fromUtf8(kHead);
    // The heading row repeats on every page.
    h += QStringLiteral("<h1>Liste</h1>\n<table width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"1\">\n<thead><tr>");
    for (const char *c : cols)
        h += QStringLiteral("<th>%1</th>").arg(QLatin1String(c));
    h += QStringLiteral("</tr></thead>\n<!--ROWS--><tr>");
    for (const char *c : cols)
        h += QStringLiteral("<td>[%1]</td>").arg(QLatin1String(c));
    h += QStringLiteral("</tr><!--/ROWS-->\n</table>\n</body></html>\n");
    return h;
}

QString mailTemplate()
{
    return QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head>\n"
        "<body style=\"font-family: 'DejaVu Sans', sans-serif; font-size: 10pt; width: 794px;\">\n"
        "<h2>[ADI] [SOYADI]</h2>\n"
        "<table cellpadding=\"2\">\n"
        "<tr><td><b>Kayıt No</b></td><td>[KIMLIKID]</td></tr>\n"
        "<tr><td><b>Belge</b></td><td>[BELGETIPI]</td></tr>\n"
        "<tr><td><b>TC Kimlik No</b></td><td>[TCNO]</td></tr>\n"
        "<tr><td><b>Pasaport No</b></td><td>[PASS_NO]</td></tr>\n"
        "<tr><td><b>Uyruk</b></td><td>[PASS_UYRUK]</td></tr>\n"
        "<tr><td><b>Doğum Tarihi</b></td><td>[DOGUMTARIHI]</td></tr>\n"
        "<tr><td><b>Oda No</b></td><td>[ODANO]</td></tr>\n"
        "<tr><td><b>Geliş Tarihi</b></td><td>[CITARIHI]</td></tr>\n"
        "<tr><td><b>Ayrılış Tarihi</b></td><td>[COUTTARIHI]</td></tr>\n"
        "<tr><td><b>Kayıt Zamanı</b></td><td>[KAYITZAMANI]</td></tr>\n"
        "</table>\n"
        "<p><img src=\"[ONYUZ_RESIM]\" width=\"400\"></p>\n"
        "</body></html>\n");
}
}  // namespace

QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Card: return QStringLiteral("RegCard.html");
    case Kind::List: return QStringLiteral("RegList.html");
    case Kind::Mail: return QStringLiteral("Mail.html");
    }
    return QString();
}

QString path(Kind kind) { return AppHome::path(QStringLiteral("Forms/") + fileName(kind)); }

QString builtIn(Kind kind)
{
    switch (kind) {
    case Kind::Card: return cardTemplate();
    case Kind::List: return listTemplate();
    case Kind::Mail: return mailTemplate();
    }
    return QString();
}

void save(Kind kind, const QString &html)
{
    if (!QDir().mkpath(AppHome::path(QStringLiteral("Forms"))))
        throw EException(QStringLiteral("\"Forms\" klasörü oluşturulamadı: ") + AppHome::path(QStringLiteral("Forms")));
    QSaveFile f(path(kind));
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0 || !f.commit())
        throw EException(QStringLiteral("Çıktı şablonu yazılamadı: %1 (%2)").arg(path(kind), f.errorString()));
}

bool ensure(Kind kind)
{
    if (QFile::exists(path(kind)))
        return false;
    save(kind, builtIn(kind));
    return true;
}

QString load(Kind kind)
{
    QFile f(path(kind));
    if (!f.open(QIODevice::ReadOnly))
        throw EException(QStringLiteral("Çıktı şablonu okunamadı: %1 (%2)").arg(path(kind), f.errorString()));
    // Templates are small; a huge file is a mistake, not a layout.
    if (f.size() > 16 * 1024 * 1024)
        throw EException(QStringLiteral("Çıktı şablonu çok büyük: %1").arg(path(kind)));
    return QString::fromUtf8(f.readAll());
}

QStringList placeableFields(Kind kind)
{
    QStringList out;
    for (const QString &c : KimlikSchema::columnNames())
        out << QLatin1Char('[') + c + QLatin1Char(']');
    if (kind != Kind::List)
        out << QStringLiteral("[ONYUZ_RESIM]") << QStringLiteral("[ARKAYUZ_RESIM]");
    out << QStringLiteral("[Date]") << QStringLiteral("[Time]") << QStringLiteral("[Page#]")
        << QStringLiteral("[TotalPages#]");
    if (kind == Kind::List)
        out << QStringLiteral("<!--ROWS-->") << QStringLiteral("<!--/ROWS-->");
    if (kind == Kind::Mail)
        for (const char *f : {"ISIM", "SOYISIM", "SICILNO", "EMAIL", "ACIKLAMA"})
            out << QStringLiteral("[MAIL_%1]").arg(QLatin1String(f));
    return out;
}
}  // namespace ReportTemplates
