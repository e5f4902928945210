#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/AutoUpgradeUi.h"
#include "app/ConnectionDialog.h"
#include "app/DeskKeys.h"
#include "app/ScannerWait.h"
#include "app/DBAktarDialog.h"
#include "app/FieldEdits.h"
#include "app/HandOver.h"
#include "app/ImageView.h"
#include "app/SelectionDrag.h"
#include "app/KindPicker.h"
#include "app/LaterRequests.h"
#include "app/TransferSetupCommands.h"
#include "app/RecordGrid.h"
#include "app/ReportCommands.h"
#include "services/ui/TFKLogin.h"
#include "app/Ribbon.h"
#include "app/Skins.h"
#include "app/TransferCommands.h"
#include "app/WidgetOperator.h"
#include "acquisition/ArchiveCipher.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "config/ErrorExplain.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "platform/HotkeyService.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/TextNormalise.h"
#include "services/Workstation.h"
#include "acquisition/scan/ScanService.h"
#include "acquisition/ui/TFImageAyar.h"
#include "services/ui/TFEkKart.h"
#include "store/KimlikSchema.h"
#include "store/ArchivePathChange.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <limits>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QTransform>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString kTitle = QStringLiteral("Kovalix V3.1");
const QString kLater = QStringLiteral("Bu komut henüz hazır değil; sonraki bir sürümle gelecek.");

enum HotkeyId { ScanKey = 1, TransferKey = 2, TransferKey2 = 3 };

QString readSetting(const char *section, const char *key, const QString &def)
{
    return ReadSetting(QStringLiteral("Kovalix"), QString::fromUtf8(section), QString::fromUtf8(key), def);
}

// "name|alternative|...": the first name the icon theme knows, else the style's own icon.
QIcon themeIcon(const QString &names, QStyle::StandardPixmap fallback)
{
    for (const QString &name : names.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

// Desktops without a platform theme (a bare X server, offscreen) still find the system's icons.
void setUpIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &dir : found)
        if (!paths.contains(dir))
            paths << dir;
    if (!paths.contains(QStringLiteral("/usr/share/icons")))
        paths << QStringLiteral("/usr/share/icons");
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        for (const QString &dir : paths)
            if (QFileInfo::exists(dir + QStringLiteral("/Tango/index.theme"))) {
                QIcon::setThemeName(QStringLiteral("Tango"));
                return;
            }
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
}

// The archive's storage form for a written-back image: encrypted in save mode 2, else plain.
void writeArchiveForm(const QString &path, const QImage &image)
{
    if (path.isEmpty())
        throw EException(QStringLiteral("Resim yazılamadı: dosya adı boş."));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!image.save(&buf, "JPG"))
        throw EException(QStringLiteral("Resim yazılamadı: %1").arg(path));
    const Settings &s = CurrentSettings();
    if (s.imageSaveMode == 2)
        bytes = ArchiveCipher::encrypt(bytes, ArchiveCipher::keyFromPassphrase(s.imagePassphrase));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EException(QStringLiteral("Resim yazılamadı: %1 (%2)").arg(path, f.errorString()));
}

}  // namespace

MainWindow::MainWindow(const WindowBackends &backends, QWidget *parent)
    : QMainWindow(parent), m_backends(backends)
{
    setObjectName(QStringLiteral("TFKimlikTara3"));
    setWindowTitle(kTitle);
    if (QApplication::applicationDisplayName().isEmpty())
        QApplication::setApplicationDisplayName(kTitle);
    setUpIconTheme();

    m_operator = std::make_unique<WidgetOperator>(this);
    m_operator->statusSink = [this](const QString &t) { showStatus(t); };
    m_operator->front = [this] { bringToFront(); };
    setCurrentOperator(m_operator.get());
    pickTeachKind = [this]() -> std::optional<QString> {
        KindPicker picker(KindPicker::standardKinds(), KindPicker::TeachMode, QImage(), this);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.chosenKind();
    };

    // The data module's part: settings, database, definitions, engine and read session.
    m_station = std::make_unique<Workstation>();
    m_later = new LaterRequests([this] { return !canReadNow(); }, this);
    m_operator->lastScannedImage = [this] {
        ReadImages &im = m_station->session().images();
        return im.original.isNull() ? im.temp : im.original;
    };

    m_fields = new FieldEdits(m_station->form(), this);
    m_fields->setObjectName(QStringLiteral("FieldEdits"));
    // The scanner works on its own thread; the window waits with a busy cursor and a cancel.
    m_scanWait = new ScannerWait(m_station->scanning(), this);
    m_station->scanning().openSettings = [this] {
        TFImageAyar::Execute(m_station->scanning(), this, [this] { loadWindowSettings(); });
    };
    // While a question waits for the clerk the busy bar stands still; while the kind picker
    // asks, the fields show they hold the previous read.
    m_operator->clerkWaits = [this](bool waiting, bool kind) { onClerkWaits(waiting, kind); };

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto *l = new QVBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_ribbon = new Ribbon(central);
    l->addWidget(m_ribbon);
    buildRibbon();

    auto *split = new QSplitter(Qt::Vertical, central);
    split->setObjectName(QStringLiteral("cxSplitter1"));
    split->setChildrenCollapsible(false);
    l->addWidget(split, 1);
    setCentralWidget(central);
    buildPages();
    split->addWidget(m_pages);
    auto *listPanel = new QWidget(split);
    listPanel->setObjectName(QStringLiteral("pnlListe"));
    split->addWidget(listPanel);
    buildListPanel();
    m_station->store().store.listingControls = [this] { return listingFilter(); };
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    buildStatusBar();
    wireSession();
    m_transfer = std::make_unique<TransferCommands>(*this, m_vle, m_backends.transfer);
    InstallReportCommands(*this);

    // Creation, in the designed order.
    m_ribbon->setCurrentTab(0);
    action(QStringLiteral("cbOdaNoSor"))->setChecked(CurrentSettings().askRoomNumber);
    registerHotkeys();
    loadWindowSettings();
    InstallTransferSetupCommands(*this);
    // The start-up login comes before the upgrade check; without a login the program ends.
    if (!RunStartupLoginIfAsked(this)) {
        setProperty("loginRefused", true);
        return;
    }
    AutoUpgradeUi::prepare(this);
}

MainWindow::~MainWindow()
{
    if (m_backends.hotkeys)
        m_backends.hotkeys->ungrabAll();
    setCurrentOperator(nullptr);
    // The scanner wait unhooks itself from the workstation's scanning, which goes first.
    delete m_scanWait;
    m_scanWait = nullptr;
    // The child widgets show the workstation's models (grid, fields, images): they must go
    // before the workstation does, which as a member would be destroyed first.
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    m_grid = nullptr;
}

QAction *MainWindow::action(const QString &objectName) const { return m_actions.value(objectName); }

FieldEdit *MainWindow::edit(const QString &name) const { return m_fields->edit(name); }

QAction *MainWindow::makeAction(const QString &name, const QString &caption, const QString &icon,
                                const QKeySequence &key, bool toggle)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(themeIcon(icon, QStyle::SP_FileIcon));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QString(caption).remove(QLatin1Char('&')) + QStringLiteral(" (") + key.toString() + QLatin1Char(')'));
    }
    a->setCheckable(toggle);
    addAction(a);  // shortcuts work whichever ribbon page shows
    m_actions.insert(name, a);
    return a;
}

