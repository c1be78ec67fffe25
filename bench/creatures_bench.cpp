#include <benchmark/benchmark.h>

#include <iterator>

#include "creatures/biome_enemies.h"
#include "creatures/creature.h"
#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "player/obj_player.h"
#include "player/still_player.h"
#include "world/block_store.h"
#include "world/chunk_mesh.h"
#include "story/villagers.h"

namespace {

using StandingPlayer = test_support::StillPlayer;

constexpr int kKindsShown[] = {o_bear,    o_phantombear, o_elephant,  o_wolf,   o_fox,         o_tiger,
                               o_deer,    o_horse,       o_spider,    o_spider_mine, o_cow,   o_chicken,
                               o_penguin, o_pig,         o_sheep,     o_trex,   o_triceratops, o_stegosaurus,
                               o_velociraptor};
// The humanoids of the mix: people acting in user event 1, enemies in their step.
constexpr int kHumanoidsShown[] = {o_mob_enemy, o_mob_bandit_winter, o_forester, o_golem};
constexpr int kHumanoids = 20;
constexpr int kFamilies[] = {o_animal, o_dinosaur, o_other};

double population() {
  double n = 0;
  for (int f : kFamilies) n += double(eng::count(f));
  return n;
}

// One frame of 60 creatures of the nineteen walking kinds and 20 humanoids on flat ground around the
// player, out of view (no model drawn): the step pass (death and removal), the collision pass (the push-apart) and user event 1 (the
// body step and the behaviour), with the null renderer.
void BM_CreatureStep(benchmark::State& state) {
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  global.reset();
  eng::reset_runtime();
  world_init(256, 256, 16, kCellSize, kChunkCells, 0, 512, 32);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) global.blocks.set_cell(x, y, 3, 1);  // level 4 stays air, where crabs may be
  update_sides();
  init_shadow();
  global.Survival = 1;
  register_game_families();
  eng::register_kind<StandingPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
  register_villagers();
  register_biome_enemies();
  register_creatures();
  register_placeholder_kinds();
  eng::seed(5);
  auto* p = eng::create_as<StandingPlayer>(obj_player, 1200, 1200);
  p->z = 92;
  // The population starts again every 300 frames: the elephants, turning 1 degree a step, walk off
  // beyond the removal distance in a few thousand.
  auto populate = [] {
    for (int f : kFamilies) eng::for_each(f, [](eng::Instance& in) { eng::destroy(&in); });
    eng::end_frame();
    eng::seed(5);
    for (int i = 0; i < 60; ++i) {
      const int kind = kKindsShown[size_t(i) % std::size(kKindsShown)];
      const double x = kind == o_spider_mine ? 1200 : 1100 + eng::random(200), y = 1100 + eng::random(200);
      eng::create(kind, x, y);
    }
    for (int i = 0; i < kHumanoids; ++i)
      eng::create(kHumanoidsShown[i % 4], 1100 + eng::random(200), 1100 + eng::random(200));
  };
  populate();
  state.counters["made"] = population();
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 300 == 0) {
      state.PauseTiming();
      populate();
      state.ResumeTiming();
    }
    eng::step_pass();
    eng::collision_pass();
    for (int kind : kKindsShown) eng::for_each(kind, [](eng::Instance& in) { in.user_event(1); });
    for (int kind : kHumanoidsShown) eng::for_each(kind, [](eng::Instance& in) { in.user_event(1); });
    eng::end_frame();
  }
  state.counters["left"] = population();
  eng::reset_runtime();
  destroy_world();
  global.reset();
}
BENCHMARK(BM_CreatureStep);

}  // namespace
