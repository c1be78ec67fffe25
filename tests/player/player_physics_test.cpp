#include "player/player_physics.h"

#include <gtest/gtest.h>

#include "global.h"
#include "player/obj_player.h"
#include "world/block_store.h"

namespace {

// A 64 by 64 world of 16 levels with a floor whose top is at height 64 (levels 0 to 3 solid) around
// cell (20, 20), and a body standing on it facing +x.
class PlayerPhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    world_init(64, 64, 16, 16, 8, 0, 512, 32);
    for (int x = 10; x < 40; ++x)
      for (int y = 10; y < 30; ++y)
        for (int z = 0; z < 4; ++z) add_block(x, y, z, 1);
    p.x = 20 * 16 + 8;
    p.y = 20 * 16 + 8;
    p.z = 76;
  }
  void TearDown() override { global.reset(); }

  // One step of the body, then the engine's motion as the runtime applies it.
  void frame(const BodyKeys& k) {
    body_step(p, k);
    p.zZZ = static_cast<int>(std::floor(p.z / 16));
    jump_step(p, k.space);
    auto_jump(p);
    const double h = p.hspeed, v = p.vspeed;
    p.x += h;
    p.y += v;
    p.speed = std::max(0.0, double(p.speed) - p.friction);
  }
  void frames(int n, const BodyKeys& k) {
    for (int i = 0; i < n; ++i) frame(k);
  }
  static BodyKeys forward() {
    BodyKeys k;
    k.w = true;
    return k;
  }
  void solid(int x, int y, int z0, int z1) {
    for (int z = z0; z <= z1; ++z) add_block(x, y, z, 1);
  }

  ObjPlayer p;
};

TEST_F(PlayerPhysics, StandingStillKeepsTheBodyOnTheFloor) {
  frames(5, {});
  EXPECT_DOUBLE_EQ(p.z, 76);
  EXPECT_EQ(p.zspeed, 0);
  EXPECT_EQ(p.jump, 1);
}

TEST_F(PlayerPhysics, TwoCellPassageHoldsTheBodyLowAndStopsJumps) {
  solid(20, 20, 6, 6);  // level mz + 2
  BodyKeys k;
  k.space = true;
  frames(5, k);
  EXPECT_DOUBLE_EQ(p.z, 74);
  EXPECT_EQ(p.jump, 0);
}

TEST_F(PlayerPhysics, WalkingIntoAWallStopsSixUnitsShort) {
  solid(23, 20, 4, 5);
  frames(40, forward());
  // The step holds the body 6 short of the face; the motion after it moves it back in by the speed.
  body_step(p, forward());
  EXPECT_DOUBLE_EQ(p.x, 23 * 16 - 6);
  EXPECT_DOUBLE_EQ(p.z, 76);
  // 4 units from the cell border with air beyond, the body walks on.
  p.x = 21 * 16 + 12;
  p.y = 25 * 16 + 8;
  frames(5, forward());
  EXPECT_GT(p.x, 22 * 16);
}

TEST_F(PlayerPhysics, JumpLiftsFourteenThenLandsOnAOneCellBlock) {
  BodyKeys k;
  k.space = true;
  frame({});  // settle
  double top = p.z;
  jump_step(p, true);
  for (int i = 0; i < 8; ++i) {
    body_step(p, {});
    top = std::max(top, p.z);
  }
  EXPECT_DOUBLE_EQ(top, 90);

  // A block one cell high ahead: jump while walking into it and land on its top.
  p.x = 20 * 16 + 8;
  p.z = 76;
  p.zspeed = 0;
  for (int x = 22; x < 36; ++x) solid(x, 20, 4, 4);
  frames(6, forward());
  frames(4, [] { BodyKeys b; b.w = true; b.space = true; return b; }());
  frames(20, forward());
  EXPECT_DOUBLE_EQ(p.z, 92);
  EXPECT_GE(p.x, 22 * 16);
}

