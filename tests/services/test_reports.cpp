// Registration card and record list: templates rendered to PDF, read back with poppler.
#include "GuestRecords.h"

#include "acquisition/Archive.h"
#include "config/AppHome.h"
#include "config/Settings.h"
#include "services/Login.h"
#include "services/Reports.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// The card's labels, each followed by its value on the printed card.
const char *const kCardLabels[] = {
    "TC Kimlik No", "Soyadı", "Adı", "Baba Adı", "Anne Adı", "Doğum Yeri", "Doğum Tarihi", "Medeni Hali",
    "Dini", "Kan Grubu", "Nüfusa Kayıtlı Old İl", "Nüfusa Kay. Old. İlçe", "Mahalle Köy", "Cilt No",
    "Aile Sıra No", "Sıra No", "NC Verildiği Yer", "NC Veriliş Sebebi", "Cüzdan Kayıt No", "C_VERILISTARIHI",
    "Seri", "Nüfus Seri No", "Kayıt Zamanı", "Kaydeden", "Kayıt Notu", "Cep", "Pasaport No", "Expire Date",
    "Uyruk", "Cinsiyet", "Tel", "EMail", "Adres", "Oda No", "Geliş Tarihi", "Ayrılış Tarihi", "Yakını",
    "Tarih", "Saat", "Pass National ID"};

QImage documentPicture(const QString &text)
{
    QImage img(900, 570, QImage::Format_RGB32);
    img.fill(QColor(230, 240, 255));
    QPainter p(&img);
    p.setPen(Qt::darkBlue);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    p.drawRect(20, 20, 860, 530);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateRegisterFile(home.path("DB/KIMLIK.db"));
        ctx = std::make_unique<StoreContext>();
        Login::setUserName(QString());
    }
    void TearDown() override { Login::setUserName(QString()); }

    ListingFilter wide() const
    {
        ListingFilter f;
        f.from = QDate(2000, 1, 1);
        f.to = QDate(2100, 1, 1);
        return f;
    }
    // Inserts guest `i` and makes it the current row.
    qint64 addGuest(int i, const QVariantMap &extra = {})
    {
        QVariantMap v = GuestRecords::values(i);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        const qint64 id = GuestRecords::insert(ctx->db, v);
        ctx->listing.open(ctx->db, wide());
        ctx->listing.setCurrent(ctx->listing.find(QString::number(id)));
        return id;
    }
    QString pdfOf(ReportDocument &doc, const QString &name)
    {
        const QString path = home.path(name);
        WriteReportPdf(doc, path);
        return path;
    }
    std::unique_ptr<ReportDocument> card()
    {
        return Reports::CardDocument(ReportTemplates::builtIn(ReportTemplates::Kind::Card),
                                     *ctx->listing.currentRow(), &ctx->archive, QStringLiteral("."));
    }

    TempHome home;
    ScriptedOperator op;
    std::unique_ptr<StoreContext> ctx;
};

