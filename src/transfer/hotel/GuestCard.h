#pragma once
#include "store/Dialect.h"
#include "transfer/hotel/HotelDb.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class IdentityForm;

// The identity record as the hotel transfer reads it: texts by column name (ADI, SOYADI, ...).
struct GuestRecord {
    QHash<QString, QString> fields;  // upper-case column name -> text
    QString text(const QString &column) const { return fields.value(column.toUpper()); }
    void set(const QString &column, const QString &text) { fields.insert(column.toUpper(), text); }
    qint64 id() const { return text(QStringLiteral("KIMLIKID")).toLongLong(); }
    // The edits "EDIT_x" / "Edit_x" of the window's record.
    static GuestRecord fromForm(const IdentityForm &form);
};

// How the card columns are filled.
struct CardRules {
    bool overwrite = false;                // "Tüm Bilgileri Üzerine Yazarak Aktar"
    bool countryTakesNationality = true;   // "Veritabani Aktariminda Ulkeye Uyruk Yaz"
    bool addressFromRegistry = true;       // "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar"
    QString address1Column = QStringLiteral("ADRES1");  // "Misafir Adres1 ALANI"
    QString address2Column = QStringLiteral("ADRES2");  // "Misafir Adres2 ALANI"
    QString dateSeparator = QStringLiteral(".");
    // The value formatting shared with the control-by-control transfer.
    std::function<QString(const QString &)> format;
};

// What the audit row of one post says.
struct AuditRow {
    QString operation;  // "EKLE" or "YENILE", at most 25 characters
    QString recordNo;   // text of the card's first column, at most 25 characters
    QString summary;    // "BP : ..." cut to 100 characters
    QString content;    // one line per column, each ending with a carriage return
};

// One guest card (a row of MISAFIR) being written: its columns as the database has them, the
// old values, and the values a transfer gives it.
class GuestCard {
public:
    // `shape` gives the columns; `row` the old values, or -1 for a new card.
    GuestCard(const HotelResult &shape, int row);

    bool isNew() const { return m_new; }
    int columnCount() const { return m_cols.size(); }
    QString columnName(int i) const { return m_cols[i].name; }
    int width(const QString &column) const;  // declared text width, -1 when unknown
    int indexOf(const QString &column) const;
    QString text(const QString &column) const;  // the current value as text
    QVariant value(const QString &column) const;

    // Writes the identity record into the columns (the rows of the transfer table, in order).
    // Throws EException naming a column the card lacks.
    void apply(const GuestRecord &g, const CardRules &rules);
    void set(const QString &column, const QVariant &value);

    // Columns whose text differs from the old text, in table order.
    QStringList changedColumns() const;
    // Values to bind for `columns`, in that order.
    QVariantList boundValues(Dialect d, const QStringList &columns) const;
    // The audit row, or nothing when an edited card did not change.
    std::optional<AuditRow> audit() const;

private:
    struct Column {
        QString name;
        int width = -1;
        bool binary = false;
        bool date = false;
        QVariant old;
        QVariant now;
    };
    int need(const QString &column) const;  // throws when absent
    QString cellText(const Column &c, const QVariant &v) const;

    QVector<Column> m_cols;
    bool m_new;
    QString m_dateSeparator = QStringLiteral(".");
};

// Whole years of 365.25 days from `birth` to `today`; 0 without a birth date or above 120.
int GuestAge(const QDate &birth, const QDate &today);
