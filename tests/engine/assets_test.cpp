// Numbered sprite and background registries, names, sub-image wrapping, placeholders and generators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets.h"
#include "engine/gfx_screenshot.h"
#include "engine/runtime.h"

using namespace eng;

namespace {

// The registries are shared by the whole process, so they are emptied on both sides of each test.
// Otherwise fixed numbers such as 121 or 140 would carry over from one test to another.
class Assets : public ::testing::Test {
 protected:
  void SetUp() override { assets_clear(); }
  void TearDown() override { assets_clear(); }
  // Builds n solid frames whose red value is ten times their index, so a single pixel tells which
  // frame a lookup returned.
  static std::vector<Image> frames(int n, int w = 8, int h = 4) {
    std::vector<Image> v;
    for (int i = 0; i < n; ++i) v.emplace_back(w, h, rgba(i * 10, 0, 0));
    return v;
  }
};

TEST_F(Assets, SpritesByNumberAndName) {
  EXPECT_EQ(sprite_add(121, "spr_crack", frames(10), 4, 2), 121);
  EXPECT_EQ(sprite_index_of("spr_crack"), 121);
  EXPECT_EQ(sprite_index_of("SPR_CRACK"), -1) << "names are case-exact";
  EXPECT_EQ(sub_count(121), 10);
  EXPECT_EQ(sprite_width(121), 8);
  EXPECT_EQ(sprite_height(121), 4);
  EXPECT_EQ(sprite_xorigin(121), 4);
  // Replacing a number keeps one sprite under it.
  sprite_add(121, "spr_crack2", frames(2));
  // The second add replaces the frames and the name together, so the old name must stop resolving
  // as well.
  EXPECT_EQ(sub_count(121), 2);
  EXPECT_EQ(sprite_index_of("spr_crack"), -1);
  EXPECT_EQ(sprite_index_of("spr_crack2"), 121);
  // Dynamic numbers never collide with fixed ones.
  int a = sprite_add(-1, "", frames(1)), b = sprite_add(-1, "", frames(1));
  // Passing -1 asks for a free number, and those start at kFirstDynamicSprite, above the fixed
  // ones.
  EXPECT_GE(a, kFirstDynamicSprite);
  EXPECT_NE(a, b);
  EXPECT_TRUE(sprite_delete(a));
  EXPECT_FALSE(sprite_exists(a));
  EXPECT_FALSE(sprite_delete(a));
}

TEST_F(Assets, SubImagesFloorThenWrap) {
  sprite_add(5, "", frames(3));
  // Flooring comes before the wrap, which matters below zero: -0.5 floors to -1 and wraps to 2,
  // where truncation would give 0. Likewise 7.5 becomes 7, then 7 mod 3 = 1.
  const std::pair<double, int> cases[] = {{0, 0}, {2.99, 2}, {3, 0}, {7.5, 1}, {-0.5, 2}, {-1, 2}, {-3, 0}, {-4, 2}};
  for (auto [sub, want] : cases) EXPECT_EQ(sub_wrap(5, sub), want) << sub;
  // Sub-image 4 of 3 wraps to frame 1, whose red is 10.
  EXPECT_EQ(sprite_frame(5, 4).get(0, 0).r, 10);
}

TEST_F(Assets, MissingAssetsGiveThePlaceholder) {
  testing::internal::CaptureStderr();
  const Image& a = sprite_frame(900, 0);
  const Image& b = background_image(901);
  // A second request for the same missing number, with another sub-image, to show that the warning
  // is tied to the sprite number.
  sprite_frame(900, 3);
  std::string err = testing::internal::GetCapturedStderr();
  // Addresses are compared, so the lookup must hand back the one shared placeholder and not a copy
  // of it.
  EXPECT_EQ(&a, &placeholder_image());
  EXPECT_EQ(&b, &placeholder_image());
  EXPECT_EQ(a.get(0, 0), rgba(255, 0, 255));
  EXPECT_EQ(sub_count(900), 1);
  EXPECT_EQ(sprite_index_of("nothing"), -1);
  EXPECT_NE(err.find("sprite 900"), std::string::npos);
  // Searches again from one character past the first match; npos means there is no second message.
  EXPECT_EQ(err.find("sprite 900", err.find("sprite 900") + 1), std::string::npos) << "logged once";
  // An empty frame is replaced, never kept.
  sprite_add(6, "", {Image{}});
  EXPECT_FALSE(sprite_frame(6, 0).empty());
}

TEST_F(Assets, GeneratorsRunOnceAndBackgroundsKeepTheirSize) {
  int runs = 0;
  // The generator is only registered here. The counter shows that it runs during
  // assets_run_generators() and that a second call does not build the sprite again.
  register_sprite_generator(140, "spr_made", [&] {
    ++runs;
    SpriteDef d;
    d.frames = frames(4, 16, 16);
    d.xorig = d.yorig = 8;
    d.has_box = true;
    d.box_left = 2, d.box_top = 3, d.box_right = 14, d.box_bottom = 13;
    return d;
  });
  register_background_generator(0, "bg_atlas", [] { return Image(256, 128); });
  assets_run_generators();
  assets_run_generators();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sprite_index_of("spr_made"), 140);
  EXPECT_EQ(background_index_of("bg_atlas"), 0);
  EXPECT_EQ(background_width(0), 256);
  EXPECT_EQ(background_height(0), 128);

