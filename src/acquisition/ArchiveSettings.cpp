#include "acquisition/ArchiveSettings.h"

#include "config/Settings.h"

ArchiveConfig ArchiveConfigFromSettings()
{
    const Settings &s = CurrentSettings();
    ArchiveConfig c;
    c.root = s.archivePath;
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
