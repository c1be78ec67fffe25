/*
 * Checks the column height, body limit, view direction and pick ray queries against a small world.
 * The fixture builds that world before each test and clears `global` after it, so blocks added in
 * one test don't reach the next. Eye and direction pass through shared state: frustum_culling_init
 * writes them to `global` and block_intersect reads them there, which lets the pick tests set
 * those fields by hand. Results come back in the object the caller passes in, so each case starts
 * from a fresh one.
 */
#include "world/world_queries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "global.h"
#include "world/block_store.h"

namespace {

class WorldQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // 256 columns of 16 units make each side 4096 units long; the limits and cell numbers below
    // follow from that.
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    update_sides();
    init_shadow();
  }
  void TearDown() override { global.reset(); }
};

// Columns 0 and 255 answer 0 even with a block at level 7, as do columns outside the world. A 0 is
// therefore ambiguous: it also stands for an empty column and for one solid at level 0 only.
TEST_F(WorldQueries, GetMaxZServesInnerColumnsOnly) {
  add_block(0, 100, 7, 1);
  add_block(255, 100, 7, 1);
  add_block(100, 0, 7, 1);
  add_block(100, 255, 7, 1);
  add_block(1, 1, 5, 1);
  add_block(254, 254, 9, 1);
  add_block(1, 2, 0, 1);  // only level 0 solid
  struct Case {
    int x, y, top;
  };
  const Case cases[] = {{0, 100, 0},  {255, 100, 0}, {100, 0, 0}, {100, 255, 0}, {1, 1, 5},
                        {254, 254, 9}, {1, 2, 0},    {3, 3, 0},   {-1, 5, 0},    {256, 5, 0},
                        {5, -1, 0},   {5, 256, 0}};
  for (const Case& c : cases) EXPECT_EQ(get_max_z(c.x, c.y), c.top) << c.x << "," << c.y;
}

struct Body {
  double x = 100, y = 100, z = 100;
  double hspeed = 3, vspeed = 4, zspeed = 5;
  int jump = 0;
};

