#include "config/ui/TFKimlikTanim.h"

#include "config/ui/FitImageView.h"
#include "config/EException.h"
#include "config/Operator.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The "Başlık" cells: a list of the usual titles that also takes other text.
class TitleDelegate : public QStyledItemDelegate {
public:
    TitleDelegate(const QStringList &choices, QObject *parent) : QStyledItemDelegate(parent), m_choices(choices) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(m_choices);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList m_choices;
};

const char *const kGridNames[] = {"GridAlanTanim", "GridDefaults", "GridPatterns"};

}  // namespace

TFKimlikTanim::TFKimlikTanim(QWidget *parent) : QDialog(parent), m_defs(std::make_unique<DefinitionEditor>())
{
    setObjectName(QStringLiteral("TFKimlikTanim"));
    setWindowTitle(QStringLiteral("FKimlikTanim"));
    resize(820, 600);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstKimliks"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popLst"));
    m_add = m_popup->addAction(QStringLiteral("Yeni Ekle"), this, [this] { guarded([this] { addNew(); }); });
    m_popup->addSeparator();
    m_copy = m_popup->addAction(QStringLiteral("Kopyala"), this, [this] { markCopy(); });
    m_paste = m_popup->addAction(QStringLiteral("Yapıştır"), this, [this] { guarded([this] { paste(); }); });
    m_duplicate = m_popup->addAction(QStringLiteral("Çoğalt"), this, [this] { guarded([this] { duplicate(); }); });
    m_popup->addSeparator();
    m_remove = m_popup->addAction(QStringLiteral("Sil"), this, [this] { guarded([this] { removeSelected(); }); });
    connect(m_popup, &QMenu::aboutToShow, this, &TFKimlikTanim::updateMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup->popup(m_list->viewport()->mapToGlobal(p)); });
    // A click makes the row current before it selects it: show the definition once both are
    // done (the selection change), and on keyboard moves (the current change).
    connect(m_list, &QListWidget::currentTextChanged, this, [this] { showSelected(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { showSelected(); });

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblBaslik"));
    m_ref = new QLineEdit(this);
    m_ref->setObjectName(QStringLiteral("txtBaslik"));
    connect(m_ref, &QLineEdit::editingFinished, this, [this] {
        if (!m_ref->isModified() || selectedName().isEmpty())
            return;
        m_ref->setModified(false);
        guarded([this] { m_defs->setRefText(selectedName(), m_ref->text()); });
    });

    auto *right = new QVBoxLayout;
    auto *head = new QHBoxLayout;
    head->addWidget(m_title);
    head->addWidget(m_ref, 1);
    right->addLayout(head);
    const QString captions[] = {QStringLiteral("Alan Tanımları"), QStringLiteral("Varsayılanlar"),
                                QStringLiteral("Desenler")};
    for (DefinitionEditor::Grid g : DefinitionEditor::kGrids) {
        auto *grid = new QTableWidget(0, 2, this);
        grid->setObjectName(QString::fromLatin1(kGridNames[g]));
        grid->setHorizontalHeaderLabels({QStringLiteral("Başlık"), QStringLiteral("Değer")});
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setColumnWidth(0, 260);
        grid->verticalHeader()->hide();
        grid->setItemDelegateForColumn(0, new TitleDelegate(DefinitionEditor::choices(g), grid));
        connect(grid, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem *item) { rowEdited(g, item); });
        auto *del = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(del, &QShortcut::activated, this, [this, g] { guarded([this, g] { deleteCurrentRow(g); }); });
        m_grids[g] = grid;
        right->addWidget(new QLabel(captions[g], this));
        right->addWidget(grid, 1);
    }
    auto *open = new QPushButton(QStringLiteral("Kimlik Resmi Aç..."), this);
    open->setObjectName(QStringLiteral("Button1"));
    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Kimlik Resmi Aç"), QString(),
            QStringLiteral("Resimler (*.jpg *.jpeg *.png *.tif *.tiff *.bmp);;Tüm dosyalar (*)"));
        if (!path.isEmpty())
            guarded([this, path] { openSampleImage(path); });
    });
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch(1);
    buttons->addWidget(close);
    right->addLayout(buttons);

    m_picturePanel = new QWidget(this);
    m_picturePanel->setObjectName(QStringLiteral("pnlPicture"));
    m_picture = new FitImageView(m_picturePanel);
    m_picture->setObjectName(QStringLiteral("ImageEnView1"));
    auto *pictureLayout = new QVBoxLayout(m_picturePanel);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(m_picture);
    m_picturePanel->hide();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right, 3);
    layout->addWidget(m_picturePanel, 3);

    fillList();
}

TFKimlikTanim::~TFKimlikTanim() = default;

void TFKimlikTanim::ShowForm(QWidget *parent)
{
    TFKimlikTanim editor(parent);
    editor.exec();
}

void TFKimlikTanim::guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

