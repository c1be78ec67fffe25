// The meat-lured biters: the lure, the chase and bite ranges, eating from the hand, the bite's
// damage and rate, the idle pause and the drops of each kind.
#include "creatures/biters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "creature_test_util.h"
#include "engine/collision.h"
#include "models/creature_skins.h"

namespace {

constexpr int kMeat = 127, kRawBeef = 22, kRawPork = 24;

using Biters = creature_test::GroundWorld;

TEST_F(Biters, TheLureReachesBelow150In3D) {
  struct Case {
    double dx, dz;
    int img;  // held in the selected cell (0: nothing)
    int angry;
    bool engaged;
  };
  const Case cases[] = {
      {149, 0, kRawPork, 0, true}, {150, 0, kRawPork, 0, false}, {100, 120, kRawPork, 0, false},
      {149, 0, 0, 0, false},       {149, 0, 0, 1, true},         {149, 0, 26, 0, false},  // Cow Leather
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.img);
    Creature* b = resting(o_bear);
    b->angry = c.angry;
    player_at(500 + c.dx, c.dz);
    hold(kMeat, c.img, c.img ? 3 : 0);
    b->user_event(1);
    EXPECT_EQ(b->pathX == p->x, c.engaged);
    clear({o_bear});
  }
  // Meat in another cell than the selected one lures nothing.
  Creature* b = resting(o_bear);
  player_at(560);
  hold(kMeat, kRawBeef, 3, 1);
  p->uCell = 0;
  b->user_event(1);
  EXPECT_NE(b->pathX, p->x);
}

TEST_F(Biters, EachKindStopsAtItsBiteRange) {
  struct Case {
    int kind;
    double dx;
    bool bites;
  };
  for (const Case& c : {Case{o_bear, 31, false}, Case{o_bear, 30, true}, Case{o_elephant, 40, true},
                        Case{o_elephant, 41, false}, Case{o_wolf, 30, true}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.dx);
    Creature* b = resting(c.kind);
    b->angry = 1;
    player_at(500 + c.dx);
    b->user_event(1);
    EXPECT_EQ(b->headXX, c.bites ? 25 : 0);
    clear({c.kind});
  }
}

