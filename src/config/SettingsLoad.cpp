#include "config/SettingsLoad.h"

#include "config/AppHome.h"
#include "config/Definitions.h"
#include "config/Operator.h"
#include "config/SealedSecret.h"
#include "config/SettingsBatch.h"
#include "config/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

QList<LoadedKey> g_loaded;
std::optional<QString> g_mailPasswordStored;  // as this load read it
bool g_recording = false;  // only the start-up load is noted, so reloads do not pile up
SettingsBatch *g_batch = nullptr;

// Sends the reads of one load through one batch (one file read, one write).
class BatchScope {
public:
    BatchScope() : m_batch(QStringLiteral("Kovalix")) { g_batch = &m_batch; }
    ~BatchScope()
    {
        g_batch = nullptr;
        m_batch.finish();
    }
    void finish() { m_batch.finish(); }

private:
    SettingsBatch m_batch;
};

struct StrictNumberError {
    QString text;
};

// Reads one key of Kovalix.Ini with default and write-back and notes it.
QString str(const char *section, const char *key, const QString &def)
{
    const QString s = QString::fromUtf8(section), k = QString::fromUtf8(key);
    if (g_recording)
        g_loaded.append({s, k, def});
    return g_batch ? g_batch->read(s, k, def) : ReadSetting(QStringLiteral("Kovalix"), s, k, def);
}

QString str(const char *section, const char *key, const char *def = "")
{
    return str(section, key, QString::fromUtf8(def));
}

bool on(const char *section, const char *key, const char *def) { return IsOn(str(section, key, def)); }

// Text that is not a whole number gives the default (or `bad` where given).
int num(const char *section, const char *key, int def, std::optional<int> bad = std::nullopt)
{
    bool ok = false;
    const int v = str(section, key, QString::number(def)).toInt(&ok);
    return ok ? v : bad.value_or(def);
}

// Text that is not a whole number ends the load.
int strict(const char *section, const char *key, int def)
{
    const QString v = str(section, key, QString::number(def));
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw StrictNumberError{QStringLiteral("[%1] %2: '%3' geçerli bir tam sayı değil")
                                    .arg(QString::fromUtf8(section), QString::fromUtf8(key), v)};
    return n;
}

QString hotelListSql(const char *state)
{
    return QStringLiteral(
               "SELECT ODANO,SIRA,REZKISI.AD,REZKISI.SOYAD,RES.KNO,RES.DURUM, RES.CITARIHI, "
               "RES.COUTTARIHI,REZKISI.REZKISIID,REZKISI.MID , M.DOGUMTARIHI  FROM REZKISI "
               "INNER JOIN RES ON RES.KNO=REZKISI.KNO LEFT JOIN MISAFIR M ON M.MID = "
               "REZKISI.MID  WHERE  RES.DURUM='%1' AND RES.CITARIHI=@TARIH ORDER BY "
               "ODANO,AD,SOYAD ")
        .arg(QLatin1String(state));
}

void ensureFolders()
{
    QDir home(AppHome::dir());
    home.mkpath(QStringLiteral("temp"));
    home.mkpath(QStringLiteral("Config"));
    // Older installations kept the first mapping file under another name.
    const QString oldMap = AppHome::path(QStringLiteral("Config/PostInfo2.cfg"));
    const QString newMap = AppHome::path(QStringLiteral("Config/KimlikAktar1.cfg"));
    if (QFile::exists(oldMap) && !QFile::exists(newMap))
        QFile::copy(oldMap, newMap);
}