QAction *MainWindow::laterAction(const QString &name, const QString &caption, const QString &icon,
                                 const QKeySequence &key)
{
    QAction *a = makeAction(name, caption, icon, key);
    a->setEnabled(false);
    a->setToolTip(kLater);
    a->setStatusTip(kLater);
    return a;
}

void MainWindow::buildRibbon()
{
    const int islem = m_ribbon->addTab(QStringLiteral("RTabIslemler"), QStringLiteral("İşlemler"));
    const int tanim = m_ribbon->addTab(QStringLiteral("RTabTanimlar"), QStringLiteral("Tanımlamalar"));
    const int yardim = m_ribbon->addTab(QStringLiteral("RTabYardim"), QStringLiteral("Yardım"));

    // İşlemler
    RibbonGroup *g = m_ribbon->addGroup(islem, QStringLiteral("Tarama İşlemleri"));
    g->addLarge(makeAction("SBTara", "&Tara", "scanner|camera-photo", Qt::Key_F2));
    g->addLarge(makeAction("SBKaydet", "Kaydet", "document-save", QKeySequence(Qt::CTRL | Qt::Key_F2)));
    m_aktarMenu = new QMenu(this);
    m_aktarMenu->addAction(laterAction("LblAktar2", "Aktar 2", "go-jump"));
    m_aktarButton = g->addLarge(laterAction("LBAktar", "Aktar", "go-jump", Qt::Key_F3), m_aktarMenu);
    g->addLarge(laterAction("SBAra", "Yazdır", "document-print", Qt::Key_F4));
    g->addLarge(makeAction("LBTemizle", "Temizle", "edit-clear", Qt::Key_F5));
    g->addLarge(makeAction("BtnKKart", "Ek Kartlar", "contact-new"));
    g->addSmall(makeAction("BBDosyadanSec", "&Dosyadan Seç", "document-open", {}, true));
    g->addSmall(makeAction("bbSadeceKaydet", "Sadece Kaydet", "document-save-as", {}, true));
    g->addSmall(makeAction("bbototani", "Otomatik Tanı", "system-search", {}, true));

    g = m_ribbon->addGroup(islem, QStringLiteral("Kimlik Önizleme"));
    g->addLarge(makeAction("SBSadeceOCR", "Tekrar &Oku", "view-refresh", Qt::Key_F6));
    g->addSmall(makeAction("SBZoom", "Ekrana Sığdır", "zoom-fit-best|view-fullscreen|gtk-fullscreen"));
    g->addSmall(makeAction("SBRotate", "Resmi Döndür", "object-rotate-left|edit-undo"));
    g->addSmall(makeAction("sbCrop", "Resmi Kırp", "edit-cut"));

    g = m_ribbon->addGroup(islem, QStringLiteral("Filtre"));
    g->addSmall(makeAction("bbSadeceAktarilacaklar", "Sadece Aktarılacaklar", "mail-send-receive", {}, true));
    g->addSmall(makeAction("bbAktarRenkli", "Aktarılacaklar Renkli ", "format-text-bold", {}, true));
    g->addSmall(makeAction("bbSilinenler", "Silinenleri Göster", "user-trash", {}, true));

    g = m_ribbon->addGroup(islem, QStringLiteral("Program"));
    g->addLarge(makeAction("LBKapat", "Kapat", "system-log-out", Qt::Key_F11));

    // Tanımlamalar
    g = m_ribbon->addGroup(tanim, QStringLiteral("Tanımlar"));
    g->addLarge(makeAction("SBAyar", "Genel Ayarlar", "preferences-system"));
    g->addLarge(laterAction("SBYazdirDesign", "Çıktı Dizaynı", "document-print-preview"));
    auto *dbMenu = new QMenu(this);
    dbMenu->addAction(makeAction("mnuDBAktar", "Veritabanı Aktar", "document-save-as"));
    dbMenu->addAction(makeAction("mnuChangeArv", "Arşiv Yolunu Değiştir", "folder-open"));
    g->addLarge(makeAction("bbDBBag", "DB Bağlantısı", "network-server"), dbMenu);
    g->addLarge(makeAction("sbDBBaglanti", "Otel DB Bağlantısı", "network-workgroup"));
    g->addLarge(laterAction("sbGonderilecekForm", "Gönderilecek Form", "window-new"));

    g = m_ribbon->addGroup(tanim, QStringLiteral("Çalışma Modu"));
    g->addSmall(makeAction("cbHizli", "Hızlı Mod Aktif", "media-seek-forward", {}, true));
    g->addSmall(makeAction("bbTanit", "Form Tanıt", "accessories-text-editor", {}, true));
    g->addSmall(makeAction("cbOdaNoSor", "OdaNo Sor", "go-home", {}, true));
    g->addSmall(makeAction("cbEksik", "Eksikler Renkli", "dialog-warning", {}, true));
    g->addSmall(makeAction("bbSadeceEksikler", "Sadece Eksikleri Göster", "dialog-error", {}, true));
    g->addSmall(makeAction("bbScanner", "Scanner Kontrol", "scanner|camera-photo", {}, true));
    g->addSmall(laterAction("mnuTusDizini", "Tuş Dizini Algıla", "input-keyboard"));

    g = m_ribbon->addGroup(tanim, QStringLiteral("Görünüm"));
    m_skinMenu = new QMenu(this);
    m_skinMenu->setObjectName(QStringLiteral("mnuSkinsMenu"));
    QAction *tema = makeAction("mnuSkins", "Tema", "preferences-desktop-theme");
    auto *temaButton = g->addSmall(tema, m_skinMenu);
    temaButton->setPopupMode(QToolButton::InstantPopup);
    g->addSmall(makeAction("cbTema", "Her Gün Yeni Bir Tema", "appointment-new", {}, true));
    m_langMenu = new QMenu(this);
    m_langMenu->setObjectName(QStringLiteral("mnuLangMenu"));
    QAction *lang = makeAction("mnuLang", "Lang ", "preferences-desktop-locale");
    g->addSmall(lang, m_langMenu)->setPopupMode(QToolButton::InstantPopup);

    // Yardım
    const QString site = readSetting("Yardim", "Destek Web Sitesi", QStringLiteral("https://www.kovalix.example"));
    g = m_ribbon->addGroup(yardim, QStringLiteral("Yardım"));
    g->addLarge(makeAction("bbKlavuz", "Kullanma Klavuzu", "help-contents|help-browser"));
    g->addLarge(makeAction("bbEgitimFilmi", "Eğitim Filmi", "media-playback-start"));
    g->addLarge(makeAction("bbSonGuncelleme", "Son Güncellemeler", "system-software-update"));
    g->addLarge(makeAction("bbDestek", QUrl(site).host(), "internet-web-browser"));
    g->addLarge(makeAction("bbGuncelle", "Güncellemeleri Denetle", "system-software-update"));
    g->addLarge(makeAction("bbHakkinda", "Hakkında", "help-about"));
    QAction *online = makeAction("bbOnline", "Online Destek Hattı", "");
    QAction *mail = makeAction("bbEmail", "Görüşlerinizi İletin", "");
    online->setVisible(false);
    mail->setVisible(false);

    auto open = [site](const QString &page) {
        QDesktopServices::openUrl(QUrl(site + page));
    };
    connect(action("bbKlavuz"), &QAction::triggered, this, [open] { open(QStringLiteral("/default.asp?pageid=97")); });
    connect(action("bbEgitimFilmi"), &QAction::triggered, this, [open] { open(QStringLiteral("/KovalixVideo/Kovalix.html")); });
    connect(action("bbSonGuncelleme"), &QAction::triggered, this, [open] { open(QStringLiteral("/default.asp?pageid=332")); });
    connect(action("bbDestek"), &QAction::triggered, this, [open] { open(QString()); });
    connect(action("bbGuncelle"), &QAction::triggered, this, [this] { AutoUpgradeUi::checkByHand(this); });
    connect(action("bbHakkinda"), &QAction::triggered, this, [this] { ShowAbout(this); });

    // Command handlers.
    connect(action("SBTara"), &QAction::triggered, this, [this] { scanAndRead(); });
    connect(action("SBKaydet"), &QAction::triggered, this, [this] {
        if (isReading())
            return;
        runCommand([this] {
            ReadSession &s = m_station->session();
            m_station->store().store.save(s.form(), SaveOptions{s.images().activePage() == ReadImages::BackPage,
                                                                action("cbOdaNoSor")->isChecked()});
        });
        m_grid->refresh();
        showListingStatus();
    });
    connect(action("BtnKKart"), &QAction::triggered, this, [this] {
        if (!isReading()) {
            const OperatorCommand once;
            TFEkKart::Execute(m_station->extraCards(), m_station->scanning(), this);
        }
    });
    connect(action("SBAyar"), &QAction::triggered, this, [this] {
        if (!isReading()) {
            const OperatorCommand once;
            TFImageAyar::Execute(m_station->scanning(), this, [this] {
                loadWindowSettings();
                m_station->store().applySettings();  // archive and store take the new settings at once
            });
        }
    });
    connect(action("LBTemizle"), &QAction::triggered, this, [this] {
        if (!isReading())
            clearForm();
    });
    connect(action("SBSadeceOCR"), &QAction::triggered, this, [this] {
        if (isReading())
            return;
        m_otherBusy = true;
        Q_EMIT m_station->session().busyChanged(true);
        runCommand([this] { m_station->session().ReadAgain(); });
        m_otherBusy = false;
        Q_EMIT m_station->session().busyChanged(false);
        m_grid->refresh();
    });
    connect(action("SBZoom"), &QAction::triggered, this, [this] {
        m_imageOn->fit();
        m_imageArka->fit();
    });
    connect(action("SBRotate"), &QAction::triggered, this, [this] { rotateActive(); });
    connect(action("sbCrop"), &QAction::triggered, this, [this] { runCommand([this] { cropActive(); }); });
    for (const char *name : {"bbSadeceAktarilacaklar", "bbAktarRenkli", "bbSilinenler", "bbSadeceEksikler"})
        connect(action(QString::fromLatin1(name)), &QAction::toggled, this, [this] { reopenList(); });
    connect(action("cbEksik"), &QAction::toggled, this, [this] { m_grid->view()->viewport()->update(); });
    connect(action("LBKapat"), &QAction::triggered, this, &QWidget::close);
    connect(action("bbDBBag"), &QAction::triggered, this, [this] {
        if (isReading())
            return;
        StoreContext &st = m_station->store();
        if (const auto v = ConnectionDialog::edit(this, QStringLiteral("DB Bağlantısı"), st.db.connectionText())) {
            runCommand([&st, &v] {
                st.listing.close();
                StoreIdentityConnection(st.db, *v);
            });
            reopenList();
        }
    });
    connect(action("mnuDBAktar"), &QAction::triggered, this, [this] {
        if (isReading())
            return;
        DBAktarDialog d(m_station->store().db, this);
        d.exec();
        reopenList();
    });
    connect(action("mnuChangeArv"), &QAction::triggered, this, [this] {
        if (isReading())
            return;
        runCommand([this] {
            StoreContext &st = m_station->store();
            ChangeArchivePath(st.db, st.archive, m_lastArchiveEntry);
        });
        reopenList();
    });
    connect(action("sbDBBaglanti"), &QAction::triggered, this, [this] {
        // The hotel database's string is only stored here; its transfer comes later.
        const QString now = ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Otel Veritabani"),
                                        QStringLiteral("ConnectionStr"), QString());
        const auto v = ConnectionDialog::edit(this, QStringLiteral("Otel DB Bağlantısı"), now);
        if (v && v->trimmed().isEmpty()) {
            showStatus(QStringLiteral("Bağlantı cümlesi boş; otel veritabanı bağlantısı değiştirilmedi."));
            return;
        }
        if (v)
            WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Otel Veritabani"), QStringLiteral("ConnectionStr"), *v);
    });
    connect(action("bbTanit"), &QAction::toggled, this, &MainWindow::onTeachToggled);
    connect(action("bbScanner"), &QAction::triggered, this, &MainWindow::onScannerTick);
    connect(action("cbTema"), &QAction::toggled, this, [](bool on) {
        WriteSetting(AppHome::path(QStringLiteral("Kovalix.Ini")), QStringLiteral("Gorunum"),
                     QStringLiteral("Hergun farkli Tema"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // The toggles that steer a read go straight to the session.
    ReadToggles &t = m_station->session().toggles();
    connect(action("BBDosyadanSec"), &QAction::toggled, this, [&t](bool on) { t.fromFile = on; });
    connect(action("bbSadeceKaydet"), &QAction::toggled, this, [&t](bool on) { t.saveOnly = on; });
    connect(action("bbototani"), &QAction::toggled, this, [&t](bool on) { t.autoDetect = on; });
    connect(action("cbOdaNoSor"), &QAction::toggled, this, [&t](bool on) { t.askRoomNumber = on; });
    connect(action("cbHizli"), &QAction::toggled, this, [&t](bool on) { t.fastMode = on; });

    m_ribbon->setFixedHeight(m_ribbon->sizeHint().height());
    AddAccessKeys(this, actions());
}

QWidget *MainWindow::fieldGroup(QGroupBox *box, const QList<QStringList> &rows)
{
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int r = 0;
    for (const QStringList &row : rows) {
        int col = 0;
        for (const QString &name : row) {
            FieldEdit *e = m_fields->edit(name);
            QLabel *label = m_fields->label(name);
            const bool first = col == 0;
            if (label) {
                label->setParent(box);
                grid->addWidget(label, r, col, Qt::AlignRight | Qt::AlignVCenter);
            }
            e->setParent(box);
            grid->addWidget(e, r, col + 1, 1, first && row.size() == 1 ? 3 : 1);
            if (m_station->form().at(m_station->form().indexOf(name)).hidden) {
                e->hide();
                if (label)
                    label->hide();
            }
            col += 2;
        }
        ++r;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(r, 1);
    return box;
}

void MainWindow::buildPages()
{
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PC_Tarananlar"));
    m_pages->setTabPosition(QTabWidget::East);
    m_pages->setDocumentMode(true);

    // Front page: the document's fields beside its image.
    auto *front = new QWidget;
    front->setObjectName(QStringLiteral("TAB_ONYUZ"));
    auto *fl = new QHBoxLayout(front);
    auto *gbOnyuz = new QGroupBox(QStringLiteral("Kimlik Belgesinin "), front);
    gbOnyuz->setObjectName(QStringLiteral("gbOnyuz"));
    fieldGroup(gbOnyuz, {{"EDIT_BELGETIPI", "EDIT_KIMLIKID"},
                         {"EDIT_PASS_NO", "EDIT_PASS_EXPIRE"},
                         {"EDIT_TCNO"},
                         {"EDIT_SOYADI"},
                         {"EDIT_ADI"},
                         {"EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET"},
                         {"EDIT_PASS_UYRUK"},
                         {"EDIT_SERINO", "EDIT_SERI"},
                         {"EDIT_DOGUMYERI"},
                         {"EDIT_BABAADI"},
                         {"EDIT_ANAADI"},
                         {"Edit_ODANO"},
                         {"ERef"}});
    m_fields->edit("ERef")->setPlaceholderText(QStringLiteral("Referans metni"));
    gbOnyuz->setMinimumWidth(380);
    gbOnyuz->setMaximumWidth(520);
    fl->addWidget(gbOnyuz);
    auto *imgCol = new QVBoxLayout;
    m_imageOn = new ImageView(front);
    m_imageOn->setObjectName(QStringLiteral("IMAGE_ON"));
    m_imageOn->setBackgroundBrush(QBrush(QPixmap::fromImage([] {
        QImage board(16, 16, QImage::Format_RGB32);
        board.fill(QColor(0xf4, 0xf4, 0xf4));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x < 8) != (y < 8))
                    board.setPixel(x, y, qRgb(0xe2, 0xe2, 0xe2));
        return board;
    }())));
    imgCol->addWidget(m_imageOn, 1);
    FieldEdit *onyuz = m_fields->edit("EDIT_ONYUZ");
    onyuz->setParent(front);
    imgCol->addWidget(onyuz);
    fl->addLayout(imgCol, 1);
    m_pages->addTab(front, QStringLiteral("&1 Ön Yüz"));

    // Back page: registry and extra data beside the back image.
    auto *back = new QWidget;
    back->setObjectName(QStringLiteral("TAB_ARKAYUZ"));
    auto *bl = new QHBoxLayout(back);
    auto *leftCol = new QVBoxLayout;
    auto *gbKayitli = new QGroupBox(QStringLiteral("Nüfusa Kayıtlı Olduğu"), back);
    gbKayitli->setObjectName(QStringLiteral("GBKayitli"));
    fieldGroup(gbKayitli, {{"EDIT_NKO_IL", "EDIT_NKO_ILCE"},
                           {"EDIT_NKO_MAHALLEKOY"},
                           {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO"},
                           {"EDIT_NKO_SIRANO"}});
    auto *gbEk = new QGroupBox(QStringLiteral("Ek Bilgiler"), back);
    gbEk->setObjectName(QStringLiteral("GBEkBilgiler"));
    fieldGroup(gbEk, {{"EDIT_MEDENIHALI", "EDIT_KANGRUBU"},
                      {"EDIT_C_VERILISTARIHI"},
                      {"EDIT_CITARIHI", "EDIT_COUTTARIHI"},
                      {"EDIT_TEL"},
                      {"EDIT_EMAIL"},
                      {"EDIT_ADRES"},
                      {"EDIT_PASS_IDNO"}});
    leftCol->addWidget(gbKayitli);
    leftCol->addWidget(gbEk, 1);
    auto *leftBox = new QWidget(back);
    leftBox->setLayout(leftCol);
    leftCol->setContentsMargins(0, 0, 0, 0);
    leftBox->setMinimumWidth(380);
    leftBox->setMaximumWidth(520);
    bl->addWidget(leftBox);
    auto *backCol = new QVBoxLayout;
    m_imageArka = new ImageView(back);
    m_imageArka->setObjectName(QStringLiteral("IMAGE_ARKA"));
    m_imageArka->setBackgroundBrush(QColor(0x3c, 0x3f, 0x44));
    backCol->addWidget(m_imageArka, 1);
    FieldEdit *arkayuz = m_fields->edit("EDIT_ARKAYUZ");
    arkayuz->setParent(back);
    backCol->addWidget(arkayuz);
    bl->addLayout(backCol, 1);
    m_pages->addTab(back, QStringLiteral("&2 Arka Yüz"));

    // Diagnostics.
    m_tabKontrol = new QWidget;
    m_tabKontrol->setObjectName(QStringLiteral("TabKontrol"));
    auto *kl = new QVBoxLayout(m_tabKontrol);
    m_debugPages = new QTabWidget(m_tabKontrol);
    m_debugPages->setObjectName(QStringLiteral("PCDebug"));
    auto *words = new QSplitter(Qt::Horizontal);
    words->setObjectName(QStringLiteral("TabKelimeler"));
    m_memo = new QPlainTextEdit(words);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_imageTemp = new ImageView(words);
    m_imageTemp->setObjectName(QStringLiteral("IMAGE_TEMP"));
    m_debugPages->addTab(words, QStringLiteral("Kelimeler"));
    m_plainText = new QPlainTextEdit;
    m_plainText->setObjectName(QStringLiteral("MPtext"));
    m_plainText->setReadOnly(true);
    m_debugPages->addTab(m_plainText, QStringLiteral("Plain Text"));
    m_multiImage = new QListWidget;
    m_multiImage->setObjectName(QStringLiteral("MITEMP"));
    m_multiImage->setViewMode(QListView::IconMode);
    m_multiImage->setIconSize(QSize(200, 140));
    m_multiImage->setResizeMode(QListView::Adjust);
    m_debugPages->addTab(m_multiImage, QStringLiteral("Multi Image"));
    kl->addWidget(m_debugPages);
    m_pages->addTab(m_tabKontrol, QStringLiteral("Debug"));

    m_tabOrj = new QWidget;
    m_tabOrj->setObjectName(QStringLiteral("TabOrj"));
    auto *ol = new QHBoxLayout(m_tabOrj);
    m_imageOrj = new ImageView(m_tabOrj);
    m_imageOrj->setObjectName(QStringLiteral("IMAGE_ORJINAL"));
    ol->addWidget(m_imageOrj, 1);
    m_vle = new QTableWidget(0, 2, m_tabOrj);
    m_vle->setObjectName(QStringLiteral("VLE"));
    m_vle->setHorizontalHeaderLabels({QStringLiteral("Aktarılacak  Bilgi"), QStringLiteral("Aktarılacak  Yer")});
    m_vle->horizontalHeader()->setStretchLastSection(true);
    m_vle->verticalHeader()->hide();
    m_vle->setMinimumWidth(320);
    ol->addWidget(m_vle);
    m_pages->addTab(m_tabOrj, QStringLiteral("TabOrj"));

    // Working edits: no place on the pages.
    for (const char *name : {"EDIT_PASS_LINE1", "EDIT_PASS_LINE2", "EDIT_PASS_LINE3", "EDIT_NULL"}) {
        FieldEdit *e = m_fields->edit(QString::fromLatin1(name));
        e->setParent(m_tabKontrol);
        e->hide();
    }

    auto *drag = new SelectionDrag(m_backends.transfer.windows, m_backends.transfer.controls, this);
    drag->dropOnWidget = [this](QWidget *w) { dropRegionOn(w); };
    drag->dropOnControl = [this](const std::shared_ptr<Control> &c) { dropRegionOnControl(c); };
    for (ImageView *v : {m_imageOn, m_imageArka}) {
        connect(v, &ImageView::selectionChanged, this, [this, v](const QRect &r) { onSelection(v, r); });
        drag->watch(v);
    }
    connect(m_fields, &QObject::destroyed, this, [] {});
}

void MainWindow::buildListPanel()
{
    QWidget *panel = findChild<QWidget *>(QStringLiteral("pnlListe"));
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(4, 2, 4, 0);
    l->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);

    auto *btndate = new QToolButton(panel);
    btndate->setObjectName(QStringLiteral("btndate"));
    btndate->setText(QStringLiteral("Tarih"));
    btndate->setIcon(themeIcon(QStringLiteral("x-office-calendar"), QStyle::SP_FileDialogDetailedView));
    btndate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btndate->setPopupMode(QToolButton::MenuButtonPopup);
    auto *dates = new QMenu(btndate);
    const QStringList presets = {QStringLiteral("Bugün"), QStringLiteral("Bu Hafta"), QStringLiteral("Bu Ay"),
                                 QStringLiteral("Bu Yıl"), QStringLiteral("Hepsi")};
    for (int i = 0; i < presets.size(); ++i)
        connect(dates->addAction(presets[i]), &QAction::triggered, this, [this, i] { setDatePreset(i); });
    btndate->setMenu(dates);
    connect(btndate, &QToolButton::clicked, this, &MainWindow::reopenList);
    bar->addWidget(btndate);

    const QString sep = CurrentSettings().dateSeparator;
    const QString format = QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    m_dtp1 = new QDateEdit(QDate::currentDate(), panel);
    m_dtp1->setObjectName(QStringLiteral("dtp1"));
    m_dtp2 = new QDateEdit(QDate::currentDate(), panel);
    m_dtp2->setObjectName(QStringLiteral("dtp2"));
    for (QDateEdit *d : {m_dtp1, m_dtp2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(format);
        d->setMinimumWidth(110);
        bar->addWidget(d);
        MakeDateTypable(d);
        // A date typed in and confirmed (Enter, or leaving the box) lists that range.
        connect(d, &QDateEdit::editingFinished, this, [this] {
            if (m_listedFrom != m_dtp1->date() || m_listedTo != m_dtp2->date())
                reopenList();
        });
    }
    auto *listele = new QPushButton(themeIcon(QStringLiteral("view-refresh"), QStyle::SP_BrowserReload),
                                    QStringLiteral("Listele"), panel);
    listele->setObjectName(QStringLiteral("btnListele"));
    connect(listele, &QPushButton::clicked, this, &MainWindow::reopenList);
    bar->addWidget(listele);
    auto *print = new QPushButton(themeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon),
                                  QStringLiteral("Yazdır"), panel);
    print->setObjectName(QStringLiteral("cxButton1"));
    print->setEnabled(false);
    print->setToolTip(kLater);
    bar->addWidget(print);

    m_gbCikis = new QGroupBox(panel);
    m_gbCikis->setObjectName(QStringLiteral("gbcikis"));
    m_gbCikis->setFlat(true);
    auto *cl = new QHBoxLayout(m_gbCikis);
    cl->setContentsMargins(4, 0, 4, 0);
    m_tabCikis = new QTabBar(m_gbCikis);
    m_tabCikis->setObjectName(QStringLiteral("tabcikis"));
    m_tabCikis->addTab(QStringLiteral("Hepsi"));
    m_tabCikis->addTab(QStringLiteral("İçeridekiler"));
    m_tabCikis->addTab(QStringLiteral("Ayrılanlar"));
    m_tabCikis->setDrawBase(false);
    connect(m_tabCikis, &QTabBar::tabBarClicked, this, [this](int i) {
        m_tabCikis->setCurrentIndex(i);
        reopenList();
    });
    cl->addWidget(m_tabCikis);
    auto *cikis = new QPushButton(QStringLiteral("Çıkış Tarih Belirle"), m_gbCikis);
    cikis->setObjectName(QStringLiteral("btncikis"));
    connect(cikis, &QPushButton::clicked, this, [this] {
        runCommand([this] { m_station->store().store.setDeparture(); });
        m_grid->refresh();
    });
    cl->addWidget(cikis);
    bar->addWidget(m_gbCikis);
    bar->addStretch(1);
    l->addLayout(bar);

    m_grid = new RecordGrid(m_station->store().listing, panel);
    m_grid->model()->colourUntransferred = [this] { return action("bbAktarRenkli")->isChecked(); };
    m_grid->model()->colourFaulty = [this] { return action("cbEksik")->isChecked(); };
    l->addWidget(m_grid, 1);

    auto *show = new QAction(QStringLiteral("Kaydı Göster"), m_grid->view());
    show->setObjectName(QStringLiteral("mnuKaydiGoster"));
    auto *del = new QAction(QStringLiteral("Kaydı Sil / Geri Al"), m_grid->view());
    del->setObjectName(QStringLiteral("mnuKaydiSil"));
    auto *refresh = new QAction(QStringLiteral("Listeyi Yenile"), m_grid->view());
    refresh->setObjectName(QStringLiteral("mnuListeyiYenile"));
    m_grid->view()->addActions({show, del, refresh});
    m_actions.insert(show->objectName(), show);
    m_actions.insert(del->objectName(), del);
    m_actions.insert(refresh->objectName(), refresh);
    auto showRecord = [this] {
        if (isReading())
            return;
        runCommand([this] {
            ReadSession &s = m_station->session();
            m_station->store().store.showStored(s.form(), s.images());
        });
    };
    connect(show, &QAction::triggered, this, showRecord);
    connect(m_grid, &RecordGrid::showRecordRequested, this, showRecord);
    connect(del, &QAction::triggered, this, [this] {
        if (isReading())
            return;
        runCommand([this] { m_station->store().store.toggleDeleted(); });
        m_grid->refresh();
        showListingStatus();
    });
    connect(refresh, &QAction::triggered, this, &MainWindow::reopenList);
    connect(m_grid, &RecordGrid::filterTextChanged, this, &MainWindow::showListingStatus);
    connect(m_grid, &RecordGrid::entered, this, [this] {
        if (!m_station->store().listing.isOpen())
            reopenList();
    });
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("RStatusBar"));
    m_statusPanel = new QLabel(bar);
    m_statusPanel->setObjectName(QStringLiteral("Mesaj"));
    m_statusPanel->setMinimumWidth(500);
    bar->addWidget(m_statusPanel, 1);
    m_busyBar = new QProgressBar(bar);
    m_busyBar->setObjectName(QStringLiteral("pbOkuma"));
    m_busyBar->setRange(0, 0);
    m_busyBar->setMaximumWidth(160);
    m_busyBar->setMaximumHeight(14);
    m_busyBar->hide();
    bar->addPermanentWidget(m_busyBar);
    for (int i = 1; i <= 2; ++i) {
        auto *p = new QLabel(bar);
        p->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        p->setMinimumWidth(120);
        bar->addPermanentWidget(p);
    }
}

void MainWindow::wireSession()
{
    ReadSession &s = m_station->session();
    if (m_backends.pageSource)
        s.setPageSource(m_backends.pageSource);
    // OCR runs on a worker thread; the window keeps painting and answering meanwhile.
    s.offThread = [](const std::function<void()> &work) {
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create(work));
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        worker->wait();
    };
    s.processEvents = [] { QCoreApplication::processEvents(); };
    connect(&s, &ReadSession::busyChanged, this, [this](bool busy) {
        m_busyBar->setVisible(busy || m_otherBusy);
        if (!busy)
            m_grid->refresh();
    });
    connect(&s.images(), &ReadImages::viewsChanged, this, &MainWindow::showImages);
    connect(&s.images(), &ReadImages::activePageChanged, this, [this](int page) {
        m_pages->setCurrentIndex(page);
    });
    connect(&s, &ReadSession::readFinished, this, [this] {
        ReadSession &s = m_station->session();
        m_memo->setPlainText(s.state().wordListing);
        m_plainText->setPlainText(s.state().ocrText);
        m_multiImage->clear();
        for (const QImage &page : s.images().pages)
            m_multiImage->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(page.scaled(
                                                          400, 280, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                                                      QString()));
        m_imageTemp->setImage(s.images().temp);
        m_imageOrj->setImage(s.images().original);
        m_grid->refresh();
    });
}

