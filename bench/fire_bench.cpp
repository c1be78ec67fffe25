#include <benchmark/benchmark.h>

#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/fire_water.h"
#include "world/block_kinds.h"
#include "world/block_store.h"

namespace {

// 200 fires on a plank floor and 20 splashes among them; one frame's updates of every one of them
// and the contact tests. Ages are put back after each frame so the frame stays the same.
void BM_FirePass(benchmark::State& state) {
  eng::reset_runtime();
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  world_init(256, 256, 16, kCellSize, kChunkCells, 0, 512, 32);
  init_shadow();
  register_game_families();
  register_fire_water();
  for (int i = 0; i < 200; ++i) {
    const int cx = 20 + i % 20, cy = 20 + i / 20;
    add_block(cx, cy, 3, block::Planks);
    if (auto* f = dynamic_cast<Fire*>(light_fire(cx, cy, 3))) f->fire = 1;  // spread already
  }
  for (int i = 0; i < 20; ++i) pour_water(60 + i, 60, 3);
  for (auto _ : state) {
    for (int k : {o_fire, o_water}) eng::for_each(k, [](eng::Instance& in) { in.user_event(0); });
    eng::collision_pass();
    eng::gfx().frame_end();
    eng::for_each(o_fire, [](eng::Instance& in) { static_cast<Fire&>(in).img = 1; });
    eng::for_each(o_water, [](eng::Instance& in) { static_cast<Water&>(in).img = 1; });
  }
  state.counters["fires"] = eng::count(o_fire);
  eng::reset_runtime();
  destroy_world();
}
BENCHMARK(BM_FirePass)->Unit(benchmark::kMicrosecond);

}  // namespace
