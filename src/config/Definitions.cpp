#include "config/Definitions.h"

#include "config/AppHome.h"
#include "config/SettingsBatch.h"
#include "config/SettingsFile.h"
#include "config/SettingsSections.h"

namespace Definitions {

namespace {

const QString kRefSection = QStringLiteral("Kimlik Ref Alanlari");
const QString kSettings = QStringLiteral("Kovalix");
const QString kRangeSuffix = QStringLiteral(" SatirNo,Baslangic,Bitis");

int numberOr0(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

struct Row {
    const char *section;
    const char *key;
    const char *value;
};

void readAll(SettingsBatch &file, std::initializer_list<Row> rows)
{
    for (const Row &r : rows)
        file.read(QString::fromUtf8(r.section), QString::fromUtf8(r.key),
                  QString::fromUtf8(r.value));
}

}  // namespace

QString zoneFilePath() { return AppHome::path(QStringLiteral("Config/BarkodluKimlikTanim.cfg")); }

QString areaFilePath() { return AppHome::path(QStringLiteral("Config/KimlikTanim.cfg")); }

QList<ReferenceText> referenceTexts(RefSource source)
{
    const QString file = source == RefSource::Zone ? zoneFilePath() : kSettings;
    QList<ReferenceText> out;
    for (const IniFile::Entry &e : ReadSectionEntries(file, kRefSection))
        out.append({e.key, e.value});
    return out;
}

FieldRange parseFieldRange(const QString &value)
{
    FieldRange r;
    const QChar c = value.isEmpty() ? QChar(u'x') : value.front();
    r.line = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 1;
    const QStringList parts = value.split(u',');
    r.first = parts.size() > 1 ? numberOr0(parts[1]) : 0;
    r.last = parts.size() > 2 ? numberOr0(parts[2]) : 0;
    return r;
}

FieldRange zoneFieldRange(const QString &name, const QString &code)
{
    return parseFieldRange(ReadSetting(zoneFilePath(), name + QStringLiteral(" Alan Tanimlari"),
                                       code + kRangeSuffix, QStringLiteral("0,0,0")));
}

DocumentDefaults zoneDefaults(const QString &name)
{
    const QString section = name + QStringLiteral(" DEFAULTS");
    DocumentDefaults d;
    d.documentType = ReadSetting(zoneFilePath(), section, QStringLiteral("BELGE TIPI"),
                                 QStringLiteral("PASAPORT"));
    d.nationality = ReadSetting(zoneFilePath(), section, QStringLiteral("UYRUK"), QString());
    return d;
}

QString areaDocumentType(const QString &name)
{
    const qsizetype dash = name.indexOf(u'-');
    return ReadSetting(kSettings, name + QStringLiteral(" KIMLIK DEFAULTS"),
                       QStringLiteral("BELGE TIPI"), dash < 0 ? QString() : name.left(dash + 1));
}

QString areaNationality(const QString &name)
{
    return ReadSetting(kSettings, name + QStringLiteral(" KIMLIK DEFAULTS"),
                       QStringLiteral("UYRUK"), QStringLiteral("TUR"));
}

Box parseBox(const QString &value)
{
    const QStringList p = value.split(u',');
    auto at = [&](int i) { return i < p.size() ? numberOr0(p[i]) : 0; };
    return {at(0), at(1), at(2), at(3)};
}

QString formatBox(const Box &b)
{
    return QStringLiteral("%1,%2,%3,%4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
}

Box boxFromPixels(const Box &px, double dpi)
{
    if (dpi <= 0)
        dpi = 150;
    auto s = [dpi](int v) { return int(double(v) * 150.0 / dpi); };
    return {s(px.left), s(px.top), s(px.right), s(px.bottom)};
}

int toPixels(int value150, double dpi) { return int(double(value150) * dpi / 150.0); }

QList<AreaField> areaFields(const QString &name)
{
    QList<AreaField> out;
    for (const IniFile::Entry &e : ReadSectionEntries(areaFilePath(), name))
        out.append({e.key, parseBox(e.value)});
    return out;
}

Box areaReferenceBox(const QString &name)
{
    return parseBox(ReadSetting(areaFilePath(), name, QStringLiteral("ERef"), QString()));
}

QString writeAreaBox(const QString &name, const QString &editName, const Box &box)
{
    return WriteSetting(areaFilePath(), name, editName, formatBox(box));
}

void writeBuiltIns()
{
    SettingsBatch zone(zoneFilePath());
    readAll(zone, {
                      {"Kimlik Ref Alanlari", "PASAPORT", "P<"},
                      {"Kimlik Ref Alanlari", "ALMAN KIMLIK2", "IDD<<L"},
                      {"Kimlik Ref Alanlari", "ALMAN KIMLIK", "IDD<<"},
                      {"Kimlik Ref Alanlari", "BELCIKA KIMLIK", "IDB<<"},
                      {"Kimlik Ref Alanlari", "FRANSIZ KIMLIK", "IDFRA"},
                      {"Kimlik Ref Alanlari", "BELCIKA2 KIMLIK", "IDBEL"},
                      {"Kimlik Ref Alanlari", "HOLLANDA", "<NL"},
                      {"Kimlik Ref Alanlari", "ISVICRE KIMLIK", "IDCHE"},
                  });
    readAll(zone, {
                      {"PASAPORT Alan Tanimlari", "SOYADAD SatirNo,Baslangic,Bitis", "1,6,44"},
                      {"PASAPORT Alan Tanimlari", "NO SatirNo,Baslangic,Bitis", "2,1,9"},
                      {"PASAPORT Alan Tanimlari", "UYRUK SatirNo,Baslangic,Bitis", "2,11,13"},
                      {"PASAPORT Alan Tanimlari", "CINSIYET SatirNo,Baslangic,Bitis", "2,21,21"},
                      {"PASAPORT Alan Tanimlari", "SONGECERLILIK SatirNo,Baslangic,Bitis", "2,22,27"},
                      {"PASAPORT Alan Tanimlari", "DOGUMTARIHI SatirNo,Baslangic,Bitis", "2,14,19"},
                  });
    // The cards of the same layout family differ only in their numbers.
    struct Card {
        const char *name;
        const char *soyadad, *no, *cinsiyet, *songecerlilik, *dogumtarihi;
    };
    const Card before[] = {
        {"ALMAN KIMLIK2", "3,1,40", "1,6,15", "2,21,21", "2,8,14", "2,1,6"},
        {"ALMAN KIMLIK", "1,6,44", "2,1,9", "2,21,21", "2,22,27", "2,14,19"},
        {"BELCIKA KIMLIK", "3,1,40", "1,6,14", "2,8,8", "2,9,14", "2,1,6"},
    };
    const Card after[] = {
        {"BELCIKA2 KIMLIK", "3,1,40", "1,6,14", "2,8,8", "2,9,14", "2,1,6"},
        {"HOLLANDA", "3,1,40", "1,6,14", "2,8,8", "2,9,14", "2,1,6"},
        {"ISVICRE KIMLIK", "3,1,40", "1,6,13", "2,8,8", "2,9,14", "2,1,6"},
    };
    auto writeCard = [&](const Card &c) {
        const QString section = QString::fromUtf8(c.name) + QStringLiteral(" Alan Tanimlari");
        const std::pair<const char *, const char *> keys[] = {
            {"SOYADAD", c.soyadad},   {"NO", c.no}, {"CINSIYET", c.cinsiyet},
            {"SONGECERLILIK", c.songecerlilik}, {"DOGUMTARIHI", c.dogumtarihi}};
        for (const auto &[code, value] : keys)
            zone.read(section, QString::fromUtf8(code) + kRangeSuffix, QString::fromUtf8(value));
    };
    for (const Card &c : before)
        writeCard(c);
    readAll(zone, {
                      {"FRANSIZ KIMLIK Alan Tanimlari", "SOYADI SatirNo,Baslangic,Bitis", "1,6,25"},
                      {"FRANSIZ KIMLIK Alan Tanimlari", "ADI SatirNo,Baslangic,Bitis", "2,14,27"},
                      {"FRANSIZ KIMLIK Alan Tanimlari", "NO SatirNo,Baslangic,Bitis", "2,1,12"},
                      {"FRANSIZ KIMLIK Alan Tanimlari", "CINSIYET SatirNo,Baslangic,Bitis", "2,35,35"},
                      {"FRANSIZ KIMLIK Alan Tanimlari", "DOGUMTARIHI SatirNo,Baslangic,Bitis", "2,28,33"},
                  });
    for (const Card &c : after)
        writeCard(c);
    readAll(zone, {
                      {"PASAPORT KIMLIK DEFAULTS", "BELGE TIPI", "PASAPORT"},
                      {"ALMAN KIMLIK DEFAULTS", "UYRUK", "DEU"},
                      {"ALMAN KIMLIK DEFAULTS", "BELGE TIPI", "ALMAN KIMLIGI"},
                      {"ALMAN KIMLIK2 DEFAULTS", "UYRUK", "DEU"},
                      {"ALMAN KIMLIK2 DEFAULTS", "BELGE TIPI", "ALMAN KIMLIGI"},
                      {"BELCIKA KIMLIK DEFAULTS", "UYRUK", "BEL"},
                      {"BELCIKA KIMLIK DEFAULTS", "BELGE TIPI", "BELCIKA KIMLIGI"},
                      {"FRANSIZ KIMLIK DEFAULTS", "UYRUK", "FRA"},
                      {"FRANSIZ KIMLIK DEFAULTS", "BELGE TIPI", "FRANSIZ KIMLIGI"},
                      {"BELCIKA2 KIMLIK DEFAULTS", "UYRUK", "BEL"},
                      {"BELCIKA2 KIMLIK DEFAULTS", "BELGE TIPI", "BELCIKA KIMLIGI"},
                      {"HOLLANDA DEFAULTS", "UYRUK", "NL"},
                      {"HOLLANDA DEFAULTS", "BELGE TIPI", "HOLLANDA KIMLIGI"},
                      {"ISVICRE KIMLIK DEFAULTS", "UYRUK", "CHE"},
                      {"ISVICRE KIMLIK DEFAULTS", "BELGE TIPI", "PASAPORT"},
                  });
    zone.finish();
    SettingsBatch settings(kSettings);
    readAll(settings, {
                           {"Kimlik Ref Alanlari", "Ehliyet", "DRIVING"},
                           {"Kimlik Ref Alanlari", "ehliyet Arka", "TIBBEN"},
                           {"Ehliyet KIMLIK DEFAULTS", "BELGE TIPI", "Sürücü Belgesi"},
                           {"Ehliyet KIMLIK DEFAULTS", "UYRUK", "TUR"},
                           {"ehliyet ARKA KIMLIK DEFAULTS", "BELGE TIPI", ""},
                           {"ehliyet ARKA KIMLIK DEFAULTS", "UYRUK", "TUR"},
                       });
    settings.finish();
    SettingsBatch area(areaFilePath());
    readAll(area, {
                                {"Ehliyet", "ERef", "183,56,253,72"},
                                {"Ehliyet", "EDIT_ADI", "199,91,461,114"},
                                {"Ehliyet", "EDIT_SOYADI", "196,126,464,147"},
                                {"Ehliyet Arka", "ERef", "147,33,179,39"},
                                {"Ehliyet Arka", "EDIT_NKO_IL", "188,95,436,116"},
                                {"Ehliyet Arka", "EDIT_NKO_MAHALLEKOY", "130,116,436,143"},
                                {"Ehliyet Arka", "EDIT_NKO_CILTNO", "78,141,179,165"},
                                {"Ehliyet Arka", "EDIT_NKO_AILESIRANO", "227,145,290,168"},
                                {"Ehliyet Arka", "EDIT_NKO_SIRANO", "333,145,440,166"},
                                {"Ehliyet Arka", "EDIT_BABAADI", "103,166,242,186"},
                                {"Ehliyet Arka", "EDIT_ANAADI", "299,167,445,189"},
                                {"Ehliyet Arka", "EDIT_DOGUMYERI", "154,194,327,220"},
                            });
}

}  // namespace Definitions
