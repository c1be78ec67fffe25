/*
 * Draws the sky through a renderer that shows nothing and records its draws, then looks in that
 * log for the dome, sun, moon, glow, clouds and stars. The tests set the light and other values in
 * a SkyFrame, call draw(), and inspect the records or the SkyDrift that carries the clouds from
 * frame to frame. Fog is checked both as a returned setting and as the state left in the renderer.
 * A second group generates the pictures themselves and measures their edges, coverage and colours.
 */
#include "world/sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "world/sky_art.h"

namespace {

// Returns the first match, or null if the picture was not drawn. The pointer leads into the log,
// which draw() clears, so it must be looked up again after another frame.
const eng::DrawRecord* find_draw(const char* prim, int bg) {
  for (const eng::DrawRecord& r : eng::gfx().draw_log())
    if (r.prim == prim && r.tex == eng::Tex::background(bg)) return &r;
  return nullptr;
}
// Counts by shape whatever the texture. Cloud layers and the star layer are both fans, so a night
// frame would mix them.
int count_draws(const char* prim) {
  const auto& log = eng::gfx().draw_log();
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const eng::DrawRecord& r) { return r.prim == prim; }));
}
glm::vec3 centre(const eng::DrawRecord& r) {
  glm::vec3 c(0);
  for (const glm::vec3& p : r.corners) c += p;
  return c / static_cast<float>(r.corners.size());
}

class Sky : public ::testing::Test {
 protected:
  // The fixed seed makes the random choice of clouds repeat from run to run. The light is not set
  // here, so a test calls light() before it draws.
  void SetUp() override {
    eng::gfx_use_null();
    eng::gfx().set_log_enabled(true);
    eng::seed(5);
    frame.x = 2000;
    frame.y = 1500;
    frame.z = 100;
    frame.range = 500;
    frame.time = 1920;
    frame.dayspeed = 0.0015;
  }
  // Clearing the log first means a lookup sees this frame alone. drift is kept between calls, as
  // successive frames need it.
  void draw() {
    eng::gfx().clear_log();
    draw_sky(frame, 0xFFFFF2, drift);
  }
  void light(double r, double g, double b) {
    frame.r = r;
    frame.g = g;
    frame.b = b;
  }
  SkyFrame frame;
  SkyDrift drift;
};

TEST_F(Sky, FullDayDrawsDomeBodiesAndCloudsButNoGlowOrStars) {
  light(255, 255, 242.2);
  drift.cldTxtName = 4;
  draw();
  const eng::DrawRecord* dome = find_draw("ellipsoid", kBgSkyDome);
  ASSERT_NE(dome, nullptr);
  EXPECT_NEAR(dome->alpha, 1, 1e-9);
  EXPECT_EQ(find_draw("wall", kBgGlow), nullptr);  // no glow at full day
  EXPECT_EQ(find_draw("fan", kBgNightSky), nullptr);
  EXPECT_NE(find_draw("wall", kBgSunHd), nullptr);
  EXPECT_NE(find_draw("wall", kBgMoonHd), nullptr);
  // Both fans are cloud layers, since the night layer was found missing above.
  EXPECT_EQ(count_draws("fan"), 2);
  EXPECT_NE(find_draw("fan", 4), nullptr);
  // The dome is a flattened sphere of radius R around the player's feet.
  glm::vec3 lo(1e9), hi(-1e9);
  for (const glm::vec3& p : dome->corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The height equals the range of 500, where a full sphere of that radius would be 1000 high.
  EXPECT_NEAR(hi.z - lo.z, 500, 1);
  EXPECT_NEAR(centre(*dome).z, 100, 1);
}

// The clock in the frame stays at the same value for both cases, so it is the light alone that
// swaps sun and moon.
TEST_F(Sky, SunIsUpByDayAndTheMoonAtNight) {
  struct Case {
    double r, g, b;
    bool day;
  };
  const Case cases[] = {{255, 255, 242.2, true}, {2, 45.4, 94.1, false}};
  for (const Case& c : cases) {
    light(c.r, c.g, c.b);
    draw();
    const eng::DrawRecord* sun = find_draw("wall", kBgSunHd);
    const eng::DrawRecord* moon = find_draw("wall", kBgMoonHd);
    ASSERT_TRUE(sun && moon);
    EXPECT_EQ(centre(*sun).z > frame.z + 10, c.day) << c.r;
    EXPECT_EQ(centre(*moon).z > frame.z + 10, !c.day) << c.r;
  }
}

// The glow grows as the light falls below 250 and is full after 30 steps: 230 gives 20 / 30, while
// 200 and 180 are both capped at 1. At 255 nothing is left to draw.
TEST_F(Sky, GlowShowsAtDuskInTheSunsTint) {
  light(200, 200, 200);
  draw();
  const eng::DrawRecord* glow = find_draw("wall", kBgGlow);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->colour, eng::rgb(255, 160, 64));
  EXPECT_EQ(glow->blend, eng::Blend::Additive);
  EXPECT_NEAR(glow->alpha, 1, 1e-9);  // 50 / 30, taken as 1
  light(180, 180, 180);
  draw();
  EXPECT_NEAR(find_draw("wall", kBgGlow)->alpha, 1.0, 1e-9);
  light(230, 230, 230);
  draw();
  EXPECT_NEAR(find_draw("wall", kBgGlow)->alpha, 20.0 / 30, 1e-9);
}

