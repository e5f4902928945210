#include "transfer/web/WebFormScript.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/IniFile.h"
#include "recognition/IdentityForm.h"

#include <QUrl>

namespace {
const QString kModeSection = QStringLiteral("Weba Aktarim Sekli");
const QString kModeKey = QStringLiteral("Adı:0 SiraNo:1");
const QString kTableSection = QStringLiteral("Sirano Aktarimi Parametreleri");
const QString kTableKey = QStringLiteral("Web Form veya Table Adi");
const QString kNamesSection = QStringLiteral("Web Formundaki Editlerin Adlari");
const QString kPositionsSection = QStringLiteral("Web Formundaki Editlerin Siralari");

const QString P1 = QStringLiteral("javascript: ");
const QString P2 = QStringLiteral("javascript: formtable = document.getElementsByClassName(\"");
const QString P3 = QStringLiteral("\")[0]; ");
const QString P4 = QStringLiteral("inputs = formtable.getElementsByTagName(\"input\"); ");
const QString P5 = QStringLiteral("selects = formtable.getElementsByTagName(\"select\"); ");
const QString P6 = QStringLiteral("s = document.getElementsByName(\"");
const QString P7 = QStringLiteral("\");");
const QString P8 = QStringLiteral(" = ");
const QString P9 = QStringLiteral("s[0];");
const QString P10 = QStringLiteral(".value = \"");
const QString P11 = QStringLiteral("\";");
const QString P12 = QStringLiteral(" inputs[");
const QString P13 = QStringLiteral("].value = \"");
const QString P14 = QStringLiteral("void(0);");

// The file is read once and written once at the end; reads see the pending writes, so the
// result is that of writing each key at once.
class WebConfig {
public:
    explicit WebConfig(const QString &path) : m_path(path)
    {
        QString error;
        if (!IniFile::load(m_path, m_ini, &error))
            throw EException(error);
    }
    QString read(const QString &section, const QString &key, const QString &def) const
    {
        return m_ini.value(section, key).value_or(def);
    }
    void write(const QString &section, const QString &key, const QString &value)
    {
        m_ini.setValue(section, key, value);
        m_dirty = true;
    }
    void save()
    {
        QString error;
        if (m_dirty && !m_ini.save(m_path, &error))
            throw EException(error);
    }

private:
    QString m_path;
    IniFile m_ini;
    bool m_dirty = false;
};
}  // namespace

QString EscapeScriptString(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'"': out += QLatin1String("\\\""); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'<': out += QLatin1String("\\x3C"); break;
        case u'%': out += QLatin1String("\\x25"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

QString ScriptOfAddress(const QString &address)
{
    QString s = address;
    if (s.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
        s = s.mid(11);
    return QUrl::fromPercentEncoding(s.toUtf8());
}

QString NoWebFieldsMessage()
{
    return QStringLiteral("Aktarım Yapılacak Web Sayfası Form Alan Adlari Tanimsiz Lütfen Tanimlayınız");
}

WebFormScript BuildWebFormScript(const IdentityForm &form, const QString &cfgPath)
{
    WebConfig cfg(cfgPath.isEmpty() ? AppHome::path(QStringLiteral("Config/WebAktarim.cfg")) : cfgPath);

    if (cfg.read(kModeSection, kModeKey, QStringLiteral("-1")) == QLatin1String("-1"))
        cfg.write(kModeSection, kModeKey, QStringLiteral("0"));
    QString table = cfg.read(kTableSection, kTableKey, QStringLiteral("Test"));
    if (table == QLatin1String("Test")) {
        cfg.write(kTableSection, kTableKey, QStringLiteral("ms-formtable"));
        table = cfg.read(kTableSection, kTableKey, QStringLiteral("Test"));
    }
    const bool nameMode = cfg.read(kModeSection, kModeKey, QStringLiteral("0")) == QLatin1String("0");

    QString declarations = P1;
    QString assignments;
    QString positions = P2 + table + P3 + P4 + P5;
    bool anyName = false;
    bool anyPosition = false;

    const QString pairSection = nameMode ? kNamesSection : kPositionsSection;
    const bool pair = cfg.read(pairSection, QStringLiteral("EDIT_ADI"), QString())
                      == cfg.read(pairSection, QStringLiteral("EDIT_SOYADI"), QString());
    const QString fullName = form.text(QStringLiteral("EDIT_ADI")) + u' ' + form.text(QStringLiteral("EDIT_SOYADI"));

    for (const int i : form.labelled()) {
        const IdentityField &f = form.at(i);
        QString v = f.text;
        if (pair && (f.name.compare(QLatin1String("EDIT_ADI"), Qt::CaseInsensitive) == 0
                     || f.name.compare(QLatin1String("EDIT_SOYADI"), Qt::CaseInsensitive) == 0))
            v = fullName;
        QString n = cfg.read(kNamesSection, f.name, QStringLiteral("Tanimsiz"));
        if (n == QLatin1String("Tanimsiz")) {
            cfg.write(kNamesSection, f.name, QString());
            n = cfg.read(kNamesSection, f.name, QStringLiteral("Tanimsiz"));
        }
        QString p = cfg.read(kPositionsSection, f.name, QStringLiteral("-1"));
        if (p == QLatin1String("-1")) {
            cfg.write(kPositionsSection, f.name, QString());
            p = cfg.read(kPositionsSection, f.name, QStringLiteral("-1"));
        }
        const QString escaped = EscapeScriptString(v);
        if (!n.isEmpty() && !v.isEmpty()) {
            declarations += n + P6 + EscapeScriptString(n) + P7 + n + P8 + n + P9;
            assignments += u' ' + n + P10 + escaped + P11;
            anyName = true;
        }
        if (!p.isEmpty() && !v.isEmpty()) {
            // A position is an index into the table's inputs; anything else would become
            // script text of its own.
            bool number = false;
            if (p.toUInt(&number), !number)
                throw EException(QStringLiteral("Web formundaki sıra numarası anlaşılamadı: %1=%2").arg(f.name, p));
            positions += P12 + p + P13 + escaped + P11;
            anyPosition = true;
        }
    }
    cfg.save();

    WebFormScript out;
    if (nameMode) {
        out.text = declarations + assignments + P14;
        out.assignsAny = anyName;
    } else {
        out.text = positions + P14;
        out.assignsAny = anyPosition;
    }
    return out;
}
