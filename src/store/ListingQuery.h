#pragma once
#include "store/Dialect.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// The listing controls of the main window that decide which records are listed.
struct ListingFilter {
    QDate from;                     // dtp1
    QDate to;                       // dtp2
    bool showDeleted = false;       // "Silinenleri Göster" down
    bool onlyUntransferred = false; // "Sadece Aktarılacaklar" down
    bool onlyFaulty = false;        // "Sadece Eksikleri Göster" down
    bool exitSystem = false;        // "Varsayilanlar"/"Cikis Sistemi Aktif"
    int exitTab = 0;                // tabcikis: 0 all, 1 still inside, 2 left
    QString windowId;               // EDIT_KIMLIKID: always listed when not empty
};

struct BoundSql {
    QString sql;
    QVariantList values;  // in placeholder order
};

// "SELECT * FROM KIMLIK WHERE " + the condition; every value is a parameter.
BoundSql BuildListingQuery(Dialect d, const ListingFilter &f);
