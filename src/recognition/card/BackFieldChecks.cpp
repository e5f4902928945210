#include "recognition/card/BackFieldChecks.h"

#include "recognition/IdentityForm.h"
#include "recognition/ReadState.h"
#include "recognition/card/CardReader.h"
#include "recognition/detection/Layout.h"

#include <QSet>
#include <QStringList>

namespace {

// Capitals without Turkish letters and without punctuation, so that OCR's "HALİ", "Hali:" and
// "hali" compare alike.
QString folded(const QString &text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'ı': case u'i': case u'İ': c = u'I'; break;
        case u'ş': case u'Ş': c = u'S'; break;
        case u'ç': case u'Ç': c = u'C'; break;
        case u'ğ': case u'Ğ': c = u'G'; break;
        case u'ö': case u'Ö': c = u'O'; break;
        case u'ü': case u'Ü': c = u'U'; break;
        default: c = c.toUpper(); break;
        }
        out += c.isLetterOrNumber() ? c : QChar(u' ');
    }
    return out;
}

QStringList backFields()
{
    QStringList names;
    for (const SScanInfo &e : backLayout())
        if (e.target != QLatin1String("EDIT_NULL") && !names.contains(e.target))
            names << e.target;
    return names;
}

}  // namespace

bool IsCardBackField(const QString &name)
{
    static const QStringList names = backFields();
    return names.contains(name, Qt::CaseInsensitive);
}

bool IsCardBackCaption(const QString &text)
{
    // The words of the captions printed on the back of the identity booklet.
    static const QSet<QString> words = {
        QStringLiteral("IL"),      QStringLiteral("ILI"),     QStringLiteral("ILCE"),    QStringLiteral("ILCESI"),
        QStringLiteral("MAHALLE"), QStringLiteral("KOY"),     QStringLiteral("CILT"),    QStringLiteral("NO"),
        QStringLiteral("AILE"),    QStringLiteral("SIRA"),    QStringLiteral("MEDENI"),  QStringLiteral("HALI"),
        QStringLiteral("KAN"),     QStringLiteral("GRUBU"),   QStringLiteral("DINI"),    QStringLiteral("VERILDIGI"),
        QStringLiteral("YER"),     QStringLiteral("VERILIS"), QStringLiteral("NEDENI"),  QStringLiteral("TARIHI"),
        QStringLiteral("KAYIT"),   QStringLiteral("SAYFA"),   QStringLiteral("HANE"),    QStringLiteral("CUZDAN"),
    };
    const QStringList parts = folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString &p : parts)
        if (!words.contains(p))
            return false;
    return true;
}

int MarkBackFieldErrors(IdentityForm &form, const ReadState &state)
{
    if (form.text(QStringLiteral("EDIT_BELGETIPI")) != CardDocumentType)
        return 0;
    const QStringList fields = backFields();
    bool backRead = state.kindName == DocumentKind::CardBack;
    if (!backRead && !form.text(QStringLiteral("EDIT_ARKAYUZ")).isEmpty())
        for (const QString &f : fields)
            backRead = backRead || !form.text(f).trimmed().isEmpty();
    if (!backRead)
        return 0;  // a front-only record has no back values to doubt
    int added = 0;
    for (const QString &f : fields) {
        const QString t = form.text(f).trimmed();
        const bool bad = t.isEmpty() || IsCardBackCaption(t) || folded(t).trimmed().size() < 2;
        if (!bad)
            continue;
        if (form.at(form.indexOf(f)).colour == FieldColour::White)
            ++added;  // the count counts every field that is not white
        form.setColour(f, FieldColour::Red);
    }
    return added;
}
