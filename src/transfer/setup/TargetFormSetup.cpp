#include "transfer/setup/TargetFormSetup.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/SettingsFile.h"
#include "recognition/IdentityForm.h"

namespace {
const QString kIni = QStringLiteral("Kovalix");
const QString kSection = QStringLiteral("Aktarim");
const QString kWebKey = QStringLiteral("Web Sayfasina Aktarim Yapilacak");

QString captionKey(int formNo)
{
    return formNo == 2 ? QStringLiteral("Aktarilacak 2.Form Adi") : QStringLiteral("Aktarilacak Form Adi");
}
QString classKey(int formNo)
{
    return formNo == 2 ? QStringLiteral("Aktarilacak 2.Form Class") : QStringLiteral("Aktarilacak Form Class");
}
}  // namespace

TargetFormSetup::TargetFormSetup(const IdentityForm &form) : m_form(form)
{
    chooseForm(1);
}

QString TargetFormSetup::keyOf(const QString &fieldName)
{
    const int underscore = fieldName.indexOf(u'_');
    return underscore < 0 ? fieldName : fieldName.mid(underscore + 1);
}

QString TargetFormSetup::mappingFile(int formNo)
{
    return AppHome::path(formNo == 2 ? QStringLiteral("Config/KimlikAktar2.cfg") : QStringLiteral("Config/KimlikAktar1.cfg"));
}

void TargetFormSetup::chooseForm(int formNo)
{
    m_formNo = formNo == 2 ? 2 : 1;
    MappingList list;
    m_rows = list.load(mappingFile(m_formNo)) ? list.rows() : QVector<MappingList::Row>();
    m_caption = ReadSetting(kIni, kSection, captionKey(m_formNo), QString());
    m_class = ReadSetting(kIni, kSection, classKey(m_formNo), QString());
    addMissingRows();
    m_current = 0;
}

void TargetFormSetup::addMissingRows()
{
    for (const int i : m_form.labelled()) {
        const QString key = keyOf(m_form.at(i).name);
        const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                         [&](const MappingList::Row &r) { return r.first == key; });
        if (!present)
            m_rows.append({key, QString()});
    }
}

void TargetFormSetup::setValue(int row, const QString &value)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].second = value;
}

void TargetFormSetup::setCurrentRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_current = row;
}

QString TargetFormSetup::rowMessage() const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return QString();
    return m_rows.at(m_current).first + QStringLiteral(" Eşleştirmek için hedefi sürükleyip bırakınız");
}

void TargetFormSetup::pick(const TopWindow &root, const QString &controlClass, const QString &path)
{
    if (!m_class.isEmpty() && m_class != root.className)
        throw EException(QStringLiteral("Farklı pencere seçtiniz."));
    if (m_class.isEmpty()) {
        m_caption = root.caption;
        m_class = root.className;
    }
    if (m_rows.isEmpty())
        return;
    setValue(m_current, controlClass + u' ' + path);
    m_current = (m_current + 1) % m_rows.size();
}

void TargetFormSetup::clear()
{
    m_caption.clear();
    m_class.clear();
    m_rows.clear();
    addMissingRows();
    m_current = 0;
}

void TargetFormSetup::save()
{
    WriteSetting(kIni, kSection, captionKey(m_formNo), m_caption);
    WriteSetting(kIni, kSection, classKey(m_formNo), m_class);
    MappingList list;
    list.setRows(m_rows);
    list.save(mappingFile(m_formNo));
}

bool TargetFormSetup::webSwitch()
{
    return IsOn(ReadSetting(kIni, kSection, kWebKey, QStringLiteral("1")));
}

QString TargetFormSetup::setWebSwitch(bool on)
{
    WriteSetting(kIni, kSection, kWebKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (!webSwitch())
        return QString();
    return QStringLiteral("Web Sayfasına Aktarım Yapmak İçin Sadece Adı Alanını Adres Bara Tanıtmanız Yeterlidir.\r"
                          "Web formdaki alan adı eşlemelerini lütfen ayarlar kısmından ayrıca yapınız");
}
