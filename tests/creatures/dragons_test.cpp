// The dragons: what creation sets for the rig and the shield flag, the standing dragons' frame (the
// draw gates, the Froster's wings, key J, the hit-point reset, the one behaviour step), the shield,
// the Prophet's blast, and the dragon of Hell's fire, refunds, sinking and path.
#include "creatures/dragons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "creature_test_util.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/mathx.h"
#include "engine/motion.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "engine/ini.h"
#include "models/creature_skins.h"
#include "world/world_textures.h"

namespace {

// Fixture shared by the dragon tests. A dragon is made with dragon(), then driven by frame(),
// step(), draw() or a struck arrow, and its fields are read back. Rows of a table share one world,
// so each row clears its own creatures before the next.
class Dragons : public creature_test::GroundWorld {
 protected:
  void SetUp() override {
    GroundWorld::SetUp();
    eng::services().reset();
  }
  void TearDown() override {
    // The developer switch sits on the shared platform object, and the key J test ends with it on,
    // so it would carry over into later tests.
    eng::platform().set_developer(false);
    GroundWorld::TearDown();
  }
  // The default type suits the standing dragons. Tables that mix them with o_dragon_hell ask for
  // the common Dragon, and tests of that one alone ask for HellDragon.
  template <class T = StandingDragon>
  T* dragon(int kind, double x = 500, double y = 500) {
    return creature<T>(kind, x, y);
  }
  // One frame of user event 1 with the player `d` along +x.
  static void frame(Creature* c, test_support::StillPlayer* p, double d, int vis = 1) {
    // The player is put level with the creature in y and z, so the distance is exactly `d` whether
    // it is measured flat or in space. It is measured afresh on each call, so a creature that has
    // moved is still `d` away.
    p->x = c->x + d, p->y = c->y, p->z = c->z;
    c->vis = vis;
    c->user_event(1);
  }
  // Shoots an arrow of `kind` into the creature, as the collision pass meets them.
  void shoot(Creature* c, int kind) {
    // The kind reaches the arrow only through the player's aImg[0], so it has to be written before
    // the arrow is created.
    p->aImg[0] = kind;
    auto* a = eng::create_as<Arrow>(o_arrow, c->x, c->y);
    // Every position is set to the creature's own, so the hit does not depend on where the player
    // stands or on the arrow's flight.
    a->z = c->z, a->rx = 0, a->ry = 0, a->xx = c->x, a->yy = c->y, a->zz = c->z;
    eng::collision_pass();
    eng::end_frame();
  }
  static bool drew(const char* prim, eng::Tex tex) {
    // Matches anywhere in the log, so a caller has to clear the log before the call it wants to
    // judge.
    for (const eng::DrawRecord& r : eng::gfx().draw_log())
      if (r.prim == prim && r.tex == tex) return true;
    return false;
  }
};

TEST_F(Dragons, CreationSetsWhatTheRigReads) {
  struct Case {
    int kind, boss_loc;
    double scale;
    int skin;
    const char* name;
    int flight;
    double zflight, direction, half;
    int hp_lo, hp_hi;
  };
  const Case cases[] = {
      {o_dragon_travel, 0, 3, kSkinBiped, "Dragon Voyager", 1, 40, -60, 12, 30, 150},
      {o_dragon_travel, 1, 3, kSkinBiped, "Dragon Voyager", 0, 20, 35, 12, 30, 150},
      {o_dragon_froster, 0, 4, 179, "Dragon Froster", 0, 30, -60, 12, 30, 150},
      {o_dragon_froster, 1, 4, 179, "Dragon Froster", 0, 30, 35, 12, 30, 150},
      {o_dragon_prison, 0, 2.5, 180, "Dragon Prophet", 0, 20, 230, 12, 30, 150},
      {o_dragon_hell, 1, 4, 181, "Dragon Hell", 1, 0, 0, 24, 999, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " in " << c.boss_loc);
    // Creation reads the location, so it is set first. For the Voyager it decides flight, height
    // and heading: 1, 40 and -60 at location 0, but 0, 20 and 35 at location 1.
    global.bossLoc = c.boss_loc;
    // Hit points of the standing kinds are only bounded, 30 to 150, so one creation would prove
    // little. The dragon of Hell has 999 each time.
    for (int k = 0; k < 20; ++k) {
      auto* d = dragon<Dragon>(c.kind);
      EXPECT_EQ(d->texture, c.skin);
      EXPECT_EQ(d->scale, c.scale);
      EXPECT_EQ(d->rig.name, c.name);
      EXPECT_EQ(d->rig.flight, c.flight);
      EXPECT_EQ(d->rig.zflight, c.zflight);
      EXPECT_EQ(d->ModelFields::direction, eng::wrap_degrees(c.direction));
      EXPECT_NEAR(d->box()[2], c.half, 1e-9);
      EXPECT_GE(d->hp, c.hp_lo);
      EXPECT_LE(d->hp, c.hp_hi);
      EXPECT_EQ(d->hpmax, d->hp);
    }
    clear({c.kind});
  }
}

// The shield flag starts at 7, which is neither up nor down, so a kind that leaves it alone shows
// 7. The Froster writes 1 or 0 by levCont1. The Prophet raises it even with levCont1 at 1, and
// levCont4 swaps its bset2m for bexp.
TEST_F(Dragons, TheFrosterAndTheProphetRaiseTheShieldAndTheProphetIsChainedUntilFreed) {
  struct Case {
    int kind, levCont1, levCont4;
    int shield;  // enShield after creation, from 7
    int bset2m, bexp;
  };
  const Case cases[] = {
      {o_dragon_froster, 0, 0, 1, 0, 0}, {o_dragon_froster, 1, 0, 0, 0, 0}, {o_dragon_prison, 1, 0, 1, 1, 0},
      {o_dragon_prison, 1, 1, 1, 0, 1},  {o_dragon_travel, 0, 0, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " " << c.levCont1 << c.levCont4);
    global.enShield = 7, global.levCont1 = c.levCont1, global.levCont4 = c.levCont4;
    auto* d = dragon<Dragon>(c.kind);
    EXPECT_EQ(global.enShield, c.shield);
    EXPECT_EQ(d->rig.bset2m, c.bset2m);
    EXPECT_EQ(d->rig.bexp, c.bexp);
    clear({c.kind});
  }
}

// bmov tells whether the frame got past the gate: it moves by 5, or by 10 for the dragon of Hell,
// and stays 0 when nothing is drawn. The limits are exclusive, so 899 draws and 900 does not.
TEST_F(Dragons, DrawGatesAndTheHeadingOfTheTable) {
  struct Case {
    int kind;
    double d;
    int vis;
    double bmov;  // after one frame
  };
  const Case cases[] = {
      {o_dragon_travel, 899, 1, 5}, {o_dragon_travel, 900, 1, 0}, {o_dragon_prison, 100, 0, 0},
      {o_dragon_hell, 1599, 1, 10}, {o_dragon_hell, 1600, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " at " << c.d);
    auto* d = dragon<Dragon>(c.kind);
    d->direction = 90;  // a hit's turn; the standing ones face their table's heading again
    frame(d, p, c.d, c.vis);
    EXPECT_EQ(d->rig.bmov, c.bmov);
    // tailXX reads 8 in drawn and undrawn rows alike, so the gate does not hold it back.
    EXPECT_EQ(d->tailXX, 8);
    EXPECT_TRUE(eng::gfx().state().cull) << "culling back on";
    // The -60 is the Voyager's heading at location 0, so this check relies on bossLoc not being 1,
    // where it would be 35.
    if (c.kind != o_dragon_hell) {
      EXPECT_EQ(double(d->direction), eng::wrap_degrees(c.kind == o_dragon_prison ? 230 : -60));
    }
    clear({c.kind});
  }
}

TEST_F(Dragons, TheFrosterBeatsItsWingsWithin250AndKeyJFlipsFlightUntilItsNextDrawnFrame) {
  auto* froster = dragon(o_dragon_froster);
  auto* voyager = dragon(o_dragon_travel, 520);
  auto* prophet = dragon(o_dragon_prison, 540);
  frame(froster, p, 249);
  EXPECT_EQ(froster->rig.flight, 1);
  // Exactly 250 is already too far, and the drawn frame writes flight back to 0.
  frame(froster, p, 250);
  EXPECT_EQ(froster->rig.flight, 0);
  frame(froster, p, 100, 0);  // an undrawn Froster keeps it
  EXPECT_EQ(froster->rig.flight, 0);

  struct Case {
    bool developer;
    int froster, voyager;  // flight after J
  };
  // The rows build on each other. Without developer mode J changes nothing, so the Froster stays
  // at 0 and the Voyager at the 1 it was created with; the second row flips both. The Prophet
  // ignores J in either case.
  for (const Case& c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
    SCOPED_TRACE(c.developer);
    eng::platform().set_developer(c.developer);
    // The key goes in before begin_frame and is let go through a second one, so J in the next row
    // counts as a new press.
    eng::input().feed_key(eng::key::letter('J'), true);
    eng::input().begin_frame();
    for (StandingDragon* d : {froster, voyager, prophet}) d->step();
    eng::input().feed_key(eng::key::letter('J'), false);
    eng::input().begin_frame();
    EXPECT_EQ(froster->rig.flight, c.froster);
    EXPECT_EQ(voyager->rig.flight, c.voyager);
    EXPECT_EQ(prophet->rig.flight, 0);
  }
  frame(voyager, p, 300);
  EXPECT_EQ(voyager->rig.flight, 0) << "the Voyager keeps what J gave it";
  frame(froster, p, 300);
  EXPECT_EQ(froster->rig.flight, 0) << "undone at the Froster's next drawn frame";
}

TEST_F(Dragons, StandingDragonsHoldTheirHitPointsTakeOneBehaviourStepAfterAHitAndNeverWander) {
  auto* d = dragon(o_dragon_travel);
  d->z = 108, d->jump = 1;
  p->x = 5000, p->y = 5000;  // far beyond any removal distance
  // Any hit points above 0 are put back to 100 by the step, and the anger is dropped with them.
  d->hp = 3, d->angry = 1;
  d->step();
  EXPECT_TRUE(d->alive());
  EXPECT_EQ(d->hp, 100);
  EXPECT_EQ(d->angry, 0);

  const double x0 = d->x;
  // pathWait is held at 100 all this time, and that standing pause is what keeps the dragon from
  // wandering.
  for (int n = 0; n < 300; ++n) frame(d, p, 100, 0);
  EXPECT_EQ(d->x, x0) << "it stands";
  EXPECT_EQ(d->pathWait, 100);
  // A pause of 0 with anger set lets one behaviour step through. The same frame sets the pause
  // back to 100, so the next frame does not move it again.
  d->pathWait = 0, d->angry = 1, d->anSpeed = 2.5;  // as a melee hit leaves it
  frame(d, p, 100, 0);
  EXPECT_GT(d->x, x0) << "one chase step toward the player";
  EXPECT_EQ(d->pathWait, 100);
  const double x1 = d->x;
  frame(d, p, 100, 0);
  EXPECT_EQ(d->x, x1);

  // Death has to be judged before the reset to 100, or a dragon at 0 would be healed instead of
  // dying.
  d->hp = 0;  // more than 99 taken since the last step
  d->step();
  EXPECT_FALSE(d->alive());
  const auto* soul = dynamic_cast<LooseItem*>(eng::first(o_blockitem));
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->img, 54);
  EXPECT_EQ(soul->cnt, 1);
}