void readAll(Settings &s)
{
    const QString app = AppHome::dir();

    // Read first: the data module needs them for the schema updates that follow the load.
    s.connectionString = str("Kimlik Veritabani", "Connection String",
                             QStringLiteral("Provider=SQLite;Data Source=") + app +
                                 QStringLiteral("DB/KIMLIK.db;"));
    s.schemaUpdate2Done = on("Reserved", "Veritabani Guncellemeleri Yapildi 2", "0");
    s.schemaUpdate3Done = on("Reserved", "Veritabani Guncellemeleri Yapildi 3", "0");
    s.schemaUpdate4Done = on("Reserved", "Veritabani Guncellemeleri Yapildi 4", "0");

    s.dateSeparator = str("Common", "Tarih Ayiraci", ".");
    SetDateSeparator(s.dateSeparator);
    str("Common", "Default Scanner");  // at use
    s.scanHotkey = num("Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", 0);
    if (s.scanHotkey < 0 || s.scanHotkey > 3)
        s.scanHotkey = 0;
    s.autoTransferKinds = str("Common", "Otomatik aktarilacak kimlikturleri", "PASAPORT");
    s.adminPassword = str("Common", "Admin Sifre");
    s.printPassword = str("Common", "Yazdir Sifre");
    s.archivePath = str("Common", "ArchivePath", app + QStringLiteral("Archive/"));
    s.archivePerDay = on("Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "0");
    s.extraCardPath = str("Common", "EkKartPath", app + QStringLiteral("EkKart/"));
    str("Common", "Listede Yon Tusları Ile Kaydi Goster", "1");  // carried, unused

    s.frontOnCardError = on("Genel", "TC Kimlik Hataliysa Ekrani One Getir", "0");
    s.askForCardBack = on("Genel", "TCKimlik Arkayuzu Yerlestir Mesaji Ver", "0");
    s.startMissingColoured = on("Genel", "Acilista Eksikler Aktif", "0");
    s.startFastMode = on("Genel", "Acilista Hizli ModAktif", "1");
    s.startSaveOnly = on("Genel", "Acilista Sadece Kaydet Aktif", "0");
    s.showCopyLabel = on("Genel", "Kopyadir Etiketi Goster", "1");

    const QString ocrData = FirstOcrDataFolder();
    if (!ocrData.isEmpty())  // without any, the OCR engine says so at first use
        str("Sistem", "FREngine.DLL Path", ocrData);
    s.copyLabelText = str("Sistem", "Resmin Uzerine Yazilacak Metin", "KOPYADIR");
    s.copyLabelY = str("Sistem", "Resmin Uzerine Yazilacak Metinin Y Koordinati ");
    s.exampleUserPassword = str("Sistem", "Ornek Kullanici Sifresi", "lobideki");

    str("Otomatik", "Onyuz ise Once Temizle", "1");        // at use
    str("Otomatik Tanima", "Cozumleme Metodu", "0");        // at use
    s.exitSystem = on("Varsayilanlar", "Cikis Sistemi Aktif", "0");
    s.addressTakesNationality = on("Kaydet", "Kaydederken Bosise Adrese Uyrugu Yaz", "0");
    s.askRoomNumber = on("Kaydet", "Kaydederken Bosise Odanosunu Sor", "0");

    {
        bool ok = false;
        const int r = str("Scanner", "Default Resolution", "300").toInt(&ok);
        s.resolution = ok ? r : 300;
    }
    s.scannerCheck = on("Scanner", "Scanner Kontrol Aktif", "0");
    s.scannerCheckMinutes = num("Scanner", "Scanner Kontrol Sure dk Aralıgı", 200);
    s.scanColourMode = strict("Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", -1);
    str("Tarama", "Cift Yonlu Okuma Aktif", "0");  // carried, unused
    s.deleteButtonData = on("ButtonData", "ButtonData Silinsin", "0");
    s.buttonDataPath = str("ButtonData", "ButtonData Path", app + QStringLiteral("Button_Data/JPEG"));
    s.ocrLanguages = str("OCR", "VarsayilanDil", "Turkish");
    s.minKindScore = num("OCR", "Kimlik Tipi Secimi İçin Min Skor %", 65) / 100.0;
    s.markErrors = on("OCR", "Hatali Okunanlari Renkli Goster", "1");
    str("OCR", "Hassas Profile", "DocumentArchiving_Accuracy");  // carried, unused
    str("OCR", "Hizli Profile", "DocumentArchiving_Speed");      // carried, unused

    s.maleNames = str("Cinsiyet", "Erkek İsimleri");
    s.femaleNames = str("Cinsiyet", "Bayan isimleri");
    s.imageSaveMode = num("Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", 1);
    s.imagePassphrase = str("Resim", "Sifreleme Parolasi", "plumvane_hotsuny");
    s.imageHideMinutes = num("Resim", "Kac Dakika Sonrasinda Gorulemez", 999999999);
    s.noTurkishIdImages = on("Resim", "TC Kimlik Resimleri Arsivlenmesin", "0");

    str("Yedekleme", "Otomatik Yedekleme Dizini", app + QStringLiteral("Yedek/"));  // at use
    s.upgradeInfoFile = str("AutoUpgrade", "Otomatik guncelleme dosyasi");

    // The method's default comes from the switches older versions used.
    s.webTransfer = on("Aktarim", "Web Sayfasina Aktarim Yapilacak", "0");
    s.legacyKeySequence = on("Aktarim", "Aktarırken TusDizinineGore Gonder", "0");
    s.legacyKeyStroke = on("Aktarim", "Aktarırken KeyStroke Gonder", "0");
    s.legacySendKeys = on("Aktarim", "Aktarırken SendKeys Ile Gonder", "0");
    const char *method = s.webTransfer         ? "1"
                         : s.legacyKeySequence ? "5"
                         : s.legacyKeyStroke   ? "4"
                         : s.legacySendKeys    ? "3"
                                               : "4";
    s.transferMethod =
        str("Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", method);
    s.devToolsPort = str("Aktarim", "Tarayici DevTools Portu", "9222");
    s.formCaption = str("Aktarim", "Aktarilacak Form Adi");
    s.formClass = str("Aktarim", "Aktarilacak Form Class");
    s.form2Caption = str("Aktarim", "Aktarilacak 2.Form Adi");
    s.form2Class = str("Aktarim", "Aktarilacak 2.Form Class");
    s.nationalityToBirthPlace = on("Aktarim", "Pasaportta Uyrugu Dogum Yerine de Yaz", "1");
    s.nationalityToAddress = on("Aktarim", "Pasaportta Uyrugu Adrese de Yaz", "1");
    s.keySequence = str("Aktarim", "Tus Dizini",
                        "{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}[PASS_UYRUK]{TAB}[BELGETIPI]{TAB}"
                        "[PASS_NO]{TAB}[TCNO]{TAB}[SERINO]{TAB}{TAB}{TAB}{TAB}[PASS_CINSIYET]{TAB}"
                        "[DOGUMTARIHI]{TAB}[DOGUMYERI]{TAB}[BABAADI]{TAB}[ANAADI]{TAB}[PASS_UYRUK]"
                        "{TAB}[NKO_IL]{TAB}[NKO_ILCE]{TAB}[NKO_MAHALLEKOY]");
    s.keySequencePassport = str("Aktarim", "Tus Dizini Pasaport", s.keySequence);
    s.keySequence2 = str("Aktarim", "Tus Dizini Y2");
    s.keySequence2Passport = str("Aktarim", "Tus Dizini Y2 Pasaport");
    s.passportSequences = on("Aktarim", "Pasaport Icin Farkli TusDizini Kullan", "0");
    s.sequenceFirstCapital = on("Aktarim", "Tus Dizininde Ilk Harf buyuk", "0");
    s.capsLockAfterSequence = on("Aktarim", "TusDizini Aktarimindan Sonra CapsLock Acik Kalsin", "1");
    s.capsLockOffBefore = on("Aktarim", "Aktarmadan Önce CAPSLOCK Tusunu Basılı Yap", "1");
    s.birthDateNoSeparators = on("Aktarim", "Dogum Tarihinde . veya / gönderme", "1");
    s.birthYearTwoDigits = on("Aktarim", "Dogum Tarihinde yılı iki rakam gönder", "0");
    s.dateInThreeFields = on("Aktarim", "Tus Dizininde Tarihi 3 Ayri Kutuya Gonder", "0");
    s.pauseAfterKey = on("Aktarim", "Tus Dizininde Beklet", "1");
    s.keyPauseMs = num("Aktarim", "SendKeys den Sonra Bekleme Suresi", 20);
    s.keysBeforeValue = str("Aktarim", "SendKeys den  Once Gonder", "^A{DEL}");
    s.keysAfterValue = str("Aktarim", "SendKeys den Sonra Gonder", "~");
    s.upperCaseMessages = on("Aktarim", "Aktarım Sirasinda Buyuk Harfe Cevir", "1");
    s.useSetFocus = on("Aktarim", "Aktarimda WM_SetFocus Kullan", "0");
    s.comboByIndex = on("Aktarim", "Comboboxlara SiraNo Gonder", "0");
    s.tabAfterIndex = on("Aktarim", "SiraNodan Sonra Tab Gonder", "0");
    s.enterAfterIndex = on("Aktarim", "SiraNodan Sonra Enter Gonder", "0");
    s.replaceOld = str("Aktarim", "Degisecek Eski Harf");
    s.replaceNew = str("Aktarim", "Degisecek Yeni Harf");
    s.titleCaseValues = on("Aktarim", "Ilk Harf Buyuk Digerleri Kucuk Degistir", "0");
    s.foldTurkish = on("Aktarim", "ÜÇÖİŞĞ ile UCOSIG ile degistir", "0");
    s.upperCaseAfterOcr = on("Aktarim", "OCR isleminden sonra Buyuk Harfe Cevir", "0");
    s.turkishSexLetters = on("Aktarim", "OCR isleminden sonra Cinsiyet Turkce", "0");
    s.dateMonthDayYear = on("Aktarim", "Okurken GunAyYil Tarih Formatini AyGunYila Cevir", "0");
    s.dateYearMonthDay = on("Aktarim", "Okurken GunAyYil Tarih Formatini YilAyGune Cevir", "0");
    s.cardFrontMarker = str("Aktarim", "Nufus Cuzdani On Ref Alani", "ZDANI");
    s.cardBackMarker = str("Aktarim", "Nufus Cuzdani Arka  Ref Alani", "MAHALLE");
    s.frontMarkerYMin = num("Aktarim", "Nufus Cuzdani OnRef Alani YMIN", 20);
    s.frontMarkerYMax = num("Aktarim", "Nufus Cuzdani OnRef Alani YMAX", 100);
    s.backMarkerYMin = num("Aktarim", "Nufus Cuzdani ArkaRef Alani YMIN", 100);
    s.backMarkerYMax = num("Aktarim", "Nufus Cuzdani ArkaRef Alani YMAX", 160);
    str("Aktarim", "Aktarmadan Once Back Space Gonderilsin", "0");  // carried, unused
    str("Aktarim", "Aktardiktan Sonra tab Tusu Gonder", "0");       // carried, unused
    str("Aktarim", "Aktarırken GunAyYil Aktar", "0");               // carried, unused

    s.choosePerson = on("Tus Diziniyle Aktarim", "Aktarirken Kisi Secimi Yap", "0");
    for (int i = 0; i < 5; ++i) {
        const QByteArray key = QByteArray::number(i + 1) + ".Kisi Icin Tus Dizini";
        s.personSequences[i] =
            str("Tus Diziniyle Aktarim", key.constData(), i == 0 ? s.keySequence : QString());
    }
    for (int i = 0; i < 5; ++i) {
        const QByteArray key = "Aktarim Kisi Secimi Label Kisi" + QByteArray::number(i + 1);
        s.personLabels[i] = str("Tus Diziniyle Aktarim", key.constData(),
                                QStringLiteral("&%1. Kişi").arg(i + 1));
    }
    s.personByFamily = on("Tus Diziniyle Aktarim", "NufusCuzdani ve Pasaporta Gore Farkli Kisi Sec", "0");
    s.cardPerson = strict("Tus Diziniyle Aktarim", "Nufus Cuzdani Secilen Kisi", 1);
    s.passportPerson = strict("Tus Diziniyle Aktarim", "PasaportSecilenKisi", 3);
    s.personChoiceCaption = str("Aktarim Kisi Secimi Basligi Label ",
                                "LutfenAktarimYapilacakKisiyiSeciniz",
                                "Lutfen Aktarim Yapilacak Kisiyi Seciniz");

    s.transferAfterRead = on("Tarama Sonrası", "Otomatik Forma Gonder", "0");

    s.hotelConnectionString = str("Otel Veritabani", "ConnectionStr");
    s.hotelReservationSql = str("Otel Veritabani", "Otel Res SQL", hotelListSql("R"));
    s.hotelCheckInSql = str("Otel Veritabani", "Otel CheckIn SQL", hotelListSql("I"));
    s.hotelStoredProcedure = on("Otel Veritabani", "Otele Aktarimda Stored Procedure Kullan", "0");
    s.hotelProcedureCommand = str("Otel Veritabani", "Misafir Update Stored Procedure",
                                  "Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID");
    s.countryTakesNationality = on("Rezervasyon", "Veritabani Aktariminda Ulkeye Uyruk Yaz", "1");
    s.addressFromRegistry =
        on("Rezervasyon", "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar", "1");
    s.guestAddress1Column = str("Rezervasyon", "Misafir Adres1 ALANI", "ADRES1");
    s.guestAddress2Column = str("Rezervasyon", "Misafir Adres2 ALANI", "ADRES2");
    str("Rezervasyon", "Profilleri açtıktan sonra rezervasyondaki MADI alanını değiştir", "1");  // at use
    str("Rezervasyon", "MADI Soyad Ad Seklinde Olussun", "1");  // at use

    s.mailOnTransfer = on("Mail", "Aktarimda Mail Gonder", "0");
    s.mailSubject = str("Mail", "Konu", "Ziyaret Sistemi");
    s.mailFrom = str("Mail", "Gonderen Mail");
    s.mailFromName = str("Mail", "Gonderen Adi");
    s.mailAccount = str("Mail", "Hesap Adi");
    g_mailPasswordStored = str("Mail", "Hesap Parolasi");  // opened after the batch
    s.mailServer = str("Mail", "Mail Sunucusu");
    s.mailPort = strict("Mail", "Mail Sunucusu Portu", 25);
}

}  // namespace

