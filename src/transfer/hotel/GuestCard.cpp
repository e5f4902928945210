#include "transfer/hotel/GuestCard.h"

#include "config/EException.h"
#include "recognition/IdentityForm.h"
#include "store/DbValues.h"
#include "store/KimlikRow.h"
#include "store/KimlikSchema.h"

#include <cmath>

GuestRecord GuestRecord::fromForm(const IdentityForm &form)
{
    GuestRecord g;
    for (int i = 0; i < form.count(); ++i) {
        const QString name = form.at(i).name;
        if (name.startsWith(QLatin1String("EDIT_"), Qt::CaseInsensitive))
            g.set(name.mid(5), form.at(i).text);
    }
    return g;
}

namespace {

bool isDateValue(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}

QString clean(QString s)
{
    s.replace(QLatin1Char('\''), QLatin1Char(' '));
    s.replace(QLatin1Char('"'), QLatin1Char(' '));
    return s;
}

}  // namespace

GuestCard::GuestCard(const HotelResult &shape, int row) : m_new(row < 0)
{
    for (int i = 0; i < shape.columns.size(); ++i) {
        Column c;
        c.name = shape.columns[i];
        c.width = shape.widths.value(i, -1);
        c.binary = shape.binary.value(i, false);
        if (row >= 0)
            c.old = shape.rows[row].value(i);
        c.date = isDateValue(c.old) || c.name.compare(QLatin1String("DOGUMTARIHI"), Qt::CaseInsensitive) == 0;
        c.now = c.old;
        m_cols << c;
    }
}

