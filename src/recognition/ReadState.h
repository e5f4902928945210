#pragma once

#include "acquisition/Word.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// The read in progress; owned by the read session and shared by the readers.
struct ReadState {
    bool readBusy = false;
    QString kindName;  // "TC Nüfus Cüzdanı-Ön Yüz", "PASAPORT", "TANIMSIZ", a definition name, or empty
    QString refText;
    int refX = -1;
    int refY = -1;
    SWords ocrWords;
    QString ocrText;      // plain text of the current image (the debug "Plain Text" view)
    QString wordListing;  // numbered diagnostic listing (the debug "Kelimeler" view)
    QString archiveImagePath;
    bool imageWithheld = false;  // the privacy setting kept this read's image out of the archive
    QDateTime ocrStart;
    QDateTime ocrEnd;
    double kindScore = 0.0;
    int orientation = 0;
    // Dots per inch of the page being read (declared by its file, measured on it, or the
    // configured scan resolution): pixels to 1/150 inch and back. 0 until a page is read.
    double pageResolution = 0;
    // The machine-readable zone as repaired before the readers ran (its lines replace the
    // garbled phrases in ocrWords), the checks that still fail and whether the name needed a
    // guess nothing confirmed.
    QStringList zoneLines;
    QStringList zoneFailedChecks;
    bool zoneNameDoubtful = false;
    int zoneEdits = 0;  // characters the repair changed to make checks hold
    // Fields of the zone whose check digits failed (or whose name needed an unconfirmed
    // guess); they stay red through the error count.
    QStringList zoneRedFields;
    // The previous read's doubts with the values they were about: a back read into the record
    // its front made keeps them where it leaves the value as it was.
    QMap<QString, QString> earlierRedFields;
    // Whose verdict it is: the record the read is storing now (savingRead), then the record
    // number it was stored under. Any other record shown or saved is not marked by it.
    bool savingRead = false;
    QString zoneRecordId;
};

namespace DocumentKind {
inline const QString CardFront = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
inline const QString CardBack = QStringLiteral("TC Nüfus Cüzdanı-Arka Yüz");
inline const QString Passport = QStringLiteral("PASAPORT");
inline const QString Undefined = QStringLiteral("TANIMSIZ");
}  // namespace DocumentKind
