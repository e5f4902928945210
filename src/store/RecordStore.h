#pragma once
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "store/RecordListing.h"
#include "store/RecordSql.h"

#include <QDateTime>
#include <QImage>
#include <functional>

class Archive;
class KimlikDatabase;

// How one save is asked for.
struct SaveOptions {
    bool backPage = false;       // the back-side page of the images is showing
    bool askRoomNumber = false;  // toggle "OdaNo Sor"
};

// The images of a stored record as the views show them.
struct StoredImages {
    QImage front, back;                // as read from the archive
    QImage displayFront, displayBack;  // with the copy label
};

// The record commands: save, save-only, show, departure time, soft delete and undo.
class RecordStore : public RecordSink {
public:
    RecordStore(KimlikDatabase &db, RecordListing &listing);

    // MarkFieldErrors: colours doubtful fields and returns how many are red.
    std::function<int(IdentityForm &)> markFieldErrors;
    // The logged-in user; empty when nobody logged in.
    std::function<QString()> userName;
    // The time stamps' clock (tests set it).
    std::function<QDateTime()> clock;
    bool markErrors = true;                    // "OCR"/"Hatali Okunanlari Renkli Goster"
    QString dateSeparator = QStringLiteral(".");
    qint64 imageAgeLimitMinutes = 999999999;   // "Resim"/"Kac Dakika Sonrasinda Gorulemez"
    Archive *archive = nullptr;
    ListingFilter defaultFilter;               // used when the list has to be opened for a save
    // The window's listing controls as they are now (dates, toggles, the record on screen).
    // When set, every reopen the commands make (after a delete, a failed save, or to save)
    // uses them rather than the filter of the list's last open.
    std::function<ListingFilter()> listingControls;

    // SBKaydetClick. Throws EException (DbError) when nothing was saved; the window then
    // holds what it held.
    void save(IdentityForm &form, const SaveOptions &options);
    // SaveOnlyImage for one image; the front page is selected again afterwards.
    void saveOnly(IdentityForm &form, ReadImages &images, const QImage &image, bool askRoomNumber);
    // ShowStoredRecord: the current row into the window.
    StoredImages showStored(IdentityForm &form);
    void showStored(IdentityForm &form, ReadImages &images);
    // btncikisClick
    void setDeparture();
    // KayitSilveyaGeriAl
    void toggleDeleted();

    // RecordSink
    void saveRecord(ReadSession &s) override;
    void saveOnlyImage(ReadSession &s) override;

    // The values a save writes from the window (table position, value); empty edits, edits
    // without a column and unparseable dates are left out.
    static ColumnValues valuesFromForm(const IdentityForm &form, const QString &dateSeparator);

private:
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
    void ensureOpen(const IdentityForm &form);
    // Opens the list under the window's controls (or the last open's filter); `deletedId`
    // is a record just deleted.
    void reopenList(qint64 deletedId = -1);

    KimlikDatabase &m_db;
    RecordListing &m_listing;
};
