// The dinosaurs: the walkers' chase to meat and eating from the hand, their kept anger and bite,
// their long legs and pauses, the unread flash, the fixed drops; the pterodactyl's flight on path 3
// (paused or not), its height and its reach.
#include "creatures/dinosaurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "creature_test_util.h"
#include "engine/motion.h"
#include "models/creature_skins.h"

namespace {

constexpr int kMeatSheet = 127, kRawBeef = 22, kCowLeather = 26;

using Dinosaurs = creature_test::GroundWorld;

TEST_F(Dinosaurs, CreationByKind) {
  struct Case {
    int kind;
    double scale;
    std::set<int> skins;
    int hp_lo, hp_hi;
    double half;  // the outline's half-width
  };
  const Case cases[] = {
      {o_trex, 2.8, {kSkinBiped, kSkinBipedDark}, 500, 1000, 12},
      {o_triceratops, 2, {169, 170, 171}, 100, 300, 12},
      {o_stegosaurus, 2, {175, 176}, 200, 650, 12},
      {o_velociraptor, 3, {kSkinBiped}, 30, 150, 12},
      {o_pterodactyl, 2, {kSkinPterodactyl}, 10, 20, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    std::set<int> skins;
    for (int n = 0; n < 40; ++n) {
      Creature* d = creature(c.kind);
      EXPECT_EQ(d->scale, c.scale);
      EXPECT_GE(d->hp, c.hp_lo);
      EXPECT_LE(d->hp, c.hp_hi);
      EXPECT_NEAR(d->box()[2], c.half, 1e-9);
      skins.insert(d->texture);
    }
    EXPECT_EQ(skins, c.skins);
    clear({c.kind});
  }
}

TEST_F(Dinosaurs, AnAngryWalkerBitesInCreativeWhereTheBearCalmsDown) {
  struct Case {
    int kind;
    double health_lost;
  };
  for (const Case& c : {Case{o_trex, 4.5}, Case{o_velociraptor, 4.5}, Case{o_bear, 0}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    global.Survival = 0;
    global.Armor = 25;
    global.Health = 20;
    Creature* d = resting(c.kind);
    d->angry = 1;
    d->headXX = 350;  // the next frame of the bite cycle bites
    player_at(520);
    d->user_event(1);
    EXPECT_NEAR(20 - global.Health, c.health_lost, 1e-9);
    EXPECT_EQ(d->angry, c.health_lost > 0 ? 1 : 0);
    clear({c.kind});
  }
}

// Out of its pause, a walker comes to meat held 100 away at no more than 2.5 x scale / 1.5 a frame,
// stops within 30, takes one piece on each bite frame and, with the last, clears the cell.
TEST_F(Dinosaurs, AWalkerComesToMeatAtItsChaseSpeedAndEatsItAll) {
  struct Case {
    int kind;
    double top;  // the chase speed, in units a frame
  };
  for (const Case& c : {Case{o_trex, 4.67}, Case{o_triceratops, 3.33}, Case{o_stegosaurus, 3.33},
                        Case{o_velociraptor, 5}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    Creature* d = resting(c.kind);
    d->pathWait = 180;  // the longest idle pause: the meat waits
    player_at(600);
    hold(kMeatSheet, kRawBeef, 3, 0);
    hold(kMeatSheet, kCowLeather, 5, 1);
    p->uCell = 0;
    const double x0 = d->x;
    for (int n = 0; n < 180; ++n) d->user_event(1);
    EXPECT_EQ(d->x, x0);
    double fastest = 0, stopped_at = 0;
    int frames = 0;
    while (p->uImg[0] == kRawBeef && frames++ < 400) {
      const double x = d->x, y = d->y;
      const int before = p->uCnt[0];
      const bool in_reach = std::hypot(p->x - x, p->y - y) <= 30;
      d->user_event(1);
      const double step = std::hypot(d->x - x, d->y - y);
      fastest = std::max(fastest, step);
      if (in_reach) {
        EXPECT_EQ(step, 0);
        if (stopped_at == 0) stopped_at = std::hypot(p->x - x, p->y - y);
      }
      const bool bite_frame = d->headX > 38;
      EXPECT_EQ(before - (p->uImg[0] == kRawBeef ? p->uCnt[0] : 0), bite_frame ? 1 : 0) << frames;
    }
    EXPECT_LE(fastest, c.top + 0.005);
    EXPECT_GT(fastest, 0.85 * c.top);
    EXPECT_GT(stopped_at, 30 - c.top - 0.005);
    EXPECT_EQ(p->uImg[0], kCowLeather);  // the cell closed up through the player's user event 10
    EXPECT_EQ(p->uCnt[0], 5);
    EXPECT_EQ(p->uell, 1);
    clear({c.kind});
  }
}

TEST_F(Dinosaurs, ALegLasts61FramesThenAPauseOf150To180) {
  Creature* t = resting(o_trex);
  player_at(1000);  // far: no lure
  t->goWait = 120, t->anSpeed = 0;
  const double x0 = t->x, y0 = t->y;
  int frames = 0;
  t->pathX = t->x + 200, t->pathY = t->y;  // a leg just begun
  while (t->pathWait == 0 && frames < 200) {
    t->user_event(1);
    ++frames;
  }
  EXPECT_EQ(frames, 61);
  EXPECT_GE(t->pathWait, 150);
  EXPECT_LE(t->pathWait, 180);
  EXPECT_LT(std::hypot(t->x - x0, t->y - y0), 200);  // the target was not reached
  EXPECT_NEAR(std::hypot(t->pathX - t->x, t->pathY - t->y), 200, 1e-9);
  EXPECT_NEAR(t->lrot, 15 * std::cos(t->spd * M_PI / 180), 1e-9);
}

// Each dinosaur in view is drawn by its rig; out of view nothing is drawn.
TEST_F(Dinosaurs, EachInViewIsDrawnByItsRig) {
  for (int kind : {o_trex, o_triceratops, o_stegosaurus, o_velociraptor, o_pterodactyl}) {
    SCOPED_TRACE(kind_name_of(kind));
    Creature* d = resting(kind);
    for (int vis : {0, 1}) {
      d->vis = vis;
      eng::gfx().clear_log();
      d->user_event(1);
      size_t parts = 0;
      for (const eng::DrawRecord& r : eng::gfx().draw_log())
        if (r.prim != "text") ++parts;
      if (vis == 1) EXPECT_GT(parts, 10u);
      else EXPECT_EQ(parts, 0u);
    }
    clear({kind});
  }
}

TEST_F(Dinosaurs, TheFlashIsNeverReadAndEveryDeathLeavesOneItem) {
  struct Case {
    int kind, img;
  };
  for (const Case& c : {Case{o_trex, 53}, Case{o_triceratops, 55}, Case{o_stegosaurus, 56},
                        Case{o_velociraptor, 54}, Case{o_pterodactyl, 57}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    Creature* d = resting(c.kind);
    d->vis = 1, d->red = 8;
    eng::gfx().clear_log();
    d->user_event(1);
    EXPECT_EQ(d->red, 8);
    EXPECT_EQ(eng::gfx().state().colour, eng::kWhite);
    for (const eng::DrawRecord& r : eng::gfx().draw_log()) EXPECT_EQ(r.colour, eng::kWhite) << r.prim;  // no tint
    d->fired = 1;
    d->hp = 0;
    const double z = d->z;
    d->step();
    const auto* item = dynamic_cast<LooseItem*>(eng::first(o_blockitem));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->img, c.img);
    EXPECT_EQ(item->cnt, 1);
    EXPECT_EQ(item->z, z + 6);
    clear({c.kind, o_blockitem});
  }
}

TEST_F(Dinosaurs, PathThreeIsASmoothLoopOfAbout2200NearItsStart) {
  ASSERT_TRUE(eng::path_exists(kPathPterodactyl));
  EXPECT_NEAR(eng::path_length(kPathPterodactyl), 2200, 1);
  double x = 1, y = 1;
  ASSERT_TRUE(eng::path_point(kPathPterodactyl, 0, x, y));
  EXPECT_NEAR(std::hypot(x, y), 0, 1e-9);
  double far = 0, turn = 0, last_heading = NAN, px = x, py = y;
  for (int i = 1; i <= 400; ++i) {
    double qx = 0, qy = 0;
    eng::path_point(kPathPterodactyl, i / 400.0, qx, qy);
    far = std::max(far, std::hypot(qx, qy));
    const double heading = std::atan2(qy - py, qx - px);
    if (!std::isnan(last_heading)) turn = std::max(turn, std::fabs(std::remainder(heading - last_heading, 2 * M_PI)));
    last_heading = heading, px = qx, py = qy;
  }
  EXPECT_LT(far, 800);
  EXPECT_LT(turn, 0.2);  // no sharp corner
  EXPECT_NEAR(std::hypot(px, py), 0, 1e-6);  // closed
}

TEST_F(Dinosaurs, ThePterodactylFliesWhilePausedKeepsItsZAndGoesOnlyBeyond2000) {
  for (int i = 20; i <= 22; ++i)
    for (int j = 20; j <= 22; ++j) global.blocks.add_block(i, j, 9, 1);  // its column's top: level 9
  Creature* ptero = creature(o_pterodactyl, 340, 340);
  EXPECT_EQ(ptero->z, 16 * 9 + 30);
  EXPECT_GE(ptero->rig.zzz, 500);
  EXPECT_LT(ptero->rig.zzz, 600);
  p->pause = 1;
  const double x0 = ptero->x, y0 = ptero->y;
  for (int n = 0; n < 20; ++n) {
    eng::detail::motion_update(*ptero);
    ptero->user_event(1);
  }
  EXPECT_NEAR(std::hypot(ptero->x - x0, ptero->y - y0), 100, 1);  // 5 a frame along a gentle curve
  EXPECT_EQ(ptero->z, 16 * 9 + 30);
  p->pause = 0;
  struct Case {
    double dx;
    bool stays;
  };
  for (const Case& c : {Case{711, true}, Case{2000, true}, Case{2001, false}}) {
    p->x = ptero->x + c.dx, p->y = ptero->y;
    ptero->step();
    EXPECT_EQ(ptero->alive(), c.stays) << c.dx;
  }
}

}  // namespace