// Setting 0 draws the chosen picture, setting 1 the one numbered after it, and setting 2 no clouds
// at all. The choice itself stays an even number in drift.
TEST_F(Sky, CloudPicturesBySettingAndLand) {
  struct Case {
    int setting;
    bool hell;
    int chosen;
    int drawn;  // -1: no clouds
  };
  const Case cases[] = {{0, false, 2, 2}, {0, false, 6, 6}, {1, false, 2, 3}, {1, false, 4, 5},
                        {1, false, 6, 7}, {0, true, 8, 8},  {1, true, 8, 9},  {2, false, 4, -1}};
  light(255, 255, 242);
  for (const Case& c : cases) {
    frame.setting = c.setting;
    frame.hell = c.hell;
    drift = {c.chosen, 7};
    draw();
    if (c.drawn < 0) {
      EXPECT_EQ(count_draws("fan"), 0);
      EXPECT_EQ(drift.SkyV, 7);  // no drift without clouds
      continue;
    }
    EXPECT_EQ(count_draws("fan"), 2) << c.setting << " " << c.chosen;
    EXPECT_NE(find_draw("fan", c.drawn), nullptr) << c.setting << " " << c.chosen;
    // The clouds move by a fifth of dayspeed in a frame, here from 7 to 7.0003.
    EXPECT_DOUBLE_EQ(drift.SkyV, 7 + 0.0015 / 5);
  }
}

TEST_F(Sky, NightLayerFanSpansTheSky) {
  light(2, 45, 94);
  drift.SkyV = 10;
  draw();
  const eng::DrawRecord* stars = find_draw("fan", kBgNightSky);
  ASSERT_NE(stars, nullptr);
  EXPECT_NEAR(stars->alpha, 1, 1e-9);
  // One centre and 33 rim points. The last rim point repeats the first to close the circle, which
  // makes 32 triangles.
  ASSERT_EQ(stars->corners.size(), 34u);
  // The layer is a shallow cone: its middle stands 150 above the player, its rim 25 above at a
  // distance of 600.
  EXPECT_NEAR(stars->corners[0].z, 100 + 0.3 * 500, 0.01);
  for (size_t i = 1; i < stars->corners.size(); ++i) {
    EXPECT_NEAR(std::hypot(stars->corners[i].x - 2000, stars->corners[i].y - 1500), 1.2 * 500, 0.05);
    EXPECT_NEAR(stars->corners[i].z, 100 + 0.05 * 500, 0.01);
  }
  // The rim closes on itself.
  EXPECT_NEAR(stars->corners[1].x, stars->corners[33].x, 0.05);
  EXPECT_NEAR(stars->corners[1].y, stars->corners[33].y, 0.05);
}

