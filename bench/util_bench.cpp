#include <benchmark/benchmark.h>

#include "util/elapsed.h"

// Formatting the elapsed time runs at the end of every settings write.
static void BM_ElapsedText(benchmark::State& state) {
    std::chrono::nanoseconds ns{2'000'125'000};
    for (auto _ : state) benchmark::DoNotOptimize(lumox::elapsed_text(ns));
}
BENCHMARK(BM_ElapsedText);
