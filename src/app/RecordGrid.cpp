#include "app/RecordGrid.h"

#include "config/Settings.h"
#include "store/KimlikSchema.h"
#include "store/RecordListing.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct DefaultColumn {
    const char *name;
    const char *caption;
    int width;
};

// The grid's designed columns, in this order; the rest of the register is there but hidden.
const DefaultColumn kDefaultColumns[] = {
    {"KIMLIKID", "ID", 66},       {"TARIH", "Tarih", 102},        {"ADI", "Adı", 104},
    {"SOYADI", "Soyadı", 102},    {"DOGUMTARIHI", "D. Tarihi", 106}, {"BELGETIPI", "Belge Tipi", 116},
    {"TCNO", "TC No", 111},       {"PASS_NO", "Pass No", 95},     {"ODANO", "Oda", 45},
    {"SAAT", "Kayıt Saati", 73},  {"COUTTARIHI", "CheckOut", 76}, {"HATASAYI", "Eksik", 80},
};

QColor background(RowBackground b)
{
    switch (b) {
    case RowBackground::ButtonText:
        return QApplication::palette().color(QPalette::ButtonText);
    case RowBackground::Yellow:
        return QColor(Qt::yellow);
    case RowBackground::Red:
        return QColor(Qt::red);
    case RowBackground::Default:
        break;
    }
    return QColor();
}

}  // namespace

ListingModel::ListingModel(RecordListing &listing, QObject *parent)
    : QAbstractTableModel(parent), m_listing(listing)
{
    for (const DefaultColumn &c : kDefaultColumns)
        m_captions.insert(KimlikSchema::indexOf(QString::fromLatin1(c.name)), QString::fromUtf8(c.caption));
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_listing.isOpen() ? 0 : m_listing.count();
}

int ListingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KimlikSchema::count();
}

QVariant ListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_listing.count())
        return {};
    const KimlikRow &row = m_listing.row(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        static const int saat = KimlikSchema::indexOf(QStringLiteral("SAAT"));
        static const int cout = KimlikSchema::indexOf(QStringLiteral("COUTTARIHI"));
        if (index.column() == saat) {
            // The time of the save; its date part is the database's zero day.
            const QDateTime t = row.value(saat).toDateTime();
            return t.isValid() ? t.time().toString(QStringLiteral("HH:mm")) : QString();
        }
        if (index.column() == cout) {
            const QVariant v = row.value(cout);
            const QDateTime t = v.toDateTime();
            if (v.isNull() || !t.isValid())
                return QString();
            const QString sep = dateSeparator ? dateSeparator() : QStringLiteral(".");
            return t.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy HH:mm"));
        }
        return row.displayText(index.column(), dateSeparator ? dateSeparator() : QStringLiteral("."));
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const RowStyle s = RowStyleOf(row, colourUntransferred && colourUntransferred(),
                                      colourFaulty && colourFaulty());
        if (role == Qt::BackgroundRole) {
            const QColor c = background(s.background);
            return c.isValid() ? QVariant(c) : QVariant();
        }
        if (s.text == RowForeground::WindowText)
            return QApplication::palette().color(QPalette::WindowText);
        if (s.text == RowForeground::Window)
            return QApplication::palette().color(QPalette::Window);
        if (s.text == RowForeground::OnRed)
            return QColor(Qt::white);
        return {};
    }
    default:
        return {};
    }
}

QVariant ListingModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (m_captions.contains(section))
        return m_captions.value(section);
    const KimlikColumn &c = KimlikSchema::column(section);
    return c.caption.isEmpty() ? c.name : c.caption;
}

void ListingModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void ListingModel::setCaption(int column, const QString &caption)
{
    m_captions.insert(column, caption);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void GridFilter::setColumnFilter(int column, const QString &text)
{
    if (text.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, text);
    invalidateFilter();
}

bool GridFilter::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString cell = sourceModel()->index(row, it.key(), parent).data().toString();
        if (!cell.contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

HeaderBand::HeaderBand(QTableView *table, QWidget *parent) : QWidget(parent), m_table(table)
{
    QHeaderView *h = table->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, &HeaderBand::relayout);
    connect(h, &QHeaderView::sectionMoved, this, &HeaderBand::relayout);
    connect(h, &QHeaderView::geometriesChanged, this, &HeaderBand::relayout);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HeaderBand::relayout);
}

void HeaderBand::setCell(int column, QWidget *w)
{
    w->setParent(this);
    m_cells.insert(column, w);
    relayout();
}

void HeaderBand::relayout()
{
    QHeaderView *h = m_table->horizontalHeader();
    const int left = m_table->frameWidth() + (m_table->verticalHeader()->isVisible() ? m_table->verticalHeader()->width() : 0);
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        QWidget *w = it.value();
        if (h->isSectionHidden(it.key())) {
            w->hide();
            continue;
        }
        const int x = left + h->sectionViewportPosition(it.key());
        w->setGeometry(x, 0, h->sectionSize(it.key()), height());
        w->setVisible(x + w->width() > 0 && x < width());
    }
}

void HeaderBand::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    relayout();
}

