#pragma once
#include "transfer/hotel/GuestCard.h"
#include "transfer/hotel/HotelDb.h"
#include "transfer/hotel/HotelSql.h"

#include <QDate>
#include <QDateTime>
#include <functional>

// The settings the guest-card dialog works with.
struct HotelOptions {
    QString reservationSql;          // "Otel Res SQL"
    QString checkedInSql;            // "Otel CheckIn SQL"
    bool storedProcedure = false;    // "Otele Aktarimda Stored Procedure Kullan"
    QString procedureCommand = QStringLiteral("Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID");
    CardRules card;
    bool rewriteNames = true;        // "Profilleri açtıktan sonra rezervasyondaki MADI alanını değiştir"
    bool surnameFirst = true;        // "MADI Soyad Ad Seklinde Olussun"
    // The loaded settings; the two name switches are read now, as at each transfer.
    static HotelOptions fromSettings();
};

// The guest-card dialog `TFAktar` without its widgets: the list of reservations (or
// checked-in stays) of an arrival date, the transfer of the identity record into the hotel's
// guest card, the stored-procedure route and the check-in. Questions and messages go to the
// current operator; a stop is an EException with the Turkish text.
class HotelDesk {
public:
    HotelDesk(HotelDb &db, HotelOptions options);

    // The identity record on screen and how a transfer is counted on it (AKTARILDI + 1).
    GuestRecord record;
    std::function<void()> countTransfer;
    // The clock of the audit rows and the age (tests set it).
    std::function<QDateTime()> clock;

    HotelOptions &options() { return m_options; }
    Dialect dialect() const { return m_db.dialect(); }

    // SBOkuClick. `surname` is the window's surname edit: the first row whose SOYAD begins
    // with it (ignoring case) becomes current. A failing query leaves an empty list.
    void readList(const QDate &arrival, bool checkedIn, const QString &surname = QString());
    const HotelResult &list() const { return m_list; }
    int current() const { return m_current; }
    void setCurrent(int row) { m_current = row; }
    QDate arrival() const { return m_arrival; }
    bool checkedIn() const { return m_checkedIn; }

    // SBAktarClick on the current row ("Aktar", or the overwrite menu item).
    void transfer(bool overwrite);
    // SBCInClick on the current row.
    void checkIn();

    // The statement that reads the list, "@TARIH" bound as the arrival date.
    static HotelSql::Bound listStatement(Dialect d, const QString &sql, const QDate &arrival);

private:
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
    HotelResult run(const QString &sql, const QVariantList &values, const QString &context);
    void callProcedure(int row);
    void writeCard(int row, bool overwrite);
    void writeAudit(const GuestCard &card);
    void rewriteReservationNames(const QVariant &kno);
    void reread(const QVariant &rezkisiId, int fallbackRow);
    QString rowText(int row, const char *column) const;

    HotelDb &m_db;
    HotelOptions m_options;
    HotelResult m_list;
    int m_current = -1;
    QDate m_arrival;
    bool m_checkedIn = false;
};
