#include "world/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/sculpt.h"
#include "world/terrain_create.h"
#include "world/world_log.h"
#include "world/store_checks.h"
#include "world/world_queries.h"

namespace {

constexpr int kGrass = 1, kStone = 2, kObsidian = 10, kSand = 11, kGlass = 12, kSnowGrass = 15, kDesertGrass = 16;

class TerrainTest : public eng::test::SaveRootTest {
 protected:
  void SetUp() override { eng::seed(1234); }
  void TearDown() override {
    global.reset();
    world_log_clear();
  }

  static void Fresh(int levels) { world_init(256, 256, levels, kCellSize, kChunkCells, 0, 512, 32); }
  static void FlatHeights(double h) { global.heights = eng::ListArray(256, 256, h); }
  // The kinds of one column, level 0 first.
  static std::vector<int> Column(int x, int y) {
    std::vector<int> out;
    for (int z = 0; z < global.cz; ++z) out.push_back(cell_kind(x, y, z));
    return out;
  }
};

std::string height_line(int w, int h, const std::string& value) {
  std::string s = "L1|A" + std::to_string(w) + "x" + std::to_string(h) + "|";
  for (int i = 0; i < w * h; ++i) s += (i ? "," : "") + value;
  return s + "\n";
}

// ---- Height files ----

TEST_F(TerrainTest, DamagedHeightFilesGiveSafeGround) {
  struct Case {
    const char* what;
    std::string text;
    bool exists;
    double expect_at_origin;
  };
  const Case cases[] = {
      {"missing", "", false, kFlatSafeHeight},
      {"garbled", "L1|A256x256|1,2,x\n", true, kFlatSafeHeight},
      {"short", height_line(200, 256, "7.5"), true, kFlatSafeHeight},
      {"too high", height_line(256, 256, "40"), true, 32},
      {"negative", height_line(256, 256, "-3"), true, 0},
  };
  for (const Case& c : cases) {
    world_log_clear();
    if (c.exists) roots.put_data("ground.txt", c.text);
    const eng::ListArray h = read_height_file(eng::Root::Data, "ground.txt");
    ASSERT_EQ(h.width(), 256) << c.what;
    ASSERT_EQ(h.height(), 256) << c.what;
    EXPECT_DOUBLE_EQ(h.get(0, 0), c.expect_at_origin) << c.what;
    EXPECT_DOUBLE_EQ(h.get(255, 255), c.expect_at_origin) << c.what;
    EXPECT_EQ(world_log_pending().size(), 1u) << c.what;
  }
}

TEST_F(TerrainTest, GoodHeightFileReadsBackUnchangedAndSilently) {
  eng::ListArray h(256, 256);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) h.set(x, y, (x * 7 + y * 3) % 320 / 10.0);
  ASSERT_TRUE(eng::file_text_write_array(eng::Root::Save, "ground.txt", h));
  EXPECT_EQ(read_height_file(eng::Root::Save, "ground.txt"), h);
  EXPECT_TRUE(world_log_pending().empty());
}

// A damaged file or a damaged world size never writes outside the grid: an Original world of 16
// levels over heights of 32 is clipped at its top level.
TEST_F(TerrainTest, GeneratorsClipAtTheTopLevel) {
  Fresh(16);
  FlatHeights(32);
  world_generator();
  EXPECT_EQ(get_max_z(100, 100), 15);
  EXPECT_EQ(cell_kind(100, 100, 15), kStone);
  for (void (*gen)() : {world_generator_hell, world_generator_heaven, world_generator_hades}) {
    global.reset();
    Fresh(16);
    FlatHeights(31.5);
    gen();
    EXPECT_EQ(get_max_z(50, 60), 15);
  }
}

// ---- The generators ----

