#include "world/trees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/random.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

using Cell = std::tuple<int, int, int>;

constexpr int kGrass = 1, kStone = 2, kSnowGrass = 15, kDesertGrass = 16;

class Trees : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    eng::seed(11);
    world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
    update_sides();
    init_shadow();
    // One-cell tree templates plus a cell beside the anchor, so a replay can be recognised.
    roots.put_data("TreeBig.txt", "a130@128#5$17&\na131@128#6$28&\n");
    roots.put_data("treeFir.txt", "a61@154#7$18&\na61@155#7$29&\n");
  }
  void TearDown() override { global.reset(); }

  // A column of stone whose top cell at level `top` holds `ground`.
  static void Column(int x, int y, int top, int ground) {
    for (int z = 0; z < top; ++z) add_block(x, y, z, kStone);
    add_block(x, y, top, ground);
  }

  // Solid cells above level `top` within 4 cells of column (x, y).
  static std::set<Cell> Grown(int x, int y, int top) {
    std::set<Cell> out;
    for (int z = top + 1; z < global.cz; ++z)
      for (int j = y - 4; j <= y + 4; ++j)
        for (int i = x - 4; i <= x + 4; ++i)
          if (cell_kind(i, j, z)) out.insert({i, j, z});
    return out;
  }
};

using Stamper = void (*)(int, int);

TEST_F(Trees, StoneGroundGrowsOnlyTheSwampTree) {
  const std::pair<const char*, Stamper> stampers[] = {{"treeFir", treeFir},         {"treeBirch", treeBirch},
                                                      {"treeFirLong", treeFirLong}, {"treeFirSavanna", treeFirSavanna},
                                                      {"treeFirSwamp", treeFirSwamp}};
  int x = 20;
  for (const auto& [name, stamp] : stampers) {
    SCOPED_TRACE(name);
    Column(x, 50, 10, kStone);
    stamp(x, 50);
    EXPECT_EQ(Grown(x, 50, 10).empty(), std::string(name) != "treeFirSwamp");
    x += 20;
  }
}

TEST_F(Trees, BirchNeedsATopOfFour) {
  Column(30, 30, 3, kGrass);
  treeBirch(30, 30);
  EXPECT_TRUE(Grown(30, 30, 3).empty());
  Column(60, 30, 4, kGrass);
  treeBirch(60, 30);
  for (int z = 5; z <= 9; ++z) {
    const int k = cell_kind(60, 30, z);
    EXPECT_TRUE(k == 17 || k == 18) << "level " << z << " kind " << k;
  }
}

TEST_F(Trees, BirchLeavesFollowTheGround) {
  // Many birches, so every crown shape turns up on both grounds.
  std::set<int> grass_leaves, snow_leaves;
  for (int i = 0; i < 24; ++i) {
    const int x = 10 + 10 * (i % 12), y = i < 12 ? 40 : 120;
    const bool snow = i % 2;
    Column(x, y, 6, snow ? kSnowGrass : kGrass);
    treeBirch(x, y);
    for (const auto& [cx, cy, cz] : Grown(x, y, 6))
      if (cz > 11 || cx != x || cy != y) (snow ? snow_leaves : grass_leaves).insert(cell_kind(cx, cy, cz));
  }
  EXPECT_EQ(snow_leaves, std::set<int>({41}));
  EXPECT_EQ(grass_leaves, std::set<int>({27, 29}));
}

TEST_F(Trees, FirLongReplaysBothTemplatesOnSnowOnly) {
  Column(40, 40, 8, kGrass);
  treeFirLong(40, 40);
  EXPECT_EQ(cell_kind(40, 40, 9), 18);  // the fir's anchor
  EXPECT_EQ(cell_kind(40, 41, 9), 29);
  EXPECT_EQ(cell_kind(41, 40, 10), 0);  // no big tree

  Column(80, 40, 8, kSnowGrass);
  treeFirLong(80, 40);
  EXPECT_EQ(cell_kind(80, 40, 9), 17);  // the big tree, replayed second, on the same anchor
  EXPECT_EQ(cell_kind(80, 41, 9), 29);
  EXPECT_EQ(cell_kind(81, 40, 10), 28);

  Column(120, 40, 2, kSnowGrass);  // too low
  treeFirLong(120, 40);
  EXPECT_TRUE(Grown(120, 40, 2).empty());
}

