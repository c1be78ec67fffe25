// The model frame: chain order and rotation senses against the engine's transform, the primitives'
// corner orders and repeats, shells, and the shared steps (look-at, toast, heart, growth, bracket).
#include "models/model_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_test_util.h"
#include "screens/hud_toast.h"

namespace {

using model_test::centre;
using model_test::expect_near;

glm::vec3 apply(glm::vec3 p) { return glm::vec3(eng::gfx().transform() * glm::vec4(p, 1)); }

class ModelFrame : public ::testing::Test {
 protected:
  void SetUp() override { model_test::start_log(); }
};

TEST_F(ModelFrame, RotationSensesMatchTheModelNotation) {
  struct Case {
    void (*op)(double);
    double a;
    glm::vec3 in, out;
  };
  const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
  const Case cases[] = {
      {model::Rz, 30, {1, 0, 0}, {float(c), float(-s), 0}}, {model::Rz, 30, {0, 1, 0}, {float(s), float(c), 0}},
      {model::Rx, 30, {0, 1, 0}, {0, float(c), float(-s)}}, {model::Rx, 30, {0, 0, 1}, {0, float(s), float(c)}},
      {model::Ry, 30, {1, 0, 0}, {float(c), 0, float(s)}}, {model::Ry, 30, {0, 0, 1}, {float(-s), 0, float(c)}},
  };
  for (const Case& k : cases) {
    model::S(1);
    k.op(k.a);
    expect_near(apply(k.in), k.out);
  }
}

TEST_F(ModelFrame, ChainsApplyInTheOrderWrittenAndSResets) {
  model::T(50, 50, 50);
  model::S(2);  // resets what stood before
  model::T(1, 0, 0);
  model::Rz(90);
  model::T(10, 0, 0);
  expect_near(apply({1, 0, 0}), {10, -3, 0});
  model::S(1, -1, 1);  // a negative factor mirrors
  expect_near(apply({1, 2, 3}), {1, -2, 3});
  model::reset();
  expect_near(apply({1, 2, 3}), {1, 2, 3});
}

TEST_F(ModelFrame, PrimitivesKeepTheirCornerOrdersAndRepeats) {
  const eng::Tex t = model::skin(71, 3);
  model::wall(1, 2, 3, 4, 5, 6, t, 1, 0.1);
  model::floor(1, 2, 4, 5, 7, t, 0.5, 2);
  model::box(1, 4, 2, 5, 7, 3, t, 1, 0.3);
  model::cone(-1, 1, -2, 2, 10, 5, t, 3);
  const auto& log = eng::gfx().draw_log();
  ASSERT_EQ(log.size(), 4u);
  const glm::vec3 wall[] = {{1, 2, 3}, {4, 5, 3}, {4, 5, 6}, {1, 2, 6}};
  const glm::vec3 floor[] = {{1, 2, 7}, {4, 2, 7}, {4, 5, 7}, {1, 5, 7}};
  for (int k = 0; k < 4; ++k) expect_near(log[0].corners[size_t(k)], wall[k]);
  for (int k = 0; k < 4; ++k) expect_near(log[1].corners[size_t(k)], floor[k]);
  EXPECT_EQ(log[0].prim, "wall");
  EXPECT_DOUBLE_EQ(log[0].vrep, 0.1);  // only the top tenth of the texture shows
  EXPECT_DOUBLE_EQ(log[1].hrep, 0.5);
  EXPECT_EQ(log[2].prim, "cuboid");
  expect_near(log[2].corners.front(), {1, 2, 7});
  expect_near(log[2].corners.back(), {4, 5, 3});
  EXPECT_DOUBLE_EQ(log[2].vrep, 0.3);
  EXPECT_EQ(log[3].prim, "cone");
  expect_near(log[3].corners.back(), {0, 0, 5});  // the apex at z2, below the base here
  EXPECT_EQ(log[3].tex, t);
}

TEST_F(ModelFrame, ShellDrawsOnlyTheNamedFacesInItsOrder) {
  model::ShellTex f{};
  f[model::kEndB] = model::skin(76, 0);
  f[model::kSideC] = f[model::kSideD] = model::skin(76, 1);
  f[model::kFloorE] = model::skin(76, 3);
  model::shell({-1, 1, -2, 2, 17, 13}, f);
  const auto& log = eng::gfx().draw_log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].prim, "floor");
  expect_near(centre(log[0]), {0, 0, 17});
  expect_near(log[1].corners[0], {-1, -2, 17});  // the y = c side, its texture top at z = e
  expect_near(log[2].corners[0], {-1, 2, 17});
  expect_near(centre(log[3]), {1, 0, 15});        // the x = b end
  EXPECT_EQ(log[3].tex, model::skin(76, 0));
}

