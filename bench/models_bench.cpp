#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "global.h"
#include "models/animal_models.h"
#include "models/humanoid.h"
#include "models/creature_skins.h"
#include "models/humanoid_art.h"
#include "models/humanoid_variants.h"
#include "models/part_models.h"
#include "models/player_model.h"
#include "models/rig_models.h"
#include "screens/hud_toast.h"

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

// A frame of 40 mixed rigs on the null renderer, immediate drawing: four each of the T-rex, raptor,
// triceratops, stegosaurus, pterodactyl and dragon (the part meshes loaded from the shipped files),
// six DrawNPC humanoids with swords and two each of the yeti, golem, forester, witch and phantom
// (the yeti and phantom wounded), each walking, far from the viewer.
static void BM_DrawRigs(benchmark::State& state) {
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  eng::set_data_root(BLOCKVALE_SOURCE_DATA_DIR);
  load_part_models();
  using RigModel = void (*)(const GameObject&, ModelFields&, RigFields&, int, const model::Onlooker&);
  const RigModel kinds[] = {anTRex, anVelociraptor, anTriceratops, anStegosaurus, anPterodactyl, anDragon};
  model::Onlooker far;
  far.z = 1e12;
  using Variant = void (*)(const GameObject&, const HumanoidFields&, const CreatureFields&, const model::Onlooker&);
  const Variant variants[] = {
      [](const GameObject& g, const HumanoidFields& h, const CreatureFields& c, const model::Onlooker&) {
        DrawYeti(g, h, c, kSkinKing);
      },
      [](const GameObject& g, const HumanoidFields& h, const CreatureFields&, const model::Onlooker&) {
        DrawGolem(g, h, kSkinGolem);
      },
      [](const GameObject& g, const HumanoidFields& h, const CreatureFields&, const model::Onlooker&) {
        DrawForester(g, h, kSkinForester);
      },
      [](const GameObject& g, const HumanoidFields& h, const CreatureFields&, const model::Onlooker& v) {
        DrawWitch(g, h, kSkinWitch, v);
      },
      [](const GameObject& g, const HumanoidFields& h, const CreatureFields& c, const model::Onlooker&) {
        DrawPhantom(g, h, c, kSkinHades);
      },
  };
  constexpr size_t kPerKind = 4, kPeople = 6, kPerVariant = 2;
  const size_t rigs_n = std::size(kinds) * kPerKind, people_n = kPeople + std::size(variants) * kPerVariant;
  std::vector<GameObject> bodies(rigs_n + people_n);
  std::vector<ModelFields> fields(rigs_n);
  std::vector<RigFields> rigs(rigs_n);
  std::vector<HumanoidFields> people(people_n);
  CreatureFields hurt;
  hurt.hpmax = 120, hurt.hp = 60;
  for (size_t k = 0; k < bodies.size(); ++k)
    bodies[k].x = double(k % 8) * 120, bodies[k].y = double(k / 8) * 120, bodies[k].z = 80;
  for (size_t k = 0; k < rigs_n; ++k) {
    fields[k].direction = double(k) * 23, fields[k].scale = 2.5;
    rigs[k].zzz = 550, rigs[k].flight = int(k % 2), rigs[k].name = "Dragon";
  }
  for (size_t k = 0; k < people_n; ++k)
    people[k].war = k < kPeople ? 1 : 0, people[k].warType = "sword", people[k].dir = double(k) * 31;
  for (auto _ : state) {
    eng::gfx().frame_begin();
    eng::gfx().begin_3d();
    for (size_t k = 0; k < rigs_n; ++k) {
      fields[k].lrot = 15 * std::cos(rigs[k].bmov * 0.01);
      kinds[k / kPerKind](bodies[k], fields[k], rigs[k], 177, far);
    }
    for (size_t k = 0; k < people_n; ++k) {
      HumanoidFields& h = people[k];
      const GameObject& g = bodies[rigs_n + k];
      pose_step(h, 1);
      if (k < kPeople) DrawNPC(g, h, kSprSkinFirst);
      else variants[(k - kPeople) / kPerVariant](g, h, hurt, far);
    }
    eng::gfx().frame_end();
  }
}
BENCHMARK(BM_DrawRigs)->Unit(benchmark::kMicrosecond);

// A frame of animals on the null renderer: four of each of the fifteen kinds, walking, wagging and
// biting, the farm kinds in love, an onlooker among them so the near ones turn their heads and name
// themselves.
static void BM_DrawAnimals(benchmark::State& state) {
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  const auto members = animal_members();
  std::vector<GameObject> bodies(4 * members.size());
  std::vector<ModelFields> fields(bodies.size());
  for (size_t k = 0; k < bodies.size(); ++k) {
    bodies[k].x = double(k % 10) * 30, bodies[k].y = double(k / 10) * 30, bodies[k].z = 80;
    fields[k].direction = double(k) * 23, fields[k].scale = members[k / 4].scale;
  }
  HudToast toast;
  model::Onlooker viewer{135, 75, 70, &toast};
  double t = 0;
  for (auto _ : state) {
    eng::gfx().frame_begin();
    eng::gfx().begin_3d();
    t += 1;
    for (size_t k = 0; k < bodies.size(); ++k) {
      const AnimalMember& a = members[k / 4];
      ModelFields& m = fields[k];
      m.lrot = 30 * std::cos(t * 0.17), m.tailXX += 8, m.tailX = 35 * std::cos(m.tailXX * 0.01745);
      m.headX = 40 * std::cos(t * 0.44), m.love = a.heart > 0 ? 3 : 0;
      model::Bracket bracket;
      a.draw(bodies[k], m, a.skins[0], viewer);
    }
    eng::gfx().frame_end();
  }
}
BENCHMARK(BM_DrawAnimals)->Unit(benchmark::kMicrosecond);
