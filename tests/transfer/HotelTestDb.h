#pragma once
#include "store/Dialect.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// A hotel database of the tests' own (RES, REZKISI, MISAFIR, SAYACLAR, PTARIH, LOG) on
// SQLite or PostgreSQL, with an administrator's connection of its own for seeding and checks.
class HotelTestDb {
public:
    // `connection` names an empty database (a SQLite file is created).
    explicit HotelTestDb(const QString &connection);
    ~HotelTestDb();

    QString connection() const { return m_connection; }
    Dialect dialect() const { return m_dialect; }

    void createSchema(int counterStart = 500, const QDate &workingDate = QDate(2026, 12, 16));
    // One reservation KNO with its room, state and arrival, and its persons (REZKISIID, AD, SOYAD, MID).
    void addReservation(int kno, const QString &room, const QString &state, const QDate &arrival);
    void addPerson(int rezkisiId, int kno, const QString &ad, const QString &soyad, int mid = 0);
    // A guest card with its number and a few columns.
    void addCard(int mid, const QString &ad, const QString &soyad, const QString &tel, const QString &email);

    // Reservations FIRST..FIRST+COUNT-1 (PostgreSQL), each arriving on 2030-01-01 + k days with
    // one person whose REZKISIID is k and who has no card yet.
    void addDeskGuests(int first, int count);

    void exec(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    qint64 count(const QString &table, const QString &where = QString());

private:
    QString m_connection;
    QString m_name;
    Dialect m_dialect;
    QSqlDatabase m_db;
};

// The hotel's list query as shipped ("Otel Res SQL" / "Otel CheckIn SQL" with state 'I').
QString ShippedListSql(const char *state = "R");
// The same for a SQLite hotel database: SQLite finds the bare AD and SOYAD of its ORDER BY
// ambiguous (MISAFIR has them too), so they are named with their table.
QString ListSql(Dialect d, const char *state = "R");

// One front desk transferring the guests of addDeskGuests: every answer Yes. False with the
// reason in `error` when a transfer failed.
bool RunDesk(const QString &connection, int first, int count, QString *error);
