#include "transfer/ui/TFAktar.h"

#include "config/EException.h"
#include "config/Operator.h"
#include "recognition/IdentityForm.h"
#include "store/DbValues.h"
#include "store/KimlikSchema.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct GridColumn {
    const char *name;
    const char *caption;
    bool date;
    bool hidden;
};
const GridColumn kColumns[] = {
    {"SIRA", "Sıra", false, false},           {"ODANO", "Oda No", false, false},
    {"AD", "Adı", false, false},              {"SOYAD", "Soyadı", false, false},
    {"DURUM", "Durumu", false, false},        {"DOGUMTARIHI", "Doğum Tarihi", true, false},
    {"CITARIHI", "Geliş", true, false},       {"COUTTARIHI", "Ayrılış", true, false},
    {"KNO", "KNO", false, true},              {"REZKISIID", "REZKISIID", false, true},
    {"MID", "MID", false, true},
};

}  // namespace

TFAktar::TFAktar(HotelDesk &desk, const QString &surname, QWidget *parent)
    : QDialog(parent), m_desk(desk), m_surname(surname)
{
    setObjectName(QStringLiteral("TFAktar"));
    setWindowTitle(QStringLiteral("Profile Aktar"));
    resize(900, 520);

    auto *top = new QGroupBox(QStringLiteral("Misafir Listesi"), this);
    auto *topRow = new QHBoxLayout(top);
    topRow->addWidget(new QLabel(QStringLiteral("Geliş Tarihi"), top));
    m_date = new QDateEdit(QDate::currentDate(), top);
    m_date->setObjectName(QStringLiteral("GelisD"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    topRow->addWidget(m_date);
    auto *read = new QPushButton(QStringLiteral("&Listele"), top);
    read->setObjectName(QStringLiteral("SBOku"));
    topRow->addWidget(read);
    auto *state = new QGroupBox(QStringLiteral("Durumu"), top);
    state->setObjectName(QStringLiteral("RGDurum"));
    auto *stateRow = new QHBoxLayout(state);
    m_reserved = new QRadioButton(QStringLiteral("Rezervasyon"), state);
    m_checkedIn = new QRadioButton(QStringLiteral("Checked In"), state);
    m_reserved->setChecked(true);
    stateRow->addWidget(m_reserved);
    stateRow->addWidget(m_checkedIn);
    topRow->addWidget(state);
    topRow->addStretch();

    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_footer = new QLabel(this);

    auto *bottom = new QHBoxLayout;
    m_aktar = new QToolButton(this);
    m_aktar->setObjectName(QStringLiteral("SBAktar"));
    m_aktar->setText(QStringLiteral("Aktar"));
    m_aktar->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(m_aktar);
    m_overwrite = menu->addAction(QStringLiteral("Tüm Bilgileri Üzerine Yazarak Aktar"));
    m_aktar->setMenu(menu);
    m_print = new QPushButton(QStringLiteral("Yazdır"), this);
    m_print->setObjectName(QStringLiteral("SBYaz"));
    m_print->setToolTip(QStringLiteral("Dizayn Etmek İçin Önce Ctrl Basınız"));
    m_print->hide();
    m_checkIn = new QPushButton(QStringLiteral("CheckIn Yap"), this);
    m_checkIn->setObjectName(QStringLiteral("SBCIn"));
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    bottom->addWidget(m_aktar);
    bottom->addWidget(m_print);
    bottom->addWidget(m_checkIn);
    bottom->addStretch();
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
    layout->addLayout(bottom);

    connect(read, &QPushButton::clicked, this, &TFAktar::SBOkuClick);
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_shown)
            SBOkuClick();
    });
    connect(m_reserved, &QRadioButton::clicked, this, &TFAktar::SBOkuClick);
    connect(m_checkedIn, &QRadioButton::clicked, this, &TFAktar::SBOkuClick);
    connect(m_aktar, &QToolButton::clicked, this, [this] { SBAktarClick(false); });
    connect(m_overwrite, &QAction::triggered, this, [this] { SBAktarClick(true); });
    connect(m_checkIn, &QPushButton::clicked, this, &TFAktar::SBCInClick);
    connect(m_print, &QPushButton::clicked, this, &TFAktar::SBYazClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Keyboard preview: a key anywhere in the dialog tells whether exactly Ctrl is held.
    qApp->installEventFilter(this);
}

void TFAktar::setPrintCard(std::function<void(bool)> print)
{
    m_printCard = std::move(print);
    m_print->setVisible(bool(m_printCard));
}

void TFAktar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    m_date->setDate(QDate::currentDate());
    m_shown = true;
    SBOkuClick();
}

bool TFAktar::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == this || isAncestorOf(w)))
            m_ctrlOnly = static_cast<QKeyEvent *>(e)->modifiers() == Qt::ControlModifier;
    }
    return QDialog::eventFilter(o, e);
}

void TFAktar::guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
    showList();
}

void TFAktar::SBOkuClick()
{
    guarded([this] { m_desk.readList(m_date->date(), m_checkedIn->isChecked(), m_surname); });
}

void TFAktar::SBAktarClick(bool overwrite)
{
    guarded([&] {
        const QModelIndex i = m_grid->currentIndex();
        m_desk.setCurrent(i.isValid() ? i.row() : -1);
        m_desk.transfer(overwrite);
    });
}

void TFAktar::SBCInClick()
{
    guarded([&] {
        const QModelIndex i = m_grid->currentIndex();
        m_desk.setCurrent(i.isValid() ? i.row() : -1);
        m_desk.checkIn();
    });
}

void TFAktar::SBYazClick()
{
    const bool design = m_ctrlOnly;
    m_ctrlOnly = false;
    if (!m_printCard)
        return;
    try {
        m_printCard(design);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

void TFAktar::showList()
{
    const HotelResult &list = m_desk.list();
    m_model->clear();
    QStringList captions;
    for (const GridColumn &c : kColumns)
        captions << QString::fromUtf8(c.caption);
    m_model->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < list.rows.size(); ++r) {
        QList<QStandardItem *> items;
        for (const GridColumn &c : kColumns) {
            const QVariant v = list.value(r, QLatin1String(c.name));
            QString text;
            if (c.date) {
                const QDateTime dt = DbValues::fromDb(ColumnKind::DateTime, v).toDateTime();
                text = dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
            } else if (!v.isNull()) {
                text = v.toString();
            }
            items << new QStandardItem(text);
        }
        m_model->appendRow(items);
    }
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->setColumnHidden(c, kColumns[c].hidden);
    m_footer->setText(QStringLiteral("Kayıt Sayısı: %1").arg(list.rows.size()));
    selectCurrent();
}

void TFAktar::selectCurrent()
{
    const int row = m_desk.current();
    if (row >= 0 && row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, 0));
}

void OpenHotelTransfer(QWidget *parent, const IdentityForm &record, std::function<void()> count,
                       std::function<void(bool)> print)
{
    try {
        SqlHotelDb db(HotelConnectionSetting());
        db.open();
        HotelDesk desk(db, HotelOptions::fromSettings());
        desk.record = GuestRecord::fromForm(record);
        desk.countTransfer = std::move(count);
        TFAktar dialog(desk, record.text(QStringLiteral("EDIT_SOYADI")), parent);
        dialog.setPrintCard(std::move(print));
        dialog.exec();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}