// The distance is taken from the world's origin, not from the Froster. At (499, 0) the player is
// about 825 from the dragon at (700, 800) and is still thrown, landing on the dragon's own x and y
// with z unchanged.
TEST_F(Dragons, TheShieldThrowsBackAPlayerNearerThan500ToTheOrigin) {
  struct Case {
    int shield;
    double d;
    bool thrown;
  };
  for (const Case& c : {Case{1, 499, true}, Case{1, 500, false}, Case{0, 10, false}}) {
    SCOPED_TRACE(testing::Message() << c.shield << " at " << c.d);
    auto* f = dragon(o_dragon_froster, 700, 800);
    // Set after the Froster is made, because its creation writes the same flag.
    global.enShield = c.shield;
    p->x = c.d, p->y = 0, p->z = 60, p->bloomA = 0, p->txtT.clear();
    eng::gfx().clear_log();
    f->user_event(5);
    EXPECT_EQ(p->x, c.thrown ? 700 : c.d);
    EXPECT_EQ(p->y, c.thrown ? 800 : 0);
    EXPECT_EQ(p->z, 60);
    EXPECT_EQ(p->bloomA, c.thrown ? 3 : 0);
    EXPECT_EQ(p->txtT, c.thrown ? "You shall not pass" : "");
    // The ball is drawn whenever the shield is up, also in the row where the player at 500 is not
    // thrown.
    EXPECT_EQ(drew("ellipsoid", eng::Tex::sprite(kSprLava, 0)), c.shield == 1);
    clear({o_dragon_froster});
  }
}

