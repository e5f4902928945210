#pragma once
#include "store/KimlikRow.h"
#include "store/ListingQuery.h"

#include <QString>
#include <QVector>

class KimlikDatabase;

// The listed records (dataset TKIMLIK): the rows of the last open under the listing controls,
// and the current row. The grid shows it; the record commands work on its current row.
class RecordListing {
public:
    // Builds the statement from `filter`, runs it, and moves to the window's record (or to the
    // last row). Throws DbError when the database rejects it.
    void open(KimlikDatabase &db, const ListingFilter &filter);
    // Opens; when that fails, runs the column repair and opens again (KimlikTableAcDuzelt).
    void openWithRepair(KimlikDatabase &db, const ListingFilter &filter);
    // Close and open under the same controls.
    void reopen(KimlikDatabase &db);
    void close();
    bool isOpen() const { return m_open; }

    const ListingFilter &filter() const { return m_filter; }
    void setFilter(const ListingFilter &f) { m_filter = f; }

    int count() const { return int(m_rows.size()); }
    const KimlikRow &row(int i) const { return m_rows.at(i); }
    int current() const { return m_current; }  // -1 when empty
    void setCurrent(int i) { m_current = (i >= 0 && i < count()) ? i : -1; }
    const KimlikRow *currentRow() const { return m_current >= 0 ? &m_rows[m_current] : nullptr; }
    QString currentIdText() const { return m_current >= 0 ? m_rows[m_current].idText() : QString(); }

    // Row whose record number reads `idText`; -1 when none.
    int find(const QString &idText) const;
    // After a save: the stored row replaces its old copy or is added, and becomes current.
    void storeRow(const KimlikRow &row);

private:
    ListingFilter m_filter;
    QVector<KimlikRow> m_rows;
    int m_current = -1;
    bool m_open = false;
};

// Colours of a listed row, as palette roles the grid maps to its own colours.
enum class RowBackground { Default, ButtonText, Yellow, Red };
// OnRed: a light text that stays readable on the pure red of faulty rows.
enum class RowForeground { Default, WindowText, Window, OnRed };
struct RowStyle {
    RowBackground background = RowBackground::Default;
    RowForeground text = RowForeground::Default;
    bool operator==(const RowStyle &) const = default;
};
// `colourUntransferred`: "Aktarılacaklar Renkli " down; `colourFaulty`: "Eksikler Renkli" down.
RowStyle RowStyleOf(const KimlikRow &row, bool colourUntransferred, bool colourFaulty);

// "Seçili Tarayıcı : S Çözünürlük : R Kayıt Sayısı:N" (+ " Listelenen :M" with a grid filter).
QString ListingStatusText(const QString &scanner, double resolution, int rows, int listed = -1);
