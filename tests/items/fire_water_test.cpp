// Fire, water splashes and creature fires.
#include "items/fire_water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/temp_dir.h"
#include "creatures/creature_fields.h"
#include "engine/collision.h"
#include "engine/random.h"
#include "global.h"
#include "headless_game.h"
#include "player/still_player.h"
#include "world/block_kinds.h"
#include "world/block_store.h"
#include "world/edit_journal.h"

namespace {

// Fixture for fires, splashes and creature fires. Each test gets a new headless game, a new world
// and an open world0.TXT, and then drives objects by hand through user_event(0), which is one
// update. updates() also runs the contact tests and ends the frame; update() does neither.
class FireWater : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(1);
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_creature_standin(o_sheep);
    register_creature_standin(o_golem);
    register_fire_water();
    // Placed at the origin because the creature-fire cases give positions along x and count on the
    // player being at 0.
    player = eng::create_as<test_support::StillPlayer>(obj_player, 0, 0);
    // A fatal failure here makes the test framework skip the test body, so no burn test runs
    // without a log to read back.
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  void TearDown() override {
    // The log hangs on the global object and would otherwise still be open when the next test's
    // SetUp opens it.
    global.WorldFile.close();
    test_game::end_headless_game();
  }

  // Takes cell indices, not world units. The result is null if light_fire returns no Fire, and
  // callers use it unchecked.
  Fire* fire_at(int cx, int cy, int cz) { return dynamic_cast<Fire*>(light_fire(cx, cy, cz)); }
  // n updates of every fire and splash, each followed by the contact tests.
  void updates(int n) {
    for (int i = 0; i < n; ++i) {
      // Fires update before splashes, and contacts are tested once both are done, so a contact
      // compares ages from the same round. A test that expects an object to go here keeps its
      // handle and asks eng::exists afterwards instead of reading the pointer.
      for (int k : {o_fire, o_water}) eng::for_each(k, [](eng::Instance& in) { in.user_event(0); });
      eng::collision_pass();
      eng::end_frame();
    }
  }
  // Updates of one fire only.
  static void update(Fire* f, int n) {
    // There is no collision pass and no end_frame, so other fires stand still and f->alive() can
    // still be read after the fire has ended.
    for (int i = 0; i < n; ++i) f->user_event(0);
  }
  // The first seed whose first draw of 0..5 is s.
  static uint64_t seed_drawing(int s) {
    // The search leaves the generator one draw further on, so callers must seed again right before
    // the update under test. It has no upper limit: an s outside 0..5 would loop forever.
    for (uint64_t seed = 1;; ++seed) {
      eng::seed(seed);
      if (eng::irandom(5) == s) return seed;
    }
  }

  test_support::StillPlayer* player = nullptr;
};

TEST_F(FireWater, BurnableKindsAreTheTablesColumn) {
  const struct {
    int kind;
    bool burns;
  } cases[] = {{block::Air, false}, {block::Stone, false}, {block::Glass, true}, {block::Wheat, true},
               {block::Wood, true}, {block::Bookshelf, true}, {block::Ice, true}, {block::CrackStone, false},
               {block::Chest, true}, {block::Fence, false}, {block::Door, true}, {block::Furnace, true},
               {block::WoolViolet, true}, {block::EdgePortal, false}, {-3, false}, {999, false}};
  // The last two cases, -3 and 999, are not block kinds and must come back as not burnable.
  for (const auto& c : cases) EXPECT_EQ(fireBlock(c.kind), c.burns) << c.kind;
}

TEST_F(FireWater, FireOnStoneShowsTwentyOneUpdatesAndLogsNothing) {
  add_block(10, 10, 5, block::Stone);
  Fire* f = fire_at(10, 10, 5);
  // Stone does not burn, so the fire is just shown: alive after 20 updates, gone on the 21st.
  update(f, 20);
  EXPECT_TRUE(f->alive());
  EXPECT_EQ(f->x1, 10);
  EXPECT_EQ(f->z1, 5);
  update(f, 1);
  EXPECT_FALSE(f->alive());
  EXPECT_EQ(cell_kind(10, 10, 5), block::Stone);
  // An empty log shows that the end of this fire removed no block.
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), "");
}

