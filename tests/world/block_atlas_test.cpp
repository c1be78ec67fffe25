// The block atlas: layout, alpha rules, tiling and determinism.
#include "world/block_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "items/item_tables.h"
#include "world/seams.h"

using eng::Image;

namespace {

using namespace block;

// Kinds whose hole share must lie between 0.08 and 0.5 on each face. SnowSpruceLeaves and
// SnowLongLeaves are listed here but not in kSeamless, so their edges are not compared for seams.
const int kLeaves[] = {BirchLongLeaves, BirchLeaves, SpruceLeaves, SnowSpruceLeaves, FruitBush, SnowLongLeaves};

// Kinds whose side tile repeats seamlessly both ways (stacked and side by side).
const int kSeamless[] = {Stone, Iron, Gold, Lapis, Emerald, Ruby, Diamond, Coal, Obsidian, Sand, Wood, BirchWood,
                         SpruceWood, Planks, WoodWall, BlackPlanks, ModernPlanks, BirchLongLeaves, BirchLeaves,
                         SpruceLeaves, FruitBush, Ice, CrackStone, StoneBricks, MossStone, FireplaceStone, Wool,
                         WoolYellow, WoolBlue, WoolGreen, WoolRed, WoolLiteBlue, WoolBlack, WoolViolet, DustHeaven,
                         DustHell};

// Built on the first call and then shared by the tests as a const reference, so the drawing cost
// is paid once per process.
const Image& atlas() {
  static const Image a = make_block_atlas();
  return a;
}

// Column and row count tiles, not pixels: column 5, row 2 starts at pixel (5 * kAtlasTile, 2 *
// kAtlasTile).
Image tile_at(const Image& img, int col, int row) { return img.sub(col * kAtlasTile, row * kAtlasTile, kAtlasTile, kAtlasTile); }

// Walks the alpha bytes, every fourth byte from index 3. The comparison is strict, so a pixel
// whose alpha equals the limit counts as opaque. The image must not be empty, since 0 / 0.0 gives
// NaN.
double below_alpha_fraction(const Image& img, int alpha) {
  int n = 0;
  for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] < alpha;
  return n / double(img.w * img.h);
}

// A pixel counts once if any of its four bytes differs, alpha included and by however little. The
// size of a bounds the loop, so b must hold at least as many pixels.
double differing_fraction(const Image& a, const Image& b) {
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    n += !std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 4, b.rgba.begin() + i);
  return n / double(a.w * a.h);
}

