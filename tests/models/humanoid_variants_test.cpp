// The humanoid variants: the wound stages and their overlay, the golem's spread at rest, both arms on
// rotKick, the forester's blow, the witch's toast and twist, and no weapon in any hand.
#include "models/humanoid_variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/mathx.h"
#include "models/creature_skins.h"
#include "models/humanoid_art.h"
#include "models/model_demo_rows.h"
#include "model_test_util.h"
#include "screens/hud_toast.h"

namespace {

using model_test::centre;
using model_test::fore_angle;
using model_test::records_with;
using model_test::side_angle;

TEST(WoundStage, TenthsOfTheHitPointsLostHeldToTheElevenImages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double hp, hpmax;
    int stage;
  };
  for (const Case& c : {Case{120, 120, 0}, Case{60, 120, 5}, Case{5, 120, 9}, Case{0, 120, 10}, Case{-4, 120, 10},
                        Case{130, 120, 0}, Case{5, 0, 0}, Case{5, -10, 0}, Case{nan, 120, 0}, Case{5, nan, 0}})
    EXPECT_EQ(wound_stage(c.hp, c.hpmax), c.stage) << c.hp << " of " << c.hpmax;
}

using Model = void (*)(const GameObject&, const HumanoidFields&, const CreatureFields&, int);
void yeti(const GameObject& o, const HumanoidFields& h, const CreatureFields& c, int s) { DrawYeti(o, h, c, s); }
void golem(const GameObject& o, const HumanoidFields& h, const CreatureFields&, int s) { DrawGolem(o, h, s); }
void forester(const GameObject& o, const HumanoidFields& h, const CreatureFields&, int s) { DrawForester(o, h, s); }
void witch(const GameObject& o, const HumanoidFields& h, const CreatureFields&, int s) { DrawWitch(o, h, s); }
void phantom(const GameObject& o, const HumanoidFields& h, const CreatureFields& c, int s) { DrawPhantom(o, h, c, s); }
void npc(const GameObject& o, const HumanoidFields& h, const CreatureFields&, int s) { DrawNPC(o, h, s); }

class Variants : public ::testing::Test {
 protected:
  void SetUp() override {
    model_test::start_log();
    self.x = 100, self.y = 200, self.z = 50;
    h.hhh = 3;
  }
  std::vector<eng::DrawRecord> draw(Model m) {
    eng::gfx().clear_log();
    m(self, h, life, kSkin);
    return eng::gfx().draw_log();
  }
  // The records of one skin image, in drawing order (+y side first).
  std::vector<eng::DrawRecord> image(Model m, int i) {
    draw(m);
    return records_with(model::skin(kSkin, i));
  }
  static constexpr int kSkin = kSkinKing;
  GameObject self;
  HumanoidFields h;
  CreatureFields life;
};

TEST_F(Variants, TheWoundOverlayShowsItsStageInFrontOfTheChest) {
  struct Case {
    Model m;
    double hp;
    int stage;
  };
  life.hpmax = 120;
  for (const Case& c : {Case{yeti, 120, 0}, Case{yeti, 60, 5}, Case{yeti, 5, 9}, Case{phantom, 60, 5}}) {
    life.hp = c.hp;
    draw(c.m);
    EXPECT_EQ(model_test::count_sprite(kSprWounds), 1) << c.hp;
    const auto wound = records_with(model::skin(kSprWounds, c.stage));
    ASSERT_EQ(wound.size(), 1u) << c.hp;
    // Facing +x, 2 model units before the chest, centred 20s above the hip.
    model_test::expect_near(centre(wound[0]), {float(self.x + 10 * h._scale), float(self.y),
                                               float(self.z + h.hhh + 20 * h._scale)});
  }
  for (Model m : {golem, forester, witch}) {
    draw(m);
    EXPECT_EQ(model_test::count_sprite(kSprWounds), 0);
  }
}

TEST_F(Variants, NoVariantHoldsAWeapon) {
  h.war = 1, h.warType = "sword";
  for (Model m : {yeti, golem, forester, witch, phantom}) {
    draw(m);
    EXPECT_TRUE(records_with(model::bg(kBgSword)).empty());
  }
  draw(npc);
  EXPECT_EQ(records_with(model::bg(kBgSword)).size(), 2u);  // the rig itself still holds it
}

