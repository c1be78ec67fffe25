/*
 * Checks how instances move: heading arithmetic, linked speed components, friction, sprite
 * animation, path following and steering round solid boxes. The fixture resets the runtime around
 * the tests and registers two kinds of one plain instance type, a mover and a wall. Most tests set
 * fields on an instance, advance it with a frame, a motion pass or a single steering step, then
 * compare its position and heading with values worked out by hand. The y axis points down the
 * screen while headings grow counter-clockwise, so heading 90 means negative y.
 */
#include "engine/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/collision.h"

namespace {

// Both kinds use the same type; separate numbers let a test make walls solid and query them
// without touching the mover.
enum : int { kMover = 9201, kWall = 9202 };

struct Mover : eng::Instance {};

static_assert(!std::is_copy_constructible_v<eng::VelocityView<eng::VelocityPart::Speed>>,
              "a view must not be copied out of an instance");

class MotionTest : public ::testing::Test {
 protected:
  // Tests that loop over cases also call this directly. The reset discards existing instances, so
  // pointers from an earlier case must not be used afterwards.
  void SetUp() override {
    eng::reset_runtime();
    eng::register_kind<Mover>(kMover, "mover");
    eng::register_kind<Mover>(kWall, "wall");
  }
  void TearDown() override { eng::reset_runtime(); }
  static Mover* make(double x, double y, int kind = kMover) { return eng::create_as<Mover>(kind, x, y); }
};

TEST(MathHelpers, HeadingsTurnCounterClockwiseFromPlusX) {
  struct Case {
    double dx, dy, heading;
  };
  // With y pointing down, (0,-1) is heading 90 and (1,1) is 315. The zero vector reports 0 but has
  // no direction, so it skips the conversion back.
  const Case cases[] = {{1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, 270}, {1, 1, 315}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(eng::bearing(5, 5, 5 + c.dx, 5 + c.dy), c.heading, 1e-12) << c.dx << "," << c.dy;
    if (c.dx != 0 || c.dy != 0) {
      const double len = std::hypot(c.dx, c.dy);
      EXPECT_NEAR(eng::lendir_x(len, c.heading), c.dx, 1e-12);
      EXPECT_NEAR(eng::lendir_y(len, c.heading), c.dy, 1e-12);
    }
  }
  // The result is the first angle minus the second, wrapped into the half turn: 10 - 350 = -340
  // becomes 20, and 0 - 180 comes out as +180, not -180.
  EXPECT_EQ(eng::angle_difference(10, 350), 20);
  EXPECT_EQ(eng::angle_difference(350, 10), -20);
  EXPECT_EQ(eng::angle_difference(0, 180), 180);
  // These compare exactly: a plain sine of pi in doubles is about 1.2e-16, so the degree versions
  // have to return a true zero on the axes.
  EXPECT_EQ(eng::dsin(180), 0);
  EXPECT_EQ(eng::dcos(-90), 0);
  EXPECT_TRUE(eng::approx_eq(1, 1.000009));
  EXPECT_FALSE(eng::approx_eq(1, 1.00002));
  EXPECT_EQ(eng::round_half_away(-2.5), -3);
  EXPECT_EQ(eng::round_half_away(2.5), 3);
  EXPECT_DOUBLE_EQ(eng::point_distance_3d(0, 0, 0, 1, 2, 2), 3);
}

TEST_F(MotionTest, VelocityViewsStayInStep) {
  Mover* m = make(0, 0);
  m->speed = 2;
  m->direction = 90;  // up the screen: -y
  EXPECT_DOUBLE_EQ(m->hspeed, 0);
  EXPECT_DOUBLE_EQ(m->vspeed, -2);
  // Writing one component keeps the other: vspeed is still -2, so speed becomes sqrt(8) and the
  // heading 45.
  m->hspeed = 2;  // now up and to the right
  EXPECT_NEAR(m->speed, 2 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(m->direction, 45, 1e-12);
  m->vspeed = 0;
  EXPECT_DOUBLE_EQ(m->speed, 2);
  EXPECT_DOUBLE_EQ(m->direction, 0);
  m->direction = -90;  // kept in [0, 360)
  EXPECT_DOUBLE_EQ(m->direction, 270);
  EXPECT_DOUBLE_EQ(m->vspeed, 2);
  // Both components are now zero, so the heading cannot be worked out from them and has to be kept
  // apart. That is why adding 3 to speed afterwards moves straight down, with vspeed 3.
  m->speed = 0;  // a standstill keeps its heading
  EXPECT_DOUBLE_EQ(m->direction, 270);
  m->speed += 3;
  EXPECT_DOUBLE_EQ(m->vspeed, 3);
  double s = m->vspeed;  // copies the value
  m->vspeed = 0;
  EXPECT_DOUBLE_EQ(s, 3);
  // vspeed was just zeroed, so speed is 0 here. The assignment must carry that value across and
  // not tie the two views together.
  m->hspeed = m->speed;  // one view from another
  EXPECT_DOUBLE_EQ(m->hspeed, 0);
}

TEST_F(MotionTest, MotionWithFrictionStopsAtZero) {
  struct Case {
    double speed, friction;
    std::vector<double> xs;
  };
  // The first frame moves at full speed and later ones lose the friction: 2, 1.7, 1.4 down to 0.2.
  // The next subtraction would give -0.1, so speed stops at 0 and x stays at 7.7 instead of
  // drifting back.
  const Case cases[] = {
      {2, 0.3, {2, 3.7, 5.1, 6.2, 7.0, 7.5, 7.7, 7.7}},
      {-1, 0.4, {-1, -1.6, -1.8, -1.8}},
      {1, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SetUp();
    Mover* m = make(0, 0);
    m->speed = c.speed;
    m->friction = c.friction;
    for (double want : c.xs) {
      eng::run_frame();
      EXPECT_NEAR(m->x, want, 1e-9) << "speed " << c.speed;
    }
    // The second-to-last entry is where the instance stood before the final frame, which is what
    // xprevious holds.
    EXPECT_NEAR(m->xprevious, c.xs[c.xs.size() - 2], 1e-9);
  }
}

TEST_F(MotionTest, AnimationWrapsOverSubImagesOnlyWithTheHook) {
  Mover* m = make(0, 0);
  m->sprite_index = 7;
  m->image_speed = 1.5;
  for (int i = 0; i < 3; ++i) eng::motion_pass();
  EXPECT_DOUBLE_EQ(m->image_index, 4.5);  // nobody says how many sub-images
  eng::sprite_frame_count = [](int sprite) { return sprite == 7 ? 4 : 0; };
  // With four sub-images, 4.5 + 1.5 = 6 wraps to 2, then 3.5, then 5 wraps to 1. Played backwards,
  // 1 - 1.5 = -0.5 wraps up to 3.5 and the next pass gives 2.
  const double want[] = {2.0, 3.5, 1.0};
  for (double w : want) {
    eng::motion_pass();
    EXPECT_DOUBLE_EQ(m->image_index, w);
  }
  m->image_speed = -1.5;
  eng::motion_pass();
  eng::motion_pass();
  EXPECT_DOUBLE_EQ(m->image_index, 2.0);
}

TEST_F(MotionTest, RelativePathRestartReturnsToTheStart) {
  const int p = eng::path_add({{0, 0}, {10, 0}, {10, 10}}, false);
  EXPECT_DOUBLE_EQ(eng::path_length(p), 20);
  Mover* m = make(100, 50);
  eng::path_start(*m, p, 5, eng::PathMode::Relative, eng::PathEnd::Restart);
  struct Step {
    double x, y, position, direction;
  };
  // Speed 5 on a path of length 20 advances position by 0.25 a frame. At the corner (0.5) the
  // heading is already that of the next leg, 270. Reaching the end puts the instance back at its
  // own start (100,50) with position 0, and that jump takes up the frame.
  const Step steps[] = {{105, 50, 0.25, 0}, {110, 50, 0.5, 270}, {110, 55, 0.75, 270}, {100, 50, 0, 0},
                        {105, 50, 0.25, 0}};
  for (const Step& s : steps) {
    eng::run_frame();
    EXPECT_NEAR(m->x, s.x, 1e-9);
    EXPECT_NEAR(m->y, s.y, 1e-9);
    EXPECT_NEAR(m->path.position, s.position, 1e-9);
    EXPECT_NEAR(m->direction, s.direction, 1e-9);
  }
}

TEST_F(MotionTest, AbsolutePathStopsAtItsEnd) {
  const int p = eng::path_add({{0, 0}, {10, 0}, {10, 10}}, false);
  Mover* m = make(500, 500);
  eng::path_start(*m, p, 8, eng::PathMode::Absolute, eng::PathEnd::Stop);
  EXPECT_EQ(m->x, 0);
  EXPECT_EQ(m->y, 0);
  // At 8 units a frame the distances are 8, 16 and 24, giving (8,0), (10,6) and then the end
  // point, since 24 exceeds the length of 20. The path is dropped (index -1), but position keeps
  // its final 1.
  const double ys[] = {0, 6, 10, 10};
  for (double y : ys) {
    eng::run_frame();
    EXPECT_NEAR(m->y, y, 1e-9);
  }
  EXPECT_EQ(m->x, 10);
  EXPECT_EQ(m->path.index, -1);
  EXPECT_DOUBLE_EQ(m->path.position, 1);
}

TEST_F(MotionTest, ClosedPathRunsBackToItsFirstPoint) {
  eng::path_set(5, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  Mover* m = make(0, 0);
  eng::path_start(*m, 5, 15, eng::PathMode::Absolute, eng::PathEnd::Restart);
  // Closing the square makes the length 40. Three frames of 15 reach 45, and the 5 left over carry
  // into the next lap, giving (5,0) and not the first point.
  const double want[][2] = {{10, 5}, {0, 10}, {5, 0}};
  for (const auto& w : want) {
    eng::run_frame();
    EXPECT_NEAR(m->x, w[0], 1e-9);
    EXPECT_NEAR(m->y, w[1], 1e-9);
  }
  eng::path_start(*m, 99, 1, eng::PathMode::Absolute, eng::PathEnd::Stop);  // unknown path
  EXPECT_EQ(m->path.index, -1);
}

TEST_F(MotionTest, PfStepTurnsByAtMostMaxTurnAndLandsOnANearTarget) {
  Mover* m = make(0, 0);
  m->pf = {15, 3, 10, false};
  m->direction = 0;
  // The shortest way from heading 0 to 270 is -90, limited by the first pf value to -15, hence
  // 345. The step of 4 is then taken along the new heading.
  EXPECT_FALSE(eng::pf_step(*m, 0, 100, 4));  // target straight down the screen: heading 270
  EXPECT_DOUBLE_EQ(m->direction, 345);
  EXPECT_NEAR(m->x, 4 * eng::dcos(345), 1e-12);
  EXPECT_NEAR(m->y, -4 * eng::dsin(345), 1e-12);
  // The target is 3 away, less than the step of 4, so the instance is put exactly on it and the
  // call returns true, whatever its heading.
  m->x = 0, m->y = 97;
  EXPECT_TRUE(eng::pf_step(*m, 0, 100, 4));
  EXPECT_EQ(m->y, 100);
}

TEST_F(MotionTest, PfStepSteersAroundSolidInstances) {
  Mover* wall = make(50, 0, kWall);
  wall->set_box(-8, -20, 8, 12);  // across the straight line, longer on one side
  eng::set_solid(kWall, true);
  Mover* m = make(0, 0);
  m->set_box(-2, -2, 2, 2);
  m->pf = {15, 3, 10, false};
  bool reached = false;
  // A hundred steps of 3 allow 300 units for a straight distance of 100, leaving room for the
  // detour while still ending the loop if the steering gets stuck.
  for (int i = 0; i < 100 && !reached; ++i) {
    reached = eng::pf_step(*m, 100, 0, 3);
    EXPECT_EQ(eng::place_meeting(*m, 0, 0, kWall), nullptr) << "step " << i;
  }
  EXPECT_TRUE(reached);

  // Boxed in on every side with no turn on the spot: it stays.
  Mover* boxed = make(300, 300);
  boxed->set_box(-2, -2, 2, 2);
  Mover* cage = make(300, 300, kWall);
  // The cage reaches 40 units to each side, so a step of 3 in any direction still overlaps it.
  cage->set_box(-40, -40, 40, 40);
  boxed->pf = {15, 3, 10, false};
  boxed->direction = 40;
  EXPECT_FALSE(eng::pf_step(*boxed, 400, 300, 3));
  EXPECT_EQ(boxed->x, 300);
  EXPECT_DOUBLE_EQ(boxed->direction, 40);
  boxed->pf.turn_on_spot = true;  // then it turns toward the target without moving
  // The target lies at heading 0, so one call turns from 40 by the limit of 15 to 25.
  EXPECT_FALSE(eng::pf_step(*boxed, 400, 300, 3));
  EXPECT_EQ(boxed->x, 300);
  EXPECT_DOUBLE_EQ(boxed->direction, 25);
}

}  // namespace
