// The dinosaur and dragon stand-ins: what their creation sets for the rigs, and the draw step's
// gates (the view flag, the dragons' distances, the dragon of Hell's double beat, the Froster's wings).
#include "creatures/rig_standins.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/mathx.h"
#include "global.h"
#include "headless_game.h"
#include "player/still_player.h"
#include "world/block_store.h"

namespace {

// Fixture with a headless game and a small world, where the kinds under test are registered before
// anything is created. The player is a StillPlayer at the origin that draw() moves about, so each
// test controls the distance the draw step sees.
class RigStandins : public test_game::HeadlessGame {
 protected:
  RigStandins() : HeadlessGame(11) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_rig_standins();
    p = eng::create_as<test_support::StillPlayer>(obj_player, 0, 0);
    // The tests read instance fields and the cull state rather than recorded draw calls, so
    // logging is switched off.
    eng::gfx().set_log_enabled(false);
  }
  RigStandin* make(int kind, double x = 1000, double y = 1000) { return eng::create_as<RigStandin>(kind, x, y); }
  // One draw step with the player `d` along +x.
  void draw(RigStandin* c, double d, int vis = 1) {
    // Sharing the creature's y and z makes the separation exactly d, so a case can sit right on a
    // gate such as 899 against 900.
    p->x = c->x + d, p->y = c->y, p->z = c->z;
    c->vis = vis;
    c->user_event(1);
  }

  test_support::StillPlayer* p = nullptr;
};

