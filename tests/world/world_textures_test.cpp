// The world textures: sea and lava tile and loop, glitter, determinism and registration.
#include "world/world_textures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/assets.h"
#include "world/block_atlas.h"
#include "world/seams.h"

using eng::Image;

namespace {

// Mean absolute difference per byte, alpha included; b needs at least as many bytes as a. One
// channel off by 4 in every pixel gives 1.
double frame_distance(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / a.rgba.size();
}

TEST(WorldTextures, SameCallSamePixels) {
  auto sea1 = make_sea_frames(), sea2 = make_sea_frames();
  // Stops the test on a mismatch, because the loop below indexes sea2 by sea1's count.
  ASSERT_EQ(sea1.size(), sea2.size());
  for (size_t i = 0; i < sea1.size(); ++i) EXPECT_EQ(sea1[i].rgba, sea2[i].rgba);
  EXPECT_EQ(make_lava_frames()[7].rgba, make_lava_frames()[7].rgba);
  EXPECT_EQ(make_glitter_frames()[3].rgba, make_glitter_frames()[3].rgba);
  EXPECT_EQ(make_sea_bed().rgba, make_sea_bed().rgba);
  EXPECT_EQ(make_ground().rgba, make_ground().rgba);
}

TEST(WorldTextures, SeaAndLavaTileAndLoop) {
  const std::vector<Image> sea = make_sea_frames(), lava = make_lava_frames();
  for (const std::vector<Image>* anim : {&sea, &lava}) {
    const std::vector<Image>& frames = *anim;
    // The first step is the yardstick for the loop: if it is 4, going from the last frame back to
    // the first may differ by up to 6.
    const double step = frame_distance(frames[0], frames[1]);
    EXPECT_GT(step, 0.0) << "the surface moves";
    EXPECT_LE(frame_distance(frames.back(), frames[0]), 1.5 * step) << "the loop closes without a jump";
    // The first and middle frames stand for the whole animation.
    for (size_t f : {size_t{0}, frames.size() / 2}) {
      Seams s = seams(frames[f]);
      // The jump across the wrapped edge is held against the jumps inside the image. With 10
      // inside, up to 13.5 passes; the added 2 leaves some room where the image is almost flat.
      EXPECT_LE(s.wrap_rows, 1.15 * s.inner_rows + 2);
      EXPECT_LE(s.wrap_cols, 1.15 * s.inner_cols + 2);
    }
  }
  // The sea is see-through enough to show the bed, the lava is not.
  EXPECT_LT(sea[0].get(10, 10).a, 250);
  EXPECT_EQ(lava[0].get(10, 10).a, 255);
}

TEST(WorldTextures, GlitterIsBrightSpotsOnBlack) {
  for (const Image& f : make_glitter_frames()) {
    int bright = 0;
    // One index walks all four borders, so the frames have to be square.
    for (int i = 0; i < f.w; ++i) {
      for (eng::Rgba p : {f.get(i, 0), f.get(i, f.h - 1), f.get(0, i), f.get(f.w - 1, i)})
        EXPECT_EQ(p.r + p.g + p.b, 0) << "border stays black under additive blending";
    }
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) bright += f.get(x, y).r > 180;
    EXPECT_GT(bright, 3);
    // Under a twentieth of the pixels may be bright: a 64x64 frame would allow 203 at most.
    EXPECT_LT(bright, f.w * f.h / 20) << "spots, not a wash";
  }
}

TEST(WorldTextures, RegisteredUnderTheirNumbers) {
  // Starts from an empty registry so that only this registration can satisfy the checks; the clear
  // at the end keeps it from later tests.
  eng::assets_clear();
  register_world_textures();
  eng::assets_run_generators();
  EXPECT_EQ(eng::background_index_of("tex_blocks"), kBgBlockAtlas);
  EXPECT_EQ(eng::background_width(kBgBlockAtlas), kAtlasSize);
  EXPECT_EQ(eng::background_height(kBgBlockAtlas), kAtlasSize);
  // Together with the size check above, this ties the tile size and the tile count to the atlas
  // size.
  EXPECT_EQ(eng::background_height(kBgBlockAtlas) / kAtlasTile, kAtlasTiles);
  EXPECT_TRUE(eng::background_exists(kBgGround));
  struct Case {
    int sprite, frames;
  };
  // Code that picks frames by number depends on these counts; sea frames, for example, run from 0
  // to 98.
  for (Case c : {Case{kSprSea, 99}, Case{kSprLava, 31}, Case{kSprSeaBed, 1}, Case{kSprSeaBedFar, 1},
                 Case{kSprGlitter, kGlitterFrames}}) {
    EXPECT_TRUE(eng::sprite_exists(c.sprite)) << c.sprite;
    EXPECT_EQ(eng::sub_count(c.sprite), c.frames) << c.sprite;
  }
  eng::assets_clear();
}

}  // namespace
