// Runs the real game binary's loop in-process on the demo room and checks chosen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/demo_room.h"
#include "engine/image.h"
#include "engine/runner.h"
#include "engine/runtime.h"
#include "engine/assets.h"
#include "temp_dir.h"

namespace {

class DemoGame : public eng::Game {
 public:
  void setup(const eng::RunOptions&) override { eng::register_engine_demo(); }
};

// Screen position of a world point under the demo camera (mirrored look-at, fov 60).
bool project(const glm::dvec3& p, double w, double h, double& sx, double& sy) {
  const glm::dvec3 eye = eng::DemoLayout::eye, target = eng::DemoLayout::target, up{0, 0, 1};
  const glm::dvec3 f = glm::normalize(target - eye);
  const glm::dvec3 u = glm::normalize(up - glm::dot(up, f) * f);
  const glm::dvec3 r = glm::cross(u, f);
  const glm::dvec3 q = p - eye;
  const double depth = glm::dot(q, f);
  if (depth <= 0) return false;
  const double t = std::tan(30.0 * M_PI / 180);
  const double nx = glm::dot(q, r) / (depth * (w / h) * t), ny = glm::dot(q, u) / (depth * t);
  sx = (nx + 1) / 2 * w;
  sy = (1 - ny) / 2 * h;
  return true;
}

struct Px {
  int r, g, b;
};

Px at(const eng::Image& img, double x, double y) {
  auto c = img.get(int(x), int(y));
  return {c.r, c.g, c.b};
}

// Counts pixels in a box around (x, y) that pass `pred`.
template <class Pred>
int count_in(const eng::Image& img, double x, double y, int half, Pred pred) {
  int n = 0;
  for (int j = int(y) - half; j <= int(y) + half; ++j)
    for (int i = int(x) - half; i <= int(x) + half; ++i)
      if (img.in(i, j)) {
        auto c = img.get(i, j);
        if (pred(Px{c.r, c.g, c.b})) ++n;
      }
  return n;
}

class DemoRoomShot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new eng::test::TempDir();
    const std::string png = dir_->path().string() + "/demo.png";
    std::vector<std::string> args = {"blockvale", "--headless", "--frames", "4", "--room", "engine_demo",
                                     "--screenshot", "3:" + png, "--save-dir", dir_->path().string() + "/save"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    DemoGame game;
    rc_ = eng::run(int(argv.size()), argv.data(), game);
    eng::clear_kinds();
    eng::assets_clear();
    if (std::filesystem::exists(png)) shot_ = new eng::Image(eng::image_load(png));
  }
  static void TearDownTestSuite() {
    delete shot_;
    delete dir_;
  }
  void SetUp() override {
    ASSERT_EQ(rc_, 0);
    if (!shot_ || shot_->empty()) GTEST_SKIP() << "no GL screenshot on this machine";
  }
  static inline eng::test::TempDir* dir_ = nullptr;
  static inline eng::Image* shot_ = nullptr;
  static inline int rc_ = -1;
};

TEST_F(DemoRoomShot, SkyCubeFogGlowAndAlphaTest) {
  const eng::Image& img = *shot_;
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);
  const eng::DemoLayout L;
  // Sky clear colour at the top centre.
  Px sky = at(img, 640, 4);
  EXPECT_NEAR(sky.r, 0x6E, 3);
  EXPECT_NEAR(sky.b, 0xE0, 3);

  double x, y;
  // The checker cube shows both of its colours near its centre.
  ASSERT_TRUE(project(L.cuboid_centre, 1280, 720, x, y));
  EXPECT_GT(count_in(img, x, y, 12, [](Px p) { return p.r > 200 && p.g < 130; }), 10);
  EXPECT_GT(count_in(img, x, y, 12, [](Px p) { return p.r > 200 && p.g > 190 && p.b < 160; }), 10);

  // The leaf wall: opaque texels are green, the ring at alpha 200 is dropped by the test at 210.
  ASSERT_TRUE(project(L.leaf_wall_solid, 1280, 720, x, y));
  Px leaf = at(img, x, y);
  EXPECT_GT(leaf.g, leaf.r + 40);
  ASSERT_TRUE(project(L.leaf_wall_hole, 1280, 720, x, y));
  EXPECT_EQ(count_in(img, x, y, 2, [](Px p) { return p.r > 150 && p.b > 150 && p.g < 100; }), 0);

  // Additive glow lifts the sky toward white.
  ASSERT_TRUE(project(L.glow_centre, 1280, 720, x, y));
  Px glow = at(img, x, y);
  EXPECT_GT(glow.r, 230);
  EXPECT_GT(glow.g, 220);

  // The far cube sits deep in the fog: close to the fog colour.
  ASSERT_TRUE(project(L.far_cuboid, 1280, 720, x, y));
  Px far = at(img, x, y);
  EXPECT_NEAR(far.r, 0xB0, 20);
  EXPECT_NEAR(far.g, 0xB8, 20);
}

TEST_F(DemoRoomShot, GuiSpriteAndText) {
  const eng::Image& img = *shot_;
  const eng::DemoLayout L;
  // The white badge is tinted green, scaled and turned.
  EXPECT_GT(count_in(img, L.sprite_x, L.sprite_y, 40, [](Px p) { return p.g > 220 && p.r < 100 && p.b < 130; }), 300);
  // English heading (white to gold) and the Russian lines (light blue) left readable pixels.
  EXPECT_GT(count_in(img, L.text_x + 150, L.text_y + 16, 16, [](Px p) { return p.r > 200 && p.g > 180; }), 20);
  EXPECT_GT(count_in(img, L.text_x + 60, L.text_y + 66, 14, [](Px p) { return p.b > 200 && p.g > 180 && p.r < 190; }), 10);
}

}  // namespace