TEST_F(Trees, BuiltTreesSpareACliffTemplateTreesOverwriteIt) {
  // A cliff one column east of each tree, rising well above the crowns.
  for (int x : {50, 100}) {
    Column(x, 60, 5, kGrass);
    for (int z = 0; z < 20; ++z) add_block(x + 1, 60, z, kStone);
  }
  treeBirch(50, 60);
  for (int z = 0; z < 20; ++z) EXPECT_EQ(cell_kind(51, 60, z), kStone) << z;
  treeFir(100, 60);
  EXPECT_EQ(cell_kind(101, 60, 7), 28);  // the big tree's side cell, written over the stone
}

TEST_F(Trees, SavannaAndSwampShapes) {
  struct Case {
    Stamper stamp;
    int ground, trunk, crown;
  };
  const Case cases[] = {{treeFirSavanna, kDesertGrass, 17, 32}, {treeFirSwamp, kStone, 18, 64},
                        {treeBirch, kDesertGrass, 17, 32}};  // a birch on desert hands over
  const Cell trunk[] = {{0, 0, 1}, {0, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {0, 0, 4}, {-1, 0, 5}};
  const Cell crown[] = {{-2, 0, 6}, {2, 0, 6}, {0, -2, 6}, {0, 2, 6}};
  int x = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trunk * 100 + c.crown);
    const int y = 90, top = 10;
    Column(x, y, top, c.ground);
    c.stamp(x, y);
    std::set<Cell> want_trunk, want_crown;
    for (const auto& [dx, dy, dz] : trunk) want_trunk.insert({x + dx, y + dy, top + dz});
    for (const auto& [cx, cy, cz] : crown)
      for (int k = -1; k <= 1; ++k)
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i)
            if (std::sqrt(i * i + j * j + k * k) < 1.5 && !want_trunk.count({x + cx + i, y + cy + j, top + cz + k}))
              want_crown.insert({x + cx + i, y + cy + j, top + cz + k});
    std::set<Cell> got_trunk, got_crown;
    for (const Cell& g : Grown(x, y, top)) {
      const int k = cell_kind(std::get<0>(g), std::get<1>(g), std::get<2>(g));
      (k == c.trunk ? got_trunk : got_crown).insert(g);
      if (k != c.trunk) {
        EXPECT_EQ(k, c.crown);
      }
    }
    EXPECT_EQ(got_trunk, want_trunk);
    EXPECT_EQ(got_crown, want_crown);
    x += 30;
  }
}

TEST_F(Trees, SavannaNeedsTopSevenAndDesert) {
  Column(30, 150, 6, kDesertGrass);
  treeFirSavanna(30, 150);
  Column(60, 150, 9, kGrass);
  treeFirSavanna(60, 150);
  EXPECT_TRUE(Grown(30, 150, 6).empty());
  EXPECT_TRUE(Grown(60, 150, 9).empty());
}

TEST_F(Trees, CrownAboveTheTopLevelIsCut) {
  Column(70, 200, 28, kDesertGrass);
  treeFirSavanna(70, 200);
  EXPECT_EQ(cell_kind(70, 200, 29), 17);
  EXPECT_EQ(cell_kind(71, 200, 31), 17);
  EXPECT_EQ(get_max_z(72, 200), 0);  // the rest of the trunk and the crown lie above level 31
  EXPECT_EQ(get_max_z(68, 200), 0);
  Column(100, 200, 29, kGrass);
  treeBirch(100, 200);  // trunk to level 34, clumps at 35 and 38: only the trunk's foot fits
  EXPECT_NE(cell_kind(100, 200, 31), 0);
  EXPECT_EQ(get_max_z(100, 200), 31);
}

TEST_F(Trees, BorderColumnsReadTopZero) {
  for (int x : {0, 255}) {
    Column(x, 100, 12, kStone);
    treeFirSwamp(x, 100);
    EXPECT_TRUE(Grown(x, 100, 12).empty()) << x;
  }
}

}  // namespace
