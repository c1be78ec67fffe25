#include <benchmark/benchmark.h>
#include <chrono>

// Cost of reading the steady clock, a floor for every other measurement here.
static void BM_ClockRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::chrono::steady_clock::now());
}
BENCHMARK(BM_ClockRead);
