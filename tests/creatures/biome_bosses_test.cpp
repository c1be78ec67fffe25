// The biome bosses: the fireball's first throw and its 40-step rate, none within reach; walls
// climbed; the witch's o_char cap; death at 0 with the flag, the soul or the Dragon Fire and "anim3";
// no leaving by distance; the aura every frame while its alpha is positive; the bar's fields; the
// model in its skin, never tinted; and a golem boss in the game room.
#include "creatures/biome_bosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../player/player_room.h"
#include "creature_test_util.h"
#include "engine/gfx_renderer.h"
#include "items/inventory.h"
#include "items/item_ref.h"
#include "world/world_textures.h"

namespace {

// Fixture for bosses driven by hand: a test calls step(), draw() or user_event() on the boss
// itself, so a fireball stays where it was created and its launch values can be read afterwards.
// Health starts at 1000, and the tests look only for a drop below that, not for an amount.
class Bosses : public creature_test::GroundWorld {
 protected:
  void SetUp() override {
    GroundWorld::SetUp();
    global.Armor = 0;
    global.Health = 1000;
  }
  // Puts a boss at rest at height 108 and out of view, so it neither falls first nor draws its
  // model unless the test raises vis. T lets a caller ask for another class than Boss.
  template <class T = Boss>
  T* boss(int kind, double x = 450) {
    auto* b = creature<T>(kind, x, 500);
    b->z = 108, b->jump = 1, b->vis = 0;
    return b;
  }
  // Steps the boss `n` times with the player `d` ahead of it (both held in place); returns the
  // steps (from 1) on which a fireball left.
  std::vector<int> throws(Enemy& b, double d, int n) {
    std::vector<int> at;
    // Both are put back before each step, since the boss walks and would otherwise change the
    // distance under test. Comparing the count around step() alone ties a new fireball to that
    // step.
    for (int k = 1; k <= n; ++k) {
      b.x = 450, b.y = 500;
      player_at(450 + d);
      const int before = eng::count(o_fireball_enemy_her);
      b.step();
      if (eng::count(o_fireball_enemy_her) > before) at.push_back(k);
    }
    return at;
  }
};

TEST_F(Bosses, TheFirstFireballLeavesOnTheFirstStepInRangeThenEveryFortiethNoneWithinReach) {
  struct Case {
    int kind;
    double d;
    std::vector<int> at;
    double rise;
  };
  // Ninety steps have room for throws on 1, 41 and 81, as the next would fall on 121. The yeti at
  // 250 is still in range and the golem boss at 350 is not; the forester boss at 20 is near enough
  // to strike. The rise is the launch height above the boss: 108 + 24 = 132, but 108 + 16 = 124
  // for the witch.
  const Case cases[] = {
      {o_golem_boss, 100, {1, 41, 81}, 24}, {o_yeti, 250, {1, 41, 81}, 24}, {o_witch, 100, {1, 41, 81}, 16},
      {o_forester_boss, 20, {}, 0},         {o_golem_boss, 350, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " at " << c.d);
    Boss* b = boss(c.kind);
    EXPECT_EQ(throws(*b, c.d, 90), c.at);
    if (!c.at.empty()) {
      auto* f = dynamic_cast<Projectile*>(eng::first(o_fireball_enemy_her));
      ASSERT_NE(f, nullptr);
      EXPECT_NEAR(f->z, 108 + c.rise, 1e-9);
      EXPECT_NEAR(f->ry, 90, 1e-9);  // toward +x: the bearing 0, plus 90
      EXPECT_GT(f->rx, 0);           // down toward the player's z less the aim's drop
      // A fireball that has just left has its previous position equal to its current one.
      EXPECT_EQ(f->xx, f->x);
      EXPECT_EQ(f->zz, f->z);
    }
    if (c.d <= 30) {
      EXPECT_LT(global.Health, 1000);  // it strikes instead
    }
    // Health is shared by all cases, so the blows of a close case must not carry over into the
    // next.
    global.Health = 1000;
    clear({c.kind, o_fireball_enemy_her});
  }
}

// The ally stands straight ahead and level, so a shot at it would have the bearing 0 and ry 90, as
// in the test above. The player is off to the side and higher, which changes both angles and tells
// the two aims apart.
TEST_F(Bosses, AFireballAimsAtThePlayerWhateverTheTarget) {
  struct Ally : GameObject {};
  eng::register_kind<Ally>(9001, "test_ally", {o_our});
  Boss* b = boss(o_yeti);
  eng::create_as<Ally>(9001, 550, 500)->z = 108;  // the nearest o_our, 100 ahead
  p->x = 450, p->y = 700, p->z = 188;              // the player 200 aside and 80 up
  b->step();
  auto* f = dynamic_cast<Projectile*>(eng::first(o_fireball_enemy_her));
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->ry, eng::bearing(450, 500, 450, 700) + 90, 1e-9);
  EXPECT_LT(f->rx, 0);  // up toward the player
}

