#include "app/KindPicker.h"

#include "config/Definitions.h"
#include "config/IniFile.h"
#include "recognition/DocumentKinds.h"
#include "recognition/ReadState.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

KindPicker::KindPicker(const QStringList &kinds, Mode mode, const QImage &preview, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFKimlikSec"));
    setWindowTitle(QStringLiteral("Kimlik Seçimi"));
    auto *l = new QVBoxLayout(this);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("IMAGE_SEC"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(360, 230);
    m_preview->setFrameShape(QFrame::StyledPanel);
    if (mode == ReadMode && !preview.isNull())
        m_preview->setPixmap(QPixmap::fromImage(preview.scaled(360, 230, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    else
        m_preview->hide();
    l->addWidget(m_preview);

    auto *caption = new QLabel(QStringLiteral("Lütfen okunacak kimliği seçiniz veya yazınız"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    l->addWidget(caption);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cbKimlikTipi"));
    m_combo->addItems(kinds);
    m_combo->setEditable(mode == TeachMode);
    const int undefinedAt = kinds.indexOf(DocumentKind::Undefined);
    m_combo->setCurrentIndex(undefinedAt >= 0 ? undefinedAt : 0);
    l->addWidget(m_combo);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *go = buttons->addButton(QStringLiteral("Devam"), QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("btnDevam"));
    go->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnVazgec"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    m_combo->setFocus();
}

QString KindPicker::chosenKind() const { return m_combo->currentText(); }

QStringList KindPicker::standardKinds()
{
    QStringList kinds = DocumentKind::pickerFixedKinds();
    IniFile ini;
    if (IniFile::load(Definitions::areaFilePath(), ini))
        for (const QString &name : ini.sections())
            if (!name.isEmpty() && !kinds.contains(name))
                kinds << name;
    return kinds;
}
