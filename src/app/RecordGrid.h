#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>

class QHeaderView;
class QLabel;
class QLineEdit;
class QTableView;
class RecordListing;

// The listed records (TKIMLIK) as a table: every column of the register, the row colours of
// the listing's rule.
class ListingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListingModel(RecordListing &listing, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The listing changed underneath (open, save, delete): show it again.
    void refresh();
    void setCaption(int column, const QString &caption);

    // "Aktarılacaklar Renkli " and "Eksikler Renkli" as they stand.
    std::function<bool()> colourUntransferred;
    std::function<bool()> colourFaulty;
    std::function<QString()> dateSeparator;

private:
    RecordListing &m_listing;
    QHash<int, QString> m_captions;
};

// The grid's own filter: one text per column, matched anywhere in the cell, letter case ignored.
class GridFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const { return m_filters.value(column); }
    bool isActive() const { return !m_filters.isEmpty(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QHash<int, QString> m_filters;
};

// A strip of widgets that follows the columns of a table's header (filter row, footer).
class HeaderBand : public QWidget {
    Q_OBJECT
public:
    HeaderBand(QTableView *table, QWidget *parent = nullptr);
    void setCell(int column, QWidget *w);
    QWidget *cell(int column) const { return m_cells.value(column); }
    void relayout();

protected:
    void resizeEvent(QResizeEvent *e) override;

    QTableView *m_table;
    QHash<int, QWidget *> m_cells;
};

// The record grid cxGrid1: the filter row (hint "Arama yapmak için buraya yazınız"), the table
// view DBGx and the footer with the row count under KIMLIKID.
class RecordGrid : public QWidget {
    Q_OBJECT
public:
    RecordGrid(RecordListing &listing, QWidget *parent = nullptr);

    QTableView *view() const { return m_view; }
    ListingModel *model() const { return m_model; }
    GridFilter *filter() const { return m_filter; }
    QLineEdit *filterEdit(const QString &column) const;
    QLabel *footerCount() const { return m_count; }

    int listedCount() const;
    // Applies the design widths and visible columns; COUTTARIHI only with check-out.
    void setColumnsForCheckOut(bool exitSystem);
    // After the listing changed: rows again, the listing's current row selected and visible.
    void refresh();
    // The designed width of a column (before the columns are stretched to fill the grid).
    int designWidth(int column) const { return m_designWidths.value(column); }
    // Listing row of the selected grid row; -1 when none.
    int currentListingRow() const;

Q_SIGNALS:
    void filterTextChanged();
    void currentListingRowChanged(int row);
    void showRecordRequested();
    void entered();  // the grid got the focus

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateFooter();
    void fillWidth();

    RecordListing &m_listing;
    ListingModel *m_model;
    GridFilter *m_filter;
    QTableView *m_view;
    HeaderBand *m_filterRow;
    HeaderBand *m_footer;
    QLabel *m_count;
    QLabel *m_hint;
    QList<QLineEdit *> m_filterEdits;
    QHash<int, int> m_designWidths;  // visible columns
    bool m_refreshing = false;
};