TEST_F(ModelFrame, LookAtEdgeCases) {
  struct Case {
    double px, py, pz, facing, zdir, d;
  };
  // A creature at (0, 0, 0) with look origin k = 12, so an eye at pz + 12 is level with it at pz 0.
  const Case cases[] = {
      {0, 0, 100, 0, 270, 0},    // straight above
      {0, 0, -100, 0, 90, 0},    // straight below
      {0, 0, 0, 0, 0, 0},        // the same place and height
      {100 * std::cos(10 * M_PI / 180), -100 * std::sin(10 * M_PI / 180), 0, 350, 0, -340},  // not wrapped
  };
  for (const Case& c : cases) {
    model::LookFields f;
    model::Onlooker p;
    p.x = c.px, p.y = c.py, p.z = c.pz;
    model::look_at(f, 0, 0, 0, c.facing, 12, p);
    EXPECT_NEAR(f.zdirection, c.zdir, 1e-6);
    EXPECT_NEAR(f.d, c.d, 1e-6);
    EXPECT_EQ(f.rx, f.zdirection);
    EXPECT_EQ(f.ry, f.d);
  }
}

TEST_F(ModelFrame, NameToastOnlyStrictlyInsideTheRadius) {
  HudToast hud;
  model::Onlooker p;
  p.toast = &hud;
  p.z = -5;  // the eye at z 7, level with the toast point of a base at 0
  for (auto [dx, expect] : {std::pair{40.0, false}, {39.99, true}}) {
    hud = {};
    p.x = dx;
    EXPECT_EQ(model::name_toast(0, 0, 0, 40, "Wolf", p), expect);
    EXPECT_EQ(hud.txtA, expect ? 1 : 0);
    EXPECT_EQ(hud.txtT, expect ? "Wolf" : "");
  }
}

TEST_F(ModelFrame, LoveHeartGrowsWithLove) {
  for (auto [love, side] : {std::pair{0.0, 0.0}, {1.0, 2.0}, {5.0, 10.0}}) {
    eng::gfx().clear_log();
    model::love_heart(love, 0, 100, 200, 15);
    const auto& log = eng::gfx().draw_log();
    if (side == 0) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].tex, model::skin(model::kSprHeartSheet, model::kImgLoveHeart));
    EXPECT_NEAR(log[0].corners[2].z - log[0].corners[0].z, -side, 1e-4);
    expect_near(centre(log[0]), {100, 200, 15});
  }
}

TEST_F(ModelFrame, GrowthEasesAThreeHundredthOfTheGap) {
  double scale = 0.35;
  for (int k = 0; k < 208; ++k) model::grow(scale, 1);
  EXPECT_NEAR(scale, 0.675, 0.002);
}

TEST_F(ModelFrame, BracketFlashesRedForFourDrawnFrames) {
  int red = 8;
  std::vector<bool> reds;
  for (int k = 0; k < 6; ++k) {
    model::Bracket b(&red);
    EXPECT_FALSE(eng::gfx().state().cull);
    reds.push_back(eng::gfx().state().colour == eng::rgb(255, 0, 0));
  }
  EXPECT_EQ(reds, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_TRUE(eng::gfx().state().cull);
  EXPECT_EQ(eng::gfx().state().colour, eng::kWhite);
}

}  // namespace
