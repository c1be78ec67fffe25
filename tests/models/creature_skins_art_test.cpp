// The creature skins: every sheet with its images at the skin size, hard alpha everywhere (opaque, or
// cut out where the shape is see-through), the cut-outs where the models need them, and a wound
// overlay that only grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets.h"
#include "models/creature_skins.h"
#include "models/humanoid_art.h"
#include "models/humanoid_skins_art.h"
#include "models/rig_skins_art.h"

namespace {

constexpr int N = kLookTexSize;
constexpr int kTeeth = 11, kInnerMembrane = 17, kOuterMembrane = 18;

struct Sheet {
  int sprite, images;
  std::vector<int> cut_out;  // the images with see-through pixels
};

std::vector<Sheet> sheets() {
  std::vector<Sheet> s;
  const std::vector<int> people = {kSkinDragontamer, kSkinBanditBoss, kSkinZeus, kSkinHades, kSkinKing,
                                   kSkinGolem,       kSkinGolemBoss,  kSkinWitch, kSkinPrincess, kSkinStalker};
  for (int spr : people) s.push_back({spr, kSkinImages, {}});
  for (int k = 0; k < kSkinVillagerCount; ++k) s.push_back({kSkinVillagerFirst + k, kSkinImages, {}});
  for (int k = 0; k < kSkinBanditCount; ++k) s.push_back({kSkinBanditFirst + k, kSkinImages, {}});
  for (int k = 0; k < kSkinUndeadCount; ++k) s.push_back({kSkinUndeadFirst + k, kSkinImages, {}});
  s.push_back({kSkinForester, kForesterSkinImages, {}});
  std::vector<int> every_wound;
  for (int k = 0; k < kWoundStages; ++k) every_wound.push_back(k);
  s.push_back({kSprWounds, kWoundStages, every_wound});
  for (int k = 0; k < kSkinTriceratopsCount; ++k) s.push_back({kSkinTriceratopsFirst + k, kQuadrupedSkinImages, {}});
  for (int k = 0; k < kSkinStegosaurusCount; ++k) s.push_back({kSkinStegosaurusFirst + k, kQuadrupedSkinImages, {}});
  s.push_back({kSkinPterodactyl, kPterodactylSkinImages, {}});
  const std::vector<int> reptile_cuts = {kTeeth, kInnerMembrane, kOuterMembrane};
  for (int spr : {kSkinBiped, kSkinBipedDark}) s.push_back({spr, kBipedSkinImages, reptile_cuts});
  for (int k = 0; k < kSkinDragonCount; ++k) s.push_back({kSkinDragonFirst + k, kBipedSkinImages, reptile_cuts});
  return s;
}

class CreatureSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::assets_clear();
    register_humanoid_skins_art();
    register_rig_skins_art();
    eng::assets_run_generators();
  }
  void TearDown() override { eng::assets_clear(); }
  static int alpha(int spr, int i, int x, int y) { return eng::sprite_frame(spr, i).get(x, y).a; }
  static int opaque_pixels(int spr, int i) {
    int n = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) n += alpha(spr, i, x, y) == 255;
    return n;
  }
};

TEST_F(CreatureSkins, EverySheetHasItsImagesInHardAlpha) {
  for (const Sheet& s : sheets()) {
    SCOPED_TRACE(s.sprite);
    ASSERT_EQ(eng::sub_count(s.sprite), s.images);
    EXPECT_EQ(eng::sprite_width(s.sprite), N);
    EXPECT_EQ(eng::sprite_height(s.sprite), N);
    for (int i = 0; i < s.images; ++i) {
      SCOPED_TRACE(i);
      int clear = 0, between = 0;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
          const int a = alpha(s.sprite, i, x, y);
          clear += a == 0;
          between += a != 0 && a != 255;
        }
      EXPECT_EQ(between, 0);  // nothing that the 210 alpha test would cut half-way
      const bool cut = std::count(s.cut_out.begin(), s.cut_out.end(), i) > 0;
      if (cut) {
        EXPECT_GT(clear, 0);
      } else {
        EXPECT_EQ(clear, 0);
      }
    }
  }
}

// Teeth and membranes show their shape: the membrane's spar along the left edge, the outer panel
// narrowing to its tip; the tooth strip reads the same either way up (turned over, it is itself
// shifted along by half a tooth).
TEST_F(CreatureSkins, CutOutsKeepTheirShape) {
  for (int spr : {kSkinBiped, kSkinDragonFirst, kSkinDragonFirst + 2}) {
    SCOPED_TRACE(spr);
    for (int y = 0; y < N; ++y) {
      EXPECT_EQ(alpha(spr, kInnerMembrane, 0, y), 255);
      EXPECT_EQ(alpha(spr, kOuterMembrane, 0, y), 255);
    }
    EXPECT_EQ(alpha(spr, kOuterMembrane, N - 2, N - 2), 0);
    EXPECT_GT(opaque_pixels(spr, kInnerMembrane), opaque_pixels(spr, kOuterMembrane));

    const eng::Image& strip = eng::sprite_frame(spr, kTeeth);
    eng::Image turned = strip;
    turned.flip_vertical();
    bool reads_turned = false;
    for (int shift = 1; shift < N && !reads_turned; ++shift) {
      bool same = true;
      for (int y = 0; y < N && same; ++y)
        for (int x = 0; x < N && same; ++x) same = turned.get(x, y) == strip.get((x + shift) % N, y);
      reads_turned = same;
    }
    EXPECT_TRUE(reads_turned);
  }
}

// Stage 0 is empty and every stage keeps the marks of the one before and adds more.
TEST_F(CreatureSkins, WoundsOnlyGrow) {
  EXPECT_EQ(opaque_pixels(kSprWounds, 0), 0);
  for (int k = 1; k < kWoundStages; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(opaque_pixels(kSprWounds, k), opaque_pixels(kSprWounds, k - 1));
    int lost = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) lost += alpha(kSprWounds, k - 1, x, y) == 255 && alpha(kSprWounds, k, x, y) != 255;
    EXPECT_EQ(lost, 0);
  }
}

// Each person has a face of their own (it is also their marker on the map).
TEST_F(CreatureSkins, NoTwoPeopleShareAFace) {
  std::vector<int> people;
  for (const Sheet& s : sheets())
    if (s.images == kSkinImages) people.push_back(s.sprite);
  for (size_t a = 0; a < people.size(); ++a)
    for (size_t b = a + 1; b < people.size(); ++b)
      EXPECT_NE(eng::sprite_frame(people[a], 0).rgba, eng::sprite_frame(people[b], 0).rgba) << people[a] << " " << people[b];
}

}  // namespace
