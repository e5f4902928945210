// Layout placement on pages of OCR phrases: the card back layout (12 entries) against 200
// phrases, as a busy page gives, plus the card side detection on the same words.
#include "config/Settings.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/Layout.h"
#include "NaivePlacement.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

SWords page(int count, unsigned seed)
{
    static const char *tokens[] = {"AHMET", "YILMAZ", "10000000146", "12345", "A01", "0123",
                                   "01.02.1985", "Soyadı", "ÇANKAYA", "0 Rh+", "KIZILAY MAH",
                                   "BEKAR", "Nüfusa Kayıtlı Olduğu İl", "00456", "ISLAM"};
    std::mt19937 rng(seed);
    SWords words;
    for (int k = 0; k < count; ++k) {
        const QString text = QString::fromUtf8(tokens[rng() % std::size(tokens)]);
        // A card-sized area (600 x 450) so that many phrases fall near expected fields.
        const int cx = int(rng() % 600), cy = int(rng() % 450);
        const int half = text.size() * 7 / 2;
        words.append({text, cx - half, cy - 7, cx + half, cy + 7});
    }
    return words;
}

// The search as first written: every anchor scores every word against every entry.

void BM_FindBestPlacement(benchmark::State &state)
{
    const SScanInfos layout = backLayout();
    const SWords words = page(int(state.range(0)), 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindBestPlacement(layout, words));
    state.counters["entries"] = double(layout.size());
}
BENCHMARK(BM_FindBestPlacement)->Arg(40)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DirectSearch(benchmark::State &state)
{
    const SScanInfos layout = backLayout();
    const SWords words = page(int(state.range(0)), 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(naivePlacement(layout, words));
}
BENCHMARK(BM_DirectSearch)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DetectIdCardSide(benchmark::State &state)
{
    const Settings settings;
    const SWords words = page(int(state.range(0)), 7);
    QString text;
    for (const SWord &w : words)
        text += w.text + QLatin1Char('\n');
    for (auto _ : state)
        benchmark::DoNotOptimize(DetectIdCardSide(words, text, settings));
}
BENCHMARK(BM_DetectIdCardSide)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
