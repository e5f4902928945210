// The register with 100 000 generated records: listing under each filter, and saves per
// second, on SQLite and on a PostgreSQL server the benchmark starts itself.
#include "recognition/IdentityForm.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"
#include "store/StoreSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 100000;

// SQL that fills KIMLIK with kRows records spread over 2024: 5% deleted, a third transferred,
// one in seven with errors, half departed.
QString fillSql(Dialect d)
{
    if (d == Dialect::SQLite)
        return QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
            "INSERT INTO KIMLIK (BELGETIPI, TCNO, SOYADI, ADI, DOGUMTARIHI, ONYUZ, ODANO, CITARIHI, COUTTARIHI, "
            "KAYITZAMANI, TARIH, SAAT, SILINDI, AKTARILDI, HATASAYI) "
            "SELECT 'NÜFUS CUZDANI', printf('%011d', x), 'SOYAD' || x, 'AD' || x, '1980-01-01 00:00:00', "
            "'/arsiv/pc_kimlik' || x || '.jpg', x % 400, date('2024-01-01', '+' || (x % 366) || ' days') || ' 00:00:00', "
            "CASE WHEN x % 2 = 0 THEN date('2024-01-02', '+' || (x % 366) || ' days') || ' 11:00:00' END, "
            "date('2024-01-01', '+' || (x % 366) || ' days') || ' 10:00:00', "
            "date('2024-01-01', '+' || (x % 366) || ' days') || ' 00:00:00', '1899-12-30 10:00:00', "
            "x % 20 = 0, x % 3, CASE WHEN x % 7 = 0 THEN 2 ELSE 0 END FROM c")
            .arg(kRows);
    return QStringLiteral(
               "INSERT INTO KIMLIK (BELGETIPI, TCNO, SOYADI, ADI, DOGUMTARIHI, ONYUZ, ODANO, CITARIHI, COUTTARIHI, "
               "KAYITZAMANI, TARIH, SAAT, SILINDI, AKTARILDI, HATASAYI) "
               "SELECT 'NÜFUS CUZDANI', lpad(x::text, 11, '0'), 'SOYAD' || x, 'AD' || x, '1980-01-01', "
               "'/arsiv/pc_kimlik' || x || '.jpg', (x % 400)::text, DATE '2024-01-01' + (x % 366), "
               "CASE WHEN x % 2 = 0 THEN DATE '2024-01-02' + (x % 366) + TIME '11:00' END, "
               "DATE '2024-01-01' + (x % 366) + TIME '10:00', DATE '2024-01-01' + (x % 366), "
               "TIMESTAMP '1899-12-30 10:00:00', x % 20 = 0, x % 3, CASE WHEN x % 7 = 0 THEN 2 ELSE 0 END "
               "FROM generate_series(1, %1) AS g(x)")
        .arg(kRows);
}

struct Register {
    QString connection;
    std::unique_ptr<KimlikDatabase> db;
    QString why;  // why it is not there
};

QTemporaryDir &workDir()
{
    static QTemporaryDir d;
    return d;
}

Register &sqlite()
{
    static Register r = [] {
        Register r;
        const QString file = workDir().filePath(QStringLiteral("KIMLIK.db"));
        CreateRegisterFile(file);
        r.connection = QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file);
        r.db = std::make_unique<KimlikDatabase>([c = r.connection] { return c; });
        r.db->exec(fillSql(Dialect::SQLite));
        return r;
    }();
    return r;
}

QString g_pgInfo;

Register &postgres()
{
    static Register r = [] {
        Register r;
        g_pgInfo = workDir().filePath(QStringLiteral("pg.info"));
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(KOVALIX_PG_SCRIPT), QStringLiteral("start"), g_pgInfo});
        p.waitForFinished(120000);
        QFile f(g_pgInfo);
        int port = 0;
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                if (line.startsWith("port="))
                    port = line.mid(5).toInt();
                else if (line.startsWith("unavailable:"))
                    r.why = QString::fromUtf8(line);
            }
        }
        if (port == 0) {
            if (r.why.isEmpty())
                r.why = QStringLiteral("PostgreSQL did not start");
            return r;
        }
        r.connection = QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=postgres;User ID=postgres;")
                           .arg(port);
        r.db = std::make_unique<KimlikDatabase>([c = r.connection] { return c; });
        r.db->createTable();
        r.db->exec(fillSql(Dialect::PostgreSQL));
        r.db->exec(QStringLiteral("ANALYZE KIMLIK"));
        return r;
    }();
    return r;
}

ListingFilter filterFor(int which)
{
    ListingFilter f;
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 12, 31);
    switch (which) {
    case 0:  // the whole year, deleted rows hidden (default controls)
        break;
    case 1:  // deleted rows too
        f.showDeleted = true;
        break;
    case 2:
        f.onlyUntransferred = true;
        break;
    case 3:
        f.onlyFaulty = true;
        break;
    case 4:  // still inside (check-out system)
        f.exitSystem = true;
        f.exitTab = 1;
        break;
    case 5:  // one day, the usual front-desk view
        f.from = f.to = QDate(2024, 6, 1);
        break;
    }
    f.windowId = QStringLiteral("50000");
    return f;
}

void listing(benchmark::State &state, Register &r)
{
    if (!r.db) {
        state.SkipWithError(r.why.toUtf8().constData());
        return;
    }
    RecordListing l;
    const ListingFilter f = filterFor(int(state.range(0)));
    for (auto _ : state) {
        l.open(*r.db, f);
        benchmark::DoNotOptimize(l.count());
    }
    state.counters["rows"] = l.count();
}

void saves(benchmark::State &state, Register &r)
{
    if (!r.db) {
        state.SkipWithError(r.why.toUtf8().constData());
        return;
    }
    RecordListing l;
    RecordStore store(*r.db, l);
    store.defaultFilter.from = store.defaultFilter.to = QDate(2030, 1, 1);
    IdentityForm form;
    int n = 0;
    for (auto _ : state) {
        form.clear();
        form.setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AYŞE %1").arg(++n));
        form.setText(QStringLiteral("EDIT_SOYADI"), QStringLiteral("YILMAZ"));
        form.setText(QStringLiteral("EDIT_TCNO"), QStringLiteral("12345678901"));
        form.setText(QStringLiteral("EDIT_DOGUMTARIHI"), QStringLiteral("01.02.1985"));
        form.setText(QStringLiteral("EDIT_CITARIHI"), QStringLiteral("17.05.2024"));
        form.setText(QStringLiteral("EDIT_ONYUZ"), QStringLiteral("/arsiv/pc_kimlik1.jpg"));
        store.save(form, SaveOptions{});
        // The back side of the same card.
        form.setText(QStringLiteral("EDIT_NKO_IL"), QStringLiteral("İSTANBUL"));
        store.save(form, SaveOptions{true, false});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_ListSqlite(benchmark::State &s) { listing(s, sqlite()); }
void BM_ListPostgres(benchmark::State &s) { listing(s, postgres()); }
void BM_SaveSqlite(benchmark::State &s) { saves(s, sqlite()); }
void BM_SavePostgres(benchmark::State &s) { saves(s, postgres()); }

// 0 year, 1 with deleted, 2 untransferred, 3 faulty, 4 inside, 5 one day
BENCHMARK(BM_ListSqlite)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPostgres)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePostgres)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_pgInfo.isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(KOVALIX_PG_SCRIPT), QStringLiteral("stop"), g_pgInfo});
        p.waitForFinished(120000);
    }
    return 0;
}