QString TFKimlikTanim::selectedName() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TFKimlikTanim::selectName(const QString &name)
{
    const QList<QListWidgetItem *> found = m_list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        m_list->setCurrentItem(found.first());
        found.first()->setSelected(true);
    }
    showSelected();
}

void TFKimlikTanim::fillList(const QString &select)
{
    m_filling = true;
    m_list->clear();
    m_list->addItems(m_defs->names());
    m_filling = false;
    if (!select.isEmpty())
        selectName(select);
    else
        showSelected();
}

void TFKimlikTanim::showSelected()
{
    if (m_filling)
        return;
    const QString name = selectedName();
    m_title->setText(name);
    m_ref->setText(name.isEmpty() ? QString() : m_defs->refText(name));
    m_ref->setModified(false);
    m_ref->setEnabled(!name.isEmpty());
    for (DefinitionEditor::Grid g : DefinitionEditor::kGrids)
        fillGrid(g);
}

void TFKimlikTanim::fillGrid(DefinitionEditor::Grid g)
{
    QTableWidget *grid = m_grids[g];
    const QString name = selectedName();
    m_filling = true;
    grid->setRowCount(0);
    grid->setEnabled(!name.isEmpty());
    if (!name.isEmpty()) {
        const QList<IniFile::Entry> rows = m_defs->rows(name, g);
        grid->setRowCount(int(rows.size()) + 1);  // the last row takes a new entry
        for (int r = 0; r < rows.size(); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(rows[r].key));
            grid->setItem(r, 1, new QTableWidgetItem(rows[r].value));
        }
    }
    m_filling = false;
}

void TFKimlikTanim::rowEdited(DefinitionEditor::Grid g, QTableWidgetItem *item)
{
    if (m_filling || selectedName().isEmpty())
        return;
    QTableWidget *grid = m_grids[g];
    const int r = item->row();
    const QString key = grid->item(r, 0) ? grid->item(r, 0)->text() : QString();
    const QString value = grid->item(r, 1) ? grid->item(r, 1)->text() : QString();
    if (key.trimmed().isEmpty())
        return;
    guarded([&] { m_defs->postRow(selectedName(), g, key, value); });
    if (r == grid->rowCount() - 1) {
        m_filling = true;
        grid->setRowCount(grid->rowCount() + 1);
        m_filling = false;
    }
}

void TFKimlikTanim::deleteCurrentRow(DefinitionEditor::Grid g)
{
    QTableWidget *grid = m_grids[g];
    const int r = grid->currentRow();
    if (r < 0 || selectedName().isEmpty())
        return;
    const QString key = grid->item(r, 0) ? grid->item(r, 0)->text() : QString();
    if (!key.isEmpty())
        m_defs->deleteRow(selectedName(), g, key);
    m_filling = true;
    if (r < grid->rowCount() - 1)
        grid->removeRow(r);
    m_filling = false;
}

void TFKimlikTanim::updateMenu()
{
    const bool selected = !selectedName().isEmpty();
    m_copy->setEnabled(selected);
    m_duplicate->setEnabled(selected);
    m_remove->setEnabled(selected);
    m_paste->setEnabled(CopyIndex >= 0);
}

void TFKimlikTanim::addNew()
{
    const std::optional<QString> name = currentOperator().inputText(QStringLiteral("Ekle"), DefinitionText::NamePrompt, QString());
    if (!name || name->isEmpty())
        return;
    if (m_defs->add(*name))
        fillList(*name);
}

void TFKimlikTanim::markCopy()
{
    if (!selectedName().isEmpty())
        CopyIndex = m_list->currentRow();
}

void TFKimlikTanim::paste()
{
    const QString target = selectedName();
    if (CopyIndex < 0 || CopyIndex >= m_list->count() || target.isEmpty())
        return;
    // Whatever now sits at the marked position is the source.
    const QString source = m_list->item(CopyIndex)->text();
    if (!AskYesNo(source + DefinitionText::PasteMiddle + target + DefinitionText::PasteEnd))
        return;
    m_defs->copy(source, target);
    showSelected();
}

void TFKimlikTanim::duplicate()
{
    const QString source = selectedName();
    if (source.isEmpty())
        return;
    const std::optional<QString> name = currentOperator().inputText(QStringLiteral("Çoğalt"), DefinitionText::NamePrompt, QString());
    if (!name || name->isEmpty())
        return;
    if (m_defs->duplicate(source, *name))
        fillList(*name);
}

void TFKimlikTanim::removeSelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    m_defs->remove(name);
    fillList();
}

void TFKimlikTanim::openSampleImage(const QString &path)
{
    QImageReader reader(path);
    const QImage img = reader.read();
    if (img.isNull())
        throw EException(QStringLiteral("Resim açılamadı: %1 (%2)").arg(path, reader.errorString()));
    m_picture->setImage(img);
    resize(1300, height());
    m_picturePanel->show();
}