TEST_F(FireWater, SpreadTriesTheDrawnDirectionAndEveryOneAfterIt) {
  // Planks on every side of the burning plank: s = 5 tries only the cell below.
  const int dirs[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    add_block(50, 50, 5, block::Planks);
    for (const auto& d : dirs) add_block(50 + d[0], 50 + d[1], 5 + d[2], block::Planks);
    Fire* f = fire_at(50, 50, 5);
    // The draws made during the 50 quiet updates don't matter, since the generator is seeded again
    // before the 51st.
    const uint64_t seed = seed_drawing(s);
    update(f, 50);
    EXPECT_EQ(eng::count(o_fire), 1);
    eng::seed(seed);
    // The 51st update spreads. With s = 0 all six directions are lit, giving 7 fires; with s = 4
    // two are lit, giving 3. The new fires are not updated, so they cannot add to the count.
    update(f, 1);
    EXPECT_EQ(f->fire, 6 - s);
    EXPECT_EQ(eng::count(o_fire), 1 + 6 - s);
    if (s == 5) {
      const auto* below = dynamic_cast<const Fire*>(eng::nth(o_fire, 1));
      ASSERT_NE(below, nullptr);
      EXPECT_EQ(below->x, f->x);
      EXPECT_EQ(below->z, f->z - 16);
    }
    update(f, 10);  // spreads once only
    EXPECT_EQ(eng::count(o_fire), 1 + 6 - s);
    // The planks survive each round, as 61 updates are too few to burn them, but the fires must go
    // or the next round would not start from a count of 1.
    eng::for_each(o_fire, [](eng::Instance& in) { eng::destroy(&in); });
    eng::end_frame();
  }
}

TEST_F(FireWater, CapIsTestedOnceBeforeTheDirections) {
  add_block(50, 50, 5, block::Planks);
  for (int d : {-1, 1}) {
    add_block(50 + d, 50, 5, block::Planks);
    add_block(50, 50 + d, 5, block::Planks);
    add_block(50, 50, 5 + d, block::Planks);
  }
  Fire* f = fire_at(50, 50, 5);
  // These stand-by fires are never updated, so they neither spread nor end and serve purely as a
  // count.
  for (int i = 0; i < 18; ++i) fire_at(100 + i, 100, 3);  // 19 in all
  const uint64_t seed = seed_drawing(0);
  update(f, 50);
  eng::seed(seed);
  update(f, 1);
  // 19 fires are below the cap, and a draw of 0 then lights all six neighbours: 19 + 6 = 25. A
  // test repeated per direction would have stopped on the way.
  EXPECT_EQ(eng::count(o_fire), 25);

  fire_at(120, 100, 3);  // 20: no spread at all
  // With g there are 27 fires, so its 51st update lights none whatever direction is drawn.
  Fire* g = fire_at(50, 50, 5);
  update(g, 51);
  EXPECT_EQ(g->fire, 0);
}

TEST_F(FireWater, SpreadStaysInsideTheWorldsBounds) {
  // A burnable column at the edge of the grid: the neighbours in column 0 and level 0 are not tried.
  add_block(1, 1, 1, block::Planks);
  add_block(0, 1, 1, block::Planks);
  add_block(1, 0, 1, block::Planks);
  add_block(1, 1, 0, block::Planks);
  Fire* f = fire_at(1, 1, 1);
  // 60 updates go past the 51st, where spreading happens. The neighbours on the high sides are
  // empty, so any new fire would have to come from the planks at 0.
  update(f, 60);
  EXPECT_EQ(f->fire, 0);
  EXPECT_EQ(eng::count(o_fire), 1);
}

TEST_F(FireWater, BurnAfterTwoHundredOneUpdatesWritesOneRecord) {
  add_block(30, 40, 6, block::Planks);
  Fire* f = fire_at(30, 40, 6);
  // Update 200 leaves the planks, update 201 clears the cell and logs it, and update 202 ends the
  // fire without a second record.
  update(f, 200);
  EXPECT_EQ(cell_kind(30, 40, 6), block::Planks);
  update(f, 1);
  EXPECT_EQ(cell_kind(30, 40, 6), block::Air);
  EXPECT_TRUE(f->alive());
  // The log is read while still open, so a record has to reach the file as soon as it is written.
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), remove_record(30, 40, 6) + "\n");
  update(f, 1);
  EXPECT_FALSE(f->alive());
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), remove_record(30, 40, 6) + "\n");
}

TEST_F(FireWater, OfTwoFiresInOneCellTheYoungerGoes) {
  add_block(20, 20, 4, block::Planks);
  Fire* a = fire_at(20, 20, 4);
  Fire* b = fire_at(20, 20, 4);
  updates(3);
  EXPECT_TRUE(a->alive());  // equal ages both stay
  EXPECT_TRUE(b->alive());
  // One extra update breaks the tie: the ages become 4 and 3, then 5 and 4 when the next contact
  // test runs.
  a->user_event(0);
  const eng::Handle younger = b->id();
  updates(1);
  EXPECT_TRUE(a->alive());
  EXPECT_FALSE(eng::exists(younger));
  // A fire in the next cell is not touched.
  add_block(21, 20, 4, block::Planks);
  Fire* c = fire_at(21, 20, 4);
  updates(2);
  EXPECT_TRUE(c->alive());
}

