#pragma once
#include <QString>
#include <QStringList>

// The Turkish identity documents whose images the privacy setting keeps out of the archive
// ("Resim"/"TC Kimlik Resimleri Arsivlenmesin").
namespace TurkishId {

// Kind names of a read.
inline const QStringList &kinds()
{
    static const QStringList k = {QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz"), QStringLiteral("TC Nüfus Cüzdanı-Arka Yüz"),
                                  QStringLiteral("TC Kimlik Kartı-Ön Yüz"), QStringLiteral("TC Kimlik Kartı-Arka Yüz")};
    return k;
}

inline bool isKind(const QString &kindName) { return kinds().contains(kindName); }

// Document types a stored record of such a read carries (BELGETIPI): the card readers' type,
// the kind names, and a taught definition's default type (its name up to the first "-").
inline bool isDocumentType(const QString &type)
{
    const QString t = type.trimmed();
    if (t.isEmpty())
        return false;
    if (t == QStringLiteral("NÜFUS CUZDANI") || t == QStringLiteral("NUFUS CUZDANI") || isKind(t))
        return true;
    return t.startsWith(QStringLiteral("TC Nüfus Cüzdanı-")) || t.startsWith(QStringLiteral("TC Kimlik Kartı-"));
}

}  // namespace TurkishId
