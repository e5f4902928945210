// Guest-card transfers per second into a PostgreSQL hotel database the benchmark starts
// itself, with one desk and with two desks (processes) at once. Run as
// "bench_hotel --desk CONNECTION FIRST COUNT" it is one desk.
#include "HotelTestDb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPerDesk = 300;
QString g_info;
int g_port = 0;
int g_run = 0;

QString freshDatabase()
{
    const QString name = QStringLiteral("bench_hotel_%1").arg(++g_run);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(g_port);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(QStringLiteral("postgres"));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + name);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=%2;User ID=postgres;").arg(g_port).arg(name);
}

void BM_HotelTransfers(benchmark::State &state)
{
    const int desks = int(state.range(0));
    if (g_port == 0) {
        state.SkipWithError("PostgreSQL is not available");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString connection = freshDatabase();
        {
            HotelTestDb hotel(connection);
            hotel.createSchema();
            hotel.addDeskGuests(1000, desks * kPerDesk);
        }
        state.ResumeTiming();
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int d = 0; d < desks; ++d) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--desk"), connection, QString::number(1000 + d * kPerDesk), QString::number(kPerDesk)});
            ps.push_back(std::move(p));
        }
        for (auto &p : ps) {
            p->waitForFinished(600000);
            if (p->exitCode() != 0)
                state.SkipWithError(p->readAllStandardError().constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * desks * kPerDesk);
}
BENCHMARK(BM_HotelTransfers)->Arg(1)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 5 && a[1] == QLatin1String("--desk")) {
        QString error;
        if (!RunDesk(a[2], a[3].toInt(), a[4].toInt(), &error)) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        return 0;
    }
    QTemporaryDir dir;
    g_info = dir.filePath(QStringLiteral("pg.info"));
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(KOVALIX_PG_SCRIPT), QStringLiteral("start"), g_info});
    p.waitForFinished(120000);
    QFile f(g_info);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("port="))
                g_port = line.mid(5).toInt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QProcess s;
    s.start(QStringLiteral("bash"), {QStringLiteral(KOVALIX_PG_SCRIPT), QStringLiteral("stop"), g_info});
    s.waitForFinished(120000);
    return 0;
}
