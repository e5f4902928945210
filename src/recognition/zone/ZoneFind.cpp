#include "recognition/zone/ZoneFind.h"

#include "recognition/ReadSession.h"

QSet<QString> PageTokensOutside(const QVector<ZoneRow> &rows, int first, int count)
{
    QStringList texts;
    for (int i = 0; i < rows.size(); ++i)
        if (i < first || i >= first + count)
            texts << rows[i].text;
    return PageTokens(texts);
}

QString ZoneCheckField(const QString &what)
{
    if (what == QLatin1String("NO"))
        return QStringLiteral("EDIT_PASS_NO");
    if (what == QLatin1String("DOGUMTARIHI"))
        return QStringLiteral("EDIT_DOGUMTARIHI");
    if (what == QLatin1String("SONGECERLILIK"))
        return QStringLiteral("EDIT_PASS_EXPIRE");
    if (what == QLatin1String("IDNO"))
        return QStringLiteral("EDIT_PASS_IDNO");
    return QString();
}

ZoneRepairResult ReadZoneText(ReadSession &s, const QVector<ZoneRow> &rows, const QStringList &raw,
                              const QVector<int> &rowIndexes)
{
    Q_UNUSED(s);
    int first = rows.size();
    for (int i : rowIndexes)
        if (i >= 0)
            first = std::min(first, i);
    const QSet<QString> tokens = PageTokensOutside(rows, first, int(rowIndexes.size()));
    return RepairZoneLines(raw, tokens);
}