void MainWindow::showImages()
{
    ReadImages &im = m_station->session().images();
    m_imageOn->setImage(im.displayFront);
    m_imageArka->setImage(im.displayBack);
}

void MainWindow::loadWindowSettings()
{
    const Settings &s = CurrentSettings();
    m_dtp1->setDate(QDate::currentDate());
    m_dtp2->setDate(QDate::currentDate());
    m_vle->setRowCount(0);
    QFile map(AppHome::path(QStringLiteral("Config/KimlikAktar1.cfg")));
    if (map.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&map);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().isEmpty())
                continue;
            const int eq = line.indexOf(QLatin1Char('='));
            const int row = m_vle->rowCount();
            m_vle->insertRow(row);
            m_vle->setItem(row, 0, new QTableWidgetItem(eq < 0 ? line : line.left(eq)));
            m_vle->setItem(row, 1, new QTableWidgetItem(eq < 0 ? QString() : line.mid(eq + 1)));
        }
    }
    action("bbototani")->setChecked(s.autoDetectCard);
    m_station->session().toggles().autoDetect = s.autoDetectCard;
    m_pages->setTabVisible(m_pages->indexOf(m_tabKontrol), s.debugPage);
    m_pages->setTabVisible(m_pages->indexOf(m_tabOrj), s.originalPage);
    if (s.formWidth > 0 && s.formHeight > 0)
        resize(s.formWidth, s.formHeight);
}

