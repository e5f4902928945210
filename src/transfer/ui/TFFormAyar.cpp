#include "transfer/ui/TFFormAyar.h"

#include "config/EException.h"
#include "config/Operator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cross-hair in a circle: the target the operator drags.
QPixmap targetPixmap()
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(180, 0, 0), 3));
    p.drawEllipse(QPointF(20, 20), 14, 14);
    p.drawEllipse(QPointF(20, 20), 5, 5);
    p.drawLine(20, 1, 20, 12);
    p.drawLine(20, 28, 20, 39);
    p.drawLine(1, 20, 12, 20);
    p.drawLine(28, 20, 39, 20);
    return pm;
}

QLabel *boldLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

TargetIcon::TargetIcon(WindowSystem *windows, ControlTree *controls, QWidget *parent)
    : QLabel(parent), m_pointer(windows, controls)
{
    setObjectName(QStringLiteral("Image1"));
    setPixmap(targetPixmap());
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Hedefi sürükleyip hotel programındaki alanın üzerine bırakınız"));
}

void TargetIcon::beginDrag()
{
    m_dragging = true;
}

void TargetIcon::dragTo(const QPoint &global)
{
    if (m_dragging)
        m_pointer.hover(global);
}

void TargetIcon::dropAt(const QPoint &global)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const ControlUnderPointer::Hit hit = m_pointer.drop(global);
    if (hit)
        Q_EMIT picked(hit.window, hit.control->roleName(), hit.path);
}

void TargetIcon::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    grabMouse(Qt::CrossCursor);
    beginDrag();
}

void TargetIcon::mouseMoveEvent(QMouseEvent *e)
{
    dragTo(e->globalPosition().toPoint());
}

void TargetIcon::mouseReleaseEvent(QMouseEvent *e)
{
    releaseMouse();
    dropAt(e->globalPosition().toPoint());
}

TFFormAyar::TFFormAyar(const IdentityForm &form, WindowSystem *windows, ControlTree *controls, QWidget *parent)
    : QDialog(parent), m_setup(form)
{
    setObjectName(QStringLiteral("TFFormAyar"));
    setWindowTitle(QStringLiteral("Form Ayarla"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    auto *top = new QWidget(this);
    auto *grid = new QGridLayout(top);
    grid->addWidget(new QLabel(QStringLiteral("Ana Pencere"), top), 0, 0);
    m_caption = boldLabel(QStringLiteral("AnaPencereAdi"), top);
    grid->addWidget(m_caption, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Class"), top), 1, 0);
    m_class = boldLabel(QStringLiteral("AnaPencereTipi"), top);
    grid->addWidget(m_class, 1, 1);
    auto *formBox = new QGroupBox(QStringLiteral("Form No"), top);
    formBox->setObjectName(QStringLiteral("RGFormNo"));
    auto *formLayout = new QHBoxLayout(formBox);
    m_formNo = new QButtonGroup(this);
    for (int n : {1, 2}) {
        auto *b = new QRadioButton(QString::number(n), formBox);
        m_formNo->addButton(b, n);
        formLayout->addWidget(b);
    }
    m_formNo->button(1)->setChecked(true);
    grid->addWidget(formBox, 0, 2, 2, 1);
    m_web = new QCheckBox(QStringLiteral("Aktarılacak Form Web Sayfasıdır"), top);
    m_web->setObjectName(QStringLiteral("cbWebeAktar"));
    grid->addWidget(m_web, 2, 0, 1, 3);
    m_classNameLabel = new QLabel(top);
    m_classNameLabel->setObjectName(QStringLiteral("ClassNameLabel"));
    m_classNameLabel->hide();
    m_pathLabel = new QLabel(top);
    m_pathLabel->setObjectName(QStringLiteral("KoordinatLabel"));
    m_pathLabel->hide();

    m_vle = new QTableWidget(0, 2, this);
    m_vle->setObjectName(QStringLiteral("VLE"));
    m_vle->setHorizontalHeaderLabels({QStringLiteral("Aktarılacak  Bilgi"), QStringLiteral("Aktarılacak  Yer")});
    m_vle->setColumnWidth(0, 180);
    m_vle->setColumnWidth(1, 240);
    m_vle->verticalHeader()->hide();
    m_vle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vle->setSelectionMode(QAbstractItemView::SingleSelection);

    m_icon = new TargetIcon(windows, controls, this);
    m_message = new QLabel(QStringLiteral("Listeden Alanı Seçip Eşleştirmek İstediğiniz Alana Hedefi Sürükleyiniz"), this);
    m_message->setObjectName(QStringLiteral("LMesaj"));
    m_message->setWordWrap(true);

    auto *clear = new QPushButton(QStringLiteral("Temizle"), this);
    clear->setObjectName(QStringLiteral("Button1"));
    auto *save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton *b : {clear, save, close})
        b->setAutoDefault(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_vle, 1);
    middle->addWidget(m_icon, 0, Qt::AlignTop);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(clear);
    bottom->addWidget(save);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(middle, 1);
    layout->addWidget(m_message);
    layout->addLayout(bottom);
    resize(560, 620);

    connect(m_formNo, &QButtonGroup::idClicked, this, [this](int n) {
        m_setup.chooseForm(n);
        showSetup();
    });
    connect(m_web, &QCheckBox::clicked, this, [this](bool on) {
        const QString hint = TargetFormSetup::setWebSwitch(on);
        if (!hint.isEmpty())
            currentOperator().showMessage(hint);
    });
    connect(m_vle, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_setup.setCurrentRow(row);
        m_message->setText(m_setup.rowMessage());
    });
    connect(m_vle, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == 1)
            m_setup.setValue(row, m_vle->item(row, 1)->text());
    });
    connect(m_icon, &TargetIcon::picked, this, &TFFormAyar::onPicked);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (!AskYesNo(QStringLiteral("Gönderilecek Form Tanımlarınız Silinecektir ; Emin misiniz ?")))
            return;
        m_setup.clear();
        showSetup();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (!AskYesNo(QStringLiteral("Ayarları Kaydetmek İstiyor musunuz ?")))
            return;
        try {
            m_setup.save();
            currentOperator().showMessage(QStringLiteral("Ayarlar Kaydedildi"));
        } catch (const EException &e) {
            currentOperator().showError(e.message());
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    showSetup();
    // The switch as stored; checking the box shows the web hint at once.
    if (TargetFormSetup::webSwitch()) {
        m_web->setChecked(true);
        currentOperator().showMessage(TargetFormSetup::setWebSwitch(true));
    }
}

void TFFormAyar::showSetup()
{
    m_caption->setText(m_setup.caption());
    m_class->setText(m_setup.windowClass());
    const QSignalBlocker block(m_vle);
    m_vle->setRowCount(m_setup.rows().size());
    for (int i = 0; i < m_setup.rows().size(); ++i) {
        auto *key = new QTableWidgetItem(m_setup.rows().at(i).first);
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        m_vle->setItem(i, 0, key);
        m_vle->setItem(i, 1, new QTableWidgetItem(m_setup.rows().at(i).second));
    }
    m_vle->setCurrentCell(m_setup.currentRow(), 0);
}

void TFFormAyar::onPicked(const TopWindow &root, const QString &controlClass, const QString &path)
{
    try {
        m_setup.pick(root, controlClass, path);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        return;
    }
    m_classNameLabel->setText(controlClass);
    m_pathLabel->setText(path);
    showSetup();
    m_message->setText(m_setup.rowMessage());
}
