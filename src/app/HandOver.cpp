#include "app/HandOver.h"

#include <QDir>
#include <QFileInfo>

namespace HandOver {

QString payloadFromArguments(const QStringList &args)
{
    if (args.isEmpty())
        return QString();
    if (args.first() == QLatin1String("ARKAYUZ"))
        return QStringLiteral(":ARKA:") + args.value(1);
    if (args.first() == QLatin1String("ONYUZ"))
        return QStringLiteral(":ON:") + args.value(1);
    return args.first();
}

QByteArray encode(const QString &payload)
{
    QByteArray out;
    out.reserve((payload.size() + 1) * 2);
    for (QChar c : payload) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    out.append('\0');
    out.append('\0');
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (u == 0)
            break;
        out.append(QChar(u));
    }
    return out;
}

Request parse(const QString &payload)
{
    Request r;
    QString s = payload;
    if (s.contains(QLatin1String(":ON:"))) {
        r.page = 0;
        s.remove(0, 4);
    }
    if (s.contains(QLatin1String(":ARKA:"))) {
        r.page = 1;
        s.remove(0, 6);
    }
    r.path = s;
    return r;
}

Request fromFirstArguments(const QStringList &args)
{
    Request r;
    if (args.isEmpty())
        return r;
    if (args.first() == QLatin1String("ARKAYUZ")) {
        r.page = 1;
        r.path = args.value(1);
    } else if (args.first() == QLatin1String("ONYUZ")) {
        r.page = 0;
        r.path = args.value(1);
    } else {
        r.path = args.first();
    }
    return r;
}

void deleteFolderTree(const QString &dir)
{
    QDir d(dir);
    if (!d.exists())
        return;
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink()) {
            // A link to a folder is removed as a link; its target stays untouched.
            QFile::remove(e.absoluteFilePath());
        } else if (e.isDir()) {
            deleteFolderTree(e.absoluteFilePath());
        } else {
            QFile::remove(e.absoluteFilePath());
        }
    }
    d.rmdir(d.absolutePath());
}

}  // namespace HandOver
