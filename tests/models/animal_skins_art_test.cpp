// The animal skins: every sheet holds each sub-image its model reads, at 32 px; texels are solid or
// clear, and clear only where a part is cut out; the tiled bodies join without a seam.
#include "models/animal_skins_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "engine/assets.h"
#include "models/creature_skins.h"
#include "models/model_frame.h"

namespace {

class AnimalSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::assets_clear();
    register_animal_skins_art();
    eng::assets_run_generators();
  }
  void TearDown() override { eng::assets_clear(); }
};

// Each sheet with one more than the highest sub-image its model reads.
struct SheetCase {
  int sprite, images;
};
constexpr SheetCase kSheets[] = {
    {kSkinCow, 10},         {kSkinSheepWoolly, 3},  {kSkinSheepShorn, 3},  {kSkinPenguin, 7},
    {kSkinHorse, 9},        {kSkinWolf, 11},        {kSkinFox, 16},        {kSkinDeer, 16},
    {kSkinElephant, 9},     {kSkinElephantOld, 9},  {kSkinBear, 11},       {kSkinPhantomBear, 11},
    {kSkinBearBrown, 11},   {kSkinSpider, 6},       {kSkinCrab, 6},        {kSkinTiger, 16},
    {kSkinTigerWhite, 16},  {kSkinChicken, 6},      {kSkinPig, 6},         {model::kSprHeartSheet, 3},
};

// The pictures with clear texels: the tigers' ears, the elephants' skirts, the heart and the two
// undrawn marks before it.
const std::set<std::pair<int, int>> kCutOuts = {
    {kSkinTiger, 9}, {kSkinTigerWhite, 9}, {kSkinElephant, 7}, {kSkinElephantOld, 7},
    {model::kSprHeartSheet, 0}, {model::kSprHeartSheet, 1}, {model::kSprHeartSheet, model::kImgLoveHeart},
};

TEST_F(AnimalSkins, EverySheetHoldsItsImagesAt32Px) {
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.sprite);
    ASSERT_TRUE(eng::sprite_exists(c.sprite));
    EXPECT_EQ(eng::sub_count(c.sprite), c.images);
    EXPECT_EQ(eng::sprite_width(c.sprite), 32);
    EXPECT_EQ(eng::sprite_height(c.sprite), 32);
  }
}

// Under the 210 alpha test a half-clear texel would flicker in or out, and a clear one in a body
// picture would show a hole: every texel is 0 or 255, and the clear ones are only in the cut-outs.
TEST_F(AnimalSkins, AlphaIsHardAndClearOnlyInTheCutOuts) {
  for (const SheetCase& c : kSheets)
    for (int i = 0; i < c.images; ++i) {
      SCOPED_TRACE(::testing::Message() << c.sprite << ":" << i);
      const eng::Image& img = eng::sprite_frame(c.sprite, i);
      int clear = 0, soft = 0;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
          const int a = img.get(x, y).a;
          clear += a == 0;
          soft += a != 0 && a != 255;
        }
      EXPECT_EQ(soft, 0);
      if (kCutOuts.count({c.sprite, i}))
        EXPECT_GT(clear, 0);
      else
        EXPECT_EQ(clear, 0);
    }
  // The heart is a shape, not a square: solid in its middle, clear in its top corners and below its tip.
  const eng::Image& heart = eng::sprite_frame(model::kSprHeartSheet, model::kImgLoveHeart);
  EXPECT_EQ(heart.get(16, 16).a, 255);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {16, 31}, {0, 31}}) EXPECT_EQ(heart.get(x, y).a, 0);
}

// The pig's and the sheep's bodies are repeated 2 x 1: the step from the last column back to the
// first is no larger than the steps between neighbouring columns inside the picture.
TEST_F(AnimalSkins, TiledBodiesJoinWithoutASeam) {
  const auto step = [](const eng::Image& img, int xa, int xb) {
    int sum = 0;
    for (int y = 0; y < img.h; ++y) {
      const eng::Rgba a = img.get(xa, y), b = img.get(xb, y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return sum;
  };
  for (auto [spr, img_i] : {std::pair{kSkinPig, 2}, {kSkinSheepWoolly, 0}, {kSkinSheepShorn, 0}}) {
    SCOPED_TRACE(spr);
    const eng::Image& img = eng::sprite_frame(spr, img_i);
    double inside = 0;
    for (int x = 0; x + 1 < img.w; ++x) inside += step(img, x, x + 1);
    inside /= img.w - 1;
    EXPECT_LE(step(img, img.w - 1, 0), 1.5 * inside + 1);
  }
}

}  // namespace
