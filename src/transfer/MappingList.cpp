#include "transfer/MappingList.h"

#include "config/ConfigTextFile.h"

#include <QFile>
#include <QStringList>

QString MappingList::value(const QString &key) const
{
    for (const Row &r : m_rows)
        if (r.first == key)
            return r.second;
    return {};
}

bool MappingList::load(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    const ConfigText file = ReadConfigText(path);
    if (!file.exists)
        return false;
    QVector<Row> rows;
    const QStringList lines = QString(file.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        rows << (eq < 0 ? Row{line, QString()} : Row{line.left(eq), line.mid(eq + 1)});
    }
    m_rows = rows;
    return true;
}

void MappingList::save(const QString &path) const
{
    QString text;
    for (const Row &r : m_rows)
        text += r.first + QLatin1Char('=') + r.second + QStringLiteral("\r\n");
    WriteConfigText(path, text, QByteArray());
}