TEST_F(TerrainTest, ColumnZonesOfTheOriginalForest) {
  Fresh(32);
  FlatHeights(8.5);
  world_generator();
  // Column (128, 128) lies more than 141 cells from both corners: Grass on top.
  const std::vector<int> c = Column(128, 128);
  EXPECT_EQ(c[8], kGrass);  // surface
  EXPECT_EQ(c[7], kStone);  // subsurface
  EXPECT_EQ(c[6], kStone);  // upper
  EXPECT_EQ(c[9], 0);
  for (int z = 0; z < 6; ++z) EXPECT_NE(c[static_cast<std::size_t>(z)], 0);
  EXPECT_EQ(get_max_z(128, 128), 8);
}

TEST_F(TerrainTest, OriginalForestCorners) {
  Fresh(32);
  FlatHeights(10.5);
  world_generator();
  EXPECT_EQ(cell_kind(130, 1, 10), kSnowGrass);   // exactly 129 cells from (1, 1)
  EXPECT_EQ(cell_kind(1, 130, 10), kSnowGrass);
  EXPECT_EQ(cell_kind(126, 126, 10), kGrass);     // more than 141 from both corners
  EXPECT_EQ(cell_kind(250, 250, 10), kDesertGrass);
  // Three in four between Snow Grass and Grass from 129 to 134 cells out.
  int snow = 0, all = 0;
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) {
      const int d2 = (x - 1) * (x - 1) + (y - 1) * (y - 1);
      if (d2 <= 129 * 129 || d2 > 134 * 134) continue;
      ++all;
      snow += cell_kind(x, y, 10) == kSnowGrass;
    }
  EXPECT_NEAR(static_cast<double>(snow) / all, 0.75, 0.05);
}

TEST_F(TerrainTest, SeaLevelSurfaces) {
  struct Case {
    void (*gen)();
    double height;
    int level;
    int kind;
  };
  const Case cases[] = {
      {world_generator, 2.5, 2, kSand},     {world_generator_heaven, 2.5, 2, kSand},
      {world_generator_hell, 1.5, 1, 0},    {world_generator_hell, 0.5, 0, 0},
      {world_generator_hell, 2.5, 2, -1},   {world_generator_heaven, 24.5, 24, kSnowGrass},
      {world_generator_heaven, 17.5, 17, kGrass},
  };
  for (const Case& c : cases) {
    global.reset();
    Fresh(32);
    FlatHeights(c.height);
    c.gen();
    const int got = cell_kind(140, 140, c.level);
    if (c.kind >= 0)
      EXPECT_EQ(got, c.kind) << c.height;
    else
      EXPECT_TRUE(got == kSnowGrass || got == kGrass) << c.height;
  }
}

TEST_F(TerrainTest, WholeHeightHasNoSurfaceCell) {
  for (void (*gen)() : {world_generator, world_generator_hell, world_generator_heaven}) {
    global.reset();
    Fresh(32);
    FlatHeights(32);
    gen();
    EXPECT_EQ(cell_kind(70, 70, 31), kStone);
    EXPECT_EQ(get_max_z(70, 70), 31);
  }
}

TEST_F(TerrainTest, HellArenaIsObsidianOnly) {
  Fresh(32);
  eng::ListArray h(256, 256);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) h.set(x, y, (x + y) % 30 + 0.5);
  global.heights = h;
  world_generator_hades();
  std::set<int> kinds;
  for (int z = 0; z < 32; ++z)
    for (int y = 0; y < 256; y += 3)
      for (int x = 0; x < 256; x += 3) kinds.insert(cell_kind(x, y, z));
  EXPECT_EQ(kinds, (std::set<int>{0, kObsidian}));
}

TEST_F(TerrainTest, FlatWorldIsTheSameAtEveryHeight) {
  for (int levels : {16, 24, 32}) {
    global.reset();
    Fresh(levels);
    world_generator_superflat();
    int glass = 0;
    for (int y = 0; y < 256; y += 5)
      for (int x = 0; x < 256; x += 5) {
        if (x > 0 && y > 0 && x < 255 && y < 255) {
          EXPECT_EQ(get_max_z(x, y), 4);
        }
        EXPECT_EQ(cell_kind(x, y, 4), kSnowGrass);
        const int k3 = cell_kind(x, y, 3);
        EXPECT_TRUE(k3 == kStone || k3 == kSand);
        for (int z = 0; z < 4; ++z) EXPECT_NE(cell_kind(x, y, z), 0);
        for (int z = 5; z < levels; ++z) EXPECT_EQ(cell_kind(x, y, z), 0);
        glass += cell_kind(x, y, 0) == kGlass;
      }
    EXPECT_GT(glass, 0);
  }
}

