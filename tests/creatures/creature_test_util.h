#pragma once
// A small world for the creature tests: a 256 x 256 x 16 grid, the families, a still player at
// (1000, 1000, 50) with the game's damage tables, the built creature kinds with their pushes, the
// attackers (melee hit, arrows, creature fires, traps), doors, furniture, loose items, a boxed
// stand-in for the chest every family is pushed from, and stand-ins for the other creature kinds.
#include <gtest/gtest.h>

#include "../engine/temp_dir.h"
#include "creatures/creature.h"
#include "global.h"
#include "headless_game.h"
#include "items/fire_water.h"
#include "items/furniture.h"
#include "items/item_tables.h"
#include "items/chests.h"
#include "items/world_items.h"
#include "player/melee_kick.h"
#include "player/projectiles.h"
#include "player/still_player.h"
#include "story/dragontamer.h"
#include "story/king_princess.h"
#include "story/stalker.h"
#include "story/villagers.h"
#include "creatures/biome_enemies.h"
#include "world/block_store.h"

namespace creature_test {

class CreatureWorld : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(11);
    reset_world();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_villagers();  // the humanoids on the creature body, before the table's plain kinds
    register_dragontamer_and_sailors();
    register_king_and_princess();
    register_stalker();
    register_biome_enemies();
    register_creatures();
    eng::register_kind<LooseItem>(o_blockitem, kind_name_of(o_blockitem), kind_parents(o_blockitem));
    register_chests();
    register_fire_water();
    register_projectiles();
    register_melee_kick();
    register_furniture();
    register_placeholder_kinds();
    p = eng::create_as<test_support::StillPlayer>(obj_player, 1000, 1000);
    p->z = 50;
    SetBalance(*p);
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  void TearDown() override {
    global.WorldFile.close();
    test_game::end_headless_game();
  }
  // An empty grid of the game's size.
  static void reset_world() {
    destroy_world();
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
  }
  // A floor whose top is level `top` under cells 25 to 40 (world 400 to 656).
  static void floor(int top) {
    for (int i = 25; i <= 40; ++i)
      for (int j = 25; j <= 40; ++j) global.blocks.add_block(i, j, top, 1);
  }
  template <class T = Creature>
  T* creature(int kind, double x = 500, double y = 500) {
    return eng::create_as<T>(kind, x, y);
  }
  void hold(int spr, int img, int cnt, int cell = 0) {
    p->uCell = cell;
    p->uSpr[size_t(cell)] = spr, p->uImg[size_t(cell)] = img, p->uCnt[size_t(cell)] = cnt;
    p->uell = std::max(p->uell, cnt > 0 ? cell + 1 : 0);
  }
  // Runs `frames` frames of user event 1, `each` first on every frame; counts the frames on which
  // global.Health fell, expecting each fall to be `bite`.
  template <class Each>
  static int count_bites(Creature& c, int frames, double bite, Each each) {
    int bites = 0;
    for (int n = 0; n < frames; ++n) {
      each();
      const double before = global.Health;
      c.user_event(1);
      if (global.Health < before) {
        ++bites;
        EXPECT_NEAR(before - global.Health, bite, 1e-9);
      }
    }
    return bites;
  }
  static void clear(std::initializer_list<int> kinds) {
    for (int k : kinds) eng::for_each(k, [](eng::Instance& in) { eng::destroy(&in); });
    eng::end_frame();
  }

  test_support::StillPlayer* p = nullptr;
};

// CreatureWorld in survival with a floor whose bodies rest at z 108 on cells 25 to 40.
class GroundWorld : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    floor(5);
    global.Survival = 1;
  }
  // A creature at rest at (x, 500) past its first pause, out of view (unless its set-up removed it).
  Creature* resting(int kind, double x = 500) {
    Creature* c = creature(kind, x, 500);
    if (!c->alive()) return c;
    c->z = 108, c->jump = 1, c->pathWait = 0, c->vis = 0;
    return c;
  }
  // The player at (px, 500, 108 + pz).
  void player_at(double px, double pz = 0) { p->x = px, p->y = 500, p->z = 108 + pz; }
};

}  // namespace creature_test
