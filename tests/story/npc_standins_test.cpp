// The humanoid stand-ins: every humanoid kind is a creature drawn in its skin while in view, the
// phantom's guise, bob and pause, the hit flash by kind, the pose step, and npc_skin's fallbacks.
#include "story/npc_standins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "player/still_player.h"
#include "story/trader_standins.h"
#include "world/block_store.h"

namespace {

// Checks the drawn side of the humanoid kinds: their skins, the phantom's guise, the hit flash and
// the easing of the limbs. The fixture builds a small world, registers the kinds and then makes a
// motionless player, which the phantom faces and whose pause flag it obeys. A test makes one
// person with make(), sets its view flag, wound counter or pose by hand, and then calls step() or
// draw(). Results are read from the person's fields and from the draw records that carry its skin.
class NpcStandins : public test_game::HeadlessGame {
 protected:
  NpcStandins() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_npc_standins();
    register_trader_standins();
    p = eng::create_as<test_support::StillPlayer>(obj_player, 1000, 1000);
    eng::gfx().set_log_enabled(true);
  }
  template <class T = HumanoidStandin>
  T* make(int kind) {
    T* h = eng::create_as<T>(kind, 500, 500);
    h->z = 80;
    return h;
  }
  static std::vector<eng::DrawRecord> draw(eng::Instance& in) { return test_gui::drawn_by(in); }
  static int with_sprite(const std::vector<eng::DrawRecord>& log, int spr) { return test_gui::textured_by(log, spr); }
  test_support::StillPlayer* p = nullptr;
};

