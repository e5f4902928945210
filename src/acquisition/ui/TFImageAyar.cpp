#include "acquisition/ui/TFImageAyar.h"

#include "acquisition/scan/ScanService.h"
#include "config/AppHome.h"
#include "config/ConfigTextFile.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "config/ui/TFKimlikTanim.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kIni = QStringLiteral("Kovalix");
const int kDefinitionsPage = 3;  // "Barkodlu Kimlik Tanımları"
}  // namespace

TFImageAyar::TFImageAyar(ScanService &scans, QWidget *parent) : QDialog(parent), m_scans(scans)
{
    setObjectName(QStringLiteral("TFImageAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    resize(1040, 660);

    auto *group = new QGroupBox(QStringLiteral("Tarayıcı Seç"), this);
    m_scanners = new QComboBox(group);
    m_scanners->setObjectName(QStringLiteral("CB_TARAYICISEC"));
    m_scanners->setMinimumWidth(280);
    auto *refresh = new QPushButton(QStringLiteral("Tarayıcı Listesini Yenile"), group);
    refresh->setObjectName(QStringLiteral("btnYenile"));
    m_refresh = refresh;
    auto *save = new QPushButton(QStringLiteral("Ayarları ve Tarayıcıyı Kaydet"), group);
    save->setObjectName(QStringLiteral("btnKaydet"));
    auto *quit = new QPushButton(QStringLiteral("Kaydetmeden Çık"), group);
    quit->setObjectName(QStringLiteral("btnCik"));
    m_search = new QLineEdit(group);
    m_search->setObjectName(QStringLiteral("edtAra"));
    m_search->setPlaceholderText(QStringLiteral("Ara"));
    auto *findButton = new QPushButton(QStringLiteral("Bul"), group);
    findButton->setObjectName(QStringLiteral("btnBul"));

    auto *row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("Açılışta Otomatik Seçilecek Tarayıcı "), group));
    row1->addWidget(m_scanners, 1);
    row1->addWidget(refresh);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(save);
    row2->addWidget(quit);
    row2->addStretch(1);
    row2->addWidget(new QLabel(QStringLiteral("Ara"), group));
    row2->addWidget(m_search);
    row2->addWidget(findButton);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(row1);
    groupLayout->addLayout(row2);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab in sight: no scroll arrows hiding the last ones.
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideNone);
    for (const ConfigPage &page : ConfigPages()) {
        auto *editor = new QPlainTextEdit(m_pages);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->viewport()->installEventFilter(this);
        m_pages->addTab(editor, page.caption);
        m_editors << editor;
        m_encodings << QByteArray();
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pages, 1);

    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { refreshScanners(); }); });
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveAll(); }); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(findButton, &QPushButton::clicked, this, &TFImageAyar::find);
}

void TFImageAyar::guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

void TFImageAyar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_pages->setCurrentIndex(0);
    loadPages();
    // The window is there at once; the list (seconds with network backends) follows. Until
    // then it holds the chosen name, so that saving early keeps it.
    const QString chosen = ReadSetting(kIni, QStringLiteral("Common"), QStringLiteral("Default Scanner"), QString());
    if (m_scanners->count() == 0 && !chosen.isEmpty())
        m_scanners->addItem(chosen, chosen);
    QTimer::singleShot(0, this, [this] { guarded([this] { refreshScanners(); }); });
}

void TFImageAyar::done(int result)
{
    // Closing while the list is read: stop waiting for it.
    if (m_listing)
        m_scans.cancel();
    QDialog::done(result);
}

void TFImageAyar::loadPages()
{
    for (int i = 0; i < m_editors.size(); ++i) {
        const ConfigText t = ReadConfigText(AppHome::path(ConfigPages()[i].file));
        m_encodings[i] = t.encoding;
        if (t.exists)
            m_editors[i]->setPlainText(t.text);
    }
}

void TFImageAyar::refreshScanners()
{
    if (m_listing)
        return;
    m_listing = true;
    m_refresh->setEnabled(false);
    const auto listed = qScopeGuard([this] {
        m_listing = false;
        m_refresh->setEnabled(true);
    });
    const QList<ScannerDevice> devices = m_scans.devices();
    if (m_scans.scanner().cancelRequested())
        return;  // the clerk stopped waiting: the list stays as it was
    m_scanners->clear();
    if (devices.isEmpty())
        throw EException(ScanText::NoScanner);
    for (const ScannerDevice &d : devices)
        m_scanners->addItem(d.name, d.id);
    const QString chosen = ReadSetting(kIni, QStringLiteral("Common"), QStringLiteral("Default Scanner"), QString());
    int index = m_scanners->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !chosen.isEmpty())  // a device name chosen on the command line
        index = m_scanners->findData(chosen);
    m_scanners->setCurrentIndex(index);
}

void TFImageAyar::find()
{
    QPlainTextEdit *settings = m_editors.first();
    const qsizetype at = FindConfigText(settings->toPlainText(), m_search->text());
    if (at < 0)
        return;
    m_pages->setCurrentIndex(0);
    settings->setFocus();
    QTextCursor c(settings->document());
    c.setPosition(int(at));
    c.setPosition(int(at + m_search->text().size()), QTextCursor::KeepAnchor);
    settings->setTextCursor(c);
}

void TFImageAyar::saveAll()
{
    QDir().mkpath(AppHome::path(QStringLiteral("Config")));
    for (const QString &file : ConfigSaveOrder()) {
        int i = 0;
        while (ConfigPages()[i].file != file)
            ++i;
        WriteConfigText(AppHome::path(file), m_editors[i]->toPlainText(), m_encodings[i]);
    }
    // The list wins over the edited text.
    WriteSetting(kIni, QStringLiteral("Common"), QStringLiteral("Default Scanner"), m_scanners->currentText());
    accept();
    currentOperator().showMessage(QStringLiteral("Tarayıcı ve OCR Ayarlarınız Kaydedildi"));
}

void TFImageAyar::editDefinitions()
{
    TFKimlikTanim::ShowForm(this);
    // The editor wrote the file: show what it holds now, so that a later save keeps it.
    const ConfigText t = ReadConfigText(AppHome::path(ConfigPages()[kDefinitionsPage].file));
    m_encodings[kDefinitionsPage] = t.encoding;
    m_editors[kDefinitionsPage]->setPlainText(t.text);
}

bool TFImageAyar::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && watched == m_editors[kDefinitionsPage]->viewport()) {
        guarded([this] { editDefinitions(); });
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TFImageAyar::Execute(ScanService &scans, QWidget *parent, const std::function<void()> &reloadWindow)
{
    {
        TFImageAyar window(scans, parent);
        window.exec();
    }
    LoadSettings();
    LoadWindowSettings();
    if (reloadWindow)
        reloadWindow();
    const QString name = ReadSetting(kIni, QStringLiteral("Common"), QStringLiteral("Default Scanner"), QString());
    CurrentSettings().scannerName = name;
    ShowStatus(ScannerStatusText(name, CurrentSettings().resolution));
}