// Both counts are in calls of draw(), starting at 1. The climb from the 20 set at creation to 170
// is 150, which comes to 2 a frame over the 75 frames from 100 to 174. levCont5 decides only
// whether the staff appears.
TEST_F(Dragons, TheProphetBurstsInFrame100AndClimbsTo170InFrame174PausedOrNot) {
  struct Case {
    int levCont5;
    int paused;
    int staffs;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.levCont5 << c.paused);
    global.levCont4 = 1, global.levCont5 = c.levCont5;
    p->pause = c.paused;
    auto* d = dragon(o_dragon_prison);
    d->z = 108;
    // The ball's centre lies 100 above the dragon's z. Blocks 7 and 8 cells away along x straddle
    // its radius of 7.5, so just the nearer one is blown out.
    const int cx = cell_of(d->x), cy = cell_of(d->y), cz = cell_of(d->z + 100);
    for (int off : {7, 8}) global.blocks.add_block(cx + off, cy, cz, 1);
    int burst = 0, climbed = 0;
    for (int n = 1; n <= 200; ++n) {
      d->draw();
      if (!burst && d->balpms == 1) burst = n;
      if (!climbed && d->rig.zflight >= 170) climbed = n;
    }
    EXPECT_EQ(burst, 100);
    EXPECT_EQ(climbed, 174);
    EXPECT_EQ(d->rig.zflight, 170);
    EXPECT_EQ(d->rig.flight, 1);
    EXPECT_EQ(eng::count(obj_staff), c.staffs);
    if (c.staffs) {
      EXPECT_EQ(dynamic_cast<GameObject*>(eng::first(obj_staff))->z, d->z + 6);
    }
    EXPECT_EQ(global.blocks.kind(cx + 7, cy, cz), 0) << "inside the ball of 7.5";
    EXPECT_EQ(global.blocks.kind(cx + 8, cy, cz), 1);
    EXPECT_LT(d->balpm, 0.01) << "faded";
    // clear() is given creature and object kinds only, so the surviving block is taken out by
    // hand.
    global.blocks.remove_block(cx + 8, cy, cz);
    p->pause = 0;
    clear({o_dragon_prison, obj_staff});
  }
}

