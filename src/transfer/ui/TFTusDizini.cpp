#include "transfer/ui/TFTusDizini.h"

#include "store/KimlikSchema.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFTusDizini::TFTusDizini(KeyboardTrackerFactory trackers, QWidget *parent)
    : QDialog(parent), m_trackers(std::move(trackers))
{
    setObjectName(QStringLiteral("TFTusDizini"));
    setWindowTitle(QStringLiteral("Tuş Dizini Oluştur"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);

    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_memo2->setReadOnly(true);
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_columns = new QComboBox(this);
    m_columns->setObjectName(QStringLiteral("ComboBox1"));
    m_columns->addItems(KimlikSchema::columnNames());

    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *clear = button("Button3", "Temizle");
    QPushButton *add = button("Button4", "Ekle");
    QPushButton *start = button("Button1", "Başlat");
    QPushButton *close = button("Button2", "Kapat");

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_columns, 1);
    buttons->addWidget(add);
    buttons->addWidget(clear);
    buttons->addWidget(start);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo2);
    layout->addWidget(m_memo1);
    layout->addLayout(buttons);
    setFixedSize(520, 300);

    connect(add, &QPushButton::clicked, this, [this] {
        m_recorder.addField(m_columns->currentText());
        m_memo2->setPlainText(m_recorder.text());
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_recorder.clear();
        m_memo2->clear();
    });
    connect(start, &QPushButton::clicked, this, &TFTusDizini::startTracking);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

TFTusDizini::~TFTusDizini()
{
    if (m_tracker)
        m_tracker->stop();
}

void TFTusDizini::startTracking()
{
    if (!m_tracker && m_trackers)
        m_tracker = m_trackers();
    // Without a tracker on this desktop the command does nothing visible.
    if (!m_tracker)
        return;
    const KeyboardTracker::StartResult r = m_tracker->start([this](int code) { onKey(code); });
    const QString text = KeySequenceRecorder::startMessage(r);
    if (!text.isEmpty())
        QMessageBox::information(this, windowTitle(), text);
    m_recorder.restart();
}

void TFTusDizini::onKey(int code)
{
    m_recorder.key(code);
    m_memo2->setPlainText(m_recorder.text());
}
