// Reports and mail: the card PDF of one record, the list PDF of 10 000 records, and the mail
// round trip to an SMTP server on 127.0.0.1 (python3-aiosmtpd, started here).
#include "acquisition/Archive.h"
#include "config/AppHome.h"
#include "services/MailMessage.h"
#include "services/MailReport.h"
#include "services/ReportTemplates.h"
#include "services/Reports.h"
#include "services/SmtpClient.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/StoreSetup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A program folder with `rows` records; the first one has two archive pictures.
struct Register {
    explicit Register(int rows)
    {
        AppHome::setDir(dir.path());
        CreateRegisterFile(AppHome::path("DB/KIMLIK.db"));
        db = std::make_unique<KimlikDatabase>([] { return ConnectionString::defaultIdentity(); });
        ArchiveConfig ac;
        ac.root = AppHome::path("Archive/");
        ac.showCopyLabel = false;
        archive.configure(ac);
        QImage img(1240, 780, QImage::Format_RGB32);
        img.fill(QColor(220, 230, 250));
        QPainter(&img).drawText(img.rect(), Qt::AlignCenter, QStringLiteral("KİMLİK"));
        const QString front = archive.saveArchiveImage(img), back = archive.saveArchiveImage(img);
        db->exec(QStringLiteral(
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                     "INSERT INTO KIMLIK (BELGETIPI, TCNO, SERI, SOYADI, ADI, BABAADI, ANAADI, DOGUMYERI, DOGUMTARIHI, "
                     "ONYUZ, ARKAYUZ, ODANO, KAYITZAMANI, TARIH, SILINDI, AKTARILDI) "
                     "SELECT 'TC Nüfus Cüzdanı-Ön Yüz', printf('%011d', x), 'A' || (x % 100), 'ÇAĞLAYAN' || x, "
                     "'ŞÜKRÜ', 'Hüseyin', 'Gülizar', 'IĞDIR', '1980-03-14 00:00:00', "
                     "CASE WHEN x = 1 THEN ? END, CASE WHEN x = 1 THEN ? END, x % 400, "
                     "date('now') || ' 09:30:00', date('now') || ' 00:00:00', 0, 0 FROM c")
                     .arg(rows),
                 {front, back});
        ListingFilter f;
        f.from = QDate(2000, 1, 1);
        f.to = QDate(2100, 1, 1);
        listing.open(*db, f);
        listing.setCurrent(0);
    }
    QTemporaryDir dir;
    std::unique_ptr<KimlikDatabase> db;
    RecordListing listing;
    Archive archive;
};

void BM_CardPdf(benchmark::State &state)
{
    Register r(1);
    const QString html = ReportTemplates::builtIn(ReportTemplates::Kind::Card);
    for (auto _ : state) {
        auto doc = Reports::CardDocument(html, *r.listing.currentRow(), &r.archive, QStringLiteral("."));
        WriteReportPdf(*doc, AppHome::path("card.pdf"));
    }
}
BENCHMARK(BM_CardPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ListPdf(benchmark::State &state)
{
    Register r(int(state.range(0)));
    const QString html = ReportTemplates::builtIn(ReportTemplates::Kind::List);
    for (auto _ : state) {
        auto doc = Reports::ListDocument(html, r.listing, QStringLiteral("."));
        WriteReportPdf(*doc, AppHome::path("list.pdf"));
        state.counters["pages"] = doc->pageCount();
    }
}
BENCHMARK(BM_ListPdf)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list's parts: the document alone (HTML parse), and its layout into pages.
void BM_ListDocument(benchmark::State &state)
{
    Register r(int(state.range(0)));
    const QString html = ReportTemplates::builtIn(ReportTemplates::Kind::List);
    for (auto _ : state) {
        auto doc = Reports::ListDocument(html, r.listing, QStringLiteral("."));
        if (state.range(1)) {
            doc->setPageSize(QSizeF(2200, 3200));
            state.counters["pages"] = doc->pageCount();
        }
    }
}
BENCHMARK(BM_ListDocument)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MailRoundTrip(benchmark::State &state)
{
    QTemporaryDir tmp;
    const QString info = tmp.filePath("smtp.info");
    const QString script = QStringLiteral(KOVALIX_SOURCE_DIR "/tests/services/smtp-server.py");
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {script, "start", info}) != 0) {
        state.SkipWithError("SMTP server did not start (python3-aiosmtpd)");
        return;
    }
    int port = 0;
    QFile f(info);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("plain="))
                port = line.mid(6).toInt();
    Register r(1);
    MailRecipient to;
    to.email = QStringLiteral("bench@otel.example");
    QStringList warnings;
    MailContent mail = ComposeRecordMail(ReportTemplates::builtIn(ReportTemplates::Kind::Mail), *r.listing.currentRow(),
                                         &r.archive, to, &warnings);
    mail.from = QStringLiteral("resepsiyon@otel.example");
    const QByteArray message = BuildMailMessage(mail);
    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.security = MailSecurity::None;
    s.user = QStringLiteral("kovalix");
    s.password = QStringLiteral("parola-Ş1");
    for (auto _ : state)
        SendMail(s, mail.from, to.email, message);
    state.counters["bytes"] = double(message.size());
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {script, "stop", info});
}
BENCHMARK(BM_MailRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
