// The animals' stand-ins: their scale and skin at creation, and the draw step around the model (the
// tail phase every frame, the model, the flash and the growth only while in view, the sheep's wool,
// the mine spider's name).
#include "creatures/animal_standins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../models/model_test_util.h"
#include "headless_game.h"
#include "models/animal_models.h"
#include "models/creature_skins.h"
#include "player/still_player.h"

namespace {

class AnimalStandins : public test_game::HeadlessGame {
 protected:
  AnimalStandins() : HeadlessGame(7) {}
  void SetUp() override {
    test_game::HeadlessGame::SetUp();
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_animal_standins();
    p = eng::create_as<test_support::StillPlayer>(obj_player, 3000, 3000);
    p->z = 1000;
    model_test::start_log();
  }
  AnimalStandin* animal(int kind, int vis = 1) {
    auto* a = eng::create_as<AnimalStandin>(kind, 500, 500);
    a->vis = vis;
    return a;
  }
  test_support::StillPlayer* p = nullptr;
};

TEST_F(AnimalStandins, CreationSetsScaleAndSkinByKind) {
  struct Case {
    int kind;
    double scale;
    std::set<int> skins;
  };
  const Case cases[] = {
      {o_chicken, 0.4, {kSkinChicken}}, {o_penguin, 0.4, {kSkinPenguin}}, {o_pig, 1, {kSkinPig}},
      {o_sheep, 1, {kSkinSheepWoolly}}, {o_cow, 1, {kSkinCow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    std::set<int> seen;
    for (int n = 0; n < 40; ++n) {
      AnimalStandin* a = animal(c.kind);
      EXPECT_EQ(a->scale, c.scale);
      EXPECT_EQ(a->love, 0);
      seen.insert(a->texture);
      eng::destroy(a);
    }
    EXPECT_EQ(seen, c.skins);  // both skins of a choice come up
  }
  // The creature kinds are not stand-ins.
  EXPECT_FALSE(eng::kind_exists(o_bear));
}

TEST_F(AnimalStandins, OutOfViewOnlyTheTailPhaseRuns) {
  AnimalStandin* young = animal(o_penguin, 0);
  young->scale = 0.2, young->red = 8;
  for (int n = 1; n <= 3; ++n) {
    young->user_event(1);
    EXPECT_EQ(young->tailXX, 8 * n);
  }
  EXPECT_NEAR(young->tailX, 35 * std::cos(24 * M_PI / 180), 1e-12);
  EXPECT_EQ(young->scale, 0.2);  // an undrawn young keeps its size
  EXPECT_EQ(young->red, 8);      // and its flash
  EXPECT_TRUE(eng::gfx().draw_log().empty());
  EXPECT_TRUE(eng::gfx().state().cull);
  young->vis = 1;
  young->user_event(1);
  EXPECT_GT(young->scale, 0.2);
  EXPECT_FALSE(eng::gfx().draw_log().empty());
}

TEST_F(AnimalStandins, AHitShowsRedForFourDrawnFrames) {
  AnimalStandin* wolf = animal(o_pig);
  wolf->red = 8;
  for (int n = 1; n <= 6; ++n) {
    eng::gfx().clear_log();
    wolf->user_event(1);
    const auto& log = eng::gfx().draw_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().colour, n <= 4 ? eng::rgb(255, 0, 0) : eng::kWhite) << n;
    EXPECT_EQ(eng::gfx().state().colour, eng::kWhite);
    EXPECT_TRUE(eng::gfx().state().cull);
  }
  EXPECT_EQ(wolf->red, 2);
}

TEST_F(AnimalStandins, TheSheepsWoolGrowsBack) {
  struct Case {
    double shaved;
    int texture;
    double after;
  };
  for (const Case& c : {Case{0, kSkinSheepWoolly, 0}, Case{2.9995, kSkinSheepWoolly, 2.9995},
                        Case{4, kSkinSheepShorn, 3.999}, Case{3, kSkinSheepShorn, 2.999}}) {
    AnimalStandin* sheep = animal(o_sheep, 0);  // out of view as well
    sheep->shaved = c.shaved;
    sheep->user_event(1);
    EXPECT_EQ(sheep->texture, c.texture) << c.shaved;
    EXPECT_NEAR(sheep->shaved, c.after, 1e-12);
  }
}

TEST_F(AnimalStandins, OtherEventsStayTheCreatures) {
  AnimalStandin* sheep = animal(o_sheep);
  eng::audio().clear_log();
  sheep->user_event(8);  // the hurt sound
  EXPECT_FALSE(eng::audio().log().empty());
  EXPECT_NE(creature_fields(sheep), nullptr);
}

}  // namespace