void MainWindow::registerHotkeys()
{
    HotkeyService *h = m_backends.hotkeys;
    if (!h)
        return;
    h->triggered = [this](int id) { onHotkey(id); };
    // Read as stored: a negative value means no scan key (the loaded setting is clamped).
    bool ok = false;
    int key = readSetting("Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", QStringLiteral("0")).toInt(&ok);
    if (!ok || key > 3)
        key = 0;
    if (key >= 0) {
        switch (key) {
        case 0: h->grab(ScanKey, QStringLiteral("Print"), HotkeyService::NoModifier); break;
        case 1: h->grab(ScanKey, QStringLiteral("t"), HotkeyService::Control | HotkeyService::Alt); break;
        case 2: h->grab(ScanKey, QStringLiteral("w"), HotkeyService::Control); break;
        case 3: h->grab(ScanKey, QStringLiteral("s"), HotkeyService::Control); break;
        }
    }
    h->grab(TransferKey, QStringLiteral("Scroll_Lock"), HotkeyService::NoModifier);
    h->grab(TransferKey2, QStringLiteral("Scroll_Lock"), HotkeyService::Shift);
}

void MainWindow::onHotkey(int id)
{
    if (id == ScanKey) {
        // Waits while a question box or another modal window is open, or a read runs.
        m_later->run([this] {
            scanAndRead();
            m_transfer->afterScanHotkey();
        });
        return;
    }
    if (id == TransferKey || id == TransferKey2)
        m_transfer->transfer(id == TransferKey2);
}

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    firstShowing();
}