TEST_F(Biters, ABiteTakesPowLessArmourSevenTimesIn72Frames) {
  struct Case {
    int kind;
    double armor;
    int survival;
    double bite;  // health a bite takes
  };
  for (const Case& c : {Case{o_bear, 0, 1, 6}, Case{o_bear, 50, 1, 3}, Case{o_wolf, 50, 1, 2},
                        Case{o_elephant, 0, 1, 6}, Case{o_bear, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.armor << " " << c.survival);
    global.Health = 100, global.Armor = c.armor, global.Survival = c.survival;
    Creature* b = resting(c.kind);
    player_at(520);
    // Kept angry in survival; creative clears it every frame.
    const int bites = count_bites(*b, 72, c.bite, [b] { b->angry = 1; });
    EXPECT_EQ(bites, c.bite > 0 ? 7 : 0);
    clear({c.kind});
  }
}

TEST_F(Biters, EatsThreePiecesThenTheCellClosesUp) {
  Creature* b = resting(o_bear);
  b->angry = 1;  // its first bite both hurts and eats; then it is calm
  player_at(520);
  hold(kMeat, kRawBeef, 3, 0);
  hold(127, 26, 5, 1);  // Cow Leather behind it
  p->uCell = 0;
  int frames = 0;
  while (p->uImg[0] == kRawBeef && frames < 200) b->user_event(1), ++frames;
  EXPECT_EQ(global.Health, 94);  // one bite
  EXPECT_EQ(b->angry, 0);
  EXPECT_EQ(p->uImg[0], 26);  // closed up
  EXPECT_EQ(p->uCnt[0], 5);
  EXPECT_EQ(p->uell, 1);
  EXPECT_EQ(b->pathX, b->x);  // it stops where it stands
  b->user_event(1);            // and starts a new leg with a pause
  EXPECT_GE(b->pathWait, 50);
  EXPECT_LE(b->pathWait, 80);
  EXPECT_EQ(global.Health, 94);
}

TEST_F(Biters, TheLastPieceIsTakenOnceInThePassOrder) {
  Creature* wolf = resting(o_wolf, 505);
  Creature* bear = resting(o_bear, 510);
  player_at(520);
  hold(kMeat, kRawBeef, 1, 0);
  hold(kMeat, kRawPork, 2, 1);
  p->uCell = 0;
  wolf->headXX = bear->headXX = 335;  // both bite on the next frame
  wolf->user_event(1);
  bear->user_event(1);
  EXPECT_EQ(p->uImg[0], kRawPork);
  EXPECT_EQ(p->uCnt[0], 1);
  EXPECT_EQ(p->uell, 1);
}

TEST_F(Biters, TheIdlePauseIgnoresMeatAndOnlyABlowEndsIt) {
  struct Case {
    const char* what;
    bool turns;  // engaged on the next frame
  };
  for (const Case& c : {Case{"nothing", false}, Case{"kick", true}, Case{"arrow", false}}) {
    SCOPED_TRACE(c.what);
    Creature* b = resting(o_bear);
    b->pathWait = 40;
    player_at(560);
    hold(kMeat, kRawBeef, 3);
    b->user_event(1);
    EXPECT_EQ(b->pathWait, 39);
    EXPECT_NE(b->pathX, p->x);
    if (std::string(c.what) == "kick") {
      p->yawC = 180;  // facing -x, toward the bear
      hold(0, 0, 0);
      eng::create_as<Kick>(o_kick, p->x - 40, p->y);
      dynamic_cast<GameObject*>(eng::first(o_kick))->z = b->z;
    } else if (std::string(c.what) == "arrow") {
      p->aImg[0] = 0;
      auto* a = eng::create_as<Arrow>(o_arrow, 500, 500);
      a->z = b->z, a->rx = 0, a->ry = 0, a->xx = 500, a->yy = 500, a->zz = b->z;
    }
    eng::collision_pass();
    eng::end_frame();
    b->z = 108, b->zspeed = 0, b->jump = 1;
    b->user_event(1);
    EXPECT_EQ(b->pathX == p->x, c.turns);
    clear({o_bear, o_kick, o_arrow});
  }
}

TEST_F(Biters, DropsAndCallsByKind) {
  struct Case {
    int kind;
    std::set<int> images;
    int most;
  };
  for (const Case& c : {Case{o_bear, {51}, 4}, Case{o_phantombear, {51}, 4}, Case{o_elephant, {60, 61}, 2},
                        Case{o_wolf, {28}, 2}}) {
    SCOPED_TRACE(c.kind);
    std::set<int> seen;
    int most = 0;
    for (int n = 0; n < 40; ++n) {
      Creature* b = resting(c.kind);
      b->hp = 0;
      b->step();
      auto* item = dynamic_cast<LooseItem*>(eng::first(o_blockitem));
      ASSERT_NE(item, nullptr);
      seen.insert(item->img);
      most = std::max(most, int(item->cnt));
      clear({c.kind, o_blockitem});
    }
    EXPECT_EQ(seen, c.images);
    EXPECT_EQ(most, c.most);
  }
  // The wolf has no ambient timer; the bear's first timeout is silent and arms the calls.
  Creature* wolf = resting(o_wolf);
  Creature* bear = resting(o_bear);
  for (int n = 0; n < 400; ++n) wolf->ambient_call(), bear->ambient_call();
  EXPECT_EQ(wolf->zSfx, 0);
  EXPECT_EQ(wolf->emEx, 0);
  EXPECT_EQ(bear->emEx, 1);
}

TEST_F(Biters, TheElephantTurnsSlowlyAndIsWide) {
  Creature* e = resting(o_elephant);
  EXPECT_EQ(e->pf.max_turn, 1);
  EXPECT_EQ(e->box()[2], 15);  // 12 x 12 times 2.5
  EXPECT_EQ(resting(o_wolf)->box()[2], 6);
}

}  // namespace
