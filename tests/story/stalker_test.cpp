// The stalker: the stare within 80, the flight within 50 until past 150 with one gift, the toast
// within 45, and the soul it leaves even burnt.
#include "story/stalker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/mathx.h"
#include "items/world_items.h"
#include "humanoid_world.h"

namespace {

// Tests how the stalker reacts to the player's distance, how it roams, and what it leaves behind.
// Each test makes one at a known speed and places the player along +x with player_at(). A single
// user_event(1) then decides between staring, fleeing and roaming, while step() handles the toast
// and death. Stalkers and gifts are cleared between cases so that the counts start from zero.
class Stalkers : public story_test::HumanoidWorld {
 protected:
  Stalker* stalker() {
    auto* s = person<Stalker>(o_her);
    // A speed other than zero makes both outcomes visible: a stare drops it to 0, and a flight
    // replaces it with a value worked out from 0.5.
    s->anSpeed = 0.5;
    return s;
  }
};

TEST_F(Stalkers, ItIsMadeUnarmedInItsSkinWithThreeOrFourHitPoints) {
  auto* s = stalker();
  EXPECT_EQ(s->texture, 109);
  EXPECT_EQ(s->war, 0);
  EXPECT_EQ(s->direction, 0);
  EXPECT_GE(s->hp, 3);
  EXPECT_LE(s->hp, 4);
  EXPECT_EQ(s->_scale, 0.35);
  EXPECT_EQ(s->hhh, 3);
}

TEST_F(Stalkers, ItStaresWithin80AndFleesWithin50DroppingOneGift) {
  struct Case {
    double dx;
    bool stares, flees;
  };
  // At 49 the player is also within 80, yet no stare is expected: the flight takes precedence.
  for (const Case& c : {Case{81, false, false}, Case{79, true, false}, Case{49, false, true}}) {
    SCOPED_TRACE(c.dx);
    auto* s = stalker();
    p->blueA = 0;
    player_at(c.dx);
    s->user_event(1);
    EXPECT_EQ(p->blueA == 1, c.stares);
    EXPECT_EQ(s->raway, c.flees ? 1 : 0);
    if (c.stares) {
      EXPECT_NEAR(s->direction, 0, 1e-9);  // toward the player along +x
      EXPECT_GE(s->pathWait, 50);
      EXPECT_LE(s->pathWait, 80);
      EXPECT_EQ(s->anSpeed, 0);
    }
    if (c.flees) {
      EXPECT_NEAR(s->pathX, s->x - 100, 1e-9);  // straight away from the player
      EXPECT_NEAR(s->pathY, s->y, 1e-9);
      // The new speed is a fifth of the gap to 15, here 2.9; it is not added to the old 0.5.
      EXPECT_NEAR(s->anSpeed, (15 - 0.5) / 5, 1e-12);
      EXPECT_EQ(s->goWait, 10);
      s->user_event(1);
    }
    EXPECT_EQ(eng::count(o_blockitem), c.flees ? 1 : 0);  // one gift for the first flight only
    clear({o_her, o_blockitem});
  }
}

TEST_F(Stalkers, AFlightEndsPastOneHundredFifty) {
  for (double dx : {149.0, 151.0}) {
    SCOPED_TRACE(dx);
    auto* s = stalker();
    // With the gift marked as already given, these flights drop nothing that would need clearing.
    s->raway = 1, s->bonused = 1;
    player_at(dx);
    s->user_event(1);
    EXPECT_EQ(s->raway, dx > 150 ? 0 : 1);
    EXPECT_NEAR(s->pathX, s->x - 100, 1e-9);  // that call still flees
    clear({o_her});
  }
}

TEST_F(Stalkers, RoamingLegsAre100AndTheSpeedSettlesAtSevenSixths) {
  auto* s = stalker();
  p->x = 1000;
  // Its target is its own position, so it has arrived and must choose a new leg.
  s->pathX = s->x, s->pathY = s->y;
  s->user_event(1);
  EXPECT_NEAR(std::hypot(s->pathX - s->x, s->pathY - s->y), 100, 1e-9);
  EXPECT_EQ(s->anSpeed, 0);
  // No wait is left, and goWait of 200 outlasts the 30 calls below, so the leg is not cut short.
  s->pathWait = 0, s->goWait = 200;
  for (int f = 0; f < 30; ++f) s->user_event(1);
  // 7/6 is where v = (7 - v) / 5 comes to rest, the same form as the flight's speed: from 0 it
  // runs 1.4, 1.12, 1.176.
  EXPECT_NEAR(s->anSpeed, 7.0 / 6, 1e-6);
}

TEST_F(Stalkers, PhantomShowsWithin45AndTheSoulDropsEvenBurnt) {
  for (double dx : {44.0, 45.0}) {
    auto* s = stalker();
    player_at(dx);
    p->txtT = "";
    s->step();
    EXPECT_EQ(p->txtT, dx < 45 ? "Phantom" : "") << dx;
    clear({o_her});
  }
  auto* s = stalker();
  // Both are set before the step that handles the death, so the soul must drop although it burnt.
  s->fired = 1, s->hp = 0;
  s->step();
  EXPECT_FALSE(s->alive());
  const auto* soul = dynamic_cast<const LooseItem*>(eng::first(o_blockitem));
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->spr, 127);
  EXPECT_EQ(soul->img, 64);
  EXPECT_EQ(soul->cnt, 1);
}

}  // namespace