void MainWindow::firstShowing()
{
    const Settings &s = CurrentSettings();
    // "Aktar 2" is offered only with the key-sequence method.
    if (s.transferMethod != QLatin1String("5")) {
        m_aktarButton->setMenu(nullptr);
        m_aktarButton->setPopupMode(QToolButton::DelayedPopup);
    }

    // Skins.
    for (const QString &name : Skins::names()) {
        QAction *a = m_skinMenu->addAction(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, name] {
            applySkin(name);
            WriteSetting(AppHome::path(QStringLiteral("Kovalix.Ini")), QStringLiteral("Gorunum"), QStringLiteral("Tema"), name);
        });
    }
    const QString ini = AppHome::path(QStringLiteral("Kovalix.Ini"));
    const bool perDay = IsOn(ReadSetting(ini, QStringLiteral("Gorunum"), QStringLiteral("Hergun farkli Tema"), QStringLiteral("0")));
    {
        const QSignalBlocker block(action("cbTema"));
        action("cbTema")->setChecked(perDay);
    }
    applySkin(perDay ? Skins::ofTheDay(QDate::currentDate())
                     : ReadSetting(ini, QStringLiteral("Gorunum"), QStringLiteral("Tema"), Skins::designed()));

    // Toggles.
    action("cbHizli")->setChecked(s.startFastMode);
    action("cbEksik")->setChecked(s.startMissingColoured);
    action("bbSadeceKaydet")->setChecked(s.startSaveOnly);
    action("bbScanner")->setChecked(s.scannerCheck);
    m_scannerTimer = new QTimer(this);
    m_scannerTimer->setObjectName(QStringLiteral("ScannerTimer"));
    const qint64 ms = qint64(s.scannerCheckMinutes > 0 ? s.scannerCheckMinutes : 200) * 60000;
    m_scannerTimer->setInterval(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
    connect(m_scannerTimer, &QTimer::timeout, this, &MainWindow::onScannerTick);
    m_scannerTimer->setSingleShot(false);
    if (s.scannerCheck)
        m_scannerTimer->start();
    m_gbCikis->setVisible(s.exitSystem);
    m_grid->setColumnsForCheckOut(s.exitSystem);

    // Languages.
    const QString langDir = AppHome::path(QStringLiteral("Lang"));
    Languages::writeDictionaries(langDir, languageItems());
    for (const QString &name : Languages::available(langDir))
        connect(m_langMenu->addAction(name), &QAction::triggered, this, [this, name] { applyLanguage(name); });

    clearForm();

    // The command line of the first start.
    if (!m_startArgs.isEmpty()) {
        const HandOver::Request r = HandOver::fromFirstArguments(m_startArgs);
        QTimer::singleShot(0, this, [this, r] {
            if (r.page >= 0)
                m_station->session().images().setActivePage(ReadImages::Page(r.page));
            scanAndRead(r.path);
        });
    }
    Q_EMIT firstShown();
}

