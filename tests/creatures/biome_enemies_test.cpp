// The biome enemies: targets by mode, paw and ring; the golem's truce; the crossbowman's ranges and
// rate; death at 0, not below 1; the sinking enemy still strikes; leaving beyond 710; the undead's
// height.
#include "creatures/biome_enemies.h"

#include <gtest/gtest.h>

#include "creature_test_util.h"
#include "story/villagers.h"

namespace {

// Fixture for enemies stepped by hand on a small floor, starting in survival mode without the ring
// or armour. Tests change these globals case by case, so each case sets every one it depends on.
class Enemies : public creature_test::CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    floor(5);  // a body rests at z 108 on cells 25 to 40
    global.Survival = 1;
    global.Invisible = 0;
    global.Armor = 0;
    global.Health = 100;
  }
  // Starts at the resting height with jump set, so the first step is not spent falling.
  Enemy* enemy(int kind, double x = 500) {
    auto* e = creature<Enemy>(kind, x, 500);
    e->z = 108, e->jump = 1, e->vis = 0;
    return e;
  }
  void player_at(double x, double dz = 0) { p->x = x, p->y = 500, p->z = 108 + dz; }
};

TEST_F(Enemies, TheForestersTargetByModePawAndRing) {
  struct Case {
    int survival, ring, paw;
    bool animal;  // an animal exists
    int expect;   // kind of the target; 0: none
  };
  // The fox stands 400 away and the player only 60, so choosing the fox shows that mode, ring or
  // paw decides and not distance. Without an animal a pacified forester has no target at all.
  const Case cases[] = {
      {1, 0, 0, true, obj_player}, {0, 0, 0, true, o_fox}, {1, 0, 1, true, o_fox},
      {1, 1, 0, true, o_fox},      {0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.survival << c.ring << c.paw << c.animal);
    global.Survival = c.survival, global.Invisible = c.ring;
    // A count of 0 stands for a hand without the paw, though its image number is passed either
    // way.
    hold(127, 51, c.paw ? 1 : 0);
    Enemy* f = enemy(o_forester);
    player_at(560);
    if (c.animal) creature(o_fox, 900, 500);
    eng::Instance* t = f->target();
    EXPECT_EQ(t ? t->kind() : 0, c.expect);
    clear({o_forester, o_fox});
  }
}

TEST_F(Enemies, APacifiedForesterWithoutAnimalsStandsAndStrikesNothing) {
  global.Survival = 0;
  Enemy* f = enemy(o_forester);
  const double hp = f->hp;
  player_at(510);
  for (int k = 0; k < 40; ++k) f->step();
  EXPECT_EQ(f->hp, hp);
  EXPECT_EQ(f->spd, 0);
  EXPECT_EQ(global.Health, 100);
}

TEST_F(Enemies, WhoStrikesThePlayerInReachByModeAndRing) {
  struct Case {
    int kind, survival, ring;
    bool strikes;
  };
  const Case cases[] = {
      {o_golem, 1, 0, true},      {o_golem, 0, 0, false},     {o_golem, 1, 1, false},
      {o_test_hell, 0, 0, true},  {o_test_hell, 1, 1, true},  {o_forester, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.survival << c.ring);
    global.Survival = c.survival, global.Invisible = c.ring, global.Health = 100;
    Enemy* e = enemy(c.kind);
    // The player is put back 20 ahead on every step, because the enemy moves. Eighteen steps hold
    // exactly one blow, which takes 7: 100 - 7 = 93.
    for (int k = 0; k < 18; ++k) {
      player_at(e->x + 20);
      e->step();
    }
    EXPECT_EQ(global.Health < 100, c.strikes);
    if (c.strikes) EXPECT_DOUBLE_EQ(global.Health, 93);
    clear({c.kind});
  }
}

TEST_F(Enemies, TheCrossbowmanShootsWithin200EveryTwentyFirstStepAndWalksCloserTo400) {
  struct Case {
    double d;
    int arrows;   // after 42 steps
    bool walks;
  };
  // At 150 it stands and shoots, at 250 it walks without shooting, at 450 it does neither. Any 42
  // steps in a row contain two multiples of 21, hence two arrows.
  for (const Case& c : {Case{150, 2, false}, Case{250, 0, true}, Case{450, 0, false}}) {
    SCOPED_TRACE(c.d);
    Enemy* e = enemy(o_enemy_archer, 400);
    for (int k = 0; k < 42; ++k) {
      e->x = 400, e->y = 500;
      player_at(400 + c.d);
      e->step();
      // Speed is read on the first step only; afterwards the position is reset by the test, not by
      // walking.
      if (k == 0) EXPECT_EQ(e->spd > 0, c.walks);
    }
    EXPECT_EQ(eng::count(o_arrow_enemy), c.arrows);
    clear({o_enemy_archer, o_arrow_enemy});
  }
}

TEST_F(Enemies, DeathNeedsZeroAndTheSinkingBodyStrikesThenDropsAndCounts) {
  global.Health = 100;
  Enemy* g = enemy(o_golem);
  g->hp = 0.5;
  player_at(g->x + 20);
  g->step();
  EXPECT_TRUE(g->alive());
  EXPECT_EQ(g->hhh, 3);
  g->hp = 0;
  // Taken before the sinking starts, so the kill can be checked as exactly one more.
  const auto before = global.eqoint[7];
  int steps = 0;
  while (g->alive() && steps < 40) {
    player_at(g->x + 20);
    g->step();
    ++steps;
  }
  // At one a step, 3 - 23 = -20 is not yet below the limit and 3 - 24 = -21 is.
  EXPECT_EQ(steps, 24);  // from hhh 3 to below -20
  EXPECT_LT(global.Health, 100);  // a blow landed while it sank
  EXPECT_EQ(global.eqoint[7], before + 1);
  EXPECT_EQ(eng::count(o_blockitem), 1);
}

TEST_F(Enemies, BeyondSevenHundredTenItLeavesWithoutADropAlsoSinking) {
  // With 0 hit points it would normally sink for many steps and drop an item; a single step at 711
  // must remove it instead, with nothing left behind.
  for (double hp : {5.0, 0.0}) {
    Enemy* e = enemy(o_forester);
    e->hp = hp;
    player_at(e->x + 711);
    e->step();
    eng::end_frame();
    EXPECT_EQ(eng::count(o_forester), 0);
    EXPECT_EQ(eng::count(o_blockitem), 0);
  }
}

TEST_F(Enemies, TheUndeadStandsAt100AndLeavesOverASolidLevel6) {
  Enemy* u = creature<Enemy>(o_test_hell, 100, 100);
  EXPECT_EQ(u->z, 100);
  // With cells 16 wide, 168 falls in cell 10, so the second undead is created over this block. It
  // is already gone without a step, so the check belongs to creation.
  global.blocks.add_block(10, 10, 6, 1);
  Enemy* v = creature<Enemy>(o_test_hell, 168, 168);
  EXPECT_FALSE(v->alive());
}

}  // namespace
