#include "config/Definitions.h"
#include "config/IniFile.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The catalogue of Kovalix.Ini, copied from the settings reference (not from the loader).
// %APP% is the program folder, %OCR% the Tesseract data folder, %SEQ% the default key
// sequence, %RES% and %CHK% the hotel list queries.
struct Row {
    const char *section, *key, *def;
};
const Row kCatalogue[] = {
    {"Common", "Tarih Ayiraci", "."},
    {"Common", "Default Scanner", ""},
    {"Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", "0"},
    {"Common", "Otomatik aktarilacak kimlikturleri", "PASAPORT"},
    {"Common", "Admin Sifre", ""},
    {"Common", "Yazdir Sifre", ""},
    {"Common", "ArchivePath", "%APP%Archive/"},
    {"Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "0"},
    {"Common", "EkKartPath", "%APP%EkKart/"},
    {"Common", "Nufus Cuzdanini Otomatik Tani", "1"},
    {"Common", "Orjinal Resmi Goster", "0"},
    {"Common", "Listede Yon Tusları Ile Kaydi Goster", "1"},
    {"Genel", "TC Kimlik Hataliysa Ekrani One Getir", "0"},
    {"Genel", "TCKimlik Arkayuzu Yerlestir Mesaji Ver", "0"},
    {"Genel", "Acilista Eksikler Aktif", "0"},
    {"Genel", "Acilista Hizli ModAktif", "1"},
    {"Genel", "Acilista Sadece Kaydet Aktif", "0"},
    {"Genel", "Kopyadir Etiketi Goster", "1"},
    {"Gorunum", "Debug Aktif", "0"},
    {"Gorunum", "Orjinal Resim Aktif", "0"},
    {"Gorunum", "FormWidth", "1280"},
    {"Gorunum", "FormHeight", "800"},
    {"Gorunum", "Hergun farkli Tema", "0"},
    {"Gorunum", "Tema", "Blue"},
    {"Sistem", "Acilista Sifre Sor", "0"},
    {"Sistem", "FREngine.DLL Path", "%OCR%"},
    {"Sistem", "Resmin Uzerine Yazilacak Metin", "KOPYADIR"},
    {"Sistem", "Resmin Uzerine Yazilacak Metinin Y Koordinati ", ""},
    {"Sistem", "Ornek Kullanici Sifresi", "lobideki"},
    {"Otomatik", "Onyuz ise Once Temizle", "1"},
    {"Otomatik Tanima", "Cozumleme Metodu", "0"},
    {"Varsayilanlar", "Cikis Sistemi Aktif", "0"},
    {"Kaydet", "Kaydederken Bosise Adrese Uyrugu Yaz", "0"},
    {"Kaydet", "Kaydederken Bosise Odanosunu Sor", "0"},
    {"Scanner", "Default Resolution", "300"},
    {"Scanner", "Scanner Kontrol Aktif", "0"},
    {"Scanner", "Scanner Kontrol Sure dk Aralıgı", "200"},
    {"Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "-1"},
    {"Tarama", "Cift Yonlu Okuma Aktif", "0"},
    {"ButtonData", "ButtonData Silinsin", "0"},
    {"ButtonData", "ButtonData Path", "%APP%Button_Data/JPEG"},
    {"OCR", "VarsayilanDil", "Turkish"},
    {"OCR", "Kimlik Tipi Secimi İçin Min Skor %", "65"},
    {"OCR", "Hatali Okunanlari Renkli Goster", "1"},
    {"OCR", "Hassas Profile", "DocumentArchiving_Accuracy"},
    {"OCR", "Hizli Profile", "DocumentArchiving_Speed"},
    {"Nufus Cuzdani", "Dogum Yeri   X Koordinatı ", "-80"},
    {"Nufus Cuzdani", "Dogum Tarihi X Koordinatı ", "112"},
    {"Nufus Cuzdani", "Dogum Yeri ve Tarihi Y Koordinatlari ", "217"},
    {"Cinsiyet", "Erkek İsimleri", ""},
    {"Cinsiyet", "Bayan isimleri", ""},
    {"Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", "1"},
    {"Resim", "Sifreleme Parolasi", "plumvane_hotsuny"},
    {"Resim", "Kac Dakika Sonrasinda Gorulemez", "999999999"},
    {"Kimlik Veritabani", "Connection String", "Provider=SQLite;Data Source=%APP%DB/KIMLIK.db;"},
    {"Reserved", "Veritabani Guncellemeleri Yapildi 2", "0"},
    {"Reserved", "Veritabani Guncellemeleri Yapildi 3", "0"},
    {"Reserved", "Veritabani Guncellemeleri Yapildi 4", "0"},
    {"Yedekleme", "Acılısta Otomatik Yedekleme Aktif", "0"},
    {"Yedekleme", "Otomatik Yedekleme Dizini", "%APP%Yedek/"},
    {"AutoUpgrade", "Otomatik guncelleme dosyasi", ""},
    {"Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "4"},
    {"Aktarim", "Web Sayfasina Aktarim Yapilacak", "0"},
    {"Aktarim", "Tarayici DevTools Portu", "9222"},
    {"Aktarim", "Aktarırken TusDizinineGore Gonder", "0"},
    {"Aktarim", "Aktarırken KeyStroke Gonder", "0"},
    {"Aktarim", "Aktarırken SendKeys Ile Gonder", "0"},
    {"Aktarim", "Aktarilacak Form Adi", ""},
    {"Aktarim", "Aktarilacak Form Class", ""},
    {"Aktarim", "Aktarilacak 2.Form Adi", ""},
    {"Aktarim", "Aktarilacak 2.Form Class", ""},
    {"Aktarim", "Pasaportta Uyrugu Dogum Yerine de Yaz", "1"},
    {"Aktarim", "Pasaportta Uyrugu Adrese de Yaz", "1"},
    {"Aktarim", "Tus Dizini", "%SEQ%"},
    {"Aktarim", "Tus Dizini Pasaport", "%SEQ%"},
    {"Aktarim", "Tus Dizini Y2", ""},
    {"Aktarim", "Tus Dizini Y2 Pasaport", ""},
    {"Aktarim", "Pasaport Icin Farkli TusDizini Kullan", "0"},
    {"Aktarim", "Tus Dizininde Ilk Harf buyuk", "0"},
    {"Aktarim", "TusDizini Aktarimindan Sonra CapsLock Acik Kalsin", "1"},
    {"Aktarim", "Aktarmadan Önce CAPSLOCK Tusunu Basılı Yap", "1"},
    {"Aktarim", "Dogum Tarihinde . veya / gönderme", "1"},
    {"Aktarim", "Dogum Tarihinde yılı iki rakam gönder", "0"},
    {"Aktarim", "Tus Dizininde Tarihi 3 Ayri Kutuya Gonder", "0"},
    {"Aktarim", "Tus Dizininde Beklet", "1"},
    {"Aktarim", "SendKeys den Sonra Bekleme Suresi", "20"},
    {"Aktarim", "SendKeys den  Once Gonder", "^A{DEL}"},
    {"Aktarim", "SendKeys den Sonra Gonder", "~"},
    {"Aktarim", "Aktarım Sirasinda Buyuk Harfe Cevir", "1"},
    {"Aktarim", "Aktarimda WM_SetFocus Kullan", "0"},
    {"Aktarim", "Comboboxlara SiraNo Gonder", "0"},
    {"Aktarim", "SiraNodan Sonra Tab Gonder", "0"},
    {"Aktarim", "SiraNodan Sonra Enter Gonder", "0"},
    {"Aktarim", "Degisecek Eski Harf", ""},
    {"Aktarim", "Degisecek Yeni Harf", ""},
    {"Aktarim", "Ilk Harf Buyuk Digerleri Kucuk Degistir", "0"},
    {"Aktarim", "ÜÇÖİŞĞ ile UCOSIG ile degistir", "0"},
    {"Aktarim", "OCR isleminden sonra Buyuk Harfe Cevir", "0"},
    {"Aktarim", "OCR isleminden sonra Cinsiyet Turkce", "0"},
    {"Aktarim", "Okurken GunAyYil Tarih Formatini AyGunYila Cevir", "0"},
    {"Aktarim", "Okurken GunAyYil Tarih Formatini YilAyGune Cevir", "0"},
    {"Aktarim", "Nufus Cuzdani On Ref Alani", "ZDANI"},
    {"Aktarim", "Nufus Cuzdani Arka  Ref Alani", "MAHALLE"},
    {"Aktarim", "Nufus Cuzdani OnRef Alani YMIN", "20"},
    {"Aktarim", "Nufus Cuzdani OnRef Alani YMAX", "100"},
    {"Aktarim", "Nufus Cuzdani ArkaRef Alani YMIN", "100"},
    {"Aktarim", "Nufus Cuzdani ArkaRef Alani YMAX", "160"},
    {"Aktarim", "Aktarmadan Once Back Space Gonderilsin", "0"},
    {"Aktarim", "Aktardiktan Sonra tab Tusu Gonder", "0"},
    {"Aktarim", "Aktarırken GunAyYil Aktar", "0"},
    {"Tus Diziniyle Aktarim", "Aktarirken Kisi Secimi Yap", "0"},
    {"Tus Diziniyle Aktarim", "1.Kisi Icin Tus Dizini", "%SEQ%"},
    {"Tus Diziniyle Aktarim", "2.Kisi Icin Tus Dizini", ""},
    {"Tus Diziniyle Aktarim", "3.Kisi Icin Tus Dizini", ""},
    {"Tus Diziniyle Aktarim", "4.Kisi Icin Tus Dizini", ""},
    {"Tus Diziniyle Aktarim", "5.Kisi Icin Tus Dizini", ""},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi1", "&1. Kişi"},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi2", "&2. Kişi"},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi3", "&3. Kişi"},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi4", "&4. Kişi"},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi5", "&5. Kişi"},
    {"Tus Diziniyle Aktarim", "NufusCuzdani ve Pasaporta Gore Farkli Kisi Sec", "0"},
    {"Tus Diziniyle Aktarim", "Nufus Cuzdani Secilen Kisi", "1"},
    {"Tus Diziniyle Aktarim", "PasaportSecilenKisi", "3"},
    {"Aktarim Kisi Secimi Basligi Label ", "LutfenAktarimYapilacakKisiyiSeciniz",
     "Lutfen Aktarim Yapilacak Kisiyi Seciniz"},
    {"Tarama Sonrası", "Otomatik Forma Gonder", "0"},
    {"Otel Veritabani", "ConnectionStr", ""},
    {"Otel Veritabani", "Otel Res SQL", "%RES%"},
    {"Otel Veritabani", "Otel CheckIn SQL", "%CHK%"},
    {"Otel Veritabani", "Otele Aktarimda Stored Procedure Kullan", "0"},
    {"Otel Veritabani", "Misafir Update Stored Procedure", "Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID"},
    {"Rezervasyon", "Veritabani Aktariminda Ulkeye Uyruk Yaz", "1"},
    {"Rezervasyon", "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar", "1"},
    {"Rezervasyon", "Misafir Adres1 ALANI", "ADRES1"},
    {"Rezervasyon", "Misafir Adres2 ALANI", "ADRES2"},
    {"Rezervasyon", "Profilleri açtıktan sonra rezervasyondaki MADI alanını değiştir", "1"},
    {"Rezervasyon", "MADI Soyad Ad Seklinde Olussun", "1"},
    {"Mail", "Aktarimda Mail Gonder", "0"},
    {"Mail", "Konu", "Ziyaret Sistemi"},
    {"Mail", "Gonderen Mail", ""},
    {"Mail", "Gonderen Adi", ""},
    {"Mail", "Hesap Adi", ""},
    {"Mail", "Hesap Parolasi", ""},
    {"Mail", "Mail Sunucusu", ""},
    {"Mail", "Mail Sunucusu Portu", "25"},
    // Area definitions kept in the settings file.
    {"Kimlik Ref Alanlari", "Ehliyet", "DRIVING"},
    {"Kimlik Ref Alanlari", "ehliyet Arka", "TIBBEN"},
    {"Ehliyet KIMLIK DEFAULTS", "BELGE TIPI", "Sürücü Belgesi"},
    {"Ehliyet KIMLIK DEFAULTS", "UYRUK", "TUR"},
    {"ehliyet ARKA KIMLIK DEFAULTS", "BELGE TIPI", ""},
    {"ehliyet ARKA KIMLIK DEFAULTS", "UYRUK", "TUR"},
};

// Sections in the order the start sequence first writes to them: the date separator and
// the backup switch come before the load, which starts with the database keys; the
// window keys come last.
const char *kSectionOrder[] = {
    "Common", "Yedekleme", "Kimlik Veritabani", "Reserved", "Genel", "Sistem", "Otomatik",
    "Otomatik Tanima", "Varsayilanlar", "Kaydet", "Scanner", "Tarama", "ButtonData", "OCR",
    "Cinsiyet", "Resim", "AutoUpgrade", "Aktarim", "Tus Diziniyle Aktarim",
    "Aktarim Kisi Secimi Basligi Label", "Tarama Sonrası", "Otel Veritabani", "Rezervasyon",
    "Mail", "Kimlik Ref Alanlari", "Ehliyet KIMLIK DEFAULTS", "ehliyet ARKA KIMLIK DEFAULTS",
    "Gorunum", "Nufus Cuzdani"};

const QString kSeq = QStringLiteral(
    "{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}[PASS_UYRUK]{TAB}[BELGETIPI]{TAB}[PASS_NO]{TAB}[TCNO]{TAB}"
    "[SERINO]{TAB}{TAB}{TAB}{TAB}[PASS_CINSIYET]{TAB}[DOGUMTARIHI]{TAB}[DOGUMYERI]{TAB}[BABAADI]"
    "{TAB}[ANAADI]{TAB}[PASS_UYRUK]{TAB}[NKO_IL]{TAB}[NKO_ILCE]{TAB}[NKO_MAHALLEKOY]");
const QString kRes = QStringLiteral(
    "SELECT ODANO,SIRA,REZKISI.AD,REZKISI.SOYAD,RES.KNO,RES.DURUM, RES.CITARIHI, RES.COUTTARIHI,"
    "REZKISI.REZKISIID,REZKISI.MID , M.DOGUMTARIHI  FROM REZKISI INNER JOIN RES ON "
    "RES.KNO=REZKISI.KNO LEFT JOIN MISAFIR M ON M.MID = REZKISI.MID  WHERE  RES.DURUM='R' AND "
    "RES.CITARIHI=@TARIH ORDER BY ODANO,AD,SOYAD ");

QString ocrFolder()
{
    for (const char *d : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata"})
        if (QDir(d).exists())
            return d;
    return {};
}

QString expand(const char *def, const QString &app)
{
    QString s = QString::fromUtf8(def);
    s.replace("%APP%", app).replace("%SEQ%", kSeq).replace("%OCR%", ocrFolder());
    s.replace("%RES%", kRes).replace("%CHK%", QString(kRes).replace("DURUM='R'", "DURUM='I'"));
    return s;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { CurrentSettings() = Settings{}; }
    QString ini() const { return home.path("Kovalix.Ini"); }
    QByteArray iniBytes() const { return readFileBytes(ini()); }
    void setIni(const QByteArray &b) { writeBytes(ini(), b); }
    TempHome home;
    ScriptedOperator op;
};

}  // namespace

TEST_F(CatalogueTest, FirstStartWritesEveryKeyWithItsDefault)
{
    if (ocrFolder().isEmpty())
        GTEST_SKIP() << "no Tesseract data folder";
    LoadStartupConfiguration();
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join('\n').toStdString();
    EXPECT_TRUE(op.errors.isEmpty());

    IniFile file;
    ASSERT_TRUE(IniFile::load(ini(), file));
    QStringList order;
    for (const char *s : kSectionOrder)
        order << QString::fromUtf8(s);
    EXPECT_EQ(file.sections(), order);

    // Per section: exactly the catalogue's keys, once each, with their defaults.
    QMap<QString, QStringList> expected, actual;
    for (const Row &r : kCatalogue)
        expected[QString::fromUtf8(r.section).trimmed()]
            << QString::fromUtf8(r.key).trimmed() + "=" + expand(r.def, home.dir()).trimmed();
    for (const QString &s : file.sections())
        for (const IniFile::Entry &e : file.entries(s))
            actual[s] << e.key + "=" + e.value;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QStringList a = actual.value(it.key()), b = it.value();
        a.sort();
        b.sort();
        EXPECT_EQ(a, b) << it.key().toStdString();
    }
    EXPECT_EQ(actual.keys(), expected.keys());

    // Names are written exactly: doubled and trailing blanks, Turkish letters.
    const QString text = QString::fromUtf8(iniBytes());
    for (const char *line :
         {"\nDogum Yeri   X Koordinatı =-80\n", "\nDogum Tarihi X Koordinatı =112\n",
          "\nDogum Yeri ve Tarihi Y Koordinatlari =217\n", "\n[Aktarim Kisi Secimi Basligi Label ]\n",
          "\nSendKeys den  Once Gonder=^A{DEL}\n", "\nNufus Cuzdani Arka  Ref Alani=MAHALLE\n",
          "\nResmin Uzerine Yazilacak Metinin Y Koordinati =\n", "\nÜÇÖİŞĞ ile UCOSIG ile degistir=0\n",
          "\nAcılısta Otomatik Yedekleme Aktif=0\n", "\n[Tarama Sonrası]\n",
          "\nOtel Res SQL=SELECT ODANO,SIRA,", "ORDER BY ODANO,AD,SOYAD \n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.startsWith("[Common]\nTarih Ayiraci=.\n"));

    EXPECT_TRUE(QDir(home.path("temp")).exists());
    EXPECT_TRUE(QDir(home.path("Config")).exists());
    EXPECT_TRUE(QFile::exists(Definitions::zoneFilePath()));
    EXPECT_TRUE(QFile::exists(Definitions::areaFilePath()));

    const Settings &s = CurrentSettings();
    EXPECT_EQ(s.transferMethod, "4");
    EXPECT_EQ(s.keySequencePassport, kSeq);
    EXPECT_EQ(s.personSequences[0], kSeq);
    EXPECT_EQ(s.personLabels[4], "&5. Kişi");
    EXPECT_EQ(s.archivePath, home.dir() + "Archive/");
    EXPECT_EQ(s.resolution, 300);
    EXPECT_DOUBLE_EQ(s.minKindScore, 0.65);
    EXPECT_EQ(s.birthPlaceX, -80);
    EXPECT_EQ(s.mailPort, 25);
    EXPECT_EQ(s.passportPerson, 3);
    EXPECT_EQ(s.connectionString, "Provider=SQLite;Data Source=" + home.dir() + "DB/KIMLIK.db;");
}

TEST_F(CatalogueTest, SecondStartChangesNoByte)
{
    LoadStartupConfiguration();
    const QByteArray a = iniBytes(), z = readFileBytes(Definitions::zoneFilePath()),
                     r = readFileBytes(Definitions::areaFilePath());
    LoadStartupConfiguration();
    EXPECT_EQ(iniBytes(), a);
    EXPECT_EQ(readFileBytes(Definitions::zoneFilePath()), z);
    EXPECT_EQ(readFileBytes(Definitions::areaFilePath()), r);
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(CatalogueTest, DeletedKeyComesBackChangedOneStays)
{
    LoadStartupConfiguration();
    QByteArray b = iniBytes();
    const qsizetype at = b.indexOf("Tus Dizini Pasaport=");
    ASSERT_GE(at, 0);
    b.remove(at, b.indexOf('\n', at) + 1 - at);
    b.replace("\nTus Dizini={TAB}{TAB}", "\nTus Dizini={ENTER}{TAB}");
    b.replace("Konu=Ziyaret Sistemi", "Konu=Misafir Kaydı");
    setIni(b);
    LoadStartupConfiguration();
    const Settings &s = CurrentSettings();
    EXPECT_EQ(s.mailSubject, "Misafir Kaydı");
    EXPECT_TRUE(s.keySequence.startsWith("{ENTER}{TAB}"));
    EXPECT_EQ(s.keySequencePassport, s.keySequence) << "derived from the value just read";
    EXPECT_EQ(s.personSequences[0], kSeq) << "present key keeps the old default";
    EXPECT_EQ(iniBytes().count("Tus Dizini Pasaport="), 1);
}

TEST_F(CatalogueTest, MethodDefaultFromOlderSwitches)
{
    struct C {
        const char *lines;
        const char *method;
    };
    const C cases[] = {
        {"", "4"},
        {"Web Sayfasina Aktarim Yapilacak=1\nAktarırken TusDizinineGore Gonder=1\n", "1"},
        {"Aktarırken TusDizinineGore Gonder=1\nAktarırken KeyStroke Gonder=1\n", "5"},
        {"Aktarırken KeyStroke Gonder=1\nAktarırken SendKeys Ile Gonder=1\n", "4"},
        {"Aktarırken SendKeys Ile Gonder=1\n", "3"},
        {"Aktarırken SendKeys Ile Gonder=true\n", "4"},
        {"Web Sayfasina Aktarim Yapilacak=1\n"
         "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)=2\n",
         "2"},
    };
    for (const C &c : cases) {
        setIni(QByteArray("[Aktarim]\n") + c.lines);
        LoadSettings();
        EXPECT_EQ(CurrentSettings().transferMethod, c.method) << c.lines;
        EXPECT_EQ(ReadSetting("Kovalix", "Aktarim",
                              "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "x"),
                  c.method);
    }
}

TEST_F(CatalogueTest, NumbersFallBackToTheirDefaults)
{
    struct C {
        const char *lines;
        std::function<bool(const Settings &)> check;
        const char *what;
    };
    const C cases[] = {
        {"[Scanner]\nDefault Resolution=abc\n", [](auto &s) { return s.resolution == 300; }, "abc->300"},
        {"[Scanner]\nDefault Resolution=0\n", [](auto &s) { return s.resolution == 0; }, "0 stays"},
        {"[Scanner]\nDefault Resolution= 200 \n", [](auto &s) { return s.resolution == 200; }, "200"},
        {"[Scanner]\nScanner Kontrol Sure dk Aralıgı=x\n",
         [](auto &s) { return s.scannerCheckMinutes == 200; }, "interval"},
        {"[OCR]\nKimlik Tipi Secimi İçin Min Skor %=%70\n",
         [](auto &s) { return s.minKindScore == 0.65; }, "score"},
        {"[OCR]\nKimlik Tipi Secimi İçin Min Skor %=40\n",
         [](auto &s) { return s.minKindScore == 0.40; }, "score 40"},
        {"[Common]\nGlobal Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)=7\n",
         [](auto &s) { return s.scanHotkey == 0; }, "hotkey above 3"},
        {"[Common]\nGlobal Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)=3\n",
         [](auto &s) { return s.scanHotkey == 3; }, "hotkey 3"},
        {"[Genel]\nAcilista Hizli ModAktif=yes\n", [](auto &s) { return !s.startFastMode; }, "yes is off"},
        {"[Gorunum]\nFormWidth=geniş\nFormHeight=700\n",
         [](auto &s) { return s.formWidth == 0 && s.formHeight == 700; }, "size kept"},
        {"[Resim]\nKac Dakika Sonrasinda Gorulemez=60\n",
         [](auto &s) { return s.imageHideMinutes == 60; }, "minutes"},
    };
    for (const C &c : cases) {
        CurrentSettings() = Settings{};
        setIni(c.lines);
        EXPECT_TRUE(LoadSettings()) << c.what;
        LoadWindowSettings();
        EXPECT_TRUE(c.check(CurrentSettings())) << c.what;
    }
    EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(CatalogueTest, StrictNumberStopsTheLoadLaterKeysKeepTheirValues)
{
    setIni("[Tarama]\r\nScanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB=gri\r\n"
           "[Scanner]\r\nDefault Resolution=600\r\n");
    CurrentSettings().mailSubject = "önceki";
    CurrentSettings().keySequence = "önceki";
    EXPECT_FALSE(LoadSettings());
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(op.errors[0].contains("'gri'")) << op.errors[0].toStdString();
    const Settings &s = CurrentSettings();
    EXPECT_EQ(s.resolution, 600) << "read before the failing key";
    EXPECT_EQ(s.mailSubject, "önceki");
    EXPECT_EQ(s.keySequence, "önceki");
    EXPECT_FALSE(iniBytes().contains("[Aktarim]")) << "keys after it are not read";
    EXPECT_TRUE(iniBytes().contains("[Genel]\r\n")) << "keys before it are written back";

    // The start goes on: definitions and window settings are still loaded.
    LoadStartupConfiguration();
    EXPECT_TRUE(QFile::exists(Definitions::zoneFilePath()));
    EXPECT_TRUE(iniBytes().contains("[Nufus Cuzdani]"));

    for (const char *key : {"Nufus Cuzdani Secilen Kisi", "PasaportSecilenKisi"}) {
        op.errors.clear();
        ReadSetting("Kovalix", "Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "");
        WriteSetting("Kovalix", "Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "2");
        WriteSetting("Kovalix", "Tus Diziniyle Aktarim", key, "");
        EXPECT_FALSE(LoadSettings()) << key << ": an empty value is no number either";
        EXPECT_EQ(op.errors.size(), 1);
        WriteSetting("Kovalix", "Tus Diziniyle Aktarim", key, "2");
    }
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(CurrentSettings().scanColourMode, 2);
    EXPECT_EQ(CurrentSettings().mailSubject, "Ziyaret Sistemi");
}

TEST_F(CatalogueTest, LegacyMappingFileIsCopiedOnce)
{
    QDir(home.dir()).mkpath("Config");
    const QByteArray old = "ADI=Edit 1;2\r\nSOYADI=\xDE\r\n";
    writeBytes(home.path("Config/PostInfo2.cfg"), old);
    LoadSettings();
    EXPECT_EQ(readFileBytes(home.path("Config/KimlikAktar1.cfg")), old);
    EXPECT_TRUE(QFile::exists(home.path("Config/PostInfo2.cfg")));

    writeBytes(home.path("Config/KimlikAktar1.cfg"), "ADI=\n");
    LoadSettings();
    EXPECT_EQ(readFileBytes(home.path("Config/KimlikAktar1.cfg")), "ADI=\n");
}

TEST_F(CatalogueTest, HandEditedFileIsReadAsWindowsWouldAndKeptByteForByte)
{
    // Windows-1254, CRLF, odd spacing, other letter case, keys in another order,
    // duplicates and lines without "=".
    const QByteArray hand =
        "; elle düzenlendi\r\n"
        "[ common ]\r\n"
        "  tarih ayiraci =  / \r\n"
        "Bu satırda eşittir yok\r\n"
        "[Mail]\r\n"
        "Mail Sunucusu Portu=587\r\n"
        "Konu = Giri\xFE Kayd\xFD\r\n"
        "Konu=ikinci\r\n"
        "\r\n"
        "[NUFUS CUZDANI]\r\n"
        "DOGUM YERI   X KOORDINAT\xFD =-75\r\n"
        "Dogum Yeri X Koordinatı =1\r\n";
    QByteArray cp = hand;
    cp.replace("satırda eşittir", "sat\xFDrda e\xFEittir").replace("düzenlendi", "d\xFCzenlendi");
    setIni(cp);
    LoadStartupConfiguration();
    const Settings &s = CurrentSettings();
    EXPECT_EQ(s.dateSeparator, "/");
    EXPECT_EQ(DateSeparator(), "/");
    EXPECT_EQ(s.mailPort, 587);
    EXPECT_EQ(s.mailSubject, "Giriş Kaydı");
    EXPECT_EQ(s.birthPlaceX, -75) << "upper-case name with the same blanks matches";

    const QByteArray after = iniBytes();
    // Every line we found is still there, byte for byte and in its order.
    const QList<QByteArray> found = cp.split('\n'), now = after.split('\n');
    qsizetype at = 0;
    for (const QByteArray &line : found) {
        while (at < now.size() && now[at] != line)
            ++at;
        EXPECT_LT(at, now.size()) << line.toStdString();
    }
    EXPECT_FALSE(after.contains("\n[Common]")) << "no second Common section";
    EXPECT_EQ(after.count("\r\nKonu"), 2);
    EXPECT_FALSE(after.contains("\nTarih Ayiraci="));
    EXPECT_FALSE(after.contains("Dogum Yeri   X Koordinat\xFD =")) << "not duplicated";
    EXPECT_EQ(after.count("\r\n"), after.count("\n")) << "CRLF stays CRLF";
    EXPECT_TRUE(after.contains("\xDC\xC7\xD6\xDD\xDE\xD0 ile UCOSIG ile degistir=0\r\n"))
        << "new keys in Windows-1254 too";
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(CatalogueTest, ReadOnlyFileStartsAnywayAndSaysWhatCouldNotBeWritten)
{
    setIni("[Scanner]\nDefault Resolution=200\n[Aktarim]\nTus Dizini=X\n");
    QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray before = iniBytes();
    LoadStartupConfiguration();
    const Settings &s = CurrentSettings();
    EXPECT_EQ(s.resolution, 200);
    EXPECT_EQ(s.keySequence, "X");
    EXPECT_EQ(s.keySequencePassport, "X");
    EXPECT_EQ(s.mailPort, 25);
    EXPECT_EQ(iniBytes(), before);
    ASSERT_FALSE(op.messages.isEmpty());
    for (const QString &m : op.messages)
        EXPECT_TRUE(m.contains("salt okunur")) << m.toStdString();
    EXPECT_TRUE(QFile::exists(Definitions::zoneFilePath())) << "other files are still written";
}

TEST_F(CatalogueTest, Utf16FileStaysUtf16)
{
    QStringEncoder e(QStringEncoder::Utf16LE);
    setIni("\xFF\xFE" + QByteArray(e(QStringLiteral("[Cinsiyet]\r\nErkek İsimleri=ALİ,ŞÜKRÜ\r\n"))));
    LoadStartupConfiguration();
    EXPECT_EQ(CurrentSettings().maleNames, "ALİ,ŞÜKRÜ");
    const QByteArray b = iniBytes();
    EXPECT_TRUE(b.startsWith(QByteArray("\xFF\xFE[\0C\0", 6)));
    IniFile f = IniFile::fromBytes(b);
    EXPECT_EQ(f.encoding(), IniFile::Encoding::Utf16LE);
    EXPECT_EQ(f.value("Mail", "Konu"), "Ziyaret Sistemi");
}

TEST_F(CatalogueTest, DataModuleStepsRunBetweenTheLoads)
{
    setIni("[Yedekleme]\nAcılısta Otomatik Yedekleme Aktif=1\n");
    QStringList steps;
    StartupHooks hooks;
    hooks.beforeSettings = [&](bool backup) {
        steps << QString("before:%1").arg(backup);
        EXPECT_FALSE(iniBytes().contains("[Genel]"));
        EXPECT_TRUE(iniBytes().contains("[Common]\nTarih Ayiraci=.\n"));
    };
    hooks.afterSettings = [&] {
        steps << "after";
        EXPECT_TRUE(iniBytes().contains("[Mail]"));
        EXPECT_TRUE(CurrentSettings().schemaUpdate2Done == false);
        EXPECT_FALSE(QFile::exists(Definitions::zoneFilePath()));
    };
    LoadStartupConfiguration(hooks);
    EXPECT_EQ(steps, QStringList({"before:1", "after"}));
    EXPECT_TRUE(CurrentSettings().backupAtStart);
}