TEST_F(TerrainTest, TerrainHillsFollowTheirFormula) {
  global.SaveSlot = 0;
  Fresh(16);
  world_generator_terragen();
  int checked = 0;
  for (int x = 0; x < 256; x += 3)
    for (int y = 0; y < 256; y += 3) {
      const double h = 16 / 2.0 - 2 - 5 * (std::sin(x / 10.0) + std::sin(y / 10.0));
      if (h < 1) {
        // Nothing at all here; a cave may only have emptied more.
        for (int z = 0; z < 16; ++z) EXPECT_EQ(cell_kind(x, y, z), 0);
        ++checked;
      }
    }
  EXPECT_GT(checked, 100);
}

TEST_F(TerrainTest, TerrainSurfaceByLevel) {
  // Without its caves (a saved slot whose cave log is missing replays nothing).
  global.SaveSlot = 3;
  Fresh(32);
  world_generator_terragen();
  int grass5 = 0, snow13 = 0, sand_under = 0, air_low = 0;
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) {
      const double h = 14 - 5 * (std::sin(x / 10.0) + std::sin(y / 10.0));
      const int s = static_cast<int>(std::floor(h));
      if (s == h) continue;
      if (s == 5) {
        EXPECT_EQ(cell_kind(x, y, 5), kGrass);
        ++grass5;
      } else if (s >= 13) {
        EXPECT_EQ(cell_kind(x, y, s), kSnowGrass);
        ++snow13;
      } else if (s < 5) {
        EXPECT_EQ(cell_kind(x, y, s), 0);
        ++air_low;
      }
      if (s >= 7) {
        EXPECT_EQ(cell_kind(x, y, s - 1), kSand);
        ++sand_under;
      }
    }
  EXPECT_GT(grass5, 0);
  EXPECT_GT(snow13, 0);
  EXPECT_GT(sand_under, 0);
  EXPECT_GT(air_low, 0);
}

TEST_F(TerrainTest, NewTerrainWorldWritesItsCaveLog) {
  global.SaveSlot = 0;
  Fresh(32);
  world_generator_terragen();
  const auto lines = eng::test::read_lines(eng::Root::Save, "NoiseMap0.txt");
  ASSERT_EQ(lines.size(), 400u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto rec = parse_log_record(lines[i]);
    ASSERT_TRUE(rec) << lines[i];
    EXPECT_FALSE(rec->x >= 116 && rec->x <= 124) << lines[i];
    EXPECT_FALSE(rec->y >= 121 && rec->y <= 124) << lines[i];
    EXPECT_EQ(rec->value % 10, 5);
    EXPECT_GE(rec->value, 35);
    EXPECT_LE(rec->value, 115);
    // The second sphere of a pair lies at level 0, and so does a first one on a border column.
    const bool first_of_pair = i % 2 == 0;
    const bool border = rec->x == 0 || rec->x == 255 || rec->y == 0 || rec->y == 255;
    if (!first_of_pair || border) {
      EXPECT_EQ(rec->z, 0) << lines[i];
    }
  }
}

// The solid cells of a Terrain world depend on no random draw: a saved slot replaying the log
// carves exactly what the first build carved.
TEST_F(TerrainTest, SavedTerrainWorldReplaysItsCaves) {
  global.SaveSlot = 0;
  Fresh(24);
  world_generator_terragen();
  std::vector<bool> solid;
  for (int z = 0; z < 24; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) solid.push_back(cell_kind(x, y, z) != 0);
  ASSERT_TRUE(eng::file_copy("NoiseMap0.txt", cave_log_name(2)));
  global.reset();
  eng::seed(999);
  global.SaveSlot = 2;
  Fresh(24);
  world_generator_terragen();
  std::size_t i = 0, differ = 0;
  for (int z = 0; z < 24; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) differ += solid[i++] != (cell_kind(x, y, z) != 0);
  EXPECT_EQ(differ, 0u);
}