TEST_F(Dragons, TheChainedProphetRunsNoBlast) {
  global.levCont4 = 0;
  auto* d = dragon(o_dragon_prison);
  // Goes well past the frame in which a freed Prophet bursts.
  for (int n = 0; n < 120; ++n) d->draw();
  EXPECT_EQ(d->bmodes, 0);
  EXPECT_EQ(eng::count(obj_staff), 0);
}

TEST_F(Dragons, TheDragonOfHellFiresOnItsFirstUnpausedStepAndEvery40AndFliesPaused) {
  global.bossLoc = 1;
  auto* d = dragon<HellDragon>(o_dragon_hell, 2388, 2506);
  EXPECT_EQ(d->z, 440);
  p->x = 2388, p->y = 2300, p->z = 60;
  p->pause = 1;
  const double x0 = d->x, y0 = d->y;
  for (int n = 0; n < 50; ++n) {
    d->step();
    // The step alone does not carry the dragon along its path; this motion update does. The firing
    // loop below leaves it out, so the dragon hangs still while shots are counted.
    eng::detail::motion_update(*d);
  }
  EXPECT_EQ(eng::count(o_fireball_enemy_her), 0);
  // Fifty frames at 6 cover 300 of arc. On a circle of radius 400 the straight distance is 800
  // sin(300/800), about 293, hence the bounds 285 and 300.
  const double moved = std::hypot(d->x - x0, d->y - y0);
  EXPECT_GT(moved, 285) << "6 a frame along the loop";
  EXPECT_LT(moved, 300);
  EXPECT_EQ(d->z, 440);
  p->pause = 0;
  std::vector<int> shots;
  for (int n = 1; n <= 81; ++n) {
    const int before = eng::count(o_fireball_enemy_her);
    d->step();
    if (eng::count(o_fireball_enemy_her) > before) shots.push_back(n);
  }
  // The paused frames did not use up the firing timer, so the first step after the pause fires at
  // once.
  EXPECT_EQ(shots, (std::vector<int>{1, 41, 81}));
  const auto* f = dynamic_cast<Projectile*>(eng::first(o_fireball_enemy_her));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->z, 440 + 16);
  EXPECT_EQ(f->xx, f->x);
  EXPECT_EQ(f->zz, f->z);
  // The aim is a drop of 400 over the flat distance to the player. Neither of them has moved since
  // the first shot, so their present positions still give the angle it was fired at.
  EXPECT_NEAR(f->rx, eng::darctan2(440 - 40, std::hypot(p->x - d->x, p->y - d->y)), 1e-9);
}