TEST_F(RigStandins, CreationSetsWhatTheRigsRead) {
  struct Case {
    int kind, boss_loc;
    double scale;
    std::set<int> skins;
    const char* name;
    int flight;
    double zflight, direction;
  };
  const Case cases[] = {
      {o_trex, 0, 2.8, {177, 178}, "", 0, 0, 0},
      {o_velociraptor, 0, 3, {177}, "", 0, 0, 0},
      {o_triceratops, 0, 2, {169, 170, 171}, "", 0, 0, 0},
      {o_stegosaurus, 0, 2, {175, 176}, "", 0, 0, 0},
      {o_pterodactyl, 0, 2, {174}, "", 0, 0, 0},
      {o_dragon_travel, 0, 3, {177}, "Dragon Voyager", 1, 40, -60},
      {o_dragon_travel, 1, 3, {177}, "Dragon Voyager", 0, 20, 35},
      {o_dragon_froster, 0, 4, {179}, "Dragon Froster", 0, 30, -60},
      {o_dragon_froster, 1, 4, {179}, "Dragon Froster", 0, 30, 35},
      {o_dragon_prison, 0, 2.5, {180}, "Dragon Prophet", 0, 20, 230},
      {o_dragon_hell, 1, 4, {181}, "Dragon Hell", 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Set before make(), since creation reads it: the Voyager's zflight is 40 at 0 and 20 at 1.
    global.bossLoc = c.boss_loc;
    std::set<int> seen;
    // The skin varies between creations, so forty of them are pooled. The set comparison after the
    // loop then fails both on a skin outside the list and on a listed skin that never came up.
    for (int k = 0; k < 40; ++k) {
      RigStandin* s = make(c.kind);
      seen.insert(s->texture);
      EXPECT_EQ(s->scale, c.scale) << c.kind;
      EXPECT_EQ(s->name, c.name) << c.kind;
      EXPECT_EQ(s->flight, c.flight) << c.kind;
      EXPECT_EQ(s->zflight, c.zflight) << c.kind;
      // The table keeps plain angles such as -60, so the expected value is wrapped before
      // comparing. The qualified name selects the direction held by ModelFields.
      EXPECT_EQ(s->ModelFields::direction, eng::wrap_degrees(c.direction)) << c.kind;
      EXPECT_EQ(s->bmov, 0);
      EXPECT_EQ(s->lrot, 0);
      if (c.kind == o_pterodactyl) {
        EXPECT_GE(s->zzz, 500);
        EXPECT_LT(s->zzz, 600);
      }
    }
    EXPECT_EQ(seen, c.skins) << c.kind;
  }
}

TEST_F(RigStandins, TheProphetIsChainedUntilTheFlagIsSet) {
  RigStandin* chained = make(o_dragon_prison);
  EXPECT_EQ(chained->bset2m, 1);
  EXPECT_EQ(chained->bexp, 0);
  // Changed only after the first Prophet exists, so the two creations differ in nothing but this
  // flag.
  global.levCont4 = 1;
  RigStandin* free = make(o_dragon_prison);
  EXPECT_EQ(free->bset2m, 0);
  EXPECT_EQ(free->bexp, 1);
}

TEST_F(RigStandins, DrawStepGates) {
  struct Case {
    int kind;
    double d;
    int vis;
    // Creation leaves bmov at 0, so this equals the advance of a single step: 5 normally, 10 for
    // the dragon of Hell, 0 when a gate holds it.
    double bmov;   // after one step
    double tailXX;
  };
  // Distances come in pairs around each limit: the Voyager moves at 899 and stops at 900, the
  // dragon of Hell moves at 1599 and stops at 1600. The dinosaurs still animate at 5000, so they
  // have no such limit there.
  const Case cases[] = {
      {o_trex, 5000, 1, 5, 8},          {o_trex, 10, 0, 0, 8},  // undrawn keeps its phase
      {o_velociraptor, 5000, 1, 5, 8},  {o_pterodactyl, 10, 1, 5, 0},
      {o_dragon_travel, 899, 1, 5, 8},  {o_dragon_travel, 900, 1, 0, 8},
      {o_dragon_prison, 899, 0, 0, 8},  {o_dragon_hell, 1599, 1, 10, 8},
      {o_dragon_hell, 1600, 1, 0, 8},
  };
  for (const Case& c : cases) {
    // A new instance per case, because bmov builds up from step to step.
    RigStandin* s = make(c.kind);
    draw(s, c.d, c.vis);
    EXPECT_EQ(s->bmov, c.bmov) << c.kind << " at " << c.d;
    EXPECT_EQ(s->tailXX, c.tailXX) << c.kind;
    // The cull state outlives the draw, so a step that left it off would affect whatever is drawn
    // next. It must be restored on the gated paths too.
    EXPECT_TRUE(eng::gfx().state().cull) << "culling back on";
  }
}

TEST_F(RigStandins, TheFrosterBeatsItsWingsWithinTwoHundredFifty) {
  RigStandin* f = make(o_dragon_froster);
  // The limit is exclusive: 249 starts the wings and 250 stops them again on the same instance.
  draw(f, 249);
  EXPECT_EQ(f->flight, 1);
  draw(f, 250);
  EXPECT_EQ(f->flight, 0);
  f->flight = 1;
  draw(f, 240, 0);  // only a drawn Froster changes it
  EXPECT_EQ(f->flight, 1);
}

TEST_F(RigStandins, KeyJSwitchesTheFlightOfTheVoyagerAndTheFroster) {
  RigStandin* voyager = make(o_dragon_travel);
  RigStandin* froster = make(o_dragon_froster);
  RigStandin* prophet = make(o_dragon_prison);
  eng::input().feed_key(eng::key::letter('J'), true);
  // begin_frame() turns the fed key into a press for this frame, so it has to come before the
  // steps that look for it.
  eng::input().begin_frame();
  for (RigStandin* d : {voyager, froster, prophet}) d->step();
  EXPECT_EQ(voyager->flight, 0);
  EXPECT_EQ(froster->flight, 1);
  EXPECT_EQ(prophet->flight, 0);
  eng::input().begin_frame();  // held, not pressed again
  for (RigStandin* d : {voyager, froster, prophet}) d->step();
  // A held key that counted again would have switched the Voyager back to 1.
  EXPECT_EQ(voyager->flight, 0);
}

}  // namespace
