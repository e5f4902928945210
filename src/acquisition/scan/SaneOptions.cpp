#include "acquisition/scan/SaneOptions.h"

#include <QByteArray>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxListLength = 4096;  // longer lists are taken as nonsense

bool isNumberType(SANE_Value_Type t) { return t == SANE_TYPE_INT || t == SANE_TYPE_FIXED; }

}  // namespace

int SaneOptions::count() const
{
    SANE_Int n = 0;
    const SANE_Option_Descriptor *d0 = sane_get_option_descriptor(m_handle, 0);
    if (!d0 || d0->type != SANE_TYPE_INT || d0->size < SANE_Int(sizeof(SANE_Int)))
        return 0;
    if (sane_control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &n, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return qBound(0, int(n), 10000);
}

const SANE_Option_Descriptor *SaneOptions::descriptor(int index) const
{
    return index < 0 ? nullptr : sane_get_option_descriptor(m_handle, index);
}

int SaneOptions::find(const char *name) const
{
    const int n = count();
    for (int i = 1; i < n; ++i) {
        const SANE_Option_Descriptor *d = descriptor(i);
        if (d && d->name && std::strcmp(d->name, name) == 0)
            return i;
    }
    return -1;
}

bool SaneOptions::settable(int index) const
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
        return false;
    if (d->type == SANE_TYPE_BOOL || isNumberType(d->type))
        return d->size == SANE_Int(sizeof(SANE_Word));
    return d->type == SANE_TYPE_STRING && d->size > 0;
}

std::optional<double> SaneOptions::number(int index) const
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || !isNumberType(d->type) || !SANE_OPTION_IS_ACTIVE(d->cap) || d->size < SANE_Int(sizeof(SANE_Word)))
        return std::nullopt;
    std::vector<SANE_Word> buf(size_t(d->size) / sizeof(SANE_Word) + 1);
    if (sane_control_option(m_handle, index, SANE_ACTION_GET_VALUE, buf.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(buf[0]) : double(buf[0]);
}

QString SaneOptions::text(int index) const
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_ACTIVE(d->cap) || d->size <= 0)
        return QString();
    QByteArray buf(d->size + 1, '\0');
    if (sane_control_option(m_handle, index, SANE_ACTION_GET_VALUE, buf.data(), nullptr) != SANE_STATUS_GOOD)
        return QString();
    return QString::fromUtf8(buf.constData());
}

QStringList SaneOptions::choices(int index) const
{
    QStringList out;
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST
        || !d->constraint.string_list)
        return out;
    for (int i = 0; i < kMaxListLength && d->constraint.string_list[i]; ++i)
        out << QString::fromUtf8(d->constraint.string_list[i]);
    return out;
}

ResolutionChoices SaneOptions::resolutionChoices(int index) const
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || !isNumberType(d->type))
        return {};
    auto value = [&](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        const SANE_Int n = d->constraint.word_list[0];
        if (n <= 0 || n > kMaxListLength)
            return {};
        QList<double> values;
        for (SANE_Int i = 1; i <= n; ++i)
            values << value(d->constraint.word_list[i]);
        return ResolutionChoices::list(values);
    }
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        const SANE_Range *r = d->constraint.range;
        return ResolutionChoices::range(value(r->min), value(r->max), value(r->quant));
    }
    return {};
}

SANE_Status SaneOptions::setNumber(int index, double v)
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || !isNumberType(d->type) || !settable(index))
        return SANE_STATUS_INVAL;
    SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(qRound(v));
    return sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, &w, nullptr);
}

SANE_Status SaneOptions::setBool(int index, bool v)
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || d->type != SANE_TYPE_BOOL || !settable(index))
        return SANE_STATUS_INVAL;
    SANE_Bool b = v ? SANE_TRUE : SANE_FALSE;
    return sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, &b, nullptr);
}

SANE_Status SaneOptions::setText(int index, const QString &v)
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d || d->type != SANE_TYPE_STRING || !settable(index))
        return SANE_STATUS_INVAL;
    const QByteArray utf8 = v.toUtf8();
    if (utf8.size() >= d->size)
        return SANE_STATUS_INVAL;  // the device would cut it
    QByteArray buf(d->size, '\0');
    std::memcpy(buf.data(), utf8.constData(), size_t(utf8.size()));
    return sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, buf.data(), nullptr);
}

SANE_Status SaneOptions::setFromText(int index, const QString &v)
{
    const SANE_Option_Descriptor *d = descriptor(index);
    if (!d)
        return SANE_STATUS_INVAL;
    switch (d->type) {
    case SANE_TYPE_BOOL: {
        const QString t = v.trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("true")
            || t == QStringLiteral("evet"))
            return setBool(index, true);
        if (t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("false")
            || t == QStringLiteral("hayır"))
            return setBool(index, false);
        return SANE_STATUS_INVAL;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        bool ok = false;
        const double n = v.trimmed().toDouble(&ok);
        return ok ? setNumber(index, n) : SANE_STATUS_INVAL;
    }
    case SANE_TYPE_STRING:
        return setText(index, v);
    default:
        return SANE_STATUS_UNSUPPORTED;
    }
}

QString SaneStatusText(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD: return QStringLiteral("başarılı");
    case SANE_STATUS_UNSUPPORTED: return QStringLiteral("tarayıcı bu işlemi desteklemiyor");
    case SANE_STATUS_CANCELLED: return QStringLiteral("iptal edildi");
    case SANE_STATUS_DEVICE_BUSY: return QStringLiteral("tarayıcı meşgul");
    case SANE_STATUS_INVAL: return QStringLiteral("geçersiz değer");
    case SANE_STATUS_EOF: return QStringLiteral("veri bitti");
    case SANE_STATUS_JAMMED: return QStringLiteral("belge sıkıştı");
    case SANE_STATUS_NO_DOCS: return QStringLiteral("besleyicide belge yok");
    case SANE_STATUS_COVER_OPEN: return QStringLiteral("tarayıcının kapağı açık");
    case SANE_STATUS_IO_ERROR: return QStringLiteral("tarayıcıyla bağlantı kesildi (giriş/çıkış hatası)");
    case SANE_STATUS_NO_MEM: return QStringLiteral("bellek yetersiz");
    case SANE_STATUS_ACCESS_DENIED: return QStringLiteral("tarayıcıya erişim izni yok");
    }
    return QStringLiteral("bilinmeyen hata (kod %1)").arg(int(status));
}