TEST_F(PlayerPhysics, AutoJumpClimbsOneCellButNotAThreeCellWall) {
  global.Autojump = 1;
  for (int x = 22; x < 26; ++x) solid(x, 20, 4, 4);  // a step one cell high
  for (int x = 26; x < 28; ++x) solid(x, 20, 4, 8);  // then a wall three cells above the step
  frames(25, forward());
  EXPECT_DOUBLE_EQ(p.z, 92);  // up the step by itself
  frames(40, forward());
  frames(30, {});  // let go: it stops against the wall and stays on the step
  EXPECT_DOUBLE_EQ(p.x, 26 * 16 - 6);
  EXPECT_DOUBLE_EQ(p.z, 92);
  // Without the setting it does not climb.
  global.Autojump = 0;
  p.x = 20 * 16 + 8;
  p.z = 76;
  frames(30, forward());
  EXPECT_LE(p.x, 22 * 16 - 3);  // held 6 short by the step, 3 of walking speed back in
  EXPECT_DOUBLE_EQ(p.z, 76);
}

TEST_F(PlayerPhysics, LaterKeyOfWASDDecidesTheHeading) {
  BodyKeys k;
  k.w = true;
  k.d = true;
  p.yawC = 0;
  body_step(p, k);
  EXPECT_DOUBLE_EQ(p.direction, 270);
}

TEST_F(PlayerPhysics, FallIntoTheSeaTurnsIntoSwimming) {
  p.z = 60;
  p.x = 50 * 16 + 8;  // open sea: no floor below
  p.y = 50 * 16 + 8;
  p.zspeed = 6;
  frame({});  // still above the surface
  const double before = p.zspeed;
  while (p.z > 40) frame({});
  const double entry = p.zspeed;
  frame({});
  EXPECT_GT(before, 0);
  EXPECT_NEAR(p.zspeed, entry * 2 / 3, 1e-9);
  // Holding Space rises 8/3 units a step.
  for (int i = 0; i < 30; ++i) frame({});
  const double z0 = p.z;
  BodyKeys k;
  k.space = true;
  frame(k);
  frame(k);
  const double z1 = p.z;
  frame(k);
  EXPECT_GT(z1, z0);
  EXPECT_NEAR(p.z - z1, 8.0 / 3, 1e-9);
}

TEST_F(PlayerPhysics, CreativeFlightRisesAndMoveTestKeepsWalls) {
  p.flightMode = 1;
  BodyKeys k;
  k.space = true;
  frames(10, k);
  EXPECT_DOUBLE_EQ(p.z, 106);
  // Ceiling: a solid cell two levels above the body cell holds it 10 above its level.
  solid(20, 20, 8, 8);
  frames(10, k);
  EXPECT_DOUBLE_EQ(p.z, 106);
  p.flightMode = 0;
  frames(30, {});
  EXPECT_DOUBLE_EQ(p.z, 76);
}

TEST_F(PlayerPhysics, MoveTestFloorCeilingAndWalls) {
  solid(21, 20, 4, 5);
  p.x = 20 * 16 + 8;
  Move_test(p, 0, 90, 4);  // heading 0: along +x
  EXPECT_DOUBLE_EQ(p.x, 20 * 16 + 10);
  EXPECT_DOUBLE_EQ(p.z, 76);
}

TEST_F(PlayerPhysics, FreeFlightIgnoresBlocks) {
  p.fly = 1;
  solid(21, 20, 4, 5);
  frames(3, forward());
  EXPECT_DOUBLE_EQ(p.x, 20 * 16 + 8 + 30);
  EXPECT_EQ(p.zspeed, 0);
}

TEST_F(PlayerPhysics, DoorsPushOnlyWhenClosedAndWithinTheirBand) {
  struct Case {
    double door_z;
    int open;
    bool pushed;
  };
  const Case cases[] = {{60, 0, true}, {60, 1, false}, {74, 0, true}, {44, 0, false}, {78, 0, false}};
  for (const Case& c : cases) {
    p.x = 100;
    p.y = 100;
    p.z = 76;
    push_by_door(p, 92, 100, c.door_z, c.open);
    EXPECT_DOUBLE_EQ(p.x, c.pushed ? 102 : 100) << c.door_z << " " << c.open;
  }
  push_by_creature(p, 85, 115);
  EXPECT_DOUBLE_EQ(p.x, 101);
  EXPECT_DOUBLE_EQ(p.y, 99);
}

}  // namespace