void MainWindow::applySkin(const QString &name)
{
    m_currentSkin = Skins::apply(name);
    m_ribbon->setProperty("colorSchemeName", m_currentSkin);
    for (QAction *a : m_skinMenu->actions())
        a->setChecked(a->text() == m_currentSkin);
    // The field colours follow the new palette.
    for (int i = 0; i < m_station->form().count(); ++i)
        Q_EMIT m_station->form().fieldChanged(i);
}

QList<LangItem> MainWindow::languageItems()
{
    QList<LangItem> items;
    IdentityForm &form = m_station->form();
    for (int i : form.labelled()) {
        QLabel *label = m_fields->label(form.at(i).name);
        if (!label)
            continue;
        items << LangItem{form.at(i).name, [label] { return label->text(); },
                          [label](const QString &t) { label->setText(t); }};
    }
    for (QAction *a : actions()) {
        if (a->objectName().isEmpty())
            continue;
        items << LangItem{a->objectName(), [a] { return a->text(); }, [a](const QString &t) { a->setText(t); }};
    }
    for (int t = 0; t < m_ribbon->tabCount(); ++t) {
        QWidget *page = m_ribbon->page(t);
        items << LangItem{page->objectName(), [this, t] { return m_ribbon->tabCaption(t); },
                          [this, t](const QString &c) { m_ribbon->setTabCaption(t, c); }};
    }
    for (int t = 0; t < m_pages->count(); ++t) {
        QWidget *page = m_pages->widget(t);
        items << LangItem{page->objectName(), [this, page] { return m_pages->tabText(m_pages->indexOf(page)); },
                          [this, page](const QString &c) { m_pages->setTabText(m_pages->indexOf(page), c); }};
    }
    for (QGroupBox *g : findChildren<QGroupBox *>()) {
        if (!g->objectName().isEmpty())
            items << LangItem{g->objectName(), [g] { return g->title(); }, [g](const QString &t) { g->setTitle(t); }};
    }
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        auto *tool = qobject_cast<QToolButton *>(b);
        if (b->objectName().isEmpty() || (tool && tool->defaultAction()))
            continue;
        items << LangItem{b->objectName(), [b] { return b->text(); }, [b](const QString &t) { b->setText(t); }};
    }
    // The dataset's fields: their display labels are the grid's captions.
    ListingModel *model = m_grid->model();
    for (int c = 0; c < KimlikSchema::count(); ++c) {
        items << LangItem{QStringLiteral("TKIMLIK") + KimlikSchema::column(c).name,
                          [model, c] { return model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); },
                          [model, c](const QString &t) { model->setCaption(c, t); }};
    }
    return items;
}