TEST_F(NpcStandins, EveryHumanoidIsACreatureDrawnInItsSkinOnlyWhileInView) {
  struct Case {
    int kind, first_skin, last_skin;
  };
  // Kinds with a single look have equal bounds, so o_yeti must get exactly 63, while a villager
  // may get any skin from 51 to 56.
  const Case cases[] = {
      {o_mob_enemy, 51, 56},      {o_mob_bandit_winter, 57, 58}, {o_bandir_winter, 59, 59},
      {o_test_hell, 68, 70},      {o_enemy_archer, 57, 57},     {o_forester, 62, 62},
      {o_forester_boss, 62, 62},  {o_yeti, 63, 63},             {o_golem, 64, 64},
      {o_golem_boss, 65, 65},     {o_witch, 66, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    HumanoidStandin* h = make(c.kind);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(creature_fields(h), nullptr);
    EXPECT_GE(h->texture, c.first_skin);
    EXPECT_LE(h->texture, c.last_skin);
    EXPECT_EQ(npc_skin(*h), h->texture);
    // The same instance is drawn twice with only vis changed, so the difference in records can
    // come from nothing but the view flag.
    h->vis = 0;
    EXPECT_EQ(with_sprite(draw(*h), h->texture), 0);
    h->vis = 1;
    EXPECT_GT(with_sprite(draw(*h), h->texture), 4);
  }
}

TEST_F(NpcStandins, ThePhantomTakesItsGuiseFromThePlace) {
  struct Case {
    int boss_loc, loc, skin;
    double hp;
  };
  // The last two cases share skin 61 but differ in hit points: 100 comes with bossLoc 1, and 50
  // with bossLoc 0.
  for (const Case& c : {Case{0, 1, 59, 50}, Case{0, 2, 60, 50}, Case{1, 0, 61, 100}, Case{0, 0, 61, 50}}) {
    global.bossLoc = c.boss_loc;
    global.winiLoc[global.slot()] = c.loc;
    const auto* ph = make<PhantomStandin>(obj_phantom);
    EXPECT_EQ(ph->texture, c.skin) << c.boss_loc << " " << c.loc;
    EXPECT_EQ(ph->hp, c.hp);
    EXPECT_EQ(ph->hpmax, c.hp);
    EXPECT_EQ(ph->_scale, 2);
    EXPECT_EQ(ph->war, 0);
  }
}

TEST_F(NpcStandins, ThePhantomBobsFacesThePlayerAndNeitherMovesNorShowsWhilePaused) {
  auto* ph = make<PhantomStandin>(obj_phantom);
  p->x = 500, p->y = 400;  // due -y: bearing 90
  ph->vis = 0;              // it has no view flag
  EXPECT_GT(with_sprite(draw(*ph), ph->texture), 4);
  // One draw advances the bob angle by 5 degrees, so hhh is 12 * cos(5 degrees), about 11.954.
  EXPECT_EQ(ph->hh2, 5);
  EXPECT_NEAR(ph->hhh, 12 * std::cos(5 * M_PI / 180), 1e-12);
  EXPECT_NEAR(ph->dir, 90, 1e-9);

  p->pause = 1;
  // An unpaused step would ease 25 to 20, so finding 25 again after step() proves that the pause
  // stopped it.
  ph->rot[0] = 25;
  ph->step();
  EXPECT_TRUE(draw(*ph).empty());
  EXPECT_EQ(ph->hh2, 5);
  EXPECT_EQ(ph->rot[0], 25);
  p->pause = 0;
  ph->step();
  EXPECT_EQ(ph->rot[0], 20);
}

TEST_F(NpcStandins, NpcsMobsTheCrossbowmanAndTheForesterFlashWhenHit) {
  struct Case {
    int kind;
    bool flashes;
  };
  for (const Case& c : {Case{o_mob_enemy, true}, Case{o_enemy_archer, true}, Case{o_forester, true},
                        Case{o_yeti, false}, Case{o_witch, false}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    HumanoidStandin* h = make(c.kind);
    h->vis = 1;
    h->red = kHitFlashFrames;
    const auto log = draw(*h);
    ASSERT_FALSE(log.empty());
    // A flashing kind is drawn red and uses up one count of red per draw; the others stay white
    // and leave the counter full.
    EXPECT_EQ(log.front().colour, c.flashes ? eng::rgb(255, 0, 0) : eng::kWhite);
    EXPECT_EQ(h->red, c.flashes ? kHitFlashFrames - 1 : kHitFlashFrames);
  }
}

TEST_F(NpcStandins, EachStepEasesTheLimbsToStandingAndKeepsTheKnockUp) {
  HumanoidStandin* h = make(o_golem);
  // One limb starts above zero and one below, so the step of 5 must go toward zero from both
  // sides: 25 to 20 and -12 to -7.
  h->rot[0] = 25, h->rot[6] = -12;
  h->knock_up();
  h->step();
  EXPECT_EQ(h->rot[0], 20);
  EXPECT_EQ(h->rot[6], -7);
  EXPECT_EQ(h->zspeed, -5);
}

TEST_F(NpcStandins, ASkinForEveryPersonEvenOneMadeByAnotherStandIn) {
  eng::reset_runtime();
  register_game_families();
  // Registered before register_npc_standins(), which must leave a kind that is already taken; the
  // null cast below confirms it.
  eng::register_kind<PlaceholderObject>(o_king, "o_king", kind_parents(o_king));  // left alone below
  register_npc_standins();
  register_placeholder_kinds();
  eng::Instance* king = eng::create_as<eng::Instance>(o_king, 10, 10);
  EXPECT_EQ(dynamic_cast<HumanoidStandin*>(king), nullptr);
  EXPECT_EQ(npc_skin(*king), 63);
  EXPECT_EQ(npc_skin(*eng::create_as<eng::Instance>(o_cow, 10, 10)), -1);
  EXPECT_EQ(npc_skin(*eng::create_as<eng::Instance>(o_jacky, 10, 10)), 50);  // the story people's skins
  auto* bandit = eng::create_as<HumanoidStandin>(o_mob_bandit_winter, 10, 10);
  // 52 lies outside this kind's own range of 57 to 58, so getting it back shows that npc_skin
  // reads the instance's texture before any default by kind.
  bandit->texture = 52;
  EXPECT_EQ(npc_skin(*bandit), 52);
}

}  // namespace
