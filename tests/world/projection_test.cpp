/*
 * Checks the projection of world points to screen pixels. ConvertPrepare turns a camera into a
 * scaled basis held in ProjectionSlots, and Convert3d then uses that basis to write a pixel into
 * chosen x and y slots and to report whether the point lies in front. The expected pixels come
 * first from plain trigonometry and then from an independent glm matrix chain. Slots past the ends
 * of the tables and cameras without a usable basis are covered last.
 */
#include "world/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace {

constexpr double kW = 1280, kH = 720;

class Projection : public ::testing::Test {
 protected:
  // ConvertPrepare is given the aspect ratio but not the size, so the view size has to be set
  // before pixels can be compared.
  void SetUp() override { set_view_size(0, kW, kH); }

  // Camera at the origin looking along +x with z up.
  void LookAlongX(double fov) {
    ConvertPrepare(p, 0, 0, 0, 1, 0, 0, 0, 0, 1, fov, kW / kH);
    // Dividing by 360 halves the angle while converting it to radians: 70 degrees gives tan(35
    // degrees), about 0.70.
    t = std::tan(fov * std::numbers::pi / 360);
  }

  ProjectionSlots p;
  double t = 0;
};

TEST_F(Projection, BasisHasTheScaledLengthsAndRightIsUpCrossForward) {
  LookAlongX(70);
  EXPECT_DOUBLE_EQ(p.tFOV, t);
  EXPECT_DOUBLE_EQ(p.dX, 1);
  EXPECT_DOUBLE_EQ(p.uZ, t);
  EXPECT_NEAR(p.vY, t * kW / kH, 1e-12);  // facing +x, screen right is +y
  EXPECT_NEAR(p.vX, 0, 1e-12);
  EXPECT_NEAR(p.vZ, 0, 1e-12);
}

// At a depth of 10 the view reaches 10 * t, about 7.0, above and below the axis, so a point at
// that height lands exactly on pixel row 0. A point at depth 0 or behind the eye returns 0 and is
// parked at (0, -100), off the screen.
TEST_F(Projection, PointsLandWhereTheFieldOfViewSays) {
  LookAlongX(70);
  const double a = kW / kH;
  struct Case {
    const char* what;
    double x, y, z;
    int result;
    double sx, sy;
  };
  const Case cases[] = {
      {"line of sight", 10, 0, 0, 1, kW / 2, kH / 2},
      {"top edge", 10, 0, 10 * t, 1, kW / 2, 0},
      {"bottom edge", 10, 0, -10 * t, 1, kW / 2, kH},
      {"right edge", 10, 10 * t * a, 0, 1, kW, kH / 2},
      {"left edge", 10, -10 * t * a, 0, 1, 0, kH / 2},
      {"at the eye's depth", 0, 5, 0, 0, 0, -100},
      {"behind", -10, 0, 0, 0, 0, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Different slots for x and y show that the two indices are used independently.
    EXPECT_EQ(Convert3d(p, c.x, c.y, c.z, 0, 0, 0, 0, 3, 4), c.result);
    EXPECT_NEAR(p.x_2d[3], c.sx, 1e-9);
    EXPECT_NEAR(p.y_2d[4], c.sy, 1e-9);
  }
}

// The 3D pass projects with a mirrored right-handed look-at; prompts must land on the same pixels.
TEST_F(Projection, AgreesWithTheMirroredLookAtOfThe3DPass) {
  struct Camera {
    glm::dvec3 eye, target;
    double fov;
  };
  const Camera cameras[] = {
      {{100, 200, 50}, {130, 180, 20}, 70},
      {{2000, 1000, 300}, {1990, 1010, 301}, 90},
      {{0, 0, 0}, {-1, 0.3, 0.2}, 75.5},
  };
  const glm::dvec3 points[] = {{150, 170, 10}, {120, 230, 60}, {-40, 15, 8}, {1950, 1045, 290}};
  const glm::dvec3 up{0, 0, 1};
  // lookAtRH takes right as forward cross up, which for a camera facing +x with z up is -y.
  // Negating view x turns it into the +y that ConvertPrepare uses.
  const glm::dmat4 mirror = glm::scale(glm::dmat4(1), glm::dvec3(-1, 1, 1));
  int compared = 0;
  for (const Camera& cam : cameras) {
    ConvertPrepare(p, cam.eye.x, cam.eye.y, cam.eye.z, cam.target.x, cam.target.y, cam.target.z,
                   up.x, up.y, up.z, cam.fov, kW / kH);
    const glm::dmat4 view = mirror * glm::lookAtRH(cam.eye, cam.target, up);
    const glm::dmat4 proj = glm::perspectiveRH_NO(glm::radians(cam.fov), kW / kH, 0.2, 100000.0);
    for (const glm::dvec3& q : points) {
      const glm::dvec4 clip = proj * view * glm::dvec4(q, 1);
      const int in_front = Convert3d(p, q.x, q.y, q.z, cam.eye.x, cam.eye.y, cam.eye.z, 0, 0, 0);
      EXPECT_EQ(in_front, clip.w > 0 ? 1 : 0);
      // A point behind the eye has no meaningful pixel, so the comparison ends with the return
      // value.
      if (clip.w <= 0) continue;
      ++compared;
      EXPECT_NEAR(p.x_2d[0], (clip.x / clip.w + 1) / 2 * kW, 1e-6);
      // Clip y grows upwards and pixel rows grow downwards, hence 1 - y where the x line has x +
      // 1.
      EXPECT_NEAR(p.y_2d[0], (1 - clip.y / clip.w) / 2 * kH, 1e-6);
    }
  }
  // Guards against a loop that passes because nearly all of the 12 camera and point pairs were
  // skipped.
  EXPECT_GE(compared, 6);
}

// Valid slots run from 0 to 255. With -1 and 256 the call still returns 1 for a point in front but
// stores nothing, and the second call shows that both end slots do get written.
TEST_F(Projection, SlotsOutsideTheTableAreNotWritten) {
  LookAlongX(70);
  p.x_2d.fill(-1);
  p.y_2d.fill(-1);
  EXPECT_EQ(Convert3d(p, 10, 0, 0, 0, 0, 0, 0, -1, 256), 1);
  for (double v : p.x_2d) ASSERT_EQ(v, -1);
  for (double v : p.y_2d) ASSERT_EQ(v, -1);
  EXPECT_EQ(Convert3d(p, 10, 0, 0, 0, 0, 0, 0, 255, 0), 1);
  EXPECT_DOUBLE_EQ(p.x_2d[255], kW / 2);
  EXPECT_DOUBLE_EQ(p.y_2d[0], kH / 2);
}

// These cameras give no usable basis: no direction, a direction parallel to up, or a view of zero
// width. In the last case the point lies ahead, so the 0 can come only from the bad camera.
TEST_F(Projection, DegenerateCameraParksEveryPoint) {
  struct Case {
    const char* what;
    double tx, ty, tz, fov;
  };
  const Case cases[] = {
      {"target at the eye", 0, 0, 0, 70},
      {"looking straight up", 0, 0, 5, 70},
      {"zero field of view", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConvertPrepare(p, 0, 0, 0, c.tx, c.ty, c.tz, 0, 0, 1, c.fov, kW / kH);
    EXPECT_EQ(Convert3d(p, 10, 1, 1, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(p.x_2d[1], 0);
    EXPECT_EQ(p.y_2d[1], -100);
  }
}

}  // namespace
