#include "transfer/ControlPath.h"

#include <QStringList>

QVector<int> ParseControlPath(const QString &path)
{
    QVector<int> steps;
    const QStringList parts = path.split(QLatin1Char(';'));
    steps.reserve(parts.size());
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        steps << ((ok && n >= 1) ? n - 1 : 0);
    }
    return steps;
}

QString PathOfMappingValue(const QString &value)
{
    const int blank = value.indexOf(QLatin1Char(' '));
    return blank < 0 ? value : value.mid(blank + 1);
}

std::unique_ptr<Control> FindControlByPath(ControlTree &tree, const TopWindow &window, const QString &path)
{
    if (!window.valid())
        return nullptr;
    return tree.find(window, ParseControlPath(path));
}