int GuestCard::indexOf(const QString &column) const
{
    for (int i = 0; i < m_cols.size(); ++i)
        if (m_cols[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int GuestCard::need(const QString &column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw EException(QStringLiteral("Misafir tablosunda %1 alanı yok; aktarım yapılamadı.").arg(column));
    return i;
}

int GuestCard::width(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? -1 : m_cols[i].width;
}

QString GuestCard::cellText(const Column &c, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (c.date) {
        const QDateTime dt = DbValues::fromDb(ColumnKind::DateTime, v).toDateTime();
        if (!dt.isValid())
            return v.toString();
        QString t = ShortDateText(dt.date(), m_dateSeparator);
        if (dt.time() != QTime(0, 0))
            t += dt.time().toString(QStringLiteral(" HH:mm:ss"));
        return t;
    }
    return v.toString();
}

QString GuestCard::text(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? QString() : cellText(m_cols[i], m_cols[i].now);
}

QVariant GuestCard::value(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : m_cols[i].now;
}

void GuestCard::set(const QString &column, const QVariant &value) { m_cols[need(column)].now = value; }

void GuestCard::apply(const GuestRecord &g, const CardRules &rules)
{
    m_dateSeparator = rules.dateSeparator;
    const auto f = [&](const QString &field) {
        const QString v = g.text(field);
        return rules.format ? rules.format(v) : v;
    };
    const auto always = [&](const char *column, const QString &v) { set(QLatin1String(column), v); };
    // Written only with a value, and only into an empty column unless overwriting.
    const auto fill = [&](const char *column, const QString &v) {
        const int i = need(QLatin1String(column));
        if (v.isEmpty())
            return;
        if (rules.overwrite || cellText(m_cols[i], m_cols[i].now).isEmpty())
            m_cols[i].now = v;
    };

    always("KIMLIKON", g.text(QStringLiteral("ONYUZ")));
    always("KIMLIKARKA", g.text(QStringLiteral("ARKAYUZ")));
    always("AD", f(QStringLiteral("ADI")));
    always("SOYAD", f(QStringLiteral("SOYADI")));
    always("KIMLIKTURU", g.text(QStringLiteral("BELGETIPI")));
    const QString passNo = g.text(QStringLiteral("PASS_NO"));
    always("KIMLIKNO", passNo.isEmpty() ? g.text(QStringLiteral("SERINO")) : passNo);
    always("VATNO", g.text(QStringLiteral("TCNO")));
    const QDate birth = ParseShortDate(g.text(QStringLiteral("DOGUMTARIHI")), rules.dateSeparator);
    set(QStringLiteral("DOGUMTARIHI"), birth.isValid() ? QVariant(QDateTime(birth, QTime(0, 0))) : QVariant());
    const QString nationality = g.text(QStringLiteral("PASS_UYRUK"));
    always("UYRUK", nationality == QLatin1String("TUR") ? QStringLiteral("TC") : nationality);
    fill("TEL1", g.text(QStringLiteral("TEL")));
    fill("EMAIL", g.text(QStringLiteral("EMAIL")));
    fill("BABAADI", f(QStringLiteral("BABAADI")));
    fill("DOGUMYERI", f(QStringLiteral("DOGUMYERI")));
    fill("ANNEADI", f(QStringLiteral("ANAADI")));
    fill("MHALI", g.text(QStringLiteral("MEDENIHALI")));
    fill("NKOIL", f(QStringLiteral("NKO_IL")));
    fill("NKOILCE", f(QStringLiteral("NKO_ILCE")));
    fill("NKOMAHALLE", f(QStringLiteral("NKO_MAHALLEKOY")));
    fill("NCILT", g.text(QStringLiteral("NKO_CILTNO")));
    fill("NAILESIRA", g.text(QStringLiteral("NKO_AILESIRANO")));
    fill("NSIRANO", g.text(QStringLiteral("NKO_SIRANO")));
    if (!g.text(QStringLiteral("ADRES")).isEmpty())
        always("ADRES1", f(QStringLiteral("ADRES")));
    if (rules.countryTakesNationality)
        always("ULKE", f(QStringLiteral("PASS_UYRUK")));
    if (rules.addressFromRegistry) {
        // The columns are named by settings; only a column the card really has is written.
        const auto registry = [&](const QString &column, const QString &v) {
            const int i = need(column);
            if (!v.isEmpty() && cellText(m_cols[i], m_cols[i].now).isEmpty())
                m_cols[i].now = v;
        };
        registry(rules.address1Column, g.text(QStringLiteral("NKO_IL")));
        registry(rules.address2Column, g.text(QStringLiteral("NKO_ILCE")));
    }
    QString sex = g.text(QStringLiteral("PASS_CINSIYET"));
    if (sex == QLatin1String("M"))
        sex = QStringLiteral("E");
    else if (sex == QLatin1String("F"))
        sex = QStringLiteral("K");
    always("CINSIYETI", sex);
    if (sex == QLatin1String("E"))
        always("KUNVAN", QStringLiteral("Mr"));
    else if (sex == QLatin1String("K"))
        always("KUNVAN", QStringLiteral("Mrs"));
}

QStringList GuestCard::changedColumns() const
{
    QStringList out;
    for (const Column &c : m_cols)
        if (cellText(c, c.now) != cellText(c, c.old))
            out << c.name;
    return out;
}

QVariantList GuestCard::boundValues(Dialect d, const QStringList &columns) const
{
    QVariantList out;
    for (const QString &name : columns) {
        const Column &c = m_cols[need(name)];
        if (c.date) {
            const QVariant v = DbValues::fromDb(ColumnKind::DateTime, c.now);
            out << (v.isNull() ? QVariant(QMetaType::fromType<QString>()) : DbValues::toDb(d, ColumnKind::DateTime, v));
        } else if (c.now.isNull()) {
            out << QVariant(QMetaType::fromType<QString>());
        } else {
            out << c.now;
        }
    }
    return out;
}

std::optional<AuditRow> GuestCard::audit() const
{
    const QStringList changed = changedColumns();
    if (!m_new && changed.isEmpty())
        return std::nullopt;
    AuditRow a;
    a.operation = m_new ? QStringLiteral("EKLE") : QStringLiteral("YENILE");
    QString summary = QStringLiteral("BP : ");
    QString content;
    for (const Column &c : m_cols) {
        const QString oldText = cellText(c, c.old);
        const QString newText = cellText(c, c.now);
        const bool differs = oldText != newText;
        if (differs)
            summary += c.name + QLatin1Char(':') + oldText + QStringLiteral("->") + newText + QStringLiteral(" / ");
        if (c.binary || c.name.compare(QLatin1String("SIFRESI"), Qt::CaseInsensitive) == 0)
            continue;
        QString line = c.name.leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':');
        if (!m_new && differs)
            line += QLatin1Char(' ') + oldText + QStringLiteral("\t-->");
        line += QLatin1Char(' ') + newText;
        if (line.size() < 1000)
            content += line + QLatin1Char('\r');
    }
    a.summary = clean(summary.left(100));
    a.content = clean(content);
    a.operation = a.operation.left(25);
    a.recordNo = m_cols.isEmpty() ? QString() : cellText(m_cols[0], m_cols[0].now).left(25);
    return a;
}

int GuestAge(const QDate &birth, const QDate &today)
{
    if (!birth.isValid())
        return 0;
    const double years = std::floor(double(birth.daysTo(today)) / 365.25);
    if (years > 120 || years < 0)
        return 0;
    return int(years);
}
