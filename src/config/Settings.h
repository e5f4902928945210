#pragma once
#include <QString>
#include <array>

// The main window's designed size: the defaults of "Gorunum"/"FormWidth" and "FormHeight".
inline constexpr int kDesignedFormWidth = 1280;
inline constexpr int kDesignedFormHeight = 800;

// The loaded settings (LoadSettings / LoadWindowSettings): one typed object instead of
// program-wide variables. Keys read "at use" are not here; their users read them when needed
// (the load still reads them once so that a fresh Kovalix.Ini lists them).
struct Settings {
    // Common
    QString dateSeparator = QStringLiteral(".");
    bool autoDetectCard = true;        // "Nufus Cuzdanini Otomatik Tani" (window)
    bool showOriginalImage = false;    // "Orjinal Resmi Goster" (window)
    int scanHotkey = 0;                // "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", 0..3
    QString autoTransferKinds = QStringLiteral("PASAPORT");  // "Otomatik aktarilacak kimlikturleri"
    QString adminPassword;             // "Admin Sifre"; empty: open
    QString printPassword;             // "Yazdir Sifre"; empty: open
    bool archivePerDay = false;        // "Archive\YYYY\MM\DD\ klasorunu kullan"
    // Genel
    bool frontOnCardError = false;     // "TC Kimlik Hataliysa Ekrani One Getir"
    bool askForCardBack = false;       // "TCKimlik Arkayuzu Yerlestir Mesaji Ver"
    bool startMissingColoured = false; // "Acilista Eksikler Aktif"
    bool startFastMode = true;         // "Acilista Hizli ModAktif"
    bool startSaveOnly = false;        // "Acilista Sadece Kaydet Aktif"
    bool showCopyLabel = true;         // "Kopyadir Etiketi Goster"
    // Gorunum (window)
    bool debugPage = false;            // "Debug Aktif"
    bool originalPage = false;         // "Orjinal Resim Aktif"
    int formWidth = kDesignedFormWidth;    // "FormWidth"; 0: unparsable, keep the current size
    int formHeight = kDesignedFormHeight;  // "FormHeight"; 0 likewise
    bool themePerDay = false;          // "Hergun farkli Tema"
    QString theme = QStringLiteral("Blue");  // "Tema"
    // Sistem
    bool askLoginAtStart = false;      // "Acilista Sifre Sor" (window)
    QString copyLabelText = QStringLiteral("KOPYADIR");  // "Resmin Uzerine Yazilacak Metin"
    QString copyLabelY;                // "Resmin Uzerine Yazilacak Metinin Y Koordinati "; empty: 1/3
    QString exampleUserPassword = QStringLiteral("lobideki");  // "Ornek Kullanici Sifresi"
    // Scanner / Tarama / ButtonData / OCR
    double resolution = 300;           // R: "Scanner"/"Default Resolution"; 0 stays 0
    QString scannerName;               // "Common"/"Default Scanner" as last read (scan, check)
    bool scannerCheck = false;         // "Scanner Kontrol Aktif"
    int scannerCheckMinutes = 200;     // "Scanner Kontrol Sure dk Aralıgı"
    int scanColourMode = -1;           // "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB" (strict)
    bool deleteButtonData = false;     // "ButtonData Silinsin"
    QString buttonDataPath;            // "ButtonData Path"
    QString ocrLanguages = QStringLiteral("Turkish");  // "OCR"/"VarsayilanDil"
    double minKindScore = 0.65;        // "Kimlik Tipi Secimi İçin Min Skor %" / 100
    bool markErrors = true;            // "Hatali Okunanlari Renkli Goster"
    // Varsayilanlar / Kaydet
    bool exitSystem = false;           // "Cikis Sistemi Aktif"
    bool addressTakesNationality = false;  // "Kaydederken Bosise Adrese Uyrugu Yaz"
    bool askRoomNumber = false;        // "Kaydederken Bosise Odanosunu Sor"
    // Tarama Sonrası
    bool transferAfterRead = false;    // "Otomatik Forma Gonder"
    // Aktarim: repairs after OCR
    bool upperCaseAfterOcr = false;    // "OCR isleminden sonra Buyuk Harfe Cevir"
    bool turkishSexLetters = false;    // "OCR isleminden sonra Cinsiyet Turkce"
    bool dateMonthDayYear = false;     // "Okurken GunAyYil Tarih Formatini AyGunYila Cevir"
    bool dateYearMonthDay = false;     // "Okurken GunAyYil Tarih Formatini YilAyGune Cevir"
    bool foldTurkish = false;          // "ÜÇÖİŞĞ ile UCOSIG ile degistir"
    bool nationalityToBirthPlace = true;  // "Pasaportta Uyrugu Dogum Yerine de Yaz"
    bool nationalityToAddress = true;     // "Pasaportta Uyrugu Adrese de Yaz"
    // Aktarim: card side markers
    QString cardFrontMarker = QStringLiteral("ZDANI");   // "Nufus Cuzdani On Ref Alani"
    QString cardBackMarker = QStringLiteral("MAHALLE");  // "Nufus Cuzdani Arka  Ref Alani"
    int frontMarkerYMin = 20;          // "Nufus Cuzdani OnRef Alani YMIN"
    int frontMarkerYMax = 100;         // "Nufus Cuzdani OnRef Alani YMAX"
    int backMarkerYMin = 100;          // "Nufus Cuzdani ArkaRef Alani YMIN"
    int backMarkerYMax = 160;          // "Nufus Cuzdani ArkaRef Alani YMAX"
    // Aktarim: target and method
    QString transferMethod = QStringLiteral("4");  // "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)"
    bool webTransfer = false;          // "Web Sayfasina Aktarim Yapilacak"
    QString devToolsPort = QStringLiteral("9222");  // "Tarayici DevTools Portu"; empty: off
    bool legacyKeySequence = false;    // "Aktarırken TusDizinineGore Gonder"
    bool legacyKeyStroke = false;      // "Aktarırken KeyStroke Gonder"
    bool legacySendKeys = false;       // "Aktarırken SendKeys Ile Gonder"
    QString formCaption;               // "Aktarilacak Form Adi"
    QString formClass;                 // "Aktarilacak Form Class"
    QString form2Caption;              // "Aktarilacak 2.Form Adi"
    QString form2Class;                // "Aktarilacak 2.Form Class"
    // Aktarim: key sequences
    QString keySequence;               // "Tus Dizini"
    QString keySequencePassport;       // "Tus Dizini Pasaport"
    QString keySequence2;              // "Tus Dizini Y2"
    QString keySequence2Passport;      // "Tus Dizini Y2 Pasaport"
    bool passportSequences = false;    // "Pasaport Icin Farkli TusDizini Kullan"
    bool sequenceFirstCapital = false; // "Tus Dizininde Ilk Harf buyuk"
    bool capsLockAfterSequence = true; // "TusDizini Aktarimindan Sonra CapsLock Acik Kalsin"
    bool capsLockOffBefore = true;     // "Aktarmadan Önce CAPSLOCK Tusunu Basılı Yap"
    bool birthDateNoSeparators = true; // "Dogum Tarihinde . veya / gönderme"
    bool birthYearTwoDigits = false;   // "Dogum Tarihinde yılı iki rakam gönder"
    bool dateInThreeFields = false;    // "Tus Dizininde Tarihi 3 Ayri Kutuya Gonder"
    bool pauseAfterKey = true;         // "Tus Dizininde Beklet"
    int keyPauseMs = 20;               // "SendKeys den Sonra Bekleme Suresi"
    // Aktarim: control by control
    QString keysBeforeValue = QStringLiteral("^A{DEL}");  // "SendKeys den  Once Gonder"
    QString keysAfterValue = QStringLiteral("~");         // "SendKeys den Sonra Gonder"
    bool upperCaseMessages = true;     // "Aktarım Sirasinda Buyuk Harfe Cevir"
    bool useSetFocus = false;          // "Aktarimda WM_SetFocus Kullan"
    bool comboByIndex = false;         // "Comboboxlara SiraNo Gonder"
    bool tabAfterIndex = false;        // "SiraNodan Sonra Tab Gonder"
    bool enterAfterIndex = false;      // "SiraNodan Sonra Enter Gonder"
    QString replaceOld;                // "Degisecek Eski Harf"
    QString replaceNew;                // "Degisecek Yeni Harf"
    bool titleCaseValues = false;      // "Ilk Harf Buyuk Digerleri Kucuk Degistir"
    // Tus Diziniyle Aktarim
    bool choosePerson = false;         // "Aktarirken Kisi Secimi Yap"
    std::array<QString, 5> personSequences;  // "1.Kisi Icin Tus Dizini" ... "5.Kisi Icin Tus Dizini"
    std::array<QString, 5> personLabels;     // "Aktarim Kisi Secimi Label Kisi1" ... "Kisi5"
    bool personByFamily = false;       // "NufusCuzdani ve Pasaporta Gore Farkli Kisi Sec"
    int cardPerson = 1;                // "Nufus Cuzdani Secilen Kisi" (strict)
    int passportPerson = 3;            // "PasaportSecilenKisi" (strict)
    QString personChoiceCaption;       // "Aktarim Kisi Secimi Basligi Label "/"LutfenAktarimYapilacakKisiyiSeciniz"
    // Nufus Cuzdani layout offsets (window)
    int birthPlaceX = -80;
    int birthDateX = 112;
    int birthY = 217;
    // Cinsiyet
    QString maleNames;
    QString femaleNames;
    // Resim
    int imageSaveMode = 1;             // 1 plain, 2 encrypted, 3 none
    QString imagePassphrase = QStringLiteral("plumvane_hotsuny");
    int imageHideMinutes = 999999999;  // "Kac Dakika Sonrasinda Gorulemez"
    bool noTurkishIdImages = false;    // "TC Kimlik Resimleri Arsivlenmesin"
    // Kimlik Veritabani / Reserved / Yedekleme / AutoUpgrade
    QString connectionString;          // "Connection String" (re-read at every connect)
    bool schemaUpdate2Done = false;    // "Veritabani Guncellemeleri Yapildi 2"
    bool schemaUpdate3Done = false;    // "... 3"
    bool schemaUpdate4Done = false;    // "... 4"
    bool backupAtStart = false;        // "Acılısta Otomatik Yedekleme Aktif" (data module start)
    QString upgradeInfoFile;           // "Otomatik guncelleme dosyasi"; empty: none
    // Otel Veritabani / Rezervasyon
    QString hotelConnectionString;     // "ConnectionStr" (re-read at every connect)
    QString hotelReservationSql;       // "Otel Res SQL"
    QString hotelCheckInSql;           // "Otel CheckIn SQL"
    bool hotelStoredProcedure = false; // "Otele Aktarimda Stored Procedure Kullan"
    QString hotelProcedureCommand;     // "Misafir Update Stored Procedure"
    bool countryTakesNationality = true;  // "Veritabani Aktariminda Ulkeye Uyruk Yaz"
    bool addressFromRegistry = true;      // "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar"
    QString guestAddress1Column = QStringLiteral("ADRES1");  // "Misafir Adres1 ALANI"
    QString guestAddress2Column = QStringLiteral("ADRES2");  // "Misafir Adres2 ALANI"
    // Mail
    bool mailOnTransfer = false;       // "Aktarimda Mail Gonder"
    QString mailSubject = QStringLiteral("Ziyaret Sistemi");  // "Konu"
    QString mailFrom;                  // "Gonderen Mail"
    QString mailFromName;              // "Gonderen Adi"
    QString mailAccount;               // "Hesap Adi"
    QString mailPassword;              // "Hesap Parolasi", opened (sealed in the file)
    QString mailPasswordProblem;       // why the stored value could not be opened; empty: fine
    QString mailServer;                // "Mail Sunucusu"
    int mailPort = 25;                 // "Mail Sunucusu Portu" (strict)
    // Paths (end with '/')
    QString archivePath;               // "ArchivePath"
    QString extraCardPath;             // "EkKartPath"
};

// The process's loaded settings. Front ends and tests load them at start.
Settings &CurrentSettings();
