#include <benchmark/benchmark.h>

#include <vector>

#include "engine/gfx_renderer.h"
#include "global.h"
#include "models/humanoid.h"
#include "models/humanoid_art.h"
#include "models/player_model.h"

// A frame of humanoids on the null renderer: 100 DrawNPC with swords, walking, and one fully dressed
// DrawModelPlayer, each after its pose step.
static void BM_DrawHumanoids(benchmark::State& state) {
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  std::vector<GameObject> bodies(101);
  std::vector<HumanoidFields> rigs(101);
  for (size_t k = 0; k < bodies.size(); ++k) {
    bodies[k].x = double(k % 10) * 40, bodies[k].y = double(k / 10) * 40, bodies[k].z = 80;
    rigs[k].war = 1, rigs[k].warType = "sword", rigs[k].dir = double(k) * 7;
  }
  const auto saved = global.armorBody;
  global.armorBody = {3, 12, 8, 9, 5, 2, 1, 3, 4, 6};
  for (auto _ : state) {
    eng::gfx().frame_begin();
    eng::gfx().begin_3d();
    for (size_t k = 0; k < 100; ++k) {
      pose_step(rigs[k], 1);
      DrawNPC(bodies[k], rigs[k], kSprSkinFirst);
    }
    pose_step(rigs[100], 0.5);
    DrawModelPlayer(bodies[100], rigs[100], kSprSkinFirst + 2);
    eng::gfx().frame_end();
  }
  global.armorBody = saved;
}
BENCHMARK(BM_DrawHumanoids)->Unit(benchmark::kMicrosecond);
