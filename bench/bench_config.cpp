// Costs of the settings file: one read of a present key, one write, and the whole start-up
// load on a fresh and on a filled program folder.
#include "config/AppHome.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReadPresentKey(benchmark::State &state)
{
    QTemporaryDir dir;
    AppHome::setDir(dir.path());
    LoadStartupConfiguration();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSetting("Kovalix", "Mail", "Mail Sunucusu Portu", "25"));
}
BENCHMARK(BM_ReadPresentKey);

void BM_WriteKey(benchmark::State &state)
{
    QTemporaryDir dir;
    AppHome::setDir(dir.path());
    LoadStartupConfiguration();
    int i = 0;
    for (auto _ : state)
        WriteSetting("Kovalix", "Mail", "Konu", QString::number(++i));
}
BENCHMARK(BM_WriteKey)->Unit(benchmark::kMillisecond);

void BM_StartupLoadFresh(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        AppHome::setDir(dir.path());
        state.ResumeTiming();
        LoadStartupConfiguration();
    }
}
BENCHMARK(BM_StartupLoadFresh)->Unit(benchmark::kMillisecond);

void BM_StartupLoadFilled(benchmark::State &state)
{
    QTemporaryDir dir;
    AppHome::setDir(dir.path());
    LoadStartupConfiguration();
    for (auto _ : state)
        LoadStartupConfiguration();
}
BENCHMARK(BM_StartupLoadFilled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
