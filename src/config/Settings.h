#pragma once
#include <QString>

// The loaded settings (LoadSettings / LoadWindowSettings): one typed object instead of
// program-wide variables. Keys read "at use" are not here; their users read them when needed.
struct Settings {
    // Common
    QString dateSeparator = QStringLiteral(".");
    bool autoDetectCard = true;        // "Nufus Cuzdanini Otomatik Tani"
    bool showOriginalImage = false;    // "Orjinal Resmi Goster"
    // Genel
    bool frontOnCardError = false;     // "TC Kimlik Hataliysa Ekrani One Getir"
    bool askForCardBack = false;       // "TCKimlik Arkayuzu Yerlestir Mesaji Ver"
    bool startFastMode = true;         // "Acilista Hizli ModAktif"
    bool startSaveOnly = false;        // "Acilista Sadece Kaydet Aktif"
    bool showCopyLabel = true;         // "Kopyadir Etiketi Goster"
    // Scanner / OCR
    double resolution = 300;           // R: "Scanner"/"Default Resolution"; 0 stays 0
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
    // Nufus Cuzdani layout offsets
    int birthPlaceX = -80;
    int birthDateX = 112;
    int birthY = 217;
    // Aktarim: identity-card side markers ("Nufus Cuzdani On Ref Alani", "... Arka  Ref Alani"
    // and their "YMIN"/"YMAX" keys)
    QString cardFrontMarker = QStringLiteral("ZDANI");
    QString cardBackMarker = QStringLiteral("MAHALLE");
    int cardFrontMarkerYMin = 20;
    int cardFrontMarkerYMax = 100;
    int cardBackMarkerYMin = 100;
    int cardBackMarkerYMax = 160;
    // Gorunum
    bool debugVisible = false;         // "Debug Aktif"
    // Cinsiyet
    QString maleNames;
    QString femaleNames;
    // Resim
    int imageSaveMode = 1;             // 1 plain, 2 encrypted, 3 none
    QString imagePassphrase = QStringLiteral("plumvane_hotsuny");
    // Paths (end with '/')
    QString archivePath;
    QString extraCardPath;
};

// The process's loaded settings. Front ends and tests load them at start.
Settings &CurrentSettings();
