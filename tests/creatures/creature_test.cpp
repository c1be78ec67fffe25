// The creature body: placement, the body step against the grid, the probe, the flash, death and
// removal, the damage its attackers write, and the push-apart by family.
#include "creatures/creature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "../engine/temp_dir.h"
#include "../models/model_test_util.h"
#include "creature_test_util.h"
#include "engine/collision.h"
#include "items/fire_water.h"
#include "items/furniture.h"
#include "items/world_items.h"
#include "models/creature_skins.h"
#include "player/melee_kick.h"
#include "player/projectiles.h"

namespace {

using creature_test::CreatureWorld;

class CreatureBody : public CreatureWorld {};

TEST_F(CreatureBody, PlacementAndLandingOnTheColumn) {
  struct Case {
    double x, y;
    double start;
  };
  // Floor top at level 5 around (500, 500); cell 0 and cell 255 columns answer 0.
  floor(5);
  global.blocks.add_block(0, 31, 5, 1);
  for (const Case& c : {Case{500, 500, 110}, Case{8, 500, 30}, Case{4090, 500, 30}}) {
    Creature* b = creature(o_bear, c.x, c.y);
    EXPECT_EQ(b->z, c.start) << c.x;
    eng::destroy(b);
  }
  Creature* b = creature(o_bear);
  for (int n = 0; n < 3; ++n) b->body_step();
  EXPECT_EQ(b->z, 108);
  EXPECT_EQ(b->jump, 1);
  EXPECT_EQ(b->zspeed, 0);
  // The fields at creation.
  EXPECT_EQ(b->hp, b->hpmax);
  EXPECT_EQ(b->pathWait, 30);
  EXPECT_EQ(b->pathX, 500);
  EXPECT_EQ(b->pf.max_turn, 15);
  EXPECT_TRUE(bool(b->em));
}

TEST_F(CreatureBody, TunnelCeilingAndTheTopLevels) {
  struct Case {
    int level;       // the body's level L (floor at L - 1)
    bool ceiling;    // a block at L + 2
    double z0, zspeed0;
    double z;        // after one step
  };
  const int cz = global.cz;
  const Case cases[] = {
      {6, true, 107.5, -1, 106},                            // two cells high: sits at 16L + 10, resting
      {6, false, 107.5, -1, 108},                           // no ceiling: lands at 16L + 12
      {cz - 2, true, 16.0 * (cz - 2) + 11.5, -1, 16.0 * (cz - 2) + 12},  // no ceiling test up there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    reset_world();
    global.blocks.add_block(31, 31, c.level - 1, 1);
    if (c.ceiling && c.level + 2 < cz) global.blocks.add_block(31, 31, c.level + 2, 1);
    Creature* b = creature(o_bear);
    b->z = c.z0, b->zspeed = c.zspeed0;
    b->body_step();
    EXPECT_EQ(b->z, c.z);
    EXPECT_EQ(b->jump, 1);
    eng::destroy(b);
  }
}

TEST_F(CreatureBody, SideWallsAndTheStepUpProbe) {
  struct Case {
    double x;      // in cell 31 (496 to 512)
    int block_dx;  // the lone block's cell, from 31
    double after_x;
    bool jumps;
    int level_shift = 0;  // the body's level from the floor's (cz - 2 when set: no tests)
  };
  const Case cases[] = {
      {510, +1, 506, true},   // toward +x: the neighbour, pushed to 6 from its face, and the probe fires
      {498, -1, 502, false},  // toward -x: the neighbour blocks, but the probe tests cell X - 2 (air)
      {498, -2, 498, true},   // the cell two away: no wall, the probe fires within 17 - 15
      {510, +1, 510, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.block_dx);
    reset_world();
    const int L = c.level_shift ? global.cz - 2 : 6;
    global.blocks.add_block(31, 31, L - 1, 1);
    global.blocks.add_block(31 + c.block_dx, 31, L, 1);
    Creature* b = creature(o_bear, c.x, 500);
    b->z = 16.0 * L + 12, b->jump = 1, b->anSpeed = 1;
    b->body_step();
    EXPECT_EQ(b->x, c.after_x);
    b->step_up_probe(b->anSpeed);
    EXPECT_EQ(b->jump, c.jumps ? 0 : 1);
    EXPECT_EQ(b->zspeed, c.jumps ? -5 : 0);
    eng::destroy(b);
  }
  // A standing still body never jumps.
  reset_world();
  global.blocks.add_block(32, 31, 6, 1);
  Creature* b = creature(o_bear, 510, 500);
  b->z = 108, b->jump = 1, b->anSpeed = 0.01;
  b->user_event(2);
  EXPECT_EQ(b->jump, 1);
}

TEST_F(CreatureBody, DeathAndRemoval) {
  struct Case {
    double hp;
    int fired;
    double dx, dz;  // from the player
    bool lives;
    int drops;
  };
  const Case cases[] = {
      {1, 0, 0, 0, true, 0},     {0.5, 0, 0, 0, false, 1},   {0.5, 1, 0, 0, false, 0},
      {-3, 0, 0, 0, false, 1},   {5, 0, 711, 0, false, 0},   {5, 0, 710, 0, true, 0},
      {5, 0, 711, -600, false, 0}, {0.5, 0, 711, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " " << c.fired << " " << c.dx);
    Creature* b = creature(o_bear, p->x + c.dx, p->y);
    b->z = p->z + c.dz;
    b->hp = c.hp, b->fired = c.fired;
    b->step();
    EXPECT_EQ(b->alive(), c.lives);
    EXPECT_EQ(eng::count(o_blockitem), c.drops);
    if (c.drops) {
      auto* item = dynamic_cast<LooseItem*>(eng::first(o_blockitem));
      EXPECT_EQ(item->img, 51);  // Bear Paw
      EXPECT_GE(item->cnt, 1);
      EXPECT_LE(item->cnt, 4);
      EXPECT_EQ(item->z, b->z + 6);
    }
    clear({o_bear, o_blockitem});
  }
  // Also while paused.
  p->pause = 1;
  Creature* b = creature(o_bear);
  b->hp = 0.5;
  b->step();
  EXPECT_FALSE(b->alive());
}

TEST_F(CreatureBody, TheFlashWaitsForTheViewThenShowsFourRedFrames) {
  Creature* b = creature(o_wolf);
  b->red = 8;
  b->vis = 0;
  for (int n = 0; n < 3; ++n) b->user_event(1);
  EXPECT_EQ(b->red, 8);
  EXPECT_TRUE(eng::gfx().draw_log().empty());
  b->vis = 1;
  for (int n = 1; n <= 6; ++n) {
    eng::gfx().clear_log();
    b->user_event(1);
    ASSERT_FALSE(eng::gfx().draw_log().empty());
    EXPECT_EQ(eng::gfx().draw_log().front().colour, n <= 4 ? eng::rgb(255, 0, 0) : eng::kWhite) << n;
    EXPECT_TRUE(eng::gfx().state().cull);
  }
  EXPECT_EQ(b->tailXX, 8 * 9);  // the tail swings drawn or not
}

TEST_F(CreatureBody, TheRealAttackersWriteTheDamageFields) {
  // Each attacker on a resting bear at z 108: hp, anger, flash, pause, knock-up, timer 0.
  struct Case {
    const char* who;
    double hp_lost;
    int angry, red, pathWait;
    bool thrown;
    int timer0;
  };
  const Case cases[] = {
      {"kick", 0.5, 1, 8, 0, true, -1},
      {"arrow", 3, 1, 8, 30, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    Creature* b = creature(o_bear);
    b->z = 108, b->jump = 1, b->hp = 10;
    if (std::string(c.who) == "kick") {
      p->x = 480, p->y = 500, p->z = b->z - 5, p->yawC = 0;
      eng::create_as<Kick>(o_kick, p->x, p->y);
    } else {
      p->aImg[0] = 6;  // Ruby: 3
      auto* a = eng::create_as<Arrow>(o_arrow, 500, 500);
      a->z = b->z, a->rx = 0, a->ry = 0, a->xx = 500, a->yy = 500, a->zz = b->z;
    }
    eng::collision_pass();
    EXPECT_DOUBLE_EQ(b->hp, 10 - c.hp_lost);
    EXPECT_EQ(b->angry, c.angry);
    EXPECT_EQ(b->red, c.red);
    EXPECT_EQ(b->pathWait, c.pathWait);
    EXPECT_EQ(b->zspeed, c.thrown ? -5 : 0);
    EXPECT_EQ(b->jump, c.thrown ? 0 : 1);
    EXPECT_EQ(b->alarm_get(0), c.timer0);
    // Thrown from rest: 22.5 up over nine steps; not thrown again in the air.
    double top = b->z;
    for (int n = 0; n < 9; ++n) b->body_step(), top = std::max(top, b->z);
    EXPECT_DOUBLE_EQ(top, 108 + 22.5);
    const double rising = b->zspeed;
    b->knock_up();
    EXPECT_EQ(b->zspeed, rising);
    clear({o_bear, o_kick, o_arrow});
  }
}

TEST_F(CreatureBody, TrapAndFireWriteTheirShare) {
  Creature* b = creature(o_bear);
  b->z = 108, b->jump = 1, b->hp = 10, b->pathWait = 30;
  auto* trap = eng::create_as<GameObject>(o_trap, 500, 500);
  trap->z = 100;
  for (int n = 1; n <= 6; ++n) eng::collision_pass();
  EXPECT_NEAR(b->hp, 10 - 6 * 0.3, 1e-9);
  EXPECT_EQ(b->pathWait, 0);
  EXPECT_EQ(b->red, 8);          // the pain reaction on the 6th frame
  EXPECT_EQ(b->zspeed, -5);
  eng::destroy(trap);
  // A burn that brings hp to 1.9 marks it burnt; a kill then drops nothing.
  b->hp = 2.2;
  set_on_fire(*b);
  for (int n = 0; n < 41; ++n) eng::for_each(o_fire_mob, [](eng::Instance& f) { f.user_event(0); });
  EXPECT_LT(b->hp, 2);
  EXPECT_EQ(b->fired, 1);
  b->hp = 0;
  b->step();
  EXPECT_EQ(eng::count(o_blockitem), 0);
}

TEST_F(CreatureBody, PushApartByFamily) {
  struct Case {
    const char* what;
    int other;
    double dz;      // the bear's z from the partner's
    int open;
    double moved;   // the bear's share of the 8-unit offset
    double other_moved;
  };
  const Case cases[] = {
      {"closed door inside its window", o_door, 10, 0, 4, 0},
      {"closed door at its top", o_door, 32, 0, 0, 0},
      {"closed door just below", o_door, -2, 0, 0, 0},
      {"open door", o_door, 10, 1, 0, 0},
      {"furniture", o_chair, 0, 0, 8.0 / 5, 0},
      {"the shared chest", o_chest, 0, 0, 8.0 / 15, 0},
      {"another animal (each in turn)", o_wolf, 0, 0, 8.0 / 15, (8 + 8.0 / 15) / 15},
      {"an o_other member", o_mob_enemy, 0, 0, 0, 8.0 / 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Creature* b = creature(o_bear, 508, 500);
    auto* other = dynamic_cast<GameObject*>(eng::find(eng::create(c.other, 500, 500)));
    ASSERT_NE(other, nullptr);
    other->x = 500, other->y = 500, other->z = 100;
    if (auto* door = dynamic_cast<DoorFields*>(other)) door->open = c.open;
    b->z = 100 + c.dz;
    eng::collision_pass();
    EXPECT_NEAR(b->x - 508, c.moved, 1e-9);
    EXPECT_NEAR(500 - other->x, c.other_moved, 1e-9);
    clear({o_bear, c.other});
  }
}

TEST_F(CreatureBody, TwoBodiesOnOnePointPartAndKeepParting) {
  // A young is made at its parent's very place: the push must still separate them.
  Creature* parent = creature(o_cow, 500, 500);
  Creature* young = creature(o_cow, 500, 500);
  parent->z = young->z = 100;
  eng::collision_pass();
  EXPECT_LT(parent->x, young->x);
  for (int n = 0; n < 60; ++n) eng::collision_pass();
  EXPECT_GT(young->x - parent->x, 8);
  EXPECT_EQ(parent->y, 500);
}

TEST_F(CreatureBody, TheEmitterIsFreedAtDestructionAndRoomEnd) {
  Creature* a = creature(o_bear);
  Creature* b = creature(o_bear);
  eng::audio().clear_log();
  eng::destroy(a);
  b->room_end();
  EXPECT_FALSE(bool(a->em));
  EXPECT_FALSE(bool(b->em));
  EXPECT_EQ(std::count_if(eng::audio().log().begin(), eng::audio().log().end(),
                          [](const std::string& l) { return l.find(" free") != std::string::npos; }),
            2);
}

TEST_F(CreatureBody, CreationSetsScaleSkinAndHitPointsByKind) {
  struct Case {
    int kind;
    double scale;
    std::set<int> skins;
    int hp_lo, hp_hi;
  };
  const Case cases[] = {
      {o_horse, 1, {kSkinFox}, 2, 5},  // the horse's model draws its own skin
      {o_wolf, 1, {kSkinWolf}, 3, 6}, {o_fox, 1, {kSkinFox}, 2, 5}, {o_deer, 1, {kSkinDeer}, 2, 5},
      {o_bear, 1.5, {kSkinBear, kSkinBearBrown}, 8, 15}, {o_phantombear, 1.5, {kSkinPhantomBear}, 8, 15},
      {o_spider_mine, 2, {kSkinSpider}, 20, 30}, {o_spider, 1, {kSkinCrab}, 2, 7},
      {o_elephant, 1.5, {kSkinElephant, kSkinElephantOld}, 25, 60},
      {o_tiger, 1, {kSkinTiger, kSkinTigerWhite}, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    std::set<int> seen;
    for (int n = 0; n < 40; ++n) {
      Creature* a = creature(c.kind);
      EXPECT_EQ(a->scale, c.scale);
      EXPECT_GE(a->hp, c.hp_lo);
      EXPECT_LE(a->hp, c.hp_hi);
      EXPECT_EQ(a->hp, std::floor(a->hp));
      seen.insert(a->texture);
      eng::destroy(a);
    }
    EXPECT_EQ(seen, c.skins);  // both skins of a choice come up
  }
  // The kinds table places the mine spider at its fixed height, the crab at 70.
  EXPECT_EQ(creature(o_spider_mine)->z, kind_entry(o_spider_mine)->height);
  EXPECT_EQ(creature(o_spider)->z, 70);
}

TEST_F(CreatureBody, TheModelFacesTheInstancesDirection) {
  model_test::start_log();
  Creature* wolf = creature(o_wolf);
  wolf->vis = 1;
  wolf->direction = 90;  // toward -y
  const double z = wolf->z;
  wolf->user_event(1);
  const auto faces = model_test::records_with(model::skin(wolf->texture, 0));
  ASSERT_EQ(faces.size(), 1u);
  model_test::expect_near(model_test::centre(faces[0]), {500, 500 - 13, float(z) + 1.5f});
}

TEST_F(CreatureBody, TheMineSpiderNamesItselfNearItsOrigin) {
  Creature* spider = creature(o_spider_mine);
  spider->vis = 1;
  for (auto [dx, named] : {std::pair{40.0, false}, {39.9, true}}) {
    p->txtT.clear();
    spider->z = 199, spider->zspeed = 0;
    p->x = spider->x + dx, p->y = spider->y, p->z = spider->z + 7 - 12;
    spider->user_event(1);
    EXPECT_EQ(p->txtT, named ? "Mine Big Spider" : "") << dx;
  }
  Creature* crab = creature(o_spider);
  crab->vis = 1;
  p->x = crab->x, p->y = crab->y, p->z = crab->z + 4 - 12;
  crab->user_event(1);
  EXPECT_EQ(p->txtT, "Sea Crab");
}

TEST_F(CreatureBody, GruntCallAndHurtSound) {
  const eng::Recipe tone{.layers = {{.duration = 0.1f}}};
  for (int snd = kSndHitFirst; snd < kSndHitFirst + kSndHits; ++snd) eng::sound_add(snd, "grunt" + std::to_string(snd), tone);
  for (int n = 1; n <= 5; ++n) eng::sound_add(300 + n, "sfxBear" + std::to_string(n), tone);
  Creature* b = creature(o_bear);
  auto last = [] { return eng::audio().log().back(); };
  struct Case {
    const char* what;
    int lo, hi;  // sound numbers
    bool on_emitter;
  };
  for (const Case& c : {Case{"grunt", kSndHitFirst, kSndHitFirst + 2, true}, Case{"call", 301, 305, true},
                        Case{"hurt", 301, 301, false}}) {
    SCOPED_TRACE(c.what);
    eng::audio().clear_log();
    const std::string what = c.what;
    if (what == "grunt") b->alarm(0);
    if (what == "call") b->emEx = 1, b->zSfx = 100.5, b->ambient_call();
    if (what == "hurt") b->user_event(8);
    ASSERT_FALSE(eng::audio().log().empty());
    const std::string line = last();
    int snd = -1, prio = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "play %d voice %*d prio %d", &snd, &prio), 2) << line;
    EXPECT_GE(snd, c.lo);
    EXPECT_LE(snd, c.hi);
    EXPECT_EQ(line.find("emitter") != std::string::npos, c.on_emitter) << line;
    if (c.on_emitter) {
      EXPECT_GE(prio, 3);
      EXPECT_LE(prio, 7);
      const auto pos = eng::audio().emitter_position(b->em.id());  // moved to the creature first
      EXPECT_EQ(pos[0], float(b->x));
      EXPECT_EQ(pos[2], float(b->z + 10));
    } else {
      EXPECT_EQ(prio, 6);
    }
  }
  EXPECT_EQ(b->zSfx, 0);
  // The first timeout is silent and arms the calls.
  Creature* fresh = creature(o_bear);
  eng::audio().clear_log();
  fresh->zSfx = 100.5;
  fresh->ambient_call();
  EXPECT_EQ(fresh->emEx, 1);
  EXPECT_TRUE(eng::audio().log().empty());
}

}  // namespace
