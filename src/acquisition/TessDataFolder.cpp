#include "acquisition/TessDataFolder.h"

#include "config/AppHome.h"

#include <QDir>
#include <QFileInfo>

namespace TessDataFolder {

QStringList candidates()
{
    return {QStringLiteral("/usr/share/tesseract-ocr/5/tessdata/"),
            QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata/"),
            AppHome::path(QStringLiteral("tessdata/"))};
}

QString find()
{
    for (const QString &c : candidates()) {
        if (QFileInfo(c).isDir())
            return c;
    }
    return QString();
}

}  // namespace TessDataFolder
