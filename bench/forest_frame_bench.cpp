// A whole frame of the game room in a new Forest world (the real generator and load order, trees
// on), the journal closed, the player at the start looking ahead: alarms, steps, the 3D pass with the
// sky and the world pass, the GUI, with the null renderer. What it measures is the frame's CPU work
// on our side, to set against the whole frame that --stats reports with the software renderer.
// n: the view distance.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench_rooms.h"
#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game_rooms.h"
#include "global.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/map_overlay.h"
#include "world/block_store.h"
#include "world/world_log.h"

// Allocations made while the frame draws (the 3D pass and the GUI), counted by the replaced global
// operator new below: the draw path reuses its buffers, so after the first frames this stays 0.
namespace {
bool g_counting = false;
long g_draw_allocs = 0;
}  // namespace

// GCC takes the free() in these replacements for a mismatch with the new they pair with.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (g_counting) ++g_draw_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The runner's frame, without the present.
void one_frame() {
  eng::input().begin_frame();
  eng::alarm_pass();
  eng::step_pass();
  eng::motion_pass();
  eng::collision_pass();
  eng::Gfx& g = eng::gfx();
  g.frame_begin();
  g_counting = true;
  g.begin_3d();
  eng::draw_pass();
  g.begin_gui();
  eng::gui_pass();
  g.frame_end();
  g_counting = false;
  eng::end_frame();
}

void BM_ForestFrame(benchmark::State& state) {
  const auto save = bench_game_roots("blockvale-bench-forest-frame");
  eng::input().reset();
  eng::seed(1);
  global.reset();
  register_level_kinds();
  register_placeholder_kinds();
  register_level_room();
  eng::assets_run_generators();  // the pictures the frame draws, as the runner makes them
  LevelOptions o;
  o.location = 0;
  o.view_distance = static_cast<double>(state.range(0));
  apply_level_options(o);
  if (!eng::room_goto("level")) {
    state.SkipWithError("no game room");
    return;
  }
  eng::end_frame();
  // The load order runs in the second step and the journal opens; closing it starts the game.
  for (int i = 0; i < 5; ++i) one_frame();
  auto* player = eng::get<ObjPlayer>(eng::first(obj_player)->id());
  close_map(*player);
  // The view range eases out to the view distance, and every chunk in view gets meshed.
  for (int i = 0; i < 60; ++i) one_frame();
  g_draw_allocs = 0;
  for (auto _ : state) one_frame();
  state.counters["draw_allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_draw_allocs), benchmark::Counter::kAvgIterations);
  const eng::GfxStats drawn = eng::gfx().stats();
  state.counters["draw_calls"] = drawn.draw_calls;
  state.counters["vertices"] = static_cast<double>(drawn.vertices);
  state.counters["paused"] = player->pause;
  eng::reset_runtime();
  destroy_world();
  global.reset();
  world_log_clear();
  view_distance_override().reset();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_ForestFrame)->Arg(350)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
