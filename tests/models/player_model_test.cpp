// The dressed preview: the body size, the arms and feet, and every layer of the look on its part.
#include "models/player_model.h"

#include <gtest/gtest.h>

#include "global.h"
#include "models/humanoid_art.h"
#include "models/model_frame.h"
#include "model_test_util.h"

namespace {

using model_test::count_sprite;
using model_test::records_with;

class PlayerModel : public ::testing::Test {
 protected:
  void SetUp() override {
    model_test::start_log();
    saved = global.armorBody;
    global.armorBody = {-1, -1, -1, -1, 4, 0, 0, 0, -1, -1};
    self.x = 55, self.y = 55, self.z = -9;
    h.hhh = 3;
  }
  void TearDown() override { global.armorBody = saved; }
  void draw() {
    eng::gfx().clear_log();
    DrawModelPlayer(self, h, kSprSkinFirst);
  }
  static int sheet(LookLayer l) { return kLookSheets[size_t(l)].sprite; }
  std::array<int, 10> saved{};
  GameObject self;
  HumanoidFields h;
};

TEST_F(PlayerModel, SizeRunsFromPoint27ToPoint41) {
  for (auto [v, scl] : {std::pair{0, 0.27}, {4, 0.35}, {7, 0.41}, {8, 0.35}, {-1, 0.35}})
    EXPECT_NEAR(player_model_scale(0.35, v), scl, 1e-12) << v;
  // The hip stays at z + 3 while the feet move with the size.
  for (auto [v, feet] : {std::pair{0, -6 - 45 * 0.27}, {7, -6 - 45 * 0.41}}) {
    global.armorBody[4] = v;
    draw();
    const auto shins = records_with(model::skin(kSprSkinFirst, 6));
    ASSERT_FALSE(shins.empty());
    EXPECT_NEAR(shins[0].corners[0].z, feet, 1e-3);
  }
}

TEST_F(PlayerModel, DefaultsShowBareSkinHairAndFaceOnly) {
  draw();
  for (LookLayer l : {LookLayer::Trousers, LookLayer::Shirt, LookLayer::Shoes, LookLayer::Hat, LookLayer::Tattoo,
                      LookLayer::Wings})
    EXPECT_EQ(count_sprite(sheet(l)), 0) << sheet(l);
  EXPECT_EQ(count_sprite(sheet(LookLayer::Hair)), 5);  // front, both sides, back, top
  ASSERT_EQ(records_with(model::skin(sheet(LookLayer::Face), 0)).size(), 1u);
  EXPECT_EQ(records_with(model::skin(kSprSkinFirst, 8)).size(), 2u + 2 + 1);  // bands, forearms, bare shoulders
  EXPECT_EQ(records_with(model::skin(kSprSkinFirst, 6)).size(), 4u);          // two shins, two feet
}

TEST_F(PlayerModel, EachLayerSitsOnItsParts) {
  struct Case {
    int index, value;
    LookLayer layer;
    int image, count;  // records in that image of the layer's sheet
  };
  const Case cases[] = {
      {0, 7, LookLayer::Trousers, 7, 4 * 2 + 5 * 2 + 1},  // thighs, shins, waistband
      {0, 8, LookLayer::Trousers, 8, 4 * 2 + 1},          // shorts: nothing on the shins
      {1, 3, LookLayer::Shirt, 7, 1 + 2},                 // shoulders, short sleeves
      {1, 3, LookLayer::Shirt, 6, 1},
      {1, 12, LookLayer::Shirt, 25, 1 + 2 + 2},  // long sleeves over the forearms
      {1, 12, LookLayer::Shirt, 24, 1},
      {2, 3, LookLayer::Shoes, 3, 2},
      {2, 8, LookLayer::Shoes, 8, 4},  // a sole and a toe cap on each foot
      {3, 7, LookLayer::Hat, 7, 4 + 5},
      {3, 8, LookLayer::Hat, 8, 4 + 5 + 4},  // four spikes
      {6, 2, LookLayer::Hair, 8, 1},
      {7, 5, LookLayer::Face, 5, 1},
      {8, 4, LookLayer::Tattoo, 4, 1},
      {9, 6, LookLayer::Wings, 6, 2},
  };
  for (const Case& c : cases) {
    global.armorBody = {-1, -1, -1, -1, 4, 0, 0, 0, -1, -1};
    global.armorBody[size_t(c.index)] = c.value;
    draw();
    EXPECT_EQ(int(records_with(model::skin(sheet(c.layer), c.image)).size()), c.count)
        << "layer " << c.index << " value " << c.value;
  }
}

TEST_F(PlayerModel, RepeatsShowTheLeadingPartOfATexture) {
  global.armorBody = {5, -1, 9, 2, 4, 0, 0, 0, -1, 3};
  draw();
  auto vreps = [](LookLayer l, int img) {
    std::vector<double> v;
    for (const auto& r : records_with(model::skin(kLookSheets[size_t(l)].sprite, img))) v.push_back(r.vrep);
    return v;
  };
  const auto pants = vreps(LookLayer::Trousers, 5);
  EXPECT_EQ(std::count(pants.begin(), pants.end(), 0.3), 1);  // the waistband
  const auto shoes = vreps(LookLayer::Shoes, 9);
  EXPECT_EQ(std::count(shoes.begin(), shoes.end(), 0.1), 2);  // the soles
  const auto hat = vreps(LookLayer::Hat, 2);
  EXPECT_EQ(std::count(hat.begin(), hat.end(), 0.2), 3);  // the brow band and two side pieces
  for (const auto& r : records_with(model::skin(kLookSheets[size_t(LookLayer::Wings)].sprite, 3)))
    EXPECT_EQ(r.hrep, 0.5);
}

TEST_F(PlayerModel, ValuesOutsideTheirRangeAreNotDrawn) {
  global.armorBody = {16, 99, -7, 1000, 4, 0, 8, 8, 16, 16};
  draw();
  for (const LookSheet& sh : kLookSheets) EXPECT_EQ(count_sprite(sh.sprite), 0) << sh.sprite;
}

TEST_F(PlayerModel, WingsOpenWithTheStride) {
  global.armorBody[9] = 0;
  draw();
  auto wings = records_with(model::skin(sheet(LookLayer::Wings), 0));
  ASSERT_EQ(wings.size(), 2u);
  EXPECT_EQ(wings[0].corners, wings[1].corners);  // standing: one quad on the other
  h.rot[1] = -20;
  draw();
  wings = records_with(model::skin(sheet(LookLayer::Wings), 0));
  const glm::vec3 a = wings[0].corners[0] - wings[0].corners[1], b = wings[1].corners[0] - wings[1].corners[1];
  EXPECT_NEAR(std::acos(glm::dot(glm::normalize(a), glm::normalize(b))) * 180 / M_PI, 40, 1e-2);
}

TEST_F(PlayerModel, ArmsHangTwoDegreesOut) {
  draw();
  const auto upper = records_with(model::skin(kSprSkinFirst, 7));
  ASSERT_EQ(upper.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const glm::vec3 d = glm::normalize(upper[k].corners[0] - upper[k].corners[4]);
    EXPECT_NEAR(std::asin(d.y) * 180 / M_PI, k == 0 ? 2 : -2, 1e-3);
  }
}

}  // namespace
