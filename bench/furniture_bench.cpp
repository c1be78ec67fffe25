#include <benchmark/benchmark.h>

#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/beds.h"
#include "items/furniture.h"
#include "world/block_store.h"

namespace {

constexpr int kPenSide = 100;  // fences along each side of the square pen: 400 in all
constexpr int kPenX = 60, kPenY = 60, kFloor = 3;

// A pen of 400 fences with 100 other pieces inside it (tables, chairs, traps, doors, beds), none
// touching another: one step of the overlap and trap rules and one frame of user event 1 of every
// piece a time (the fence search runs on every third call, so the time averages over it).
void BM_FurniturePass(benchmark::State& state) {
  eng::reset_runtime();
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  world_init(256, 256, 16, kCellSize, kChunkCells, 0, 512, 32);
  init_shadow();
  register_game_families();
  register_furniture();
  register_beds();
  register_placeholder_kinds();
  auto place = [](int kind, int X, int Y) {
    if (auto* g = eng::create_as<GameObject>(kind, cell_middle(X), cell_middle(Y))) g->z = cell_start(kFloor);
  };
  for (int i = 0; i < kPenSide; ++i) {
    place(o_fence, kPenX + i, kPenY);
    place(o_fence, kPenX + kPenSide - i, kPenY + kPenSide);
    place(o_fence, kPenX, kPenY + kPenSide - i);
    place(o_fence, kPenX + kPenSide, kPenY + i);
  }
  constexpr int kOthers[] = {o_table, o_chair, o_trap, o_door, o_bed};
  for (int i = 0; i < 100; ++i) place(kOthers[i % 5], kPenX + 10 + (i % 10) * 8, kPenY + 10 + (i / 10) * 8);
  constexpr int kDrawn[] = {o_bed, o_bed_part, o_table, o_chair, o_fence, o_trap, o_door};
  for (auto _ : state) {
    eng::collision_pass();
    for (int kind : kDrawn) eng::user_event_kind(kind, kEvPieceModel);
    eng::gfx().frame_end();
  }
  state.counters["pieces"] = eng::count(o_fence) + 100;
  eng::reset_runtime();
  destroy_world();
}
BENCHMARK(BM_FurniturePass)->Unit(benchmark::kMicrosecond);

}  // namespace