TEST_F(TerrainTest, DeepRollIsMostlyStone) {
  Fresh(32);
  FlatHeights(6);
  world_generator_hell();
  int stone = 0, all = 0;
  std::set<int> kinds;
  for (int z = 0; z < 6; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int k = cell_kind(x, y, z);
        kinds.insert(k);
        stone += k == kStone;
        ++all;
      }
  EXPECT_NEAR(static_cast<double>(stone) / all, 6.0 / 7, 0.01);
  EXPECT_EQ(kinds, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 13}));
}

TEST_F(TerrainTest, SameSeedSameWorld) {
  auto build = [] {
    eng::seed(77);
    Fresh(32);
    world_generator_superflat();
    std::vector<int> out;
    for (int z = 0; z < 5; ++z)
      for (int x = 0; x < 256; x += 7) out.push_back(cell_kind(x, 9, z));
    global.reset();
    return out;
  };
  EXPECT_EQ(build(), build());
}

TEST_F(TerrainTest, GroundOfEachLocation) {
  struct Case {
    int location, world_type, boss, size;
    Ground ground;
    int levels;
  };
  const Case cases[] = {
      {0, 0, 0, 2, Ground::Original, 32},   {0, 1, 0, 0, Ground::Terrain, 16},  {0, 2, 0, 1, Ground::Flat, 24},
      {0, 3, 0, 2, Ground::Islands, 32},    {1, 2, 0, 0, Ground::Frozenland, 32}, {2, 0, 0, 1, Ground::Heaven, 32},
      {0, 0, 1, 0, Ground::HellArena, 32},  {0, 9, 0, 7, Ground::Original, 32},  {0, 0, 0, 0, Ground::Original, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ground_for(c.location, c.world_type, c.boss), c.ground) << c.location << c.world_type;
    EXPECT_EQ(world_levels(c.location, c.size, c.boss), c.levels) << c.location << c.size;
  }
  EXPECT_STREQ(ground_info(Ground::Heaven).height_file, "heavenTerrain.txt");
  EXPECT_STREQ(ground_info(Ground::Terrain).height_file, "landTerrain.txt");
}

// ---- The terrain tool ----

TEST_F(TerrainTest, TerrainCreateReadsThePicture) {
  eng::Image img(4, 4, eng::rgba(0, 0, 0));
  img.set(0, 0, eng::rgba(255, 255, 255));
  img.set(1, 0, eng::rgba(0, 51, 0));
  img.set(0, 2, eng::rgba(10, 20, 255));
  eng::sprite_add(kTerrainPictureAsset, "terrain_height", {img});
  terrain_create(kTerrainPictureAsset, 32);
  eng::sprite_delete(kTerrainPictureAsset);
  EXPECT_EQ(global.gridparts, 3);
  ASSERT_EQ(global.heights.width(), 4);
  EXPECT_DOUBLE_EQ(global.heights.get(0, 0), 32);
  EXPECT_DOUBLE_EQ(global.heights.get(1, 0), 51 / 255.0 * 32);
  EXPECT_DOUBLE_EQ(global.heights.get(0, 2), 32);  // the largest of red, green and blue
  EXPECT_DOUBLE_EQ(global.heights.get(3, 3), 0);
  EXPECT_EQ(eng::file_text_read_array(eng::Root::Save, kTerrainToolFile), global.heights);
}

TEST_F(TerrainTest, TerrainCreateWithoutAPictureChangesNothing) {
  terrain_create(987654, 32);
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, kTerrainToolFile));
  EXPECT_EQ(global.gridparts, 0);
}

