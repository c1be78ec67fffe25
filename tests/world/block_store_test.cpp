/*
 * Checks that edits to a block world keep four things in step: the kind in each cell, the mask of
 * its visible faces, the top solid level of each column and the dirty flag of each chunk. Most
 * tests build a layered world in global through MakeWorld, edit it with the free functions and
 * compare the result with worked-out values or with store_checks. The order in MakeWorld matters:
 * cells are filled first, then masks and tops are made, then the flags are cleared. The bulk
 * removal tests instead run two separate stores side by side, one edited sphere by sphere with the
 * plain brush, and require equal results.
 */
#include "world/block_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/random.h"
#include "global.h"
#include "world/store_checks.h"

namespace {

using Chunk = std::tuple<int, int, int>;

constexpr int kStone = block::Stone;

// Inside this namespace the fixture hides the store class of the same name, which is why the tests
// below write ::BlockStore when they mean the store.
class BlockStore : public ::testing::Test {
 protected:
  // The world lives in global and would outlast the test, so it is reset here.
  void TearDown() override { global.reset(); }

  // A 256 x 256 world of `levels` levels whose lowest `filled` levels are solid, generated the way
  // the terrain generators do it, with every chunk flag cleared afterwards.
  static void MakeWorld(int levels, int filled) {
    world_init(256, 256, levels, kCellSize, kChunkCells, 7, 512, 32);
    // Must come before init_shadow: once the column tops exist, fill_level no longer changes
    // cells. With filled = 0 the loop does nothing and the world stays air.
    for (int z = 0; z < filled; ++z) global.blocks.fill_level(z, kStone);
    update_sides();
    init_shadow();
    // world_init leaves every chunk dirty. Without this, DirtyChunks would report the whole world
    // instead of the chunks touched by an edit.
    ClearDirty();
  }

  static void ClearDirty() { store_checks::clear_dirty(global.blocks); }

  // Gathers the raised flags as (chunk x, chunk y, chunk level), although the tables are indexed
  // by level first. A set makes the comparison independent of the order of visiting.
  static std::set<Chunk> DirtyChunks() {
    std::set<Chunk> out;
    for (int k = 0; k < global.model_update.count(); ++k)
      for (int j = 0; j < global.model_update[k].height(); ++j)
        for (int i = 0; i < global.model_update[k].width(); ++i)
          if (global.model_update[k].get(i, j)) out.insert({i, j, k});
    return out;
  }

