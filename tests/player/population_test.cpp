/*
 * Checks how creatures appear around a point and how distant instances are put to sleep, using
 * kinds that have no behaviour, so positions and counts change only through the calls under test.
 * The fixture makes one player at (2000, 2000), and steps() calls populate around that same point
 * with a chosen height. The tests then count instances by kind, or ask whether a handle still
 * exists.
 */
#include "player/population.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "kinds.h"

namespace {

// Kinds without behaviour and no world: creatures stand where they are made.
class PlayerPopulation : public test_game::HeadlessGame {
 protected:
  PlayerPopulation() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    global.winiAnimals[0] = 1;
    register_placeholder_kinds();
    player = eng::find(eng::create(obj_player, 2000, 2000));
  }
  void steps(int n, double z) {
    for (int i = 0; i < n; ++i) populate(2000, 2000, z);
  }
  eng::Instance* player = nullptr;
};

TEST_F(PlayerPopulation, ForestKeepsItsCapsAndSwitchesToSpidersBelow92) {
  steps(30, 92);
  EXPECT_EQ(eng::count(o_animal), 6);
  EXPECT_EQ(eng::count(o_mob_enemy), 3);
  EXPECT_EQ(eng::count(o_forester), 1);
  EXPECT_EQ(eng::count(o_her), 1);
  for (eng::Instance* in : eng::all())
    if (in != player) {
      // New creatures appear in a ring 600 to 700 units from the centre; the 1e-9 slack absorbs
      // rounding in the distance.
      const double d = std::hypot(in->x - 2000, in->y - 2000);
      EXPECT_GE(d, 600 - 1e-9);
      EXPECT_LE(d, 700 + 1e-9);
    }
  steps(30, 91);
  EXPECT_EQ(eng::count(o_spider), 5);
  EXPECT_EQ(eng::count(o_animal), 6 + 5);  // spiders are animals too; the others stay
}

TEST_F(PlayerPopulation, PlacesByLocation) {
  struct Case {
    int loc, boss, animals;
    int her, spiders, other, animal;
  };
  const Case cases[] = {
      {2, 0, 1, 1, 0, 1, 0},   // Heaven: only the stalker
      {0, 1, 1, 1, 10, 1, 10}, // the Hell arena
      {1, 0, 0, 1, 0, 3, 0},   // Frozenland without animals: foresters and golems to three with the stalker
  };
  for (const Case& c : cases) {
    // Emptying the runtime keeps one case's creatures out of the next case's counts, and the kinds
    // must then be registered again. The fixture's player is not used here.
    eng::reset_runtime();
    register_placeholder_kinds();
    global.winiLoc[0] = c.loc;
    global.bossLoc = c.boss;
    global.winiAnimals[0] = c.animals;
    steps(40, 200);
    EXPECT_EQ(eng::count(o_her), c.her) << c.loc;
    EXPECT_EQ(eng::count(o_spider), c.spiders) << c.loc;
    EXPECT_EQ(eng::count(o_other), c.other) << c.loc;
    EXPECT_EQ(eng::count(o_animal), c.animal) << c.loc;
  }
}

TEST_F(PlayerPopulation, FarInstancesSleepButTheKeptKindsAct) {
  const eng::Handle near_bench = eng::create(o_workbench, 2100, 2000);
  const eng::Handle far_bench = eng::create(o_workbench, 2600, 2000);
  const eng::Handle far_pig = eng::create(o_pig, 3000, 3000);
  const eng::Handle far_chest = eng::create(o_chest, 3000, 3000);
  const eng::Handle far_random = eng::create(o_chest_random, 3000, 3000);
  deactivate_far(*player, 400);
  EXPECT_TRUE(eng::exists(near_bench));
  EXPECT_FALSE(eng::exists(far_bench));
  EXPECT_TRUE(eng::exists(far_pig));
  EXPECT_TRUE(eng::exists(far_chest));
  EXPECT_FALSE(eng::exists(far_random));
  // From x = 2500 the far bench is 100 units away, inside the 400 radius, so the second call wakes
  // it under its old handle.
  player->x = 2500;
  deactivate_far(*player, 400);
  EXPECT_TRUE(eng::exists(far_bench));
  EXPECT_EQ(always_active_kinds().size(), 62u);
}

}  // namespace