// The shipped picture, through the tool, gives the heights it was drawn from (to the picture's
// precision).
TEST_F(TerrainTest, ShippedPictureMatchesTheForest) {
  roots.use_data_dir(BLOCKVALE_SOURCE_DATA_DIR);
  const eng::ListArray forest = read_height_file(eng::Root::Data, "landTerrain.txt");
  const eng::ListArray back = heights_from_picture(picture_from_heights(forest, 32), 32);
  double worst = 0;
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) worst = std::max(worst, std::fabs(back.get(x, y) - forest.get(x, y)));
  EXPECT_LE(worst, 32 / 255.0 / 2 + 1e-9);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR) / "terrain_height.png"));
}

// ---- The shipped ground ----

class TerrainShipped : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    roots.use_data_dir(BLOCKVALE_SOURCE_DATA_DIR);
  }
  // Builds a location as the world object does up to its sculpt list.
  static void Build(Ground g) {
    Fresh(32);
    generate_ground(g);
    if (g == Ground::Original) Caves();
    if (g == Ground::Heaven) HeavenCaves();
    if (g == Ground::HellArena) SwampCaves();
  }
  // The top level a body dropped at world position (wx, wy) from z comes to rest on (-1: none).
  static int GroundBelow(double wx, double wy, double z) {
    const int x = static_cast<int>(wx / 16), y = static_cast<int>(wy / 16);
    for (int level = static_cast<int>(z / 16); level >= 0; --level)
      if (cell_kind(x, y, level) != 0) return level;
    return -1;
  }
  static int TopAt(double wx, double wy) { return get_max_z(static_cast<int>(wx / 16), static_cast<int>(wy / 16)); }
};

TEST_F(TerrainShipped, HeightFilesAreClean) {
  for (const char* f : {"landTerrain.txt", "winterTerr.txt", "heavenTerrain.txt", "hellTerrain.txt"}) {
    const eng::ListArray raw = eng::file_text_read_array(eng::Root::Data, f);
    ASSERT_EQ(raw.width(), 256) << f;
    ASSERT_EQ(raw.height(), 256) << f;
    world_log_clear();
    sanitize_heights(raw, f);
    EXPECT_TRUE(world_log_pending().empty()) << f;
  }
}

TEST_F(TerrainShipped, ForestStart) {
  Build(Ground::Original);
  // Player start (1235, 2695, z 102): ground at level 5 or a little below, above the sea.
  const int top = TopAt(1235, 2695);
  EXPECT_LE(top, 5);
  EXPECT_GE(top, 3);
}

TEST_F(TerrainShipped, FrozenlandStartAndDragontamer) {
  Build(Ground::Frozenland);
  EXPECT_LE(TopAt(3087, 2978), 8);
  EXPECT_GE(TopAt(3087, 2978), 6);
  EXPECT_GE(TopAt(3013, 2808), 3);  // standing ground
}

TEST_F(TerrainShipped, HeavenSpots) {
  Build(Ground::Heaven);
  // Start (2063, 1960, z 374): ground at level 22 or a little below.
  EXPECT_LE(GroundBelow(2063, 1960, 374), 22);
  EXPECT_GE(GroundBelow(2063, 1960, 374), 19);
  for (double x : {1848.0, 1803.0}) EXPECT_GE(TopAt(x, 1960), 15);  // Dragontamer, travel dragon
  // The caged dragon is made at z 250: open air there, ground within reach below.
  EXPECT_EQ(cell_kind(3483 / 16, 2756 / 16, 250 / 16), 0);
  EXPECT_GE(GroundBelow(3483, 2756, 250), 11);
  // The boots hover at z 400 in open air (their pedestal is a map template's).
  EXPECT_EQ(cell_kind(1773 / 16, 2389 / 16, 400 / 16), 0);
  // The mine spider (1994, 552, z 199) at the end of the passage: air, with a floor below.
  EXPECT_EQ(cell_kind(1994 / 16, 552 / 16, 199 / 16), 0);
  EXPECT_GE(GroundBelow(1994, 552, 199), 8);
  // Every house stands on ground reaching up to the level below its anchor.
  const int houses[15][3] = {{163, 94, 15}, {104, 46, 11}, {156, 168, 15}, {109, 145, 15}, {59, 183, 18},
                             {108, 182, 15}, {187, 214, 13}, {208, 123, 17}, {45, 59, 15},  {17, 220, 13},
                             {108, 15, 13}, {161, 20, 17},  {231, 82, 15},  {236, 29, 12}, {158, 120, 15}};
  for (const auto& h : houses) EXPECT_EQ(get_max_z(h[0], h[1]), h[2] - 1) << h[0] << "," << h[1];
}