Settings &CurrentSettings()
{
    static Settings settings;
    return settings;
}

const QList<LoadedKey> &LoadedKeys() { return g_loaded; }

QStringList OcrDataCandidates()
{
    return {QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"),
            QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata"),
            AppHome::path(QStringLiteral("tessdata/"))};
}

QString FirstOcrDataFolder()
{
    for (const QString &c : OcrDataCandidates())
        if (QDir(c).exists())
            return c;
    return QString();
}

bool LoadSettings()
{
    ensureFolders();
    g_mailPasswordStored.reset();
    bool ok = true;
    {
        BatchScope batch;
        try {
            readAll(CurrentSettings());
        } catch (const StrictNumberError &e) {
            batch.finish();  // the keys read so far are written back all the same
            currentOperator().showError(e.text);
            ok = false;
        }
    }
    if (g_mailPasswordStored) {
        Settings &s = CurrentSettings();
        const SecretSetting mail = SettleSecretSetting(QStringLiteral("Mail"), QStringLiteral("Hesap Parolasi"),
                                                       *g_mailPasswordStored, QStringLiteral("Posta hesabı parolası"));
        s.mailPassword = mail.value;
        s.mailPasswordProblem = mail.problem;
    }
    return ok;
}

void LoadWindowSettings()
{
    BatchScope batch;
    Settings &s = CurrentSettings();
    s.autoDetectCard = on("Common", "Nufus Cuzdanini Otomatik Tani", "1");
    s.showOriginalImage = on("Common", "Orjinal Resmi Goster", "0");
    s.debugPage = on("Gorunum", "Debug Aktif", "0");
    s.originalPage = on("Gorunum", "Orjinal Resim Aktif", "0");
    // An unparsable size keeps the window's current size (0 here).
    s.formWidth = num("Gorunum", "FormWidth", kDesignedFormWidth, 0);
    s.formHeight = num("Gorunum", "FormHeight", kDesignedFormHeight, 0);
    s.themePerDay = on("Gorunum", "Hergun farkli Tema", "0");
    s.theme = str("Gorunum", "Tema", "Blue");
    s.askLoginAtStart = on("Sistem", "Acilista Sifre Sor", "0");
    s.birthPlaceX = num("Nufus Cuzdani", "Dogum Yeri   X Koordinatı ", -80);
    s.birthDateX = num("Nufus Cuzdani", "Dogum Tarihi X Koordinatı ", 112);
    s.birthY = num("Nufus Cuzdani", "Dogum Yeri ve Tarihi Y Koordinatlari ", 217);
}

void LoadStartupConfiguration(const StartupHooks &hooks)
{
    g_loaded.clear();
    struct Recording {
        Recording() { g_recording = true; }
        ~Recording() { g_recording = false; }
    } recording;
    CurrentSettings().dateSeparator =
        str("Common", "Tarih Ayiraci", QStringLiteral("."));  // before everything else
    SetDateSeparator(CurrentSettings().dateSeparator);
    CurrentSettings().backupAtStart = on("Yedekleme", "Acılısta Otomatik Yedekleme Aktif", "0");
    if (hooks.beforeSettings)
        hooks.beforeSettings(CurrentSettings().backupAtStart);
    LoadSettings();
    if (hooks.afterSettings)
        hooks.afterSettings();
    Definitions::writeBuiltIns();
    LoadWindowSettings();
}

QString DefaultHotelListSql(const char *state) { return hotelListSql(state); }
