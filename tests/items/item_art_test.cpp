/*
 * Paints the item icon sheets and checks their size, look, repeatability and registration as
 * sprites. A table of expected sheet numbers, image counts and names drives the loops, and the
 * tests share one painted copy of the sheets, built when a test first asks for it. The determinism
 * test paints again and compares with that copy; the sprite test registers the sheets with the
 * engine and compares the last frame of each.
 */
#include "items/item_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "items/item_ref.h"

namespace {

struct SheetCase {
  int sheet;
  int images;
  const char* name;
};

constexpr SheetCase kSheets[] = {
    {126, 64, "blocks"},      {127, 73, "items"},          {113, 29, "spr_weapons"},
    {115, 11, "spr_arrows"},  {116, 36, "spr_armor"},      {117, 36, "spr_armor_lite"},
};

// Painted once for the whole suite: painting all six sheets is the slow part.
const std::vector<eng::Image>& sheet(int number) {
  // The lambda runs on the first call only. Entry i of the cache belongs to kSheets[i], so both
  // must keep the same order.
  static std::vector<std::vector<eng::Image>> cache = [] {
    std::vector<std::vector<eng::Image>> all;
    for (const SheetCase& s : kSheets) all.push_back(item_sheet_images(s.sheet));
    return all;
  }();
  for (size_t i = 0; i < std::size(kSheets); ++i)
    if (kSheets[i].sheet == number) return cache[i];
  // An unlisted number yields an empty vector, so a caller must not index the result without
  // knowing that the number is in kSheets.
  static const std::vector<eng::Image> none;
  return none;
}

// Judges by the strongest channel and ignores alpha: (40, 40, 40) is dark, (41, 0, 0) is not.
bool dark(eng::Rgba c) { return std::max({c.r, c.g, c.b}) <= 40; }

// Walks the area of the first image, so both images are expected to have the same size.
int differing_pixels(const eng::Image& a, const eng::Image& b) {
  int n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) n += a.get(x, y) == b.get(x, y) ? 0 : 1;
  return n;
}

TEST(ItemArtSheets, EverySheetHasItsImagesAt32Pixels) {
  for (const SheetCase& s : kSheets) {
    SCOPED_TRACE(s.sheet);
    const auto& images = sheet(s.sheet);
    ASSERT_EQ(static_cast<int>(images.size()), s.images);
    for (const eng::Image& img : images) {
      EXPECT_EQ(img.w, kItemIconSize);
      EXPECT_EQ(img.h, kItemIconSize);
    }
    EXPECT_STREQ(item_sheet_name(s.sheet), s.name);
  }
  EXPECT_TRUE(item_sheet_images(114).empty());
  EXPECT_STREQ(item_sheet_name(0), "");
}

// Every icon is crisp (no half-transparent pixels), has a body, and its silhouette is a dark outline:
// any visible pixel next to a clear one, or on the image's edge, is dark.
TEST(ItemArtSheets, EveryIconIsOpaqueWithADarkOutline) {
  for (const SheetCase& s : kSheets) {
    const auto& images = sheet(s.sheet);
    for (size_t i = 0; i < images.size(); ++i) {
      SCOPED_TRACE(std::to_string(s.sheet) + "/" + std::to_string(i));
      const eng::Image& img = images[i];
      int opaque = 0, bright = 0, edge_faults = 0, half = 0;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
          const eng::Rgba c = img.get(x, y);
          if (c.a != 0 && c.a != 255) ++half;
          if (c.a == 0) continue;
          ++opaque;
          if (!dark(c)) ++bright;
          // Only the four direct neighbours count, not the diagonals. At x = 0 this asks for
          // column -1, which has to read as clear for a border pixel to count as edge.
          const bool edge = img.get(x - 1, y).a == 0 || img.get(x + 1, y).a == 0 || img.get(x, y - 1).a == 0 ||
                            img.get(x, y + 1).a == 0;
          if (edge && !dark(c)) ++edge_faults;
        }
      EXPECT_EQ(half, 0);
      EXPECT_EQ(edge_faults, 0);
      EXPECT_GE(opaque, 80);
      EXPECT_GE(bright, 40);  // something besides the outline shows on a dark cell
    }
  }
}

TEST(ItemArtSheets, ImagesWithinASheetArePairwiseDistinct) {
  for (const SheetCase& s : kSheets) {
    const auto& images = sheet(s.sheet);
    for (size_t i = 0; i < images.size(); ++i)
      for (size_t j = i + 1; j < images.size(); ++j) {
        // Since j starts after i, each pair is compared once; a recolour of a few pixels is not
        // enough to pass.
        EXPECT_GE(differing_pixels(images[i], images[j]), 20)
            << s.sheet << "/" << i << " looks like " << s.sheet << "/" << j;
      }
  }
}

TEST(ItemArtSheets, PaintingIsDeterministic) {
  for (const SheetCase& s : kSheets) {
    const std::vector<eng::Image> again = item_sheet_images(s.sheet);
    const auto& first = sheet(s.sheet);
    // Stops here on a size mismatch, because the loop below indexes both vectors with the same i.
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].rgba, first[i].rgba) << s.sheet << "/" << i;
  }
}

TEST(ItemArtSheets, SingleIconsMatchTheirSheetAndNonItemsAreEmpty) {
  EXPECT_EQ(item_icon(127, 9).rgba, sheet(127)[9].rgba);
  EXPECT_EQ(item_icon(113, 28).rgba, sheet(113)[28].rgba);
  // Sheet 127 has images 0 to 72, so 73 is the first one past its end.
  EXPECT_TRUE(item_icon(127, 73).empty());
  EXPECT_TRUE(item_icon(126, -1).empty());
  EXPECT_TRUE(item_icon(114, 0).empty());
}

TEST(ItemArtSprites, RegisteredSheetsKeepTheirNumbersNamesAndFrames) {
  eng::assets_clear();
  register_item_sprites();
  // The frames are looked up after the generators have run, so this call has to stay between
  // registration and the checks.
  eng::assets_run_generators();
  for (const SheetCase& s : kSheets) {
    SCOPED_TRACE(s.sheet);
    ASSERT_TRUE(eng::sprite_exists(s.sheet));
    EXPECT_EQ(eng::sprite_index_of(s.name), s.sheet);
    EXPECT_EQ(eng::sub_count(s.sheet), s.images);
    EXPECT_EQ(eng::sprite_width(s.sheet), kItemIconSize);
    EXPECT_EQ(eng::sprite_height(s.sheet), kItemIconSize);
    // Comparing the last frame also shows up a sheet whose frames are shifted by one.
    EXPECT_EQ(eng::sprite_frame(s.sheet, s.images - 1).rgba, sheet(s.sheet).back().rgba);
  }
  eng::assets_clear();
}

}  // namespace