TEST_F(TerrainShipped, HellArenaSpots) {
  Build(Ground::HellArena);
  // Player start (2388, 2506, z 246): level 14 or a little below.
  EXPECT_LE(GroundBelow(2388, 2506, 246), 14);
  EXPECT_GE(GroundBelow(2388, 2506, 246), 12);
  for (auto [x, y] : {std::pair{2323.0, 2523.0}, {2282.0, 2566.0}, {2723.0, 2110.0}, {1983.0, 1853.0}})
    EXPECT_GE(TopAt(x, y), 8) << x << "," << y;
  // Low ground where lava burns (standing at z 50 or below: top level 1 or lower).
  int lava = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 1; x < 255; ++x) lava += get_max_z(x, y) <= 1;
  EXPECT_GT(lava, 2000);
}

// The sculpt lists in use, each on its own generated ground, leave exactly the kinds, masks, column
// tops and dirty flags that the cell-by-cell brushes (remove_ball, add_ball per step) leave.
TEST_F(TerrainShipped, SculptListsMatchTheCellByCellBrushes) {
  struct Case {
    Ground ground;
    std::span<const SculptStep> steps;
  };
  for (const Case& c : {Case{Ground::Heaven, heaven_caves_steps()}, Case{Ground::Original, caves_steps()},
                        Case{Ground::HellArena, swamp_caves_steps()}}) {
    SCOPED_TRACE(ground_info(c.ground).name);
    eng::seed(77);
    Fresh(32);
    generate_ground(c.ground);
    store_checks::clear_dirty(global.blocks);
    store_checks::expect_sculpt_as_brushes(c.steps);
  }
}

// A new Terrain world's caves, carved in bulk while each centre reads the tops the earlier spheres
// left, end as the same spheres cut one cell at a time from its log into the same ground.
TEST_F(TerrainTest, TerrainCavesMatchTheCellByCellBrush) {
  eng::seed(31);
  global.SaveSlot = 0;
  Fresh(24);
  world_generator_terragen();
  const BlockStore carved = global.blocks;

  eng::seed(31);
  global.SaveSlot = 3;  // a slot with no cave log: the same ground, uncarved
  Fresh(24);
  world_generator_terragen();
  const auto lines = eng::test::read_lines(eng::Root::Save, "NoiseMap0.txt");
  ASSERT_EQ(lines.size(), 400u);
  for (const std::string& line : lines) {
    const auto rec = parse_log_record(line);
    ASSERT_TRUE(rec) << line;
    remove_ball(rec->x, rec->y, rec->z, rec->value / 10.0);
  }
  store_checks::expect_same(carved, global.blocks);
}

}  // namespace

namespace {

// Inputs that once troubled the height reader stay harmless.
TEST(TerrainFuzz, RegressionsReplay) {
  const std::filesystem::path dir =
      std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR) / ".." / "fuzz" / "regressions" / "height_fuzz";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto text = eng::test::read_text(it->path());
    ASSERT_TRUE(text);
    const eng::ListArray h = heights_from_text(*text, "regression");
    EXPECT_EQ(h.width(), kHeightSide) << it->path();
    for (double v : h.raw()) ASSERT_TRUE(v >= 0 && v <= kHeightMax) << it->path();
  }
  world_log_clear();
}

}  // namespace
