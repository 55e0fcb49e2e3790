// Number and money text, which every list, report and register refresh makes for each cell: a
// whole-store product report makes millions of them. Goal: each call well under 0.5 us.
#include <benchmark/benchmark.h>

#include <string>

#include "store/head.h"
#include "terms/numbers.h"

namespace {

// Values of the size a shop's lists show, changing each call.
float ValueOf(int n) { return static_cast<float>(n % 100000) * 0.37f - 5000.0f; }

template <typename Format>
void Run(benchmark::State& state, Format format) {
    InitNumberFormats();
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(format(ValueOf(n++)));
}

void BM_FormatNumber(benchmark::State& state) { Run(state, [](float v) { return FormatNumber(v); }); }
void BM_FormatNumberD(benchmark::State& state) { Run(state, [](float v) { return FormatNumberD(v * 1000.0); }); }
void BM_FormatMoney(benchmark::State& state) { Run(state, [](float v) { return FormatMoney(v); }); }
void BM_FormatMoneyD(benchmark::State& state) { Run(state, [](float v) { return FormatMoneyD(v * 1000.0); }); }
void BM_FormatQty(benchmark::State& state) { Run(state, [](float v) { return FormatQty(v); }); }
void BM_FormatPercent(benchmark::State& state) { Run(state, [](float v) { return FormatPercent(v / 100); }); }
void BM_FormatTaxPercent(benchmark::State& state) { Run(state, [](float v) { return FormatTaxPercent(v / 1000); }); }
void BM_RoundToLocale(benchmark::State& state) { Run(state, [](float v) { return RoundToLocale(v); }); }
void BM_RoundToLocaleD(benchmark::State& state) { Run(state, [](float v) { return RoundToLocaleD(v); }); }

void BM_ParseNumber(benchmark::State& state) {
    const std::string texts[] = {FormatNumber(1234.5f), FormatMoney(-77.25f), FormatQty(3), FormatNumber(-0.5f)};
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ParseNumber(texts[n++ % 4]));
}

BENCHMARK(BM_FormatNumber);
BENCHMARK(BM_FormatNumberD);
BENCHMARK(BM_FormatMoney);
BENCHMARK(BM_FormatMoneyD);
BENCHMARK(BM_FormatQty);
BENCHMARK(BM_FormatPercent);
BENCHMARK(BM_FormatTaxPercent);
BENCHMARK(BM_RoundToLocale);
BENCHMARK(BM_RoundToLocaleD);
BENCHMARK(BM_ParseNumber);

}  // namespace

BENCHMARK_MAIN();
