#include "acquisition/ArchiveSettings.h"

#include "config/AppHome.h"
#include "config/Settings.h"

#include <QDir>

ArchiveConfig ArchiveConfigFromSettings()
{
    const Settings &s = CurrentSettings();
    ArchiveConfig c;
    c.root = s.archivePath;
    // A relative folder would make every stored image path depend on where the program runs.
    if (!c.root.isEmpty() && QDir::isRelativePath(c.root))
        c.root = AppHome::path(c.root);
    if (!c.root.isEmpty() && !c.root.endsWith(QLatin1Char('/')) && !c.root.endsWith(QLatin1Char('\\')))
        c.root += QLatin1Char('/');
    c.dayFolders = s.archivePerDay;
    c.saveMode = s.imageSaveMode;
    c.passphrase = s.imagePassphrase;
    c.showCopyLabel = s.showCopyLabel;
    c.labelText = s.copyLabelText;
    c.labelY = s.copyLabelY;
    c.resolution = s.resolution;
    return c;
}
