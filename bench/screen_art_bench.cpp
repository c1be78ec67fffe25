// Making the HUD and screen pictures, which every entry into the game pays once.
#include <benchmark/benchmark.h>

#include "engine/assets.h"
#include "screens/screen_art.h"

namespace {

// BM_ScreenArt: every picture of register_screen_art() painted from nothing (the sounds are only
// registered; they are rendered when first played).
void BM_ScreenArt(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    eng::assets_clear();
    state.ResumeTiming();
    register_screen_art();
    eng::assets_run_generators();
    benchmark::ClobberMemory();
  }
  eng::assets_clear();
}
BENCHMARK(BM_ScreenArt)->Unit(benchmark::kMillisecond);

}  // namespace