// The last arrow within a timer decides. An ordinary one gets only its own damage refunded: 10
// then 0 still costs 40. With 0 then 10 nothing is refunded, so the ordinary arrow's 0.5 stays and
// the loss is 40.5.
TEST_F(Dragons, OrdinaryArrowsAreRefundedPerTimerMagicOnesStay) {
  struct Case {
    std::vector<int> arrows;  // struck within one timer
    double lost;
    bool powerless;
  };
  const Case cases[] = {
      {{0}, 0, true},          {{8}, 0, true},           {{9}, 30, false},
      {{10}, 40, false},       {{10, 0}, 40, true},      {{0, 10}, 40.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.arrows.size() << " arrows, the last " << c.arrows.back());
    auto* d = dragon<HellDragon>(o_dragon_hell);
    p->txtT.clear();
    for (int k : c.arrows) shoot(d, k);
    // Two passes run this alarm out, and the refund and the message are judged only after that.
    EXPECT_EQ(d->alarm_get(0), 2);
    eng::alarm_pass();
    eng::alarm_pass();
    EXPECT_DOUBLE_EQ(d->hp, 999 - c.lost);
    EXPECT_EQ(p->txtT, c.powerless ? "Your weapon is powerless!#<< Need Magic arrows >>" : "");
    clear({o_dragon_hell});
  }
}

// At 40 a hit, 24 arrows take 960 of the 999 and leave 39, and the 25th brings it below 0. The
// first sinking step then lowers it by 5, from 440 to 435.
TEST_F(Dragons, TwentyFiveHeavenArrowsBringTheDragonOfHellDown) {
  auto* d = dragon<HellDragon>(o_dragon_hell);
  for (int n = 1; n <= 25; ++n) {
    shoot(d, kHeavenArrow);
    eng::alarm_pass();
    eng::alarm_pass();
    d->step();
    EXPECT_EQ(d->z, n < 25 ? 440 : 435) << n;
  }
}

