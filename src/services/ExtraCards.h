#pragma once
#include "store/KimlikRow.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class KimlikDatabase;
class RecordListing;

// Up to five further cards of a stored record, kept as JPEG files whose paths sit in the
// record's EKKART1IMG .. EKKART5IMG.
class ExtraCards {
public:
    static constexpr int kCards = 5;
    using Images = std::array<QImage, kCards>;
    using Paths = std::array<QString, kCards>;

    ExtraCards(KimlikDatabase &db, RecordListing &listing);

    // The folder the files go to; empty: "Common"/"EkKartPath" as loaded.
    QString folder;
    // The clock of new file names (tests set it).
    std::function<QDateTime()> clock;

    // Ties the cards to the record listed now (the extra-card window does so when it opens):
    // loads and saves then go to that record by its number, even when a read arriving
    // meanwhile changes the list's current row. unpin() goes back to the current row.
    void pin();
    void unpin() { m_pinned = -1; }

    // Whether the list has a current record to attach cards to.
    bool hasRecord() const;
    Paths storedPaths() const;
    // The stored cards; a stored path whose file cannot be read raises EException.
    Images load() const;
    // Writes every card that has an image (a stored path is reused, else a new name), then
    // stores the paths in the record. Cards without an image are left alone. With the privacy
    // setting on, a Turkish identity record's cards are refused (EException), none written.
    void save(const Images &images);

private:
    qint64 targetId() const;
    std::optional<KimlikRow> targetRow() const;

    qint64 m_pinned = -1;
    KimlikDatabase &m_db;
    RecordListing &m_listing;
};

// folder + N + "-" + k + ".jpg", N the DOS packed date-time of `t` in decimal.
QString ExtraCardFileName(const QString &folder, const QDateTime &t, int card);