  // Scans a cube of side 2 * reach + 1 around the cell. Cells outside the world are skipped, so a
  // count of kind 0 covers only air that is really in the world.
  static int CountKind(int kind, int x, int y, int z, int reach) {
    int n = 0;
    for (int px = x - reach; px <= x + reach; ++px)
      for (int py = y - reach; py <= y + reach; ++py)
        for (int pz = z - reach; pz <= z + reach; ++pz)
          if (px >= 0 && py >= 0 && pz >= 0 && px < global.cx && py < global.cy && pz < global.cz &&
              cell_kind(px, py, pz) == kind)
            ++n;
    return n;
  }
};

TEST_F(BlockStore, WorldInitBuildsAnAirWorldWithEveryChunkDirty) {
  struct Case {
    int levels, chunk_levels;
  };
  for (const Case c : {Case{16, 2}, Case{24, 3}, Case{32, 4}}) {
    SCOPED_TRACE(c.levels);
    world_init(256, 256, c.levels, kCellSize, kChunkCells, 7, 512, 32);
    EXPECT_EQ(global.cx, 256);
    EXPECT_EQ(global.cy, 256);
    EXPECT_EQ(global.cz, c.levels);
    EXPECT_EQ(global.size, 16);
    EXPECT_EQ(global.model_size, 8);
    EXPECT_EQ(global.texture, 7);
    EXPECT_EQ(global.tex_height, 16);
    ASSERT_EQ(global.layer.count(), c.levels);
    ASSERT_EQ(global.sides.count(), c.levels);
    EXPECT_TRUE(global.shadow.empty());  // made by init_shadow
    ASSERT_EQ(global.model.count(), c.chunk_levels);
    ASSERT_EQ(global.model_update.count(), c.chunk_levels);
    EXPECT_EQ(global.model[c.chunk_levels - 1].width(), 32);
    // A chunk spans 8 cells each way, so 256 cells give 32 chunks per side. With 24 levels there
    // are 3 chunk levels and 32 * 32 * 3 = 3072 flags.
    EXPECT_EQ(DirtyChunks().size(), 32u * 32u * static_cast<unsigned>(c.chunk_levels));
    // Reach 8 around level 8 covers levels 0 to 16, that is 17 of them. A world of 16 levels cuts
    // off the last one, hence the min: 17 * 17 * 16 = 4624 cells of air.
    EXPECT_EQ(CountKind(0, 128, 128, 8, 8), 17 * 17 * std::min(c.levels, 17));
  }
}

TEST_F(BlockStore, UpdateSidesShowsFacesOnTheWorldBoundary) {
  MakeWorld(16, 4);
  struct Case {
    int x, y, z, mask;
  };
  // Levels 0 to 3 are solid, so a cell shows a face where it borders air above level 3 or the edge
  // of the world. Corner cells combine the bits of three open sides.
  const Case cases[] = {
      {100, 100, 1, 0},                              // enclosed
      {0, 100, 1, kFaceNegX},   {255, 100, 1, kFacePosX},
      {100, 0, 1, kFaceNegY},   {100, 255, 1, kFacePosY},
      {100, 100, 0, kFaceBottom}, {100, 100, 3, kFaceTop},
      {0, 0, 0, kFaceNegX | kFaceNegY | kFaceBottom},
      {255, 255, 3, kFacePosX | kFacePosY | kFaceTop},
      {100, 100, 4, 0},                              // air
  };
  for (const Case& c : cases) EXPECT_EQ(cell_sides(c.x, c.y, c.z), c.mask) << c.x << "," << c.y << "," << c.z;

  MakeWorld(16, 16);  // solid to the top: the top level's top face counts as visible
  EXPECT_EQ(cell_sides(100, 100, 15), kFaceTop);
}

TEST_F(BlockStore, RemovingAndAddingBackRestoresEveryMask) {
  MakeWorld(16, 16);
  // Holds copies of the masks of the untouched world, the baseline for every case below.
  std::vector<CellGrid> before;
  for (int z = 0; z < 16; ++z) before.push_back(global.sides[z]);

  struct Case {
    int x, y, z;
  };
  const Case cases[] = {{100, 100, 7}, {0, 50, 3}, {255, 50, 3}, {50, 0, 3},  {50, 255, 3},
                        {50, 50, 0},   {50, 50, 15}, {0, 0, 0},  {255, 255, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    ASSERT_EQ(remove_block(c.x, c.y, c.z), kStone);
    EXPECT_EQ(cell_sides(c.x, c.y, c.z), 0);
    // Each neighbour now shows the face that looks into the hole, and nothing else changed.
    const struct {
      int dx, dy, dz, bit;
    } around[] = {{-1, 0, 0, kFacePosX}, {1, 0, 0, kFaceNegX}, {0, -1, 0, kFacePosY},
                  {0, 1, 0, kFaceNegY},  {0, 0, -1, kFaceTop}, {0, 0, 1, kFaceBottom}};
    for (const auto& n : around) {
      const int nx = c.x + n.dx, ny = c.y + n.dy, nz = c.z + n.dz;
      // A hole on the border has fewer than six neighbours inside the world.
      if (nx < 0 || ny < 0 || nz < 0 || nx > 255 || ny > 255 || nz > 15) continue;
      // The bit is added to the old mask because a border neighbour may already show a face.
      // Removing (0, 50, 3) leaves (0, 49, 3) with its old kFaceNegX plus the new kFacePosY.
      EXPECT_EQ(cell_sides(nx, ny, nz), before[static_cast<std::size_t>(nz)].get(nx, ny) | n.bit);
    }
    // The block goes back before the next case, because the saved masks describe the full world
    // and stay the baseline.
    ASSERT_EQ(add_block(c.x, c.y, c.z, kStone), 1);
  }
  for (int z = 0; z < 16; ++z) EXPECT_TRUE(global.sides[z] == before[static_cast<std::size_t>(z)]) << z;
}

TEST_F(BlockStore, AddingBesideABlockHidesTheSharedFaces) {
  MakeWorld(16, 4);
  ASSERT_EQ(add_block(10, 10, 4, 5), 1);
  // 63 has all six face bits set. The block stands on level 3, so only its bottom is hidden.
  EXPECT_EQ(cell_sides(10, 10, 4), 63 - kFaceBottom);
  EXPECT_EQ(cell_sides(10, 10, 3), 0);  // lost its top face
  // The new block is the neighbour at x + 1, so the two lose opposite faces: this one its
  // kFaceNegX, the older one its kFacePosX.
  ASSERT_EQ(add_block(11, 10, 4, 5), 1);
  EXPECT_EQ(cell_sides(11, 10, 4), 63 - kFaceBottom - kFaceNegX);
  EXPECT_EQ(cell_sides(10, 10, 4), 63 - kFaceBottom - kFacePosX);
  EXPECT_EQ(remove_block(11, 10, 4), 5);
  EXPECT_EQ(cell_sides(10, 10, 4), 63 - kFaceBottom);
  // The stone under the removed block is open to the air again and gets its top face back.
  EXPECT_EQ(cell_sides(11, 10, 3), kFaceTop);
}

TEST_F(BlockStore, OverwritingASolidCellChangesOnlyItsKindAndChunk) {
  MakeWorld(16, 4);
  const int mask = cell_sides(100, 100, 3);
  EXPECT_EQ(add_block(100, 100, 3, 9), 1);
  EXPECT_EQ(cell_kind(100, 100, 3), 9);
  EXPECT_EQ(cell_sides(100, 100, 3), mask);
  EXPECT_EQ(global.shadow.get(100, 100), 3);
  // 100 / 8 = 12 and 3 / 8 = 0. The cell lies inside its chunk, touching no chunk border, and the
  // column top stays at 3, so one flag is enough.
  EXPECT_EQ(DirtyChunks(), (std::set<Chunk>{{12, 12, 0}}));

  ClearDirty();
  // Unlike add_block, add_block_solid refuses an occupied cell: it returns 0 and raises no flag.
  EXPECT_EQ(add_block_solid(100, 100, 3, 5), 0);
  EXPECT_EQ(cell_kind(100, 100, 3), 9);
  EXPECT_TRUE(DirtyChunks().empty());
  EXPECT_EQ(add_block_solid(100, 100, 4, 5), 1);
  EXPECT_EQ(cell_kind(100, 100, 4), 5);
}

TEST_F(BlockStore, EditsOutsideTheWorldOrWithNoBlockKindChangeNothing) {
  MakeWorld(16, 4);
  struct Case {
    int x, y, z, kind;
  };
  // Six rows step just outside the world along one axis each; the other four name real cells with
  // a kind outside 1 to 64. The value 300 would become 44, a valid kind, if it were cut to a byte
  // before the range check, and its row aims at a stone cell so that a wrong write would show.
  const Case cases[] = {{-1, 5, 5, 1}, {256, 5, 5, 1}, {5, -1, 5, 1}, {5, 256, 5, 1}, {5, 5, -1, 1},
                        {5, 5, 16, 1}, {5, 5, 5, 0},   {5, 5, 5, 65}, {5, 5, 5, -3},  {5, 5, 2, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " kind " << c.kind);
    EXPECT_EQ(add_block(c.x, c.y, c.z, c.kind), 0);
    EXPECT_EQ(add_block_solid(c.x, c.y, c.z, c.kind), 0);
  }
  for (const Case& c : cases) {
    // Only the rows with kind 1 lie outside the world. Removing at the others would reach real
    // cells and take the stone at (5, 5, 2).
    if (c.kind == 1) {
      EXPECT_EQ(remove_block(c.x, c.y, c.z), 0);
    }
  }
  EXPECT_EQ(remove_block(5, 5, 10), 0);  // already air
  EXPECT_EQ(cell_kind(5, 5, 2), kStone);
  EXPECT_TRUE(DirtyChunks().empty());
  store_checks::expect_consistent();
}

TEST_F(BlockStore, RemoveReturnsTheKindThatWasThere) {
  MakeWorld(16, 4);
  add_block(40, 40, 2, 9);  // Coal
  EXPECT_EQ(remove_block(40, 40, 2), 9);
  // The cell is air after the first removal, so the second has nothing to return.
  EXPECT_EQ(remove_block(40, 40, 2), 0);
}

TEST_F(BlockStore, ColumnTopsFollowEdits) {
  MakeWorld(16, 4);  // every column's top is level 3
  // Into a cave below the top: the top stays.
  remove_block(50, 50, 1);
  // The removal above raised flags of its own, which would mix with those of the add.
  ClearDirty();
  add_block(50, 50, 1, 5);
  EXPECT_EQ(global.shadow.get(50, 50), 3);
  EXPECT_EQ(DirtyChunks(), (std::set<Chunk>{{6, 6, 0}}));

  // Above the top: the top rises, and the chunk of the old top is dirtied as well.
  ClearDirty();
  add_block(50, 50, 12, 5);
  EXPECT_EQ(global.shadow.get(50, 50), 12);
  // Level 12 is in chunk level 1 and touches no chunk border, so the flag on chunk level 0 can
  // only come from the old top at level 3.
  EXPECT_EQ(DirtyChunks(), (std::set<Chunk>{{6, 6, 1}, {6, 6, 0}}));

  // Removing the top finds the next solid level down.
  remove_block(50, 50, 12);
  EXPECT_EQ(global.shadow.get(50, 50), 3);

  // A lone floating block three levels above another.
  MakeWorld(16, 0);
  add_block(20, 20, 2, 5);
  add_block(20, 20, 5, 5);
  EXPECT_EQ(global.shadow.get(20, 20), 5);
  remove_block(20, 20, 5);
  EXPECT_EQ(global.shadow.get(20, 20), 2);
  remove_block(20, 20, 2);  // nothing solid below
  // 0 also stands for a column with no solid cell, so the top alone does not tell it from a column
  // whose top is level 0.
  EXPECT_EQ(global.shadow.get(20, 20), 0);
}

TEST_F(BlockStore, BorderColumnTopsStayExact) {
  MakeWorld(16, 4);
  struct Case {
    int x, y;
  };
  // One column on each of the four borders. After level 9 is removed the top must drop to the
  // block at 6, not to the ground at 3.
  for (const Case c : {Case{0, 100}, Case{255, 100}, Case{100, 0}, Case{100, 255}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    add_block(c.x, c.y, 9, 5);
    EXPECT_EQ(global.shadow.get(c.x, c.y), 9);
    add_block(c.x, c.y, 6, 5);  // below the top: no change
    EXPECT_EQ(global.shadow.get(c.x, c.y), 9);
    remove_block(c.x, c.y, 9);
    EXPECT_EQ(global.shadow.get(c.x, c.y), 6);
  }
  store_checks::expect_consistent();
}

TEST_F(BlockStore, EditsDirtyTheChunksWhoseFaceTheCellTouches) {
  MakeWorld(32, 32);  // overwriting solid cells moves no column top
  struct Case {
    int x, y, z;
    std::set<Chunk> dirty;
  };
  // A cell on a chunk border also dirties the chunk across that face. x = 8 is the first cell of
  // chunk 1 and touches chunk 0; x = 7 is the last of chunk 0 and touches chunk 1. (8, 15, 16)
  // lies on three borders and gives four chunks: its own and one per axis, with no diagonal ones.
  // At the edge of the world there is no chunk across, so (255, 255, 31) dirties its own alone.
  const Case cases[] = {
      {8, 100, 4, {{1, 12, 0}, {0, 12, 0}}},
      {7, 100, 4, {{0, 12, 0}, {1, 12, 0}}},
      {0, 100, 4, {{0, 12, 0}}},
      {255, 100, 4, {{31, 12, 0}}},
      {100, 0, 4, {{12, 0, 0}}},
      {100, 255, 4, {{12, 31, 0}}},
      {100, 100, 0, {{12, 12, 0}}},
      {100, 100, 31, {{12, 12, 3}}},
      {100, 100, 8, {{12, 12, 1}, {12, 12, 0}}},
      {100, 100, 23, {{12, 12, 2}, {12, 12, 3}}},
      {8, 15, 16, {{1, 1, 2}, {0, 1, 2}, {1, 2, 2}, {1, 1, 1}}},
      {255, 255, 31, {{31, 31, 3}}},
      {248, 247, 24, {{31, 30, 3}, {30, 30, 3}, {31, 31, 3}, {31, 30, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    ClearDirty();
    ASSERT_EQ(add_block(c.x, c.y, c.z, 5), 1);
    EXPECT_EQ(DirtyChunks(), c.dirty);
  }
}

TEST_F(BlockStore, SphereBrushesCoverTheCellsWithinTheRadius) {
  struct Case {
    int x, y, z;
    double r;
    int cells;
  };
  // With radius 1.5 the squared limit is 2.25, which takes the centre, 6 face neighbours and 12
  // edge neighbours: 19 cells. At (0, 0, 0) only offsets of 0 or more stay inside, leaving 1 + 3 +
  // 3 = 7. From x = -1 the brush reaches the cell at x = 0 and its four neighbours in that plane,
  // 5 in all. At radius 0.4 not even the centre is taken.
  const Case cases[] = {
      {100, 100, 8, 0.5, 1},  {100, 100, 8, 1.5, 19}, {100, 100, 8, 2.5, 81},
      {100, 100, 8, 3.5, 179}, {100, 100, 8, 0.4, 0}, {100, 100, 8, -1, 0},
      {0, 0, 0, 1.5, 7},        // a corner of the world: only the cells inside
      {255, 100, 15, 1.5, 10},  // an edge column at the top level
      {-1, 100, 8, 1.5, 5},     // centre outside: the face-near cells reach in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " r " << c.r);
    MakeWorld(16, 16);
    remove_ball(c.x, c.y, c.z, c.r);
    // Starts from solid stone, so any air found is what the brush removed. The max moves the
    // counting cube inside for the centre at x = -1, and reach 4 still covers the largest radius,
    // 3.5.
    EXPECT_EQ(CountKind(0, std::max(c.x, 0), c.y, c.z, 4), c.cells);

    MakeWorld(16, 0);
    add_ball(c.x, c.y, c.z, c.r, 5);
    EXPECT_EQ(CountKind(5, std::max(c.x, 0), c.y, c.z, 4), c.cells);
  }
  store_checks::expect_consistent();
}

TEST_F(BlockStore, SolidBrushesFillOnlyAir) {
  MakeWorld(16, 0);
  add_block(100, 100, 8, 9);
  add_ball_solid(100, 100, 8, 1.5, 5);
  EXPECT_EQ(cell_kind(100, 100, 8), 9);
  // The sphere has 19 cells and the centre keeps its old kind, so 18 are filled.
  EXPECT_EQ(CountKind(5, 100, 100, 8, 3), 18);
  add_ball(100, 100, 8, 0.5, 5);
  EXPECT_EQ(cell_kind(100, 100, 8), 5);
}

TEST_F(BlockStore, BallOfBallsCoversItsSphereAndRepeatsWithTheSeed) {
  // Builds a fresh world, grows the foliage and returns the kinds in an 11 x 11 x 11 cube around
  // the trunk. The world of the latest call stays in global, and the checks after the comparison
  // read that one.
  auto crown = [](std::uint64_t seed) {
    MakeWorld(16, 0);
    add_block(100, 100, 8, 17);  // a trunk cell the foliage must not replace
    // Seeded right before the brush, so that both runs draw the same random numbers.
    eng::seed(seed);
    add_ball_solid_balls(100, 100, 8, 1.5, 29);
    std::vector<int> cells;
    for (int x = 95; x <= 105; ++x)
      for (int y = 95; y <= 105; ++y)
        for (int z = 3; z <= 13; ++z) cells.push_back(cell_kind(x, y, z));
    return cells;
  };
  const std::vector<int> a = crown(42);
  EXPECT_EQ(crown(42), a);
  EXPECT_EQ(cell_kind(100, 100, 8), 17);
  const int leaves = CountKind(29, 100, 100, 8, 5);
  // 18 is the 19 cells within radius 1.5 less the trunk, which keeps its own kind.
  EXPECT_GE(leaves, 18);       // at least the sphere itself
  EXPECT_LE(leaves, 179 - 1);  // never beyond one more cell out, i.e. inside radius 3.5
  store_checks::expect_consistent();
}

TEST_F(BlockStore, RandomEditsKeepMasksAndTopsExact) {
  MakeWorld(16, 5);
  // A fixed seed lets a failing sequence be repeated.
  eng::seed(7);
  for (int i = 0; i < 3000; ++i) {
    // Edits clustered in two corners of the world, so border columns and levels get hit often.
    const int corner = static_cast<int>(eng::irandom(1)) * 247;
    // irandom includes its upper bound, so x runs from 0 to 8 or from 247 to 255 and never leaves
    // the world.
    const int x = corner + static_cast<int>(eng::irandom(8));
    const int y = corner + static_cast<int>(eng::irandom(8));
    const int z = static_cast<int>(eng::irandom(15));
    switch (eng::irandom(4)) {
      // Gives kinds 1 to 64, the whole valid range.
      case 0: add_block(x, y, z, 1 + static_cast<int>(eng::irandom(63))); break;
      case 1: add_block_solid(x, y, z, 3); break;
      case 2: remove_block(x, y, z); break;
      case 3: remove_ball(x, y, z, 1.5); break;
      default: add_ball(x, y, z, 0.5 + static_cast<double>(eng::irandom(2)), 4); break;
    }
  }
  store_checks::expect_consistent();
}

TEST_F(BlockStore, GenerationWritesEndWithTheColumnTops) {
  // The third argument is the number of levels: kChunkCells makes the world one chunk high, with
  // levels 0 to 7.
  world_init(16, kCellSize, kChunkCells, kCellSize, kChunkCells, 0, 512, 32);
  global.blocks.set_cell(3, 3, 2, kStone);
  global.blocks.fill_level(0, kStone);
  global.blocks.set_cell(3, 3, 8, kStone);  // above the world: ignored
  // update_sides and init_shadow are not called in this test, so this call has to leave both masks
  // and tops right.
  global.blocks.finish_generation();
  EXPECT_EQ(cell_kind(3, 3, 2), kStone);
  EXPECT_EQ(cell_kind(9, 9, 0), kStone);
  // Level 1 is air in this column, yet the top is 2: it is the highest solid level, whatever gaps
  // lie below.
  EXPECT_EQ(global.shadow.get(3, 3), 2);
  // Once the tops exist only the edits change cells.
  global.blocks.set_cell(5, 5, 4, kStone);
  global.blocks.fill_level(6, kStone);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(cell_kind(5, 5, 6), 0);
  store_checks::expect_consistent();
}

// A seeded world of hills with caves, floating cells and a mix of kinds, generated and with every
// chunk clean.
::BlockStore SeededHills(int levels, std::uint64_t seed) {
  // Seeding first makes the world depend on nothing but the two arguments.
  eng::seed(seed);
  ::BlockStore s;
  s.init(256, 256, levels, kChunkCells);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int top = static_cast<int>(eng::irandom(levels - 1));
      // irandom(9) is 0 about one time in ten, which leaves the caves. The kinds drawn run from 1
      // to kMaxBlockKind.
      for (int z = 0; z <= top; ++z)
        if (eng::irandom(9) != 0) s.set_cell(x, y, z, 1 + static_cast<int>(eng::irandom(kMaxBlockKind - 1)));
      // About one column in 21 gets a block on the top level, often floating above its hill.
      if (eng::irandom(20) == 0) s.set_cell(x, y, levels - 1, block::Glass);
    }
  // Has to follow the last set_cell, since later writes would be ignored.
  s.finish_generation();
  store_checks::clear_dirty(s);
  return s;
}

// One removal sphere. The centre may lie outside the world and the radius may be negative, NaN or
// huge; the cases below use all of these.
struct Ball {
  int x, y, z;
  double r;
};

// Bulk removal against remove_ball on every sphere in turn: the same column tops after each sphere
// (a caller may pick its next centre from them), and in the end the same kinds, masks, tops and dirty
// flags.
TEST_F(BlockStore, BulkRemovalLeavesExactlyWhatTheBrushLeaves) {
  struct Case {
    const char* name;
    int levels;
    std::vector<Ball> balls;
  };
  const double nan = std::nan("");
  // The spheres cover chunk borders, world borders and odd radii. (63, 64) sits where chunk
  // columns 7 and 8 and rows 7 and 8 meet, and the centre at y = 258 is outside but reaches in
  // with radius 4.5. 1e300 fits no integer type, and its square overflows to infinity.
  const Case cases[] = {
      {"one sphere", 16, {{100, 100, 6, 4.5}}},
      {"overlapping chain across chunk faces", 16,
       {{60, 63, 7, 3.5}, {63, 64, 8, 3.5}, {66, 64, 8, 2.5}, {64, 71, 9, 5.5}}},
      {"over the world's border and corner", 16,
       {{2, 250, 5, 4.5}, {-3, 100, 7, 5.5}, {255, 0, 0, 6.5}, {130, 258, 3, 4.5}}},
      {"from level 0 to the top level", 24, {{128, 128, 12, 12.5}, {40, 40, -1, 3.5}, {40, 200, 24, 2.5}}},
      {"small, odd and empty radii", 16,
       {{10, 10, 3, 0.5}, {20, 20, 3, 1.2}, {30, 30, 3, 0.4}, {40, 40, 3, -2}, {50, 50, 3, nan}}},
      {"the whole world", 16, {{128, 128, 8, 400.5}}},
      {"an endless radius", 16, {{128, 128, 8, 1e300}}},
      {"dense caves", 32, [] {
         std::vector<Ball> v;
         eng::seed(99);
         for (int i = 0; i < 300; ++i)
           v.push_back({static_cast<int>(eng::irandom(255)), static_cast<int>(eng::irandom(255)),
                        static_cast<int>(eng::irandom(31)), 0.5 + static_cast<double>(eng::irandom(11))});
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::BlockStore want = SeededHills(c.levels, 5);
    ::BlockStore got = want;
    {
      // finish() is not called here, so the end of this scope has to complete the batch before
      // masks and flags are compared. The tops may not wait that long: they are compared after
      // each sphere.
      BulkRemoval bulk(got);
      for (const Ball& b : c.balls) {
        want.remove_ball(b.x, b.y, b.z, b.r);
        bulk.remove_ball(b.x, b.y, b.z, b.r);
        ASSERT_TRUE(got.tops() == want.tops()) << "tops after the sphere at " << b.x << "," << b.y << "," << b.z;
      }
    }
    store_checks::expect_same(got, want);
    // Equality alone would miss an error shared by both stores, so the result is also checked by
    // itself.
    EXPECT_EQ(store_checks::count_inconsistent(got), 0);
  }
}

// A batch can be finished and reused, and additions between batches see exact masks and tops.
TEST_F(BlockStore, BulkRemovalBatchesInterleaveWithEdits) {
  ::BlockStore want = SeededHills(16, 8);
  ::BlockStore got = want;
  // Lives across all six rounds, so each round after the first reuses an object that was already
  // finished.
  BulkRemoval bulk(got);
  for (int i = 0; i < 6; ++i) {
    const int x = 30 + 9 * i, y = 200 - 7 * i;
    want.remove_ball(x, y, 6, 3.5);
    bulk.remove_ball(x, y, 6, 3.5);
    // Must come before add_ball, which works from the masks and tops as they stand. The sand ball,
    // two cells off centre with radius 1.5, falls wholly inside the new hole of radius 3.5, so it
    // builds only on cells this batch removed.
    bulk.finish();
    want.add_ball(x + 2, y, 6, 1.5, block::Sand);
    got.add_ball(x + 2, y, 6, 1.5, block::Sand);
  }
  // Nothing was removed since the last finish(), so this ends an empty batch and must change
  // nothing.
  bulk.finish();
  store_checks::expect_same(got, want);
}

TEST_F(BlockStore, DestroyWorldFreesTheStore) {
  MakeWorld(16, 4);
  destroy_world();
  EXPECT_EQ(global.layer.count(), 0);
  EXPECT_EQ(global.sides.count(), 0);
  EXPECT_EQ(global.model.count(), 0);
  EXPECT_EQ(global.model_update.count(), 0);
  EXPECT_TRUE(global.shadow.empty());
  // Reading a cell after the world is gone gives air.
  EXPECT_EQ(cell_kind(5, 5, 1), 0);
  which_model(5, 5, 1);  // harmless with no chunk tables
}

// The 65 slots let a kind from 0 to 64 be used directly as the index. They start at 0, so a kind
// that BlockIndex leaves out would count as a zero below.
struct ArrayOwner {
  std::array<double, 65> buildRT_Speed{};
};

TEST_F(BlockStore, BlockIndexFillsTheMiningSpeedTable) {
  ArrayOwner a;
  BlockIndex(a);
  struct Case {
    int kind;
    double factor;
  };
  const Case cases[] = {{0, 0},      {1, 1},      {2, 0.08},       {4, 0.01},      {6, 0.001},
                        {7, 0.00002}, {8, 0.000002}, {9, 1.5},      {10, 0.0000002}, {12, 4},
                        {16, 1},     {19, 0.2},   {22, 0.16},      {23, 0.1},      {24, 0.06},
                        {26, 0.1},   {32, 1},     {35, 0.2},       {36, 0.1},      {38, 2},
                        {42, 1},     {43, 0},     {44, 1},         {45, 0},        {46, 0},
                        {47, 0},     {48, 1},     {50, 1},         {51, 0.5},      {62, 0.5},
                        {63, 0.25},  {64, 0.25}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(a.buildRT_Speed[static_cast<std::size_t>(c.kind)], c.factor) << c.kind;
  }
  // Catches kinds missing from the list above: a further zero anywhere in the table changes the
  // count.
  int zeros = 0;
  for (double f : a.buildRT_Speed) zeros += f == 0;
  EXPECT_EQ(zeros, 5);  // air, fence, table, chair, bed
}

}  // namespace