TEST_F(ReportTest, CardShowsEveryLabelAndValueWithTurkishLetters)
{
    const qint64 id = addGuest(0, {{"KAYDEDEN", QStringLiteral("ÖZLEM")}, {"KAYITNOTU", QStringLiteral("Geç çıkış; şöminede ısıtma")}});
    auto doc = card();
    const QString text = GuestRecords::pdfText(pdfOf(*doc, "card.pdf"));
    ASSERT_FALSE(text.isEmpty());
    for (const char *label : kCardLabels)
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
    for (const char *value : {"ŞÜKRÜ ÇAĞLAYAN", "misafir0@example.com", "TC Nüfus Cüzdanı-Ön Yüz", "Hüseyin", "Gülizar", "IĞDIR", "14.03.1980",
                              "Şehit Öğretmen Cad. No:0 Üsküdar/İstanbul", "Geç çıkış; şöminede ısıtma", "U1234567"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
    EXPECT_TRUE(text.contains(QStringLiteral("Kayıt No : %1").arg(id))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(doc->warnings.isEmpty()) << doc->warnings.join('|').toStdString();
    // A picture of the first page to look at.
    EXPECT_FALSE(GuestRecords::firstPagePicture(home.path("card.pdf"),
                                                QStringLiteral(KOVALIX_BINARY_DIR "/tests/services/card-page1")).isEmpty());
}

// The archive pictures: plain, encrypted (decrypted for the card), wrong passphrase, missing,
// a 1 GB file. The card prints in every case; only readable pictures appear.
TEST_F(ReportTest, CardPicturesFromTheArchive)
{
    struct Case {
        const char *name;
        int saveMode;
        const char *readPassphrase;  // nullptr: as written
        int bigFile;                 // 0 none, 1 a 1 GB front file
        int pictures;
        const char *warning;
    } cases[] = {
        {"plain", 1, nullptr, 0, 2, nullptr},
        {"encrypted", 2, nullptr, 0, 2, nullptr},
        {"wrong passphrase", 2, "baska_parola", 0, 0, "çözülemedi"},
        {"1 GB front", 1, nullptr, 1, 1, "çok büyük"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveConfig ac;
        ac.root = home.path(QStringLiteral("Archive/%1/").arg(c.name));
        ac.saveMode = c.saveMode;
        ac.showCopyLabel = false;
        ctx->archive.configure(ac);
        QString front = ctx->archive.saveArchiveImage(documentPicture(QStringLiteral("ÖN YÜZ")));
        const QString back = ctx->archive.saveArchiveImage(documentPicture(QStringLiteral("ARKA YÜZ")));
        ASSERT_TRUE(QFile::exists(front) && QFile::exists(back));
        if (c.bigFile) {
            front = home.path(QStringLiteral("huge-%1.jpg").arg(c.name));
            QFile f(front);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));  // sparse
        }
        if (c.readPassphrase) {
            ac.passphrase = QString::fromLatin1(c.readPassphrase);
            ctx->archive.configure(ac);
        }
        addGuest(1, {{"ONYUZ", front}, {"ARKAYUZ", back}});
        auto doc = card();
        const QString pdf = pdfOf(*doc, QStringLiteral("pictures-%1.pdf").arg(c.saveMode * 10 + c.bigFile));
        EXPECT_EQ(GuestRecords::pdfImageCount(pdf), c.pictures);
        const QString text = GuestRecords::pdfText(pdf);
        // The path is printed above the picture (a long path wraps where the cell ends).
        EXPECT_TRUE(QString(text).remove(' ').contains(QString(front).remove(' '))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Çiğdem")));
        if (c.warning)
            EXPECT_TRUE(doc->warnings.join('|').contains(QString::fromUtf8(c.warning))) << doc->warnings.join('|').toStdString();
        else
            EXPECT_TRUE(doc->warnings.isEmpty()) << doc->warnings.join('|').toStdString();
    }
}

// Templates written by hand: unknown placeholders, broken HTML, a template that names itself or
// files outside the Forms folder. Each still renders and says what was wrong.
TEST_F(ReportTest, HandWrittenTemplatesRenderAndNameTheirFaults)
{
    addGuest(0);
    QDir().mkpath(home.path("Forms"));
    QFile secret(home.path("secret.png"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    documentPicture(QStringLiteral("GİZLİ")).save(&secret, "PNG");
    secret.close();
    struct Case {
        const char *name;
        const char *html;
        const char *text;     // must be in the PDF
        const char *warning;  // must be among the warnings
    } cases[] = {
        {"unknown placeholder", "<html><body><p>[ADI] [SOYADI] [YOKALAN]</p></body></html>", "ŞÜKRÜ ÇAĞLAYAN [YOKALAN]",
         "Bilinmeyen alan: [YOKALAN]"},
        {"broken html", "<table><tr><td>[ADI]<td><b>[SOYADI]</i></table></tr><p><<>>[TCNO", "ŞÜKRÜ ÇAĞLAYAN", nullptr},
        {"names itself",
         "<html><head><link rel=\"stylesheet\" href=\"RegCard.html\"></head><body><img src=\"RegCard.html\"><p>[ADI]</p>",
         "ŞÜKRÜ", "RegCard.html"},
        {"outside the folder", "<img src=\"../secret.png\"><img src=\"file:///etc/hostname\"><img src=\"/etc/passwd\">[ADI]",
         "ŞÜKRÜ", "yüklenmedi"},
        {"escaped values", "<p>[SOYADI]</p>", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportTemplates::save(ReportTemplates::Kind::Card, QString::fromUtf8(c.html));
        auto doc = Reports::CardDocument(ReportTemplates::load(ReportTemplates::Kind::Card), *ctx->listing.currentRow(),
                                         &ctx->archive, QStringLiteral("."));
        const QString pdf = pdfOf(*doc, "template.pdf");
        const QString text = GuestRecords::pdfText(pdf);
        if (c.text)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        if (c.warning)
            EXPECT_TRUE(doc->warnings.join('|').contains(QString::fromUtf8(c.warning))) << doc->warnings.join('|').toStdString();
        EXPECT_EQ(GuestRecords::pdfImageCount(pdf), 0) << "no picture from outside the Forms folder";
    }
    // A value holding markup prints as text.
    addGuest(5);
    ReportTemplates::save(ReportTemplates::Kind::Card, QStringLiteral("<p>[SOYADI]</p>"));
    auto doc = Reports::CardDocument(ReportTemplates::load(ReportTemplates::Kind::Card), *ctx->listing.currentRow(),
                                     &ctx->archive, QStringLiteral("."));
    EXPECT_TRUE(GuestRecords::pdfText(pdfOf(*doc, "escaped.pdf")).contains(QStringLiteral("O'Brien <b>")));
}

// The card print: missing template written from the built-in layout, YAZDIRAN stamped only
// with a logged-in user.
TEST_F(ReportTest, CardPrintWritesTheTemplateAndStampsThePrinter)
{
    const qint64 id = addGuest(2, {{"YAZDIRAN", QStringLiteral("önceki")}});
    ASSERT_FALSE(QFile::exists(ReportTemplates::path(ReportTemplates::Kind::Card)));
    auto yazdiran = [&] {
        QSqlQuery q = ctx->db.exec(QStringLiteral("SELECT YAZDIRAN FROM KIMLIK WHERE KIMLIKID = ?"), {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<yok>");
    };
    Reports::PrepareCard(*ctx);
    EXPECT_TRUE(QFile::exists(ReportTemplates::path(ReportTemplates::Kind::Card)));
    EXPECT_EQ(yazdiran(), QStringLiteral("önceki")) << "nobody logged in: unchanged";

    Login::setUserName(QStringLiteral("ÖZLEM_ÇAĞLAYAN_ŞENTÜRK_UZUN"));
    auto doc = Reports::PrepareCard(*ctx);
    EXPECT_EQ(yazdiran(), QStringLiteral("ÖZLEM_ÇAĞLAYAN_ŞENTÜ")) << "cut to the column's 20 letters";
    EXPECT_EQ(ctx->listing.currentRow()->value(QStringLiteral("YAZDIRAN")).toString(), yazdiran());
    EXPECT_EQ(ctx->listing.currentIdText(), QString::number(id));

    ctx->listing.close();
    EXPECT_THROW(Reports::PrepareCard(*ctx), EException) << "no current record";
}

// The list prints every listed row in list order over several pages.
TEST_F(ReportTest, ListPrintsEveryListedRowOverPages)
{
    GuestRecords::insertMany(ctx->db, 90);
    ctx->listing.open(ctx->db, wide());
    ASSERT_EQ(ctx->listing.count(), 90);
    auto doc = Reports::ListDocument(ReportTemplates::builtIn(ReportTemplates::Kind::List), ctx->listing,
                                     QStringLiteral("."));
    const QString text = GuestRecords::pdfText(pdfOf(*doc, "list.pdf"));
    for (const char *h : {"Liste", "SERI", "TCNO", "SOYADI", "ADI", "BABAADI", "ANAADI", "DOGUMYERI", "Page 2"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(h))) << h;
    qsizetype last = -1;
    for (int i = 0; i < 90; ++i) {
        const QString tc = GuestRecords::values(i)[QStringLiteral("TCNO")].toString();
        const qsizetype at = text.indexOf(tc);
        EXPECT_GT(at, last) << "row " << i << " in list order";
        EXPECT_EQ(text.count(tc), 1) << tc.toStdString();
        last = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Ağaoğlu10")));
    EXPECT_EQ(text.count(QStringLiteral("BABAADI")), text.count(QStringLiteral("Page "))) << "the heading on every page";
    EXPECT_TRUE(doc->warnings.isEmpty());

    // Without the row markers the whole template repeats, and the operator is told.
    auto plain = Reports::ListDocument(QStringLiteral("<p>[ADI]</p>"), ctx->listing, QStringLiteral("."));
    EXPECT_TRUE(plain->warnings.join('|').contains(QStringLiteral("<!--ROWS-->")));
}

// kovalix-cli print: card and list to PDF; a missing list template is written and used.
TEST_F(ReportTest, CommandLinePrintsCardAndList)
{
    const qint64 id = addGuest(2);
    addGuest(3);
    ctx.reset();  // the command opens the register itself
    auto cli = [&](const QStringList &args, QByteArray *err = nullptr) {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(KOVALIX_CLI), QStringList{"--home", home.dir()} + args);
        p.waitForFinished(120000);
        if (err)
            *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray err;
    ASSERT_EQ(cli({"print", "card", QString::number(id), "--pdf", home.path("c.pdf")}, &err), 0) << err.toStdString();
    const QString card = GuestRecords::pdfText(home.path("c.pdf"));
    EXPECT_TRUE(card.contains(QStringLiteral("İSMAİL ÖZTÜRK"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("Kayıt No : %1").arg(id)));

    ASSERT_EQ(cli({"print", "list", "--from", "2000-01-01", "--to", "2100-01-01", "--pdf", home.path("l.pdf")}, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("hazır şablon yazıldı")));
    EXPECT_TRUE(QFile::exists(home.path("Forms/RegList.html")));
    const QString list = GuestRecords::pdfText(home.path("l.pdf"));
    EXPECT_TRUE(list.contains(QStringLiteral("İSMAİL")) && list.contains(QStringLiteral("Gülşen"))) << list.toStdString();

    EXPECT_EQ(cli({"print", "card", "999999", "--pdf", home.path("x.pdf")}, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("Kayıt bulunamadı")));
    EXPECT_FALSE(QFile::exists(home.path("x.pdf")));
    EXPECT_EQ(cli({"print", "card", QString::number(id)}, &err), 2) << "--pdf is required";
}
}  // namespace