void MainWindow::applyLanguage(const QString &name)
{
    Languages::apply(AppHome::path(QStringLiteral("Lang/") + name + QStringLiteral(".lng")), languageItems());
}

void MainWindow::showStatus(const QString &text)
{
    m_statusPanel->setText(text);
}

ListingFilter MainWindow::listingFilter() const
{
    ListingFilter f;
    f.from = m_dtp1->date();
    f.to = m_dtp2->date();
    f.showDeleted = action("bbSilinenler")->isChecked();
    f.onlyUntransferred = action("bbSadeceAktarilacaklar")->isChecked();
    f.onlyFaulty = action("bbSadeceEksikler")->isChecked();
    f.exitSystem = CurrentSettings().exitSystem;
    f.exitTab = m_tabCikis->currentIndex();
    f.windowId = m_station->form().text(QStringLiteral("EDIT_KIMLIKID"));
    return f;
}

void MainWindow::reopenList()
{
    m_listedFrom = m_dtp1->date();
    m_listedTo = m_dtp2->date();
    runCommand([this] {
        StoreContext &st = m_station->store();
        st.listing.open(st.db, listingFilter());
    });
    m_grid->refresh();
    if (m_station->store().listing.isOpen())
        showStatus(ListingStatusText(readSetting("Common", "Default Scanner", QString()),
                                     CurrentSettings().resolution, m_station->store().listing.count()));
}

void MainWindow::showListingStatus()
{
    const QString scanner = readSetting("Common", "Default Scanner", QString());
    const double r = CurrentSettings().resolution;
    if (m_station->store().listing.isOpen())
        showStatus(ListingStatusText(scanner, r, m_station->store().listing.count(), m_grid->listedCount()));
    else
        showStatus(ScannerStatusText(scanner, r));
}

void MainWindow::setDatePreset(int which)
{
    const QDate today = QDate::currentDate();
    switch (which) {
    case 0: m_dtp1->setDate(today); break;
    case 1: m_dtp1->setDate(today.addDays(1 - today.dayOfWeek())); break;
    case 2: m_dtp1->setDate(QDate(today.year(), today.month(), 1)); break;
    case 3: m_dtp1->setDate(QDate(today.year(), 1, 1)); break;
    default: return;  // "Hepsi" leaves the dates
    }
    m_dtp2->setDate(today);
}

void MainWindow::clearForm()
{
    m_station->session().ClearForm();
    // The working boxes too: the reference text and the zone lines of the previous guest.
    for (const char *name : {"ERef", "EDIT_PASS_LINE1", "EDIT_PASS_LINE2", "EDIT_PASS_LINE3"})
        m_station->form().setText(QString::fromLatin1(name), QString());
    m_pages->setCurrentIndex(0);
    // Focusing the grid opens the list when it is closed.
    if (!m_station->store().listing.isOpen())
        reopenList();
    m_grid->view()->setFocus();
    showListingStatus();
}

bool MainWindow::isReading() const { return m_station->session().state().readBusy || m_otherBusy; }

bool MainWindow::canReadNow() const { return !isReading() && !QApplication::activeModalWidget(); }

void MainWindow::runCommand(const std::function<void()> &command)
{
    const OperatorCommand once;  // a warning repeated within the command is said once
    try {
        command();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    } catch (const std::exception &e) {
        currentOperator().showError(QString::fromLocal8Bit(e.what()));
    }
}

void MainWindow::scanAndRead(const QString &path)
{
    if (isReading())
        return;  // one read at a time
    runCommand([this, &path] { m_station->session().ScanAndRead(path); });
    m_grid->refresh();
}

void MainWindow::handleHandOver(const QString &payload)
{
    if (isMinimized())
        showNormal();
    const HandOver::Request r = HandOver::parse(payload);
    if (r.page >= 0 && !isReading())
        m_station->session().images().setActivePage(ReadImages::Page(r.page));
    scanAndRead(r.path);
    bringToFront();
    const Settings &s = CurrentSettings();
    if (s.deleteButtonData && !s.buttonDataPath.isEmpty() && QFileInfo(s.buttonDataPath).isDir())
        HandOver::deleteFolderTree(s.buttonDataPath);
    Q_EMIT handOverHandled(payload);
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    if (m_backends.activateWindow)
        m_backends.activateWindow(winId());
}

