// The pictures of the preview and the look screen: every sheet with its number, name, frames and
// size, and the layer textures cut out where they must be see-through and solid where the repeats
// below 1 read.
#include "models/humanoid_art.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "frontend/play_art.h"

namespace {

class LookArt : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::assets_clear();
    register_humanoid_art();
    register_play_art();
    eng::assets_run_generators();
  }
  void TearDown() override { eng::assets_clear(); }
  static const eng::Image& frame(int spr, int i) { return eng::sprite_frame(spr, i); }
  static int alpha(int spr, int i, int x, int y) { return frame(spr, i).get(x, y).a; }
};

TEST_F(LookArt, EverySheetHasItsFramesAndSize) {
  struct Case {
    int spr, frames, w, h;
  };
  std::vector<Case> cases;
  for (int t = 0; t < kLookSkins; ++t) cases.push_back({kSprSkinFirst + t, kSkinImages, kLookTexSize, kLookTexSize});
  for (const LookSheet& sh : kLookSheets)
    cases.push_back({sh.sprite, sh.values * sh.images_per_value, kLookTexSize, kLookTexSize});
  for (int spr : {kSprIconPants, kSprIconShirt, kSprIconShoes, kSprIconHat, kSprIconBody})
    cases.push_back({spr, 16, kLookIconSize, kLookIconSize});
  for (int spr : {kSprIconHair, kSprIconFace}) cases.push_back({spr, 8, kLookIconSize, kLookIconSize});
  cases.push_back({kSprPlayerBody, 8, 84, 84});
  cases.push_back({kSprPlayerCloth, 8, 84, 84});
  cases.push_back({kSprPopCraftMini, 1, 60, 30});
  cases.push_back({kSprPopMenu, 2, kPopMenuW, kPopMenuH});
  cases.push_back({kSprStage, 2, kStageTex, kStageTex});
  cases.push_back({kSprPlayRadio, 3, 32, 32});
  cases.push_back({kSprPlaySlot, 2, 480, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spr);
    EXPECT_EQ(eng::sub_count(c.spr), c.frames);
    EXPECT_EQ(eng::sprite_width(c.spr), c.w);
    EXPECT_EQ(eng::sprite_height(c.spr), c.h);
  }
  EXPECT_EQ(eng::background_width(kBgSword), 64);
  EXPECT_EQ(eng::background_width(kBgCrossbow), 64);
}

TEST_F(LookArt, CutOutWhereSeeThroughAndSolidWhereRepeatsReadIt) {
  const int hair = kLookSheets[size_t(LookLayer::Hair)].sprite, face = kLookSheets[size_t(LookLayer::Face)].sprite;
  const int wings = kLookSheets[size_t(LookLayer::Wings)].sprite, tattoo = kLookSheets[size_t(LookLayer::Tattoo)].sprite;
  const int pants = kLookSheets[size_t(LookLayer::Trousers)].sprite, shoes = kLookSheets[size_t(LookLayer::Shoes)].sprite;
  const int hat = kLookSheets[size_t(LookLayer::Hat)].sprite;
  const int N = kLookTexSize;
  for (int v = 0; v < 8; ++v) {
    EXPECT_EQ(alpha(hair, 4 * v, N / 2, 0), 255);  // the fringe at the top of the front
    EXPECT_EQ(alpha(hair, 4 * v, N / 2, N - 1), 0);
    EXPECT_EQ(alpha(face, v, 1, 1), 0);
  }
  for (int v = 0; v < 16; ++v) {
    EXPECT_EQ(alpha(wings, v, 2, N / 2), 255);  // the tip at the left edge ...
    EXPECT_EQ(alpha(wings, v, N - 2, N / 2), 0);  // ... and the right half clear
    EXPECT_EQ(alpha(tattoo, v, 0, 0), 0);
    for (int x = 0; x < N; x += 7) {
      EXPECT_EQ(alpha(pants, v, x, 0), 255);
      EXPECT_EQ(alpha(shoes, v, x, 0), 255);
      EXPECT_EQ(alpha(hat, v, x, 0), 255);
    }
    // The sole (the top tenth) is darker than the shoe above it.
    const eng::Rgba sole = frame(shoes, v).get(3, 1), upper = frame(shoes, v).get(3, N - 2);
    EXPECT_LT(sole.r + sole.g + sole.b, upper.r + upper.g + upper.b);
  }
}

}  // namespace
