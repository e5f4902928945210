// OCR timings: engine start-up (apart from recognition), recognition of rendered pages with
// and without orientation detection, normal and fast mode, and the steps after the engine.
#include "TestPages.h"
#include "acquisition/RecognizeImage.h"
#include "acquisition/TesseractEngine.h"

#include <benchmark/benchmark.h>

namespace {

QImage page(int which)
{
    switch (which) {
    case 0:
        return TestPages::card(300).image;
    case 1:
        return TestPages::passport(300).image;
    case 2:
        return TestPages::turnedClockwise(TestPages::card(300).image, 1);
    default:
        return TestPages::turnedClockwise(TestPages::passport(300).image, 1);
    }
}

const char *pageName(int which)
{
    static const char *names[] = {"card", "passport", "card-90", "passport-90"};
    return names[which];
}

TesseractEngine &started()
{
    static TesseractEngine e;
    e.start();
    return e;
}

void BM_EngineStart(benchmark::State &state)
{
    const QString languages = state.range(0) ? QStringLiteral("Turkish English") : QStringLiteral("Turkish");
    for (auto _ : state) {
        TesseractEngine e;
        e.setStartLanguages(languages);
        e.start();
        benchmark::DoNotOptimize(e.isStarted());
    }
    state.SetLabel(languages.toStdString());
}
BENCHMARK(BM_EngineStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first orientation read also loads the orientation data.
void BM_FirstOrientedRead(benchmark::State &state)
{
    const QImage image = page(0);
    for (auto _ : state) {
        TesseractEngine e;
        e.start();
        benchmark::DoNotOptimize(e.recognize(image, OcrOptions{}));
    }
}
BENCHMARK(BM_FirstOrientedRead)->Unit(benchmark::kMillisecond);

// Args: page (0 card, 1 passport, 2 card turned 90, 3 passport turned 90), orientation, fast.
void BM_Recognize(benchmark::State &state)
{
    TesseractEngine &e = started();
    const QImage image = page(int(state.range(0)));
    OcrOptions o;
    o.detectOrientation = state.range(1) != 0;
    o.fast = state.range(2) != 0;
    e.recognize(image, o);  // loads what the options need
    for (auto _ : state)
        benchmark::DoNotOptimize(e.recognize(image, o));
    state.SetLabel(std::string(pageName(int(state.range(0)))) +
                   (o.detectOrientation ? " oriented" : " as is") + (o.fast ? " fast" : ""));
}
BENCHMARK(BM_Recognize)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Args({2, 1, 1})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DetectOrientation(benchmark::State &state)
{
    TesseractEngine &e = started();
    const QImage image = page(int(state.range(0)));
    e.detectOrientation(image, OcrOptions{});
    for (auto _ : state)
        benchmark::DoNotOptimize(e.detectOrientation(image, OcrOptions{}));
    state.SetLabel(pageName(int(state.range(0))));
}
BENCHMARK(BM_DetectOrientation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Sorting and joining a page of 300 words: the exchange sort is quadratic.
void BM_TakePageResult(benchmark::State &state)
{
    OcrPageResult p;
    for (int line = 0; line < 30; ++line) {
        for (int w = 9; w >= 0; --w)
            p.words << OcrRawWord{QStringLiteral("KELIME"), QRect(100 + w * 180, 100 + line * 80, 150, 40)};
    }
    for (auto _ : state) {
        double r = 300;
        SWords words;
        QString text, listing;
        TakePageResult(p, r, words, text, listing);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_TakePageResult)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