TEST_F(WorldQueries, BoundariesKeepsABodyInTheWorldBox) {
  struct Case {
    Body in;
    double x, y, z, hspeed, vspeed, zspeed;
    int jump;
  };
  // With width 12 and height 28 the centre stays within 6 to 4096 - 6 - 1 = 4089 sideways and at
  // 14 or above. Only the speed on a corrected axis is zeroed, and only the floor sets jump.
  const Case cases[] = {
      {{3, 100, 100}, 6, 100, 100, 0, 4, 5, 0},
      {{5000, 100, 100}, 4089, 100, 100, 0, 4, 5, 0},
      {{4089, 100, 100}, 4089, 100, 100, 3, 4, 5, 0},  // on the edge: left alone
      {{100, -20, 100}, 100, 6, 100, 3, 0, 5, 0},
      {{100, 4090, 100}, 100, 4089, 100, 3, 0, 5, 0},
      {{100, 100, 10}, 100, 100, 14, 3, 4, 0, 1},
      {{100, 100, 1e7}, 100, 100, 1e7, 3, 4, 5, 0},  // no ceiling
      {{-50, 9999, -50}, 6, 4089, 14, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Body b = c.in;
    boundaries(b, 12, 28);
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    EXPECT_DOUBLE_EQ(b.x, c.x);
    EXPECT_DOUBLE_EQ(b.y, c.y);
    EXPECT_DOUBLE_EQ(b.z, c.z);
    EXPECT_DOUBLE_EQ(b.hspeed, c.hspeed);
    EXPECT_DOUBLE_EQ(b.vspeed, c.vspeed);
    EXPECT_DOUBLE_EQ(b.zspeed, c.zspeed);
    EXPECT_EQ(b.jump, c.jump);
  }
}

TEST_F(WorldQueries, FrustumInitStoresTheEyeAndAUnitDirection) {
  // The offset (3, 4, 0) has length 5, hence (0.6, 0.8, 0).
  frustum_culling_init(10, 20, 30, 13, 24, 30, 0, 0, 1, 70, 1.5, 1, 5000);
  EXPECT_DOUBLE_EQ(global.xfrom, 10);
  EXPECT_DOUBLE_EQ(global.yfrom, 20);
  EXPECT_DOUBLE_EQ(global.zfrom, 30);
  EXPECT_DOUBLE_EQ(global.xto, 0.6);
  EXPECT_DOUBLE_EQ(global.yto, 0.8);
  EXPECT_DOUBLE_EQ(global.zto, 0);

  frustum_culling_init(10, 20, 30, 10, 20, 30, 0, 0, 1, 70, 1.5, 1, 5000);  // target at the eye
  EXPECT_EQ(global.xto, 0);
  EXPECT_EQ(global.yto, 0);
  EXPECT_EQ(global.zto, 0);
}

struct Picker {
  // No case expects cell -7, so an untouched field shows.
  int x1 = -7, y1 = -7, z1 = -7, x2 = -7, y2 = -7, z2 = -7;
};

TEST_F(WorldQueries, PickRayFindsTheAimedCell) {
  add_block(6, 6, 3, 2);    // a block under (100, 100)
  add_block(20, 6, 15, 2);  // a block at the top level
  struct Case {
    const char* what;
    double ox, oy, oz, dx, dy, dz;
    int n;
    bool hit;
    Picker want;
  };
  const double s = std::sqrt(0.5);
  // Wanted cells are the solid one, then the last one before it. On the diagonal, x passes 48
  // while z is still about 2, so the ray enters column 3 before it meets the floor at level -1.
  const Case cases[] = {
      {"down onto the floor", 40, 40, 100, 0, 0, -1, 200, true, {2, 2, -1, 2, 2, 0}},
      {"down onto a block", 100, 100, 100, 0, 0, -1, 200, true, {6, 6, 3, 6, 6, 4}},
      {"first sample already solid", 95.5, 100, 52, 1, 0, 0, 200, true, {6, 6, 3, 5, 6, 3}},
      {"from above the world", 330, 100, 300, 0, 0, -1, 200, true, {20, 6, 18, 20, 6, 18}},
      {"out of reach", 40, 40, 250, 0, 0, -1, 200, false, {}},
      {"leaves the world sideways", 20, 100, 100, -1, 0, 0, 200, false, {}},
      {"outside the world and below its floor", -40, 100, -5, 0, 0, -1, 200, false, {}},
      {"no samples", 100, 100, 60, 0, 0, -1, 1, false, {}},
      {"diagonal onto the floor", 40, 40, 10, s, 0, -s, 200, true, {3, 2, -1, 3, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    global.xfrom = c.ox;
    global.yfrom = c.oy;
    global.zfrom = c.oz;
    global.xto = c.dx;
    global.yto = c.dy;
    global.zto = c.dz;
    Picker p;
    EXPECT_EQ(block_intersect(p, c.n), c.hit ? 1 : 0);
    const Picker want = c.hit ? c.want : Picker{};  // a miss leaves the fields alone
    EXPECT_EQ(p.x1, want.x1);
    EXPECT_EQ(p.y1, want.y1);
    EXPECT_EQ(p.z1, want.z1);
    EXPECT_EQ(p.x2, want.x2);
    EXPECT_EQ(p.y2, want.y2);
    EXPECT_EQ(p.z2, want.z2);
  }
}

TEST_F(WorldQueries, PickRaySurvivesBrokenInput) {
  Picker p;
  global.xfrom = std::nan("");
  global.yfrom = 1e300;
  global.zfrom = -1e300;
  global.xto = 1;
  EXPECT_EQ(block_intersect(p, 200), 0);
  global.reset();  // no world at all
  // Aims straight down, a ray that would meet the floor if there were a world.
  frustum_culling_init(100, 100, 100, 100, 100, 0, 0, 0, 1, 70, 1, 1, 100);
  EXPECT_EQ(block_intersect(p, 200), 0);
}

}  // namespace