// While the light is this dark the choice is made anew in each frame, so the picture changes
// unseen. By day it has to hold still, or the clouds would flicker.
TEST_F(Sky, NearlyBlackLightChoosesNewCloudsEveryFrame) {
  light(5, 40, 90);
  drift.cldTxtName = 4;
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    draw();
    seen.push_back(drift.cldTxtName);
  }
  for (int c : seen) EXPECT_TRUE(c == 2 || c == 4 || c == 6);
  // All 40 being equal would mean that the choice is stuck.
  EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), 40);
  frame.hell = true;
  draw();
  EXPECT_EQ(drift.cldTxtName, 8);
  // At day the choice stays.
  frame.hell = false;
  light(255, 255, 242);
  drift.cldTxtName = 6;
  for (int i = 0; i < 10; ++i) draw();
  EXPECT_EQ(drift.cldTxtName, 6);
}

// Above water the start is (r - 127.5) * 2 at a range of 500: 255 by day and -251 at night, where
// a negative start puts the eye itself in fog. It shrinks with the range, so a range of 1 gives
// 255 / 500 = 0.51. The end is the range while clouds are drawn and twice the range otherwise.
TEST_F(Sky, FogAboveAndUnderWater) {
  struct Case {
    double z, range, r, g, b;
    bool clouds;
    uint32_t colour;
    double start, end;
  };
  const Case cases[] = {
      {100, 500, 255, 255, 242, true, 0xFFFFF2, 255, 500},
      {100, 500, 255, 255, 242, false, 0xFFFFF2, 255, 1000},
      {100, 500, 2, 45, 94, false, 0xFFFFF2, (2 - 127.5) * 2, 1000},
      {28, 500, 200, 100, 50, false, eng::rgb(20, 50, 50), -50, 200},  // under water, whatever the range
      {28, 500, 200, 100, 50, true, eng::rgb(20, 50, 50), -50, 200},
      {100, 0, 255, 255, 255, false, 0xFFFFF2, 0.51, 2},  // a range of 0 counts as 1
  };
  for (const Case& c : cases) {
    frame.z = c.z;
    frame.range = c.range;
    light(c.r, c.g, c.b);
    const FogSetting fog = sky_fog(frame, 0xFFFFF2, c.clouds);
    EXPECT_EQ(fog.colour, c.colour) << c.z << " " << c.range;
    EXPECT_NEAR(fog.start, c.start, 1e-9) << c.z << " " << c.range;
    EXPECT_NEAR(fog.end, c.end, 1e-9) << c.z << " " << c.range;
    // A linear fog divides by end - start, so the two must never meet.
    EXPECT_LT(fog.start, fog.end);
  }
  // After the sky the world's fog is in force.
  frame.z = 100;
  frame.range = 400;
  light(255, 255, 242);
  draw();
  const eng::RenderState& st = eng::gfx().state();
  // Later drawing inherits this state. The end of 800 is twice the range of 400, the value without
  // clouds, although this frame drew some. The sky's own backdrop mode must be off again.
  EXPECT_TRUE(st.fog);
  EXPECT_DOUBLE_EQ(st.fog_end, 800);
  EXPECT_FALSE(st.backdrop);
  EXPECT_FALSE(st.alpha_test);
  EXPECT_TRUE(st.linear);
}

// ---- the pictures and the sound ----------------------------------------------------------------

class SkyArt : public ::testing::Test {
 protected:
  static double alpha_at(const eng::Image& img, int x, int y) { return img.get(x, y).a / 255.0; }
};

