#include "services/ui/TFEkKart.h"

#include "acquisition/scan/ScanService.h"
#include "config/ui/FitImageView.h"
#include "config/EException.h"
#include "config/Operator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QImageReader>
#include <QPushButton>
#include <QTabWidget>
#include <QTransform>
#include <QVBoxLayout>

TFEkKart::TFEkKart(ExtraCards &cards, ScanService &scans, QWidget *parent)
    : QDialog(parent), m_cards(cards), m_scans(scans)
{
    setObjectName(QStringLiteral("TFEkKart"));
    setWindowTitle(QStringLiteral("Kart Bilgisi"));
    resize(760, 560);

    auto *heading = new QLabel(QStringLiteral("Kart Bilgisi"), this);
    heading->setObjectName(QStringLiteral("pnlBaslik"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    auto *turn = new QPushButton(QStringLiteral("Çevir"), this);
    turn->setObjectName(QStringLiteral("btnCevir"));
    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(turn);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    const QString captions[] = {QStringLiteral("1. Kart "), QStringLiteral("2. Kart"), QStringLiteral("3. Kart"),
                                QStringLiteral("4. Kart"), QStringLiteral("5. Kart")};
    for (int k = 0; k < ExtraCards::kCards; ++k) {
        m_views[k] = new FitImageView(m_pages);
        m_views[k]->setObjectName(QStringLiteral("IV%1").arg(k + 1));
        m_pages->addTab(m_views[k], captions[k]);
    }

    auto *scanButton = new QPushButton(QStringLiteral("Tara"), this);
    scanButton->setObjectName(QStringLiteral("btnTara"));
    auto *file = new QPushButton(QStringLiteral("Dosyadan Seç"), this);
    file->setObjectName(QStringLiteral("btnDosyadan"));
    auto *clear = new QPushButton(QStringLiteral("Sil"), this);
    clear->setObjectName(QStringLiteral("btnSil"));
    auto *save = new QPushButton(QStringLiteral("Oku && Kaydet"), this);
    save->setObjectName(QStringLiteral("btnKaydet"));
    auto *close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(scanButton);
    bottom->addWidget(file);
    bottom->addWidget(clear);
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    connect(turn, &QPushButton::clicked, this, &TFEkKart::rotate);
    connect(scanButton, &QPushButton::clicked, this, [this] { guarded([this] { scan(); }); });
    connect(file, &QPushButton::clicked, this, [this] { guarded([this] { fromFile(); }); });
    connect(clear, &QPushButton::clicked, this, &TFEkKart::clearCard);
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveAndClose(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    const ExtraCards::Images stored = m_cards.load();
    for (int k = 0; k < ExtraCards::kCards; ++k)
        m_views[k]->setImage(stored[k]);
    m_pages->setCurrentIndex(0);
}

void TFEkKart::Execute(ExtraCards &cards, ScanService &scans, QWidget *parent)
{
    // The window belongs to the record listed when it opened, whatever a read does meanwhile.
    cards.pin();
    struct Unpin {
        ExtraCards &c;
        ~Unpin() { c.unpin(); }
    } unpin{cards};
    try {
        TFEkKart window(cards, scans, parent);
        window.exec();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

void TFEkKart::guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

int TFEkKart::current() const { return qBound(0, m_pages->currentIndex(), ExtraCards::kCards - 1); }

void TFEkKart::scan()
{
    QImage card;
    if (m_scans.ScanCard(card))
        m_views[current()]->setImage(card);
}

void TFEkKart::fromFile()
{
    if (const std::optional<QString> path = currentOperator().pickImageFile())
        loadCard(*path);
}

void TFEkKart::loadCard(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw EException(QStringLiteral("Kart resmi okunamadı: ") + path + QStringLiteral(" (")
                         + reader.errorString() + QLatin1Char(')'));
    m_views[current()]->setImage(image);
}

void TFEkKart::clearCard() { m_views[current()]->clear(); }

void TFEkKart::rotate()
{
    FitImageView *v = m_views[current()];
    if (!v->isEmpty())
        v->setImage(v->image().transformed(QTransform().rotate(90)));  // clockwise on screen
}

void TFEkKart::saveAndClose()
{
    ExtraCards::Images images;
    for (int k = 0; k < ExtraCards::kCards; ++k)
        images[k] = m_views[k]->image();
    m_cards.save(images);
    accept();
}