TEST_F(Variants, TheGolemStandsWithLegsAndArmsSpread) {
  const auto thighs = image(golem, rig::kThigh), uppers = image(golem, rig::kUpperArm);
  ASSERT_EQ(thighs.size(), 2u);
  ASSERT_EQ(uppers.size(), 2u);
  EXPECT_NEAR(side_angle(thighs[0]), 10, 1e-3);
  EXPECT_NEAR(side_angle(thighs[1]), -10, 1e-3);
  EXPECT_NEAR(side_angle(uppers[0]), 20, 1e-3);
  EXPECT_NEAR(side_angle(uppers[1]), -20, 1e-3);
  h.zheight = 10;  // a fall spreads them further
  EXPECT_NEAR(side_angle(image(golem, rig::kThigh)[0]), 40, 1e-3);
}

// Forester records: four leg boxes, the trunk (box, leaves, face), four crowns (box, leaves), then per
// arm the upper box, the band and the forearm.
constexpr size_t kForesterTrunk = 4, kForesterUpperPlus = 15, kForesterUpperMinus = 18, kForesterParts = 21;

TEST_F(Variants, RotKickRaisesBothArmsButOnThePhantomOnlyThePlusY) {
  h.rotKick = 130;
  struct Case {
    Model m;
    double minus_y;  // the -y upper arm's forward angle
  };
  for (const Case& c : {Case{yeti, 130}, Case{golem, 130}, Case{witch, 130}, Case{phantom, 0}}) {
    const auto uppers = image(c.m, rig::kUpperArm);
    ASSERT_EQ(uppers.size(), 2u);
    EXPECT_NEAR(fore_angle(uppers[0]), 130, 1e-3);
    EXPECT_NEAR(fore_angle(uppers[1]), c.minus_y, 1e-3);
  }
}

TEST_F(Variants, AForesterBlowLeansTheTrunkAQuarterAndRaisesBothArms) {
  h.rotKick = 120;
  const auto log = draw(forester);
  ASSERT_EQ(log.size(), kForesterParts);
  // The trunk (given top first) leans its top forward, +x at dir 0.
  const glm::vec3 up = model_test::limb_axis(log[kForesterTrunk]);
  EXPECT_NEAR(std::atan2(up.x, up.z) * 180 / M_PI, 30, 1e-3);
  EXPECT_NEAR(fore_angle(log[kForesterUpperPlus]), 120, 1e-3);
  EXPECT_NEAR(fore_angle(log[kForesterUpperMinus]), 120, 1e-3);
  // Bark everywhere, leaves on every block's top, the face once on the trunk; no head.
  const int images[kForesterParts] = {0, 0, 0, 0, 0, 2, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0};
  for (size_t k = 0; k < log.size(); ++k) EXPECT_EQ(log[k].tex, model::skin(kSkin, images[k])) << k;
}

TEST_F(Variants, TheWitchNamesHerselfStrictlyWithinFortyAndTwistsWithTheArm) {
  HudToast hud;
  model::Onlooker p;
  p.toast = &hud;
  p.y = self.y, p.z = self.z - 5;  // the eye level with (x, y, z + 7)
  for (const auto& [dist, shown] : {std::pair{39.0, true}, std::pair{40.0, false}}) {
    hud.txtT.clear();
    p.x = self.x + dist;
    DrawWitch(self, h, kSkin, p);
    EXPECT_EQ(hud.txtT, shown ? "Wizard Forest" : "") << dist;
  }
  const auto torso_bearing = [&] {
    const auto t = image(witch, rig::kTorso);  // the torso box, then the robe and the hat
    EXPECT_EQ(t.size(), 3u);
    return eng::bearing(self.x, self.y, t[0].corners[0].x, t[0].corners[0].y);
  };
  const double still = torso_bearing();
  h.rot[4] = 30;
  EXPECT_NEAR(eng::wrap_degrees(torso_bearing() - still), 30, 1e-3);
}

TEST_F(Variants, TheRoomRowsNameEveryFigureAndShowTwoWounded) {
  register_humanoid_rows();
  model_demo_labels().clear();
  eng::gfx().clear_log();
  const char* rows[] = {"Humanoids with sword and crossbow", "Humanoid variants walking", "Humanoid variants striking",
                        "Wounded yeti and phantom"};
  for (const ModelDemoRow& row : model_demo_rows())
    for (const char* name : rows)
      if (row.name == name) row.draw(0, 0, 12, 5, model::Onlooker{0, -200, 20, nullptr});
  EXPECT_EQ(model_demo_labels().size(), 2u + 7 + 7 + 2);
  EXPECT_EQ(model_test::count_sprite(kSprWounds), 6);  // the yeti and the phantom in four rows
  EXPECT_EQ(records_with(model::skin(kSprWounds, 5)).size(), 1u);
  EXPECT_EQ(records_with(model::skin(kSprWounds, 9)).size(), 1u);
  EXPECT_EQ(records_with(model::bg(kBgCrossbow)).size(), 2u);
}

}  // namespace