TEST_F(SkyArt, EveryPictureIsRegisteredAndMade) {
  // The registry is shared, so it is emptied before and after. Pictures exist only once the
  // generators have run; registering alone does not make them.
  eng::assets_clear();
  register_sky_art();
  eng::assets_run_generators();
  for (int bg : {2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 40, 41, 42, 43, 44}) {
    EXPECT_TRUE(eng::background_exists(bg)) << bg;
    EXPECT_GT(eng::background_width(bg), 8) << bg;
  }
  // Cloud pictures are numbered 2 to 9, and a number just outside gives an empty image.
  EXPECT_TRUE(make_clouds(1).empty());
  EXPECT_TRUE(make_clouds(10).empty());
  EXPECT_EQ(eng::audio().sound_index(kSndLevelUpName), kSndLevelUp);
  EXPECT_TRUE(eng::audio().sound_made(kSndLevelUp));
  eng::assets_clear();
}

TEST_F(SkyArt, CloudsAndStarsTileAcrossTheirEdges) {
  // The step across an edge is no larger than the steps inside the picture.
  auto check = [](const eng::Image& img, int number) {
    double inside = 0, across = 0;
    // inside is the largest alpha step between horizontal neighbours in the whole picture, and
    // across is the largest between the last column and the first. The picture's own roughness
    // thus sets the limit for the join.
    for (int y = 0; y < img.h; ++y) {
      for (int x = 0; x + 1 < img.w; ++x)
        inside = std::max(inside, std::abs(alpha_at(img, x, y) - alpha_at(img, x + 1, y)));
      across = std::max(across, std::abs(alpha_at(img, img.w - 1, y) - alpha_at(img, 0, y)));
    }
    EXPECT_LE(across, inside + 1e-9) << number;
    double cover = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) cover += alpha_at(img, x, y) > 0.5;
    cover /= img.w * img.h;
    EXPECT_GT(cover, 0.05) << number;  // there are clouds
    EXPECT_LT(cover, 0.8) << number;   // and sky between them
  };
  for (int n = 2; n <= 9; ++n) check(make_clouds(n), n);
}

TEST_F(SkyArt, NightLayerIsClearWithStars) {
  const eng::Image night = make_night_sky();
  int clear = 0, stars = 0;
  for (int y = 0; y < night.h; ++y)
    for (int x = 0; x < night.w; ++x) {
      // Alpha from 0.25 to 0.6 counts as neither, which leaves room for the soft edges of stars.
      // More than nine tenths must be clear, or the layer would veil the dome behind it.
      const double a = alpha_at(night, x, y);
      clear += a < 0.25;
      stars += a > 0.6;
    }
  EXPECT_GT(clear, night.w * night.h * 9 / 10);
  EXPECT_GT(stars, 150);
}

TEST_F(SkyArt, DomeRunsFromDeepBlueToAPaleHorizon) {
  const eng::Image dome = make_sky_dome();
  // Row 0 is the top of the sky and the last row of the upper half is the horizon, so the middle
  // of the picture lies at eye level.
  const eng::Rgba top = dome.get(0, 0), horizon = dome.get(0, dome.h / 2 - 1);
  EXPECT_GT(top.b, top.r + 100);
  EXPECT_GT(horizon.r, 200);
  EXPECT_GT(horizon.r, top.r + 100);
  // Around the dome the picture wraps without a seam.
  for (int y = 0; y < dome.h; ++y) {
    const eng::Rgba a = dome.get(0, y), b = dome.get(dome.w - 1, y);
    // The limit of 12 is the sum over three channels, about 4 for each.
    EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 12) << y;
  }
}

TEST_F(SkyArt, LightPicturesAreBrightInTheMiddleAndBlackAtTheCorners) {
  // Drawn additively: black adds nothing, so the corners must be black.
  for (const eng::Image& img : {make_sun(false), make_moon(false), make_moon(true), make_sky_glow()}) {
    const eng::Rgba corner = img.get(0, 0), mid = img.get(img.w / 2, img.h / 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    EXPECT_GT(mid.r, 150);
  }
  // The pixel sun is drawn with normal blending: clear around an opaque disc.
  const eng::Image sun = make_sun(true);
  EXPECT_EQ(sun.get(0, 0).a, 0);
  EXPECT_EQ(sun.get(sun.w / 2, sun.h / 2).a, 255);
}

}  // namespace