TEST_F(Bosses, ABossClimbsAThreeBlockWallAForesterDoesNot) {
  // Cells are 16 wide, so rows 25 to 40 cover y 400 to 656. The walker starts at y 500, with at
  // least 100 of wall on either side of it.
  for (int j = 25; j <= 40; ++j)
    for (int l = 6; l <= 8; ++l) global.blocks.add_block(33, j, l, 1);  // x 528 to 544, levels 6 to 8
  struct Case {
    int kind;
    bool over;
  };
  for (const Case& c : {Case{o_golem_boss, true}, Case{o_yeti, true}, Case{o_forester, false}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    auto* e = creature<Enemy>(c.kind, 500, 500);
    e->z = 108, e->jump = 1;
    for (int k = 0; k < 120; ++k) {
      player_at(620);
      e->step();
    }
    // 544 is the far face of the wall: 34 * 16. Being past it means the enemy came over, not
    // merely up against the block.
    EXPECT_EQ(e->x > 544, c.over);
    clear({c.kind, o_fireball_enemy_her});
  }
}

TEST_F(Bosses, TheWitchHoldsFireWithSixCharMembersButStillWalks) {
  struct Member : GameObject {};
  eng::register_kind<Member>(9002, "test_char", {o_char});
  // The two counts sit on either side of the cap. In 41 steps an unhindered witch throws on 1 and
  // 41, hence two; with six members she throws none, yet her speed is still 0.5 after the last
  // step.
  for (int members : {5, 6}) {
    SCOPED_TRACE(members);
    for (int k = 0; k < members; ++k) eng::create(9002, 100, 100);
    Boss* w = boss(o_witch);
    EXPECT_EQ(throws(*w, 100, 41).size(), members < 6 ? 2u : 0u);
    EXPECT_DOUBLE_EQ(w->spd, 0.5);
    clear({o_witch, 9002, o_fireball_enemy_her});
  }
}

TEST_F(Bosses, HalfAHitPointLivesAtZeroItSinksClearsItsFlagAndGivesItsSoul) {
  struct Case {
    int kind;
    int steps;  // sinking, from hhh down to below -20
    int PlayerGlobals::* flag;
    int soul;
    const char* toast;
  };
  const Case cases[] = {
      {o_yeti, 29, &PlayerGlobals::BossHeaven, 55, "Yeti Soul added"},
      {o_golem_boss, 31, &PlayerGlobals::BossHell, 54, "Sand Golem Soul added"},
      {o_forester_boss, 27, &PlayerGlobals::BossEarth, 57, "Forester Soul added"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    // The flag is raised first, so that finding 0 after the death shows the death cleared it. The
    // member pointer lets one loop check a different global for each boss.
    global.*c.flag = 1;
    Boss* b = boss(c.kind);
    const double top = b->hhh;
    b->hp = 0.5;
    // The same distance shows that the soul needs no pickup: it is found in the bag and no loose
    // item lies in the world.
    player_at(2450);  // 2000 away: a boss never leaves
    b->step();
    EXPECT_TRUE(b->alive());
    EXPECT_EQ(b->hhh, top);
    b->hp = 0;
    int steps = 0;
    // The limit of 40 ends the loop if the boss never dies; the count of 40 then fails the
    // comparison with the expected steps.
    while (b->alive() && steps < 40) {
      b->step();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(global.*c.flag, 0);
    EXPECT_EQ(p->txtT, c.toast);
    EXPECT_GE(find_stack(bag_panel(*p), kSheetItems, c.soul), 0);
    EXPECT_EQ(eng::count(o_blockitem), 0);
    clear({c.kind});
  }
}

TEST_F(Bosses, TheWitchLeavesDragonFireAndWritesAnim3OnceAtItsDeathInASavedWorld) {
  for (const DeathFlagCase& c : kDeathFlagCases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.dies);
    // Each case needs a fresh file and flag, because the death of an earlier case leaves levCont3
    // at 1.
    fresh_slot_file(c.slot, global.levCont3);
    Boss* w = boss(o_witch);
    player_at(2450);
    if (c.dies) {
      w->hp = 0;
      // The witch sinks for 24 steps. After 23 she is still there and the key is unwritten, so the
      // write belongs to the last step and not to the moment her hit points reach 0.
      for (int k = 0; k < 23; ++k) w->step();
      EXPECT_TRUE(w->alive());
      EXPECT_EQ(slot_file_key("anim3"), 0);
      // Taken before the final step, since the fire is placed 6 above the height she had sunk to
      // by then.
      const double sank = w->z;
      w->step();
      EXPECT_FALSE(w->alive());
      auto* fire = dynamic_cast<GameObject*>(eng::first(obj_dfire));
      ASSERT_NE(fire, nullptr);
      EXPECT_DOUBLE_EQ(fire->z, sank + 6);
    } else {
      // Leaving the room without dying must not count as a death: levCont3 stays 0.
      w->room_end();
    }
    EXPECT_EQ(slot_file_key("anim3"), c.written ? 1 : 0);
    EXPECT_EQ(global.levCont3, c.dies ? 1 : 0);
    clear({o_witch, obj_dfire});
  }
}

TEST_F(Bosses, TheAuraPulsesEveryFrameSeenOrNotPausedOrNotWhileItsAlphaIsPositive) {
  Boss* b = boss(o_golem_boss);
  b->vis = 0;
  p->pause = 1;
  eng::Gfx& g = eng::gfx();
  g.set_log_enabled(true);
  int shown = 0;
  for (int k = 1; k <= 36; ++k) {
    g.clear_log();
    b->draw();
    int auras = 0;
    for (const eng::DrawRecord& r : g.draw_log()) {
      // The lava texture on an ellipsoid identifies the aura among the other records of the frame.
      if (r.prim != "ellipsoid" || r.tex.index != kSprLava) continue;
      ++auras;
      EXPECT_NEAR(r.alpha, 0.3 * std::cos(10.0 * k * M_PI / 180), 1e-6);
      EXPECT_EQ(r.blend, eng::Blend::Additive);
    }
    // The angle grows by 10 degrees a draw. At k = 9 it is 90, where the computed cosine is about
    // 6e-17 instead of 0, so the threshold treats such a rest as no aura. Draws 1 to 8 and 28 to
    // 36 show one: 8 + 9 = 17.
    EXPECT_EQ(auras, 0.3 * std::cos(10.0 * k * M_PI / 180) > 1e-9 ? 1 : 0) << k;
    shown += auras;
    // Additive blending must be undone after the aura, or whatever is drawn next would be added to
    // the picture too.
    EXPECT_EQ(g.state().blend, eng::Blend::Normal);
  }
  EXPECT_EQ(shown, 17);  // 10 to 80 and 280 to 360 degrees
  EXPECT_EQ(b->balp, 360);
}

TEST_F(Bosses, TheBarReadsHitPointsRangeAndDistanceAfterEachStep) {
  Boss* b = boss(o_yeti);
  auto* bar = dynamic_cast<BossBarFields*>(eng::first(o_yeti));
  ASSERT_NE(bar, nullptr);
  player_at(450 + 650);
  b->hp = 99.6;
  b->step();
  EXPECT_NEAR(bar->bar_pd(), 650, 1e-9);
  EXPECT_EQ(bar->bar_hp(), 99.6);
  EXPECT_FALSE(bar->bar_pd() < bar->bar_range());
  // The player is not moved between the two steps, so it is the raised pDistance that brings 650
  // inside the bar's range.
  b->pDistance = 700;  // an arrow hit
  b->step();
  EXPECT_TRUE(bar->bar_pd() < bar->bar_range());
}

TEST_F(Bosses, EachBossIsDrawnInItsSkinOnlyWhileInViewAndNeverTinted) {
  struct Case {
    int kind, skin;
    double scale;
  };
  const Case cases[] = {{o_yeti, 63, 0.6}, {o_golem_boss, 65, 0.6}, {o_forester_boss, 62, 0.5}, {o_witch, 66, 0.35}};
  eng::Gfx& g = eng::gfx();
  g.set_log_enabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    Boss* b = boss(c.kind);
    EXPECT_EQ(b->texture, c.skin);
    EXPECT_EQ(b->_scale, c.scale);
    EXPECT_EQ(b->war, 1);
    // A flash is pending on purpose: a tint would show up as a record that is not white, and the
    // counter must come out unchanged.
    b->red = kHitFlashFrames;
    for (int vis : {0, 1}) {
      b->vis = vis;
      g.clear_log();
      b->user_event(1);
      int skinned = 0;
      for (const eng::DrawRecord& r : g.draw_log()) {
        skinned += r.tex.kind == eng::Tex::Kind::Sprite && r.tex.index == c.skin;
        EXPECT_EQ(r.colour, eng::kWhite);
      }
      // More than four records in the skin count as a drawn model.
      EXPECT_EQ(skinned > 4, vis == 1);
    }
    EXPECT_EQ(b->red, kHitFlashFrames);
    clear({c.kind});
  }
}

// A golem boss placed in the game room by the test.
class BossRoom : public test_game::PlayerRoom {
 protected:
  void SetUp() override {
    PlayerRoom::SetUp();
    register_projectiles();
    register_biome_bosses();
    enter();
    close_journal();
  }
};

TEST_F(BossRoom, AGolemBossThrowsEveryFortyStepsAndItsDeathGivesTheSoulAndClearsBossHell) {
  ObjPlayer& pl = player();
  global.BossHell = 1;
  auto* b = eng::create_as<Boss>(o_golem_boss, pl.x + 250, pl.y);
  ASSERT_NE(b, nullptr);
  // Here the whole game steps and fireballs come and go, so a plain count could miss one that
  // leaves as another vanishes. Handles already seen tell new fireballs from old.
  std::set<eng::Handle> seen;
  std::vector<int> at;
  for (int k = 1; k <= 90; ++k) {
    steps(1);
    eng::for_each(o_fireball_enemy_her, [&](eng::Instance& in) {
      if (seen.insert(in.id()).second) at.push_back(k);
    });
  }
  ASSERT_FALSE(at.empty());
  // Only the gaps are fixed, not the first step. Three throws fit into 90 steps if the first comes
  // by step 10, as in 10, 50 and 90.
  for (size_t n = 1; n < at.size(); ++n) EXPECT_EQ(at[n] - at[n - 1], 40);
  EXPECT_EQ(at.size(), 3u);

  b->hp = 0;
  int k = 0;
  while (eng::count(o_golem_boss) > 0 && k < 40) {
    steps(1);
    ++k;
  }
  EXPECT_EQ(eng::count(o_golem_boss), 0);
  EXPECT_EQ(pl.txtT, "Sand Golem Soul added");
  EXPECT_EQ(global.BossHell, 0);
  EXPECT_GE(find_stack(bag_panel(pl), kSheetItems, 54), 0);
}

}  // namespace