void MainWindow::onSelection(ImageView *view, const QRect &r)
{
    ImageView *other = view == m_imageOn ? m_imageArka : m_imageOn;
    if (r.isEmpty())
        return;
    // The cut region: the work view, the selection file and the region in 1/150 inch.
    const QImage cut = view->image().copy(r);
    m_imageTemp->setImage(cut);
    const double R = CurrentSettings().resolution;
    if (R > 0) {
        auto u = [R](int v) { return QString::number(qint64(double(v) * 150.0 / R)); };
        m_selectedRegion = u(r.left()) + QLatin1Char(',') + u(r.top()) + QLatin1Char(',')
                           + u(r.left() + r.width()) + QLatin1Char(',') + u(r.top() + r.height());
    } else {
        m_selectedRegion.clear();  // no resolution, no conversion
    }
    QDir().mkpath(AppHome::path(QStringLiteral("temp")));
    cut.save(AppHome::path(QStringLiteral("temp/selection.tiff")), "TIFF");
    if (view == m_imageOn)
        showStatus(QStringLiteral("Seçilen bölge ") + m_selectedRegion);
    other->clearSelection();
}

void MainWindow::dropRegionOn(QWidget *target)
{
    if (!target || !QString::fromLatin1(target->metaObject()->className()).contains(QLatin1String("Edit")))
        return;
    auto *edit = qobject_cast<QLineEdit *>(target);
    if (!edit)
        return;
    m_imageOn->clearSelection();
    m_imageArka->clearSelection();
    if (isReading())
        return;
    runCommand([this, edit] {
        edit->setText(recogniseSelection());
        IdentityForm &form = m_station->form();
        form.setText(QStringLiteral("EDIT_DOGUMTARIHI"),
                     NormaliseDate(form.text(QStringLiteral("EDIT_DOGUMTARIHI")), CurrentSettings()));

        // Teaching: the region becomes the field's box in the definition being taught.
        if (!action("bbTanit")->isChecked() || m_selectedRegion.isEmpty())
            return;
        QString &kind = m_station->session().state().kindName;
        if (kind.isEmpty())
            onTeachToggled(true);
        const QString field = qobject_cast<FieldEdit *>(edit) ? edit->objectName() : QString();
        if (kind.isEmpty() || field.isEmpty())
            return;  // no definition chosen, or not one of this window's fields: nothing stored
        WriteSetting(AppHome::path(QStringLiteral("Config/KimlikTanim.cfg")), kind, field, m_selectedRegion);
        showStatus(kind + QStringLiteral(" formunda ") + field + QStringLiteral(" alanı koordinatları ")
                   + m_selectedRegion + QStringLiteral(" olarak ayarlandı."));
        m_selectedRegion.clear();
        if (field == QLatin1String("ERef")) {
            const QString ref = form.text(QStringLiteral("ERef"));
            if (AskYesNo(kind + QStringLiteral(" Kimligi Ref Alani ") + ref + QStringLiteral(" Olarak Tanımlandı")))
                WriteSetting(QStringLiteral("Kovalix"), QStringLiteral("Kimlik Ref Alanlari"), kind, ref);
        }
    });
}

QString MainWindow::recogniseSelection()
{
    const QImage region(AppHome::path(QStringLiteral("temp/selection.tiff")));
    if (region.isNull())
        throw EException(QStringLiteral("Kelime Algılanamadı"));
    OcrEngine &engine = m_station->ocr();
    OcrPageResult result;
    m_otherBusy = true;
    std::exception_ptr failure;
    m_station->session().runOffThread([&] {
        try {
            engine.start();
            OcrOptions o;
            o.languages = CurrentSettings().ocrLanguages;
            o.detectOrientation = false;
            result = engine.recognize(region, o);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    m_otherBusy = false;
    if (failure)
        std::rethrow_exception(failure);
    const QString text = result.plainText.trimmed();
    if (text.isEmpty())
        throw EException(QStringLiteral("Kelime Algılanamadı"));
    return text;
}

void MainWindow::dropRegionOnControl(const std::shared_ptr<Control> &target)
{
    m_imageOn->clearSelection();
    m_imageArka->clearSelection();
    if (!target || isReading())
        return;
    runCommand([this, target] {
        if (!target->setText(recogniseSelection()))
            throw EException(QStringLiteral("Metin hedef alana yazılamadı."));
    });
}

void MainWindow::onTeachToggled(bool on)
{
    FieldEdit *ref = m_fields->edit(QStringLiteral("ERef"));
    ref->setVisible(on);
    QString &kind = m_station->session().state().kindName;
    if (!on) {
        kind.clear();
        return;
    }
    if (const std::optional<QString> chosen = pickTeachKind())
        kind = *chosen;
}

void MainWindow::cropActive()
{
    const bool front = m_pages->currentIndex() == 0;
    ImageView *v = front ? m_imageOn : m_imageArka;
    const QRect cut = v->selection();
    if (!v->cropToSelection())
        return;
    // The view shows the labelled copy: the file gets the same cut of the unlabelled image,
    // and the view the cut labelled anew.
    ReadImages &im = m_station->session().images();
    QImage &original = front ? im.front : im.back;
    original = original.isNull() ? v->image() : original.copy(cut);
    QImage shown = original;
    m_station->store().archive.drawCopyLabel(shown);
    v->setImage(shown);
    (front ? im.displayFront : im.displayBack) = shown;
    const QString path = m_station->form().text(front ? QStringLiteral("EDIT_ONYUZ") : QStringLiteral("EDIT_ARKAYUZ"));
    if (path.isEmpty() && m_station->session().state().imageWithheld)
        return;  // kept out of the archive by the privacy setting
    writeArchiveForm(path, original);
}

void MainWindow::rotateActive()
{
    const bool front = m_pages->currentIndex() == 0;
    ImageView *v = front ? m_imageOn : m_imageArka;
    v->rotateQuarterLeft();
    ReadImages &im = m_station->session().images();
    (front ? im.displayFront : im.displayBack) = v->image();
    // The unlabelled image turns with it, so that a later crop cuts the same place.
    QImage &original = front ? im.front : im.back;
    if (!original.isNull())
        original = original.transformed(QTransform().rotate(-90), Qt::FastTransformation);
}

void MainWindow::onScannerTick()
{
    const bool on = action("bbScanner")->isChecked();
    if (m_scannerTimer) {
        if (on && !m_scannerTimer->isActive())
            m_scannerTimer->start();
        else if (!on)
            m_scannerTimer->stop();
    }
    if (m_backends.checkScanner)
        m_backends.checkScanner();
    else if (!isReading())
        runCommand([this] { m_station->scanning().CheckScanner(); });
}

void MainWindow::onClerkWaits(bool waiting, bool kind)
{
    if (!isReading())
        return;
    m_busyBar->setRange(0, waiting ? 1 : 0);  // a still bar while the clerk decides
    m_busyBar->setValue(0);
    if (kind) {
        m_fields->setDimmed(waiting);
        if (waiting)
            showStatus(QStringLiteral("Gri bilgiler önceki okumaya ait; belge türünü seçiniz."));
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (isReading()) {
        // A read in flight ends with a stored record; closing waits for it.
        showStatus(QStringLiteral("Okuma sürüyor; bitince kapatabilirsiniz."));
        e->ignore();
        return;
    }
    if (!m_closing && !AskYesNo(QStringLiteral("Program kapatılacak ; Emin misiniz ?"))) {
        e->ignore();
        return;
    }
    m_closing = true;
    if (m_scannerTimer)
        m_scannerTimer->stop();
    if (m_backends.hotkeys)
        m_backends.hotkeys->ungrabAll();
    e->accept();
}
