// Entering the game room: the world object's creation step plus its load order, without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_rooms.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game_rooms.h"
#include "global.h"
#include "kinds.h"
#include "world/block_store.h"
#include "world/world_object.h"
#include "world/world_log.h"

namespace {

// n: 0 Forest (Original, trees on), 1 Frozenland, 2 Heaven, 3 the Hell arena.
void BM_EnterLocation(benchmark::State& state) {
  const auto save = bench_game_roots("blockvale-bench-enter");
  register_game_families();
  register_level_kinds();
  register_placeholder_kinds();
  for (auto _ : state) {
    state.PauseTiming();
    eng::seed(7);
    global.reset();
    LevelOptions o;
    o.location = int(state.range(0));
    o.world_type = 0;
    o.size = 2;
    o.trees = 1;
    apply_level_options(o);
    // Trees are planted afresh each time: no slot log to replay.
    std::filesystem::remove_all(save);
    eng::set_save_root(save.string());
    state.ResumeTiming();
    build_location();
    run_load_order();
    benchmark::DoNotOptimize(global.shadow.data());
    state.PauseTiming();
    eng::reset_runtime();
    register_game_families();
    register_level_kinds();
    register_placeholder_kinds();
    destroy_world();
    state.ResumeTiming();
  }
  world_log_clear();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_EnterLocation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