TEST(BlockAtlasLayout, TilesSitAtTheirGroupColumnsAndRows) {
  struct Case {
    int kind, top_col, row;
  };
  // Sixteen kinds share a group of four columns. Kind 50: (50 - 1) / 16 = 3, so its top tile is in
  // column 4 * 3 + 1 = 13, and (50 - 1) % 16 = 1 gives the row.
  const Case cases[] = {{1, 1, 0}, {16, 1, 15}, {17, 5, 0}, {32, 5, 15}, {33, 9, 0}, {50, 13, 1}, {64, 13, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(atlas_tile_row(c.kind), c.row);
    EXPECT_EQ(atlas_tile_column(c.kind, kTileTop), c.top_col);
    EXPECT_EQ(atlas_tile_column(c.kind, kTileSide), c.top_col + 1);
    EXPECT_EQ(atlas_tile_column(c.kind, kTileBottom), c.top_col + 2);
  }
  // Kinds run from 1 to 64 and faces from 0 to 2. One step past either end must give -1 from the
  // lookups and an empty image from block_tile.
  EXPECT_EQ(atlas_tile_row(0), -1);
  EXPECT_EQ(atlas_tile_row(65), -1);
  EXPECT_EQ(atlas_tile_column(1, 3), -1);
  EXPECT_EQ(atlas_tile_column(1, -1), -1);
  EXPECT_TRUE(block_tile(0, kTileTop).empty());
  EXPECT_TRUE(block_tile(65, kTileTop).empty());
  EXPECT_TRUE(block_tile(1, 3).empty());
}

TEST(BlockAtlasLayout, AtlasHoldsEveryTileWhereTheMeshReadsIt) {
  ASSERT_EQ(atlas().w, kAtlasSize);
  ASSERT_EQ(atlas().h, kAtlasSize);
  for (int kind = 1; kind <= kAtlasKinds; ++kind) {
    SCOPED_TRACE(kind);
    const int row = atlas_tile_row(kind);
    for (int face = kTileTop; face <= kTileBottom; ++face) {
      Image t = block_tile(kind, face);
      ASSERT_EQ(t.w, kAtlasTile);
      ASSERT_EQ(t.h, kAtlasTile);
      EXPECT_EQ(tile_at(atlas(), atlas_tile_column(kind, face), row).rgba, t.rgba) << "face " << face;
    }
    // The spare column before each group carries the top tile, so filtering at its edge stays on the block.
    EXPECT_EQ(tile_at(atlas(), atlas_tile_column(kind, kTileTop) - 1, row).rgba, block_tile(kind, kTileTop).rgba);
  }
}

TEST(BlockAtlasLayout, EachLookIsDrawnForTheItemTablesName) {
  ItemTables tables;
  SetNames(tables);
  // Kinds count from 1 but the names on the sheet from 0, hence kind - 1. SetNames has to run
  // first to fill the tables.
  for (int kind = 1; kind <= kAtlasKinds; ++kind)
    EXPECT_EQ(block_look_name(kind), tables.oName(kSheetBlocks, kind - 1)) << "kind " << kind;
  EXPECT_EQ(block_look_name(0), "");
}

// Works in both directions: an opaque kind fails on a single pixel below the reference, and a
// see-through kind fails if none of its three faces has one.
TEST(BlockAtlasAlpha, ExactlyTheSeeThroughKindsHaveHoles) {
  for (int kind = 1; kind <= kAtlasKinds; ++kind) {
    bool holes = false;
    for (int face = kTileTop; face <= kTileBottom; ++face)
      holes = holes || below_alpha_fraction(block_tile(kind, face), kAlphaTestRef) > 0;
    EXPECT_EQ(holes, block_see_through(kind)) << "kind " << kind;
  }
}

TEST(BlockAtlasAlpha, LeavesHaveHolesYetStayMostlyLeaf) {
  for (int kind : kLeaves)
    for (int face = kTileTop; face <= kTileBottom; ++face) {
      const double holes = below_alpha_fraction(block_tile(kind, face), kAlphaTestRef);
      EXPECT_GT(holes, 0.08) << "kind " << kind << " face " << face;
      EXPECT_LT(holes, 0.5) << "leaves stay mostly leaf: kind " << kind << " face " << face;
    }
}

TEST(BlockAtlasAlpha, GlassAndCobwebAreMostlySeeThrough) {
  for (int kind : {Glass, Cobweb})
    for (int face = kTileTop; face <= kTileBottom; ++face)
      EXPECT_GT(below_alpha_fraction(block_tile(kind, face), kAlphaTestRef), 0.75) << "kind " << kind;
}

TEST(BlockAtlasLooks, EveryTileDiffersFromItsNeighbours) {
  // Columns start at 4 * group + 1 to skip the spare column, which repeats the top tile and would
  // show no difference at all.
  for (int group = 0; group < kAtlasTiles / 4; ++group)
    for (int row = 0; row < kAtlasTiles; ++row)
      for (int col = 4 * group + 1; col <= 4 * group + 3; ++col) {
        SCOPED_TRACE(testing::Message() << "col " << col << " row " << row);
        Image t = tile_at(atlas(), col, row);
        // The third face has no further face in its group, so it is compared only with the tile
        // below it.
        if (col < 4 * group + 3) {  // another face of the same kind: it may share the material, not the picture
          EXPECT_GT(differing_fraction(t, tile_at(atlas(), col + 1, row)), 0.01);
        }
        // The last row has no tile below. A vertical neighbour is another kind, so the demand is
        // ten times that between faces of one kind.
        if (row + 1 < kAtlasTiles) {
          EXPECT_GT(differing_fraction(t, tile_at(atlas(), col, row + 1)), 0.1);
        }
      }
  // No two kinds share a side, even the three woods and the eight wools.
  std::vector<Image> sides;
  // Index i holds kind i + 1, which is why the failure message adds 1 to both indices.
  for (int kind = 1; kind <= kAtlasKinds; ++kind) sides.push_back(block_tile(kind, kTileSide));
  for (size_t a = 0; a < sides.size(); ++a)
    for (size_t b = a + 1; b < sides.size(); ++b)
      EXPECT_GT(differing_fraction(sides[a], sides[b]), 0.1) << "kinds " << a + 1 << " and " << b + 1;
}

TEST(BlockAtlasLooks, RepeatingSurfacesHaveNoSeams) {
  for (int kind : kSeamless)
    for (int face : {kTileTop, kTileSide}) {
      // The step across the wrap may exceed the step inside the tile by 15 percent plus 4: an
      // inner value of 20 allows 27. The constant keeps nearly flat tiles, with inner values close
      // to 0, from failing on tiny differences.
      Seams s = seams(block_tile(kind, face));
      EXPECT_LE(s.wrap_rows, 1.15 * s.inner_rows + 4) << "stacked seam, kind " << kind << " face " << face;
      EXPECT_LE(s.wrap_cols, 1.15 * s.inner_cols + 4) << "side-by-side seam, kind " << kind << " face " << face;
    }
}

TEST(BlockAtlasLooks, NamedColoursShow) {
  // Averages each colour channel on the 0 to 255 scale. Alpha is ignored, so a transparent pixel
  // weighs as much as an opaque one.
  auto mean = [](const Image& img) {
    double r = 0, g = 0, b = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) r += img.rgba[i], g += img.rgba[i + 1], b += img.rgba[i + 2];
    const double n = img.w * img.h;
    return std::array<double, 3>{r / n, g / n, b / n};
  };
  auto grass_top = mean(block_tile(Grass, kTileTop));
  EXPECT_GT(grass_top[1], grass_top[0] + 30) << "grass is green on top";
  auto grass_side = mean(block_tile(Grass, kTileSide));
  EXPECT_GT(grass_side[0], grass_side[2] + 20) << "and earthy on the sides";
  auto red = mean(block_tile(WoolRed, kTileSide)), blue = mean(block_tile(WoolBlue, kTileSide));
  EXPECT_GT(red[0], red[2] + 60);
  EXPECT_GT(blue[2], blue[0] + 60);
  auto snow = mean(block_tile(SnowGrass, kTileTop));
  // Testing the lowest channel asks for brightness and a near-neutral tint together: a bright
  // yellow would fail on its blue.
  EXPECT_GT(std::min({snow[0], snow[1], snow[2]}), 200.0);
}

TEST(BlockAtlasDeterminism, SameCallSamePixels) {
  // Draws a second atlas and compares it with the cached one byte for byte, so any state carried
  // from one build into the next would show up as a mismatch.
  EXPECT_EQ(make_block_atlas().rgba, atlas().rgba);
  EXPECT_EQ(block_tile(BirchLongLeaves, kTileSide).rgba, block_tile(BirchLongLeaves, kTileSide).rgba);
}

}  // namespace
