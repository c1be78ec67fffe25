// Engine cost of one frame over 1,000 idle instances that have step and draw events.
// Target: under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/runtime.h"

namespace {

constexpr int kIdleKind = 9901;

struct Idle : eng::Instance {
  int steps = 0, draws = 0;
  void step() override { ++steps; }
  void draw() override { ++draws; }
};

void BM_FrameOverhead(benchmark::State& state) {
  eng::reset_runtime();
  eng::register_kind<Idle>(kIdleKind, "idle");
  for (int i = 0; i < 1000; ++i) eng::create(kIdleKind, (i % 40) * 16.0, (i / 40) * 16.0);
  for (auto _ : state) {
    eng::run_frame();
    benchmark::ClobberMemory();
  }
  state.counters["instances"] = double(eng::count(kIdleKind));
  eng::reset_runtime();
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