TEST_F(FireWater, SplashPutsOutTheFireInItsCellAndTheBlockStays) {
  add_block(20, 20, 4, block::Planks);
  add_block(22, 20, 4, block::Planks);
  Fire* f = fire_at(20, 20, 4);
  Fire* other = fire_at(22, 20, 4);
  updates(5);
  auto* w = dynamic_cast<Water*>(pour_water(20, 20, 4));
  ASSERT_NE(w, nullptr);
  const eng::Handle fire = f->id(), splash = w->id();
  updates(1);
  EXPECT_FALSE(eng::exists(fire));
  EXPECT_TRUE(other->alive());
  EXPECT_EQ(cell_kind(20, 20, 4), block::Planks);
  // One update has already run, so nine more make ten.
  updates(9);
  EXPECT_TRUE(eng::exists(splash));  // 10 updates
  updates(1);
  EXPECT_FALSE(eng::exists(splash));  // the 11th ends it
}

TEST_F(FireWater, CreatureFireTargetsTheNearerOfTheNearestAnimalAndOther) {
  const struct {
    double animal_x, other_x;  // positions along x; -1: none; the player stands at 0
    int target;                // o_sheep, o_golem or 0 (removed at once)
  } cases[] = {{100, 200, o_sheep}, {200, 100, o_golem}, {150, 150, o_golem}, {-1, 300, o_golem},
               {300, -1, o_sheep}, {-1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animal_x * 1000 + c.other_x);
    if (c.animal_x >= 0) eng::create(o_sheep, c.animal_x, 0);
    if (c.other_x >= 0) eng::create(o_golem, c.other_x, 0);
    // The fire starts at 500, from where 200 is nearer than 100. The first case still expects the
    // sheep at 100, so distance is measured from the player at 0. At equal distance the golem
    // wins.
    MobFire* f = eng::create_as<MobFire>(o_fire_mob, 500, 0);
    ASSERT_NE(f, nullptr);
    if (c.target == 0) {
      // With nobody to burn, the fire ends during its own creation; the pointer is still readable
      // because the frame has not ended.
      EXPECT_FALSE(f->alive());
    } else {
      ASSERT_TRUE(f->alive());
      EXPECT_EQ(eng::find(f->obj)->kind(), c.target);
    }
    for (int k : {o_sheep, o_golem, o_fire_mob}) eng::for_each(k, [](eng::Instance& in) { eng::destroy(&in); });
    eng::end_frame();
  }
}

TEST_F(FireWater, CreatureFireBurnsEveryFortyFirstUpdateAndMarksFired) {
  auto* sheep = eng::create_as<CreatureStandin>(o_sheep, 40, 40);
  sheep->z = 20;
  sheep->hp = 2.5;
  sheep->pathWait = 30;
  MobFire* f = set_on_fire(*sheep);
  ASSERT_NE(f, nullptr);
  sheep->x = 60;
  f->user_event(0);
  EXPECT_EQ(f->x, 60);
  EXPECT_EQ(f->z, 20);
  // A burning creature's path wait is cut from 30 to 0 by the first update.
  EXPECT_EQ(sheep->pathWait, 0);
  EXPECT_DOUBLE_EQ(f->scl, 2 * kCreatureHalfWidth / 10);
  for (int i = 1; i < 40; ++i) f->user_event(0);
  EXPECT_EQ(sheep->hp, 2.5);
  f->user_event(0);  // the 41st
  const double burnt = 2.5 - sheep->hp;
  EXPECT_GE(burnt, 0.3 - 1e-9);
  EXPECT_LE(burnt, 1.0 + 1e-9);
  // The damage is a whole number of tenths, from 0.3 to 1.0.
  EXPECT_NEAR(burnt * 10, std::round(burnt * 10), 1e-9);
  // The mark depends on the health left: a loss of 0.3 leaves 2.2 and no mark, a loss of 1.0
  // leaves 1.5 and sets it.
  EXPECT_EQ(sheep->fired, sheep->hp < 2 ? 1 : 0);
  for (int i = 41; i < 151; ++i) f->user_event(0);
  EXPECT_FALSE(f->alive());  // 151 updates
  // Burns fall on updates 41, 82 and 123, so at least 3 * 0.3 = 0.9 is lost. That leaves 1.6 at
  // most, below 2, and the mark is certain by now.
  EXPECT_LE(sheep->hp, 2.5 - 0.9 + 1e-9);
  EXPECT_EQ(sheep->fired, 1);

  MobFire* g = set_on_fire(*sheep);
  eng::destroy(sheep);
  g->user_event(0);
  EXPECT_FALSE(g->alive());  // ends with its creature
}

}  // namespace