  // The runtime reads frame counts and boxes (relative to the origin) through its hooks.
  assets_install_runtime_hooks();
  // The hooks are callable globals that are tested for being set before they are called.
  ASSERT_TRUE(sprite_frame_count && sprite_box);
  EXPECT_EQ(sprite_frame_count(140), 4);
  // Number 141 was never registered: the count hook answers 0 and the box hook below returns
  // false.
  EXPECT_EQ(sprite_frame_count(141), 0);
  double l, t, r, b;
  ASSERT_TRUE(sprite_box(140, l, t, r, b));
  // The box is given in image pixels and reported relative to the origin (8, 8): 2 - 8 = -6, 3 - 8
  // = -5, 14 - 8 = 6, 13 - 8 = 5.
  EXPECT_EQ(l, -6);
  EXPECT_EQ(t, -5);
  EXPECT_EQ(r, 6);
  EXPECT_EQ(b, 5);
  EXPECT_FALSE(sprite_box(141, l, t, r, b));
}

TEST_F(Assets, ManifestCutsSheetsAndSkipsBadLines) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("bv_assets_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Image sheet(30, 20);  // 3 columns x 2 rows of 10 x 10 frames
  for (int f = 0; f < 6; ++f) sheet.rect((f % 3) * 10, (f / 3) * 10, 10, 10, rgba(f * 40, 0, 0));
  ASSERT_TRUE(write_png((dir / "sheet.png").string(), sheet));
  ASSERT_TRUE(write_png((dir / "bg.png").string(), Image(64, 32, rgba(1, 2, 3))));
  std::ofstream(dir / "assets.txt") << "# authored art\n"
                                     << "sprite 113 spr_items sheet.png 5 3 5 5 1 1 9 9\r\n"
                                     << "\n"
                                     << "sprite 114 broken sheet.png zero\n"
                                     << "sprite 115 gone missing.png 1 1 0 0\n"
                                     << "background 17 bg_sky bg.png\n"
                                     << "texture 1 what bg.png\n";
  testing::internal::CaptureStderr();
  int added = assets_load_manifest(dir.string());
  std::string err = testing::internal::GetCapturedStderr();
  // Removed before the checks, so a failed one leaves nothing behind; the pixels read below must
  // therefore already be in memory.
  fs::remove_all(dir);
  // One sprite and one background; a bad line is skipped without stopping the lines after it.
  EXPECT_EQ(added, 2);
  EXPECT_EQ(sprite_index_of("spr_items"), 113);
  EXPECT_EQ(sub_count(113), 5);
  EXPECT_EQ(sprite_width(113), 10);
  EXPECT_EQ(sprite_frame(113, 4).get(5, 5).r, 160);  // frame 4: second row, second column
  EXPECT_EQ(sprite_xorigin(113), 5);
  EXPECT_EQ(sprite_get(113)->box_right, 9);
  EXPECT_EQ(background_width(17), 64);
  EXPECT_FALSE(sprite_exists(114));
  EXPECT_FALSE(sprite_exists(115));
  EXPECT_NE(err.find("line 4"), std::string::npos);
  EXPECT_NE(err.find("line 5"), std::string::npos);
  EXPECT_NE(err.find("line 7"), std::string::npos);
  // A directory that does not exist adds nothing and returns 0.
  EXPECT_EQ(assets_load_manifest("/nonexistent"), 0);
}

}  // namespace
