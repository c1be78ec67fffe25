// The humanoid rig: change, the pose table and the pose step, the ten parts with their skin images,
// the weapons, the splay of zheight and the kick of the +y arm.
#include "models/humanoid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/humanoid_art.h"
#include "models/model_frame.h"
#include "model_test_util.h"

namespace {

using model_test::centre;
using model_test::fore_angle;
using model_test::side_angle;

TEST(Change, MovesByAtMostTheStepAndLandsOnTheTarget) {
  struct Case {
    double value, target, out;
  };
  for (const Case& c : {Case{10, 10, 10}, Case{0, 12, 5}, Case{0, 5, 5}, Case{0, -3, -3}, Case{20, 0, 15}})
    EXPECT_EQ(change(c.value, c.target, 5), c.out) << c.value << " -> " << c.target;
}

TEST(Poses, TargetsOfEveryScript) {
  struct Case {
    Pose pose;
    double n, z;
    int zamerovac;
    std::array<double, 8> out;
  };
  const double u = 99;  // a target the pose leaves as it was
  const Case cases[] = {
      {Pose::Walking, 0, 0, 0, {5, -20, 5, -20, 0, 20, 0, 20}},
      {Pose::Walking, 1, 0, 0, {25, -5, -15, -35, -25, 10, 25, 30}},
      {Pose::Walking, 1, 0, 1, {25, -5, -15, -35, u, u, 25, 30}},  // aiming keeps the +y arm
      {Pose::Standing, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {Pose::Running, 1, 0, 0, {50, 2, -50, -78, -40, 10, 40, 90}},
      {Pose::Crouching, 0, 0, 0, {80, -90, 10, -80, 10, 70, -35, 50}},
      {Pose::CrouchWalking, 1, 0, 0, {95, -65, -15, -60, -5, 60, -10, 60}},
      {Pose::Jumping, 0, 10, 0, {50, -80, 10, -60, 15, 65, 60, 45}},
      {Pose::Sitting, 0, 0, 0, {100, -100, 100, -100, 0, 0, 0, 0}},
      {Pose::Shoot, 0, 0, 1, {u, u, u, u, 70, 20, u, u}},
  };
  for (const Case& c : cases) {
    HumanoidFields h;
    h.destrot.fill(u);
    h.normal_sin = c.n, h.inverse_sin = -c.n, h.zamerovac = c.zamerovac;
    set_pose(h, c.pose, c.z);
    EXPECT_EQ(h.destrot, c.out) << int(c.pose);
  }
}

TEST(PoseStep, WalksThenStandsStraightAtFiveDegreesAStep) {
  HumanoidFields h;
  pose_step(h, 0.5);
  EXPECT_NEAR(h.i, 0.5 / 3, 1e-12);
  EXPECT_NEAR(h.normal_sin, std::sin(0.5 / 3), 1e-12);
  EXPECT_EQ(h.rot[0], 5);  // toward 20 sin i + 5, at most 5 a step
  h.rot[0] = 25;
  h.i = 2;
  for (int k = 0; k < 4; ++k) pose_step(h, 0);
  EXPECT_EQ(h.i, 0);
  EXPECT_EQ(h.rot[0], 5);
  pose_step(h, 0);
  EXPECT_EQ(h.rot[0], 0);
  h.i = 2 * M_PI - 0.1;
  pose_step(h, 0.5);  // reaching 2 pi restarts the phase
  EXPECT_EQ(h.i, 0);
}

class Rig : public ::testing::Test {
 protected:
  void SetUp() override {
    model_test::start_log();
    self.x = 100, self.y = 200, self.z = 50;
    h.hhh = 3;
  }
  std::vector<eng::DrawRecord> draw() {
    eng::gfx().clear_log();
    DrawNPC(self, h, kSkin);
    return eng::gfx().draw_log();
  }
  static constexpr int kSkin = 140;
  GameObject self;
  HumanoidFields h;
};

TEST_F(Rig, TenPartsInTheirSkinImagesAndTheWeaponsInTheRightHand) {
  auto log = draw();
  // Legs: thigh, shin each side; torso; the head's five faces; arms: two boxes and a forearm each.
  ASSERT_EQ(log.size(), 4u + 1 + 5 + 6);
  const int images[] = {5, 6, 5, 6, 4, 3, 1, 1, 2, 0, 7, 8, 8, 7, 8, 8};
  for (size_t k = 0; k < log.size(); ++k) EXPECT_EQ(log[k].tex, model::skin(kSkin, images[k])) << k;
  // The figure at dir 0: feet 45s below the hip, the head's top 45s above it, the face on +x.
  const double s = 5 * h._scale;
  EXPECT_NEAR(log[1].corners[0].z, 53 - 45 * h._scale, 1e-3);
  EXPECT_NEAR(centre(log[5]).z, 53 + 17 * s - 40 * h._scale, 1e-3);
  EXPECT_NEAR(centre(log[9]).x, 100 + 1.7 * s, 1e-3);
  EXPECT_GT(centre(log[0]).y, 200);  // rot1's leg on +y

  struct Case {
    int war;
    const char* type;
    int bg;
    int boxes;
  };
  for (const Case& c : {Case{1, "sword", kBgSword, 2}, Case{1, "crossbow", kBgCrossbow, 2},
                        Case{0, "crossbow", kBgCrossbow, 0}, Case{1, "bow", kBgSword, 0}}) {
    h.war = c.war, h.warType = c.type;
    log = draw();
    ASSERT_EQ(int(log.size()), 16 + c.boxes) << c.type;
    for (int k = 0; k < c.boxes; ++k) EXPECT_EQ(log[size_t(13 + k)].tex, model::bg(c.bg));  // after the +y forearm
  }
}

TEST_F(Rig, ZheightSpreadsTheLimbsAndRotKickMovesOnlyThePlusYArm) {
  h.zheight = 10;
  auto log = draw();
  EXPECT_NEAR(side_angle(log[0]), 30, 1e-3);   // +y thigh outward
  EXPECT_NEAR(side_angle(log[2]), -30, 1e-3);  // -y thigh outward
  EXPECT_NEAR(side_angle(log[10]), 30, 1e-3);  // +y upper arm outward ...
  EXPECT_NEAR(side_angle(log[13]), -30, 1e-3);

  h.zheight = 0;
  const auto still = draw();
  h.rotKick = 130;
  log = draw();
  for (size_t k = 0; k < log.size(); ++k) {
    const bool moved = log[k].corners[0] != still[k].corners[0];
    EXPECT_EQ(moved, k >= 10 && k <= 12) << k;
  }
  EXPECT_NEAR(fore_angle(log[10]), 130, 1e-3);  // forward, above the head
}

}  // namespace