TEST_F(Dragons, ARefundWhileSinkingLiftsItBackAfterOneSinkingStep) {
  auto* d = dragon<HellDragon>(o_dragon_hell);
  d->hp = 3;
  d->step();  // its first fireball
  shoot(d, 6);  // Ruby: 3
  // The first round leaves the alarm at 1 with 0 hit points, so the step sinks by 5. The second
  // round's alarm gives the 3 back and sinking stops. The height stays at 435; only the hit points
  // return.
  for (int n = 0; n < 4; ++n) {
    eng::alarm_pass();
    d->step();
  }
  EXPECT_EQ(d->hp, 3);
  EXPECT_EQ(d->z, 435);
  EXPECT_TRUE(d->alive());
}

TEST_F(Dragons, SinkingTakes101FramesThenFlagNineTheMessageAndGone) {
  struct Case {
    int slot, paused;
    int written;
  };
  // The save file is deleted for each row, since the anim9 written by the first row would
  // otherwise be read again in the second. Slot 0 writes nothing, but the flag and the message
  // still come.
  for (const Case& c : {Case{2, 0, 1}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.slot);
    (void)eng::file_delete(eng::Root::Save, "\\Sett2.ini");
    global.settFile = "\\Sett2.ini";
    global.levCont9 = 0;
    eng::services().clear_calls();
    p->saveSlot = c.slot, p->pause = c.paused;
    auto* d = dragon<HellDragon>(o_dragon_hell);
    d->hp = 0;
    // A hundred steps of 5 lead from 440 to -60, and only the step after that ends it. Pause does
    // not hold the sinking up, as the second row shows.
    for (int n = 0; n < 100; ++n) d->step();
    EXPECT_TRUE(d->alive());
    EXPECT_EQ(d->z, -60);
    EXPECT_EQ(global.levCont9, 0);
    EXPECT_TRUE(eng::services().calls_of("message").empty());
    d->step();
    EXPECT_FALSE(d->alive());
    EXPECT_EQ(global.levCont9, 1);
    const auto shown = eng::services().calls_of("message");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Congratulations!!!#You are destroyed the Dragon Hell.#Now the world will be peace and order.");
    eng::Ini ini(eng::Root::Save, "\\Sett2.ini");
    EXPECT_EQ(ini.read_real("Data", "anim9", 0), c.written);
    // An unpaused dragon would fire on its very first step, so this shows that a sinking one does
    // not.
    EXPECT_EQ(eng::count(o_fireball_enemy_her), 0);
    EXPECT_EQ(eng::count(o_blockitem), 0) << "it leaves nothing";
    p->pause = 0;
    eng::end_frame();
  }
}

// Path points are offsets from where the dragon starts. The circle's centre is at (-400, 0), so
// the far side is about 800 away. From the start at (2388, 2506) x runs from about 1588 to 2388
// and y from 2106 to 2906, inside the 4096 square.
TEST_F(Dragons, PathFourIsALoopOfRadius400ThatKeepsTheArenaStartInReach) {
  ASSERT_TRUE(eng::path_exists(kPathHellDragon));
  EXPECT_NEAR(eng::path_length(kPathHellDragon), 2 * M_PI * 400, 5);
  const double sx = 2388, sy = 2506;  // where the player enters the arena
  double far = 0;
  for (int i = 0; i <= 200; ++i) {
    double x = 0, y = 0;
    ASSERT_TRUE(eng::path_point(kPathHellDragon, i / 200.0, x, y));
    if (i == 0 || i == 200) {
      EXPECT_NEAR(std::hypot(x, y), 0, 1e-6) << "closed, through its first point";
    }
    EXPECT_NEAR(std::hypot(x + 400, y), 400, 1);
    far = std::max(far, std::hypot(x, y));
    EXPECT_GE(sx + x, 0);
    EXPECT_LE(sx + x, 4096);
    EXPECT_GE(sy + y, 0);
    EXPECT_LE(sy + y, 4096);
  }
  // 1600 is the distance at which the dragon of Hell stops being drawn, so it stays visible from
  // the arena start all round the loop.
  EXPECT_LT(far, 1600);
}

}  // namespace