RecordGrid::RecordGrid(RecordListing &listing, QWidget *parent) : QWidget(parent), m_listing(listing)
{
    setObjectName(QStringLiteral("cxGrid1"));
    m_model = new ListingModel(listing, this);
    m_model->dateSeparator = [] { return CurrentSettings().dateSeparator; };
    m_filter = new GridFilter(this);
    m_filter->setSourceModel(m_model);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("DBGx"));
    m_view->setModel(m_filter);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(false);
    // Tab leaves the grid for the next control; the arrow keys move between rows.
    m_view->setTabKeyNavigation(false);
    m_view->setSortingEnabled(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(22);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->installEventFilter(this);

    m_filterRow = new HeaderBand(m_view, this);
    m_filterRow->setObjectName(QStringLiteral("FilterRow"));
    m_filterRow->setFixedHeight(24);
    m_filterRow->setAutoFillBackground(true);
    QPalette fp = m_filterRow->palette();
    fp.setColor(QPalette::Window, fp.color(QPalette::Base));
    m_filterRow->setPalette(fp);
    m_hint = new QLabel(QStringLiteral("Arama yapmak için buraya yazınız"), m_filterRow);
    m_hint->setObjectName(QStringLiteral("FilterHint"));
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setAlignment(Qt::AlignCenter);
    QPalette hp = m_hint->palette();
    hp.setColor(QPalette::WindowText, hp.color(QPalette::PlaceholderText));
    m_hint->setPalette(hp);
    for (int c = 0; c < KimlikSchema::count(); ++c) {
        auto *e = new QLineEdit;
        e->setObjectName(QStringLiteral("Filter_") + KimlikSchema::column(c).name);
        e->setFrame(false);
        e->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        e->setPalette(p);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, c](const QString &t) {
            m_filter->setColumnFilter(c, t);
            m_hint->setVisible(!m_filter->isActive());
            updateFooter();
            Q_EMIT filterTextChanged();
        });
        m_filterEdits << e;
        m_filterRow->setCell(c, e);
    }
    m_hint->raise();

    m_footer = new HeaderBand(m_view, this);
    m_footer->setObjectName(QStringLiteral("Footer"));
    m_footer->setFixedHeight(22);
    m_count = new QLabel(QStringLiteral("0"));
    m_count->setObjectName(QStringLiteral("FooterCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setFrameShape(QFrame::StyledPanel);
    m_footer->setCell(KimlikSchema::indexOf(QStringLiteral("KIMLIKID")), m_count);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_filterRow);
    l->addWidget(m_view, 1);
    l->addWidget(m_footer);

    connect(m_view, &QTableView::doubleClicked, this, [this] { Q_EMIT showRecordRequested(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_refreshing)
            return;
        const int row = currentListingRow();
        m_listing.setCurrent(row);
        Q_EMIT currentListingRowChanged(row);
    });
    connect(m_filter, &QAbstractItemModel::modelReset, this, &RecordGrid::updateFooter);
    setColumnsForCheckOut(false);
}

QLineEdit *RecordGrid::filterEdit(const QString &column) const
{
    return m_filterEdits.value(KimlikSchema::indexOf(column));
}

int RecordGrid::listedCount() const { return m_filter->rowCount(); }

void RecordGrid::setColumnsForCheckOut(bool exitSystem)
{
    QHeaderView *h = m_view->horizontalHeader();
    for (int c = 0; c < KimlikSchema::count(); ++c)
        h->setSectionHidden(c, true);
    int visual = 0;
    for (const DefaultColumn &d : kDefaultColumns) {
        const int c = KimlikSchema::indexOf(QString::fromLatin1(d.name));
        const bool checkOut = qstrcmp(d.name, "COUTTARIHI") == 0;
        if (checkOut && !exitSystem)
            continue;
        h->setSectionHidden(c, false);
        h->moveSection(h->visualIndex(c), visual++);
        h->resizeSection(c, checkOut ? 100 : d.width);
    }
    m_designWidths.clear();
    for (const DefaultColumn &d : kDefaultColumns) {
        const int c = KimlikSchema::indexOf(QString::fromLatin1(d.name));
        if (!h->isSectionHidden(c))
            m_designWidths.insert(c, h->sectionSize(c));
    }
    fillWidth();
    m_filterRow->relayout();
    m_footer->relayout();
}

void RecordGrid::refresh()
{
    m_refreshing = true;
    m_model->refresh();
    m_refreshing = false;
    const int cur = m_listing.current();
    if (cur >= 0) {
        const QModelIndex at = m_filter->mapFromSource(m_model->index(cur, 0));
        if (at.isValid()) {
            m_refreshing = true;
            m_view->setCurrentIndex(at);
            m_refreshing = false;
            m_view->scrollTo(at);
        }
    }
    updateFooter();
}

void RecordGrid::fillWidth()
{
    // The designed widths, stretched in proportion to fill the grid.
    int total = 0;
    for (int w : std::as_const(m_designWidths))
        total += w;
    const int room = m_view->viewport()->width();
    if (total <= 0 || room <= total)
        return;
    QHeaderView *h = m_view->horizontalHeader();
    int used = 0, last = -1;
    for (auto it = m_designWidths.cbegin(); it != m_designWidths.cend(); ++it) {
        const int w = it.value() * room / total;
        h->resizeSection(it.key(), w);
        used += w;
        if (last < 0 || h->visualIndex(it.key()) > h->visualIndex(last))
            last = it.key();
    }
    if (last >= 0)
        h->resizeSection(last, h->sectionSize(last) + room - used);
}

void RecordGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fillWidth();
    updateFooter();
}

int RecordGrid::currentListingRow() const
{
    const QModelIndex at = m_view->currentIndex();
    return at.isValid() ? m_filter->mapToSource(at).row() : -1;
}

void RecordGrid::updateFooter()
{
    m_count->setText(QString::number(listedCount()));
    m_hint->setGeometry(0, 0, m_filterRow->width(), m_filterRow->height());
}

bool RecordGrid::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == m_view)
        Q_EMIT entered();
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        m_hint->setVisible(!m_filter->isActive() && !m_filterEdits.contains(qobject_cast<QLineEdit *>(QApplication::focusWidget())));
    if (e->type() == QEvent::Resize)
        updateFooter();
    return QWidget::eventFilter(o, e);
}
