/*
 * Checks the fixed lists of spheres that carve caves into a world, and the routine that applies
 * them. The lists are pinned by length, radius counts, bounds, chosen steps and the spacing of
 * neighbours. Cover replays a list on a bare grid, which gives the cells it touches without
 * building a world. Other tests build a world with MakeWorld, apply steps to it and read the cells
 * back. Order is part of a list's meaning, because a later step overwrites an earlier one where
 * they overlap.
 */
#include "world/sculpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "global.h"
#include "world/block_store.h"
#include "world/store_checks.h"
#include "world/world_queries.h"

namespace {

constexpr int kObsidian = block::Obsidian, kDustHell = block::DustHell;

// A 256 x 256 x 32 world whose lowest `filled` levels hold `kind`, generated as the generators do.
void MakeWorld(int filled, int kind = kObsidian, int levels = 32) {
  world_init(256, 256, levels, kCellSize, kChunkCells, 0, 512, 32);
  // Fills levels 0 to filled - 1, so MakeWorld(4) leaves level 4 as the first one of air.
  for (int z = 0; z < filled; ++z) global.blocks.fill_level(z, kind);
  update_sides();
  init_shadow();
}

// The world lives in one global object. Resetting it here keeps a test's blocks from reaching the
// next, and tests that look at a list alone need no world.
class Sculpt : public ::testing::Test {
 protected:
  void TearDown() override { global.reset(); }
};

// Cells of a list's spheres on a 256 x 256 x 32 grid, without any world: every covered cell and
// the last step to touch it.
struct Cover {
  // Holds the index of a step, or -1 for a cell no sphere reaches. Later steps overwrite earlier
  // ones, so the kind of the step found here is what the cell ends up as.
  std::vector<int> last = std::vector<int>(256 * 256 * 32, -1);
  static int at(int x, int y, int z) { return (z * 256 + y) * 256 + x; }
  explicit Cover(std::span<const SculptStep> steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const SculptStep& s = steps[i];
      // The radius is half a cell more than half, so a half of 1 gives 2.25 and takes in cells at
      // squared distance 2 but not 3.
      const double r2 = s.radius() * s.radius();
      for (int dx = -s.half; dx <= s.half; ++dx)
        for (int dy = -s.half; dy <= s.half; ++dy)
          for (int dz = -s.half; dz <= s.half; ++dz) {
            const int x = s.x + dx, y = s.y + dy, z = s.z + dz;
            // Centres may lie on or beyond the border, even at z = -1. Cells outside the grid are
            // dropped, not wrapped.
            if (x < 0 || y < 0 || z < 0 || x > 255 || y > 255 || z > 31) continue;
            if (dx * dx + dy * dy + dz * dz < r2) last[static_cast<std::size_t>(at(x, y, z))] = static_cast<int>(i);
          }
    }
  }
  // The part of a level's 65536 cells that at least one sphere covers. Overlaps count once.
  double level_share(int z) const {
    int n = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) n += last[static_cast<std::size_t>(at(x, y, z))] >= 0;
    return n / 65536.0;
  }
  long cells() const { return std::count_if(last.begin(), last.end(), [](int i) { return i >= 0; }); }
};

// Of kind, what matters is whether it is 0: passing 1 counts additions of all kinds, not just kind
// 1. The radii are multiples of one half, which a double holds exactly, so they work as map keys.
std::map<double, int> radius_counts(std::span<const SculptStep> steps, int kind) {
  std::map<double, int> out;
  for (const SculptStep& s : steps)
    if ((kind == 0) == (s.kind == 0)) ++out[s.radius()];
  return out;
}

struct Box {
  int x0, x1, y0, y1, z0, z1;
  bool operator==(const Box&) const = default;
};
// Measures the centres of the chosen steps, not the cells they reach. The box starts inside out so
// that the first match sets all six sides, and it stays that way if nothing matches.
Box bounds(std::span<const SculptStep> steps, bool additions) {
  Box b{9999, -9999, 9999, -9999, 9999, -9999};
  for (const SculptStep& s : steps) {
    if ((s.kind != 0) != additions) continue;
    b.x0 = std::min<int>(b.x0, s.x), b.x1 = std::max<int>(b.x1, s.x);
    b.y0 = std::min<int>(b.y0, s.y), b.y1 = std::max<int>(b.y1, s.y);
    b.z0 = std::min<int>(b.z0, s.z), b.z1 = std::max<int>(b.z1, s.z);
  }
  return b;
}

double gap(const SculptStep& a, const SculptStep& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Sorts its own copy. For an even count it takes the upper of the two middle values: 1, 2, 3, 4
// gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool same_step(const SculptStep& s, std::array<int, 5> want) {
  return s.x == want[0] && s.y == want[1] && s.z == want[2] && s.half == want[3] && s.kind == want[4];
}

// For a half of 1 the count is the centre, 6 face neighbours and 12 edge neighbours, 19 in all;
// the 8 corners at squared distance 3 stay out. A half of -1 covers nothing.
TEST_F(Sculpt, SphereCellCounts) {
  const std::pair<int, int> cases[] = {{-1, 0},    {0, 1},     {1, 19},    {2, 81},     {3, 179},   {4, 389},
                                       {5, 739},   {6, 1189},  {8, 2553},  {9, 3695},   {10, 4945}, {12, 8217},
                                       {14, 12893}};
  for (auto [half, cells] : cases) EXPECT_EQ(sphere_cell_count(half), cells) << half;
}

// The list routine leaves the store exactly as the cell-by-cell brushes do: kinds, masks, column
// tops and dirty chunks.
TEST_F(Sculpt, StepsMatchTheBrushesExactly) {
  // The steps touch borders, reach below the floor and above the ground, and overlap: the fill at
  // (42, 41, 2) puts back part of what the first step removes.
  const SculptStep steps[] = {{40, 40, 5, 4, 0},  {0, 255, 3, 3, 0},   {100, 100, -1, 6, 0}, {42, 41, 2, 2, kDustHell},
                              {200, 7, 12, 5, 0}, {255, 128, 7, 1, 9}, {70, 70, 8, 12, 0}};
  MakeWorld(10);
  // Building the world marks chunks dirty as well. Clearing those marks leaves just the ones the
  // steps set to be compared.
  store_checks::clear_dirty(global.blocks);
  store_checks::expect_sculpt_as_brushes(steps);
}

TEST_F(Sculpt, EdgeCasesOfOneStep) {
  MakeWorld(4);
  const SculptStep none[] = {{50, 50, 2, -1, 0}};
  apply_sculpt(none);
  EXPECT_EQ(cell_kind(50, 50, 2), kObsidian);

  // From a centre at -1, level 0 is one cell up. That leaves dx * dx + dy * dy + 1 < 2.25, so the
  // centre column and its four side neighbours are cut while the diagonal (51, 51) stays.
  const SculptStep below_floor[] = {{50, 50, -1, 1, 0}};  // reaches level 0 in a cross of five columns
  apply_sculpt(below_floor);
  EXPECT_EQ(cell_kind(50, 50, 0), 0);
  EXPECT_EQ(cell_kind(51, 50, 0), 0);
  EXPECT_EQ(cell_kind(51, 51, 0), kObsidian);
  EXPECT_EQ(cell_kind(50, 50, 1), kObsidian);

  const SculptStep corner[] = {{255, 255, 1, 1, 0}};
  apply_sculpt(corner);
  EXPECT_EQ(cell_kind(255, 255, 1), 0);
  EXPECT_EQ(cell_kind(254, 255, 1), 0);
  EXPECT_EQ(cell_kind(253, 255, 1), kObsidian);

  // An addition replaces solid cells and fills air alike. The sphere reaches one cell up from
  // level 3, so the column's top must rise to 4.
  const SculptStep fill[] = {{10, 10, 3, 1, kDustHell}};  // over Obsidian (level 3) and air (level 4)
  apply_sculpt(fill);
  EXPECT_EQ(cell_kind(10, 10, 3), kDustHell);
  EXPECT_EQ(cell_kind(10, 10, 4), kDustHell);
  EXPECT_EQ(cell_kind(10, 10, 2), kDustHell);
  EXPECT_EQ(get_max_z(10, 10), 4);
}

// This list only removes. The first steps are pinned one by one because counts and bounds alone
// would not notice a changed order.
TEST_F(Sculpt, CavesList) {
  const auto steps = caves_steps();
  ASSERT_EQ(steps.size(), 492u);
  EXPECT_EQ(radius_counts(steps, 0), (std::map<double, int>{{1.5, 1}, {2.5, 308}, {3.5, 60}, {4.5, 123}}));
  EXPECT_EQ(radius_counts(steps, 1).size(), 0u);
  EXPECT_EQ(bounds(steps, false), (Box{4, 250, 7, 252, 2, 14}));
  EXPECT_TRUE(same_step(steps[0], {23, 166, 5, 3, 0}));
  EXPECT_TRUE(same_step(steps[1], {26, 164, 5, 2, 0}));
  EXPECT_TRUE(same_step(steps[2], {28, 162, 4, 2, 0}));
  EXPECT_TRUE(same_step(steps.back(), {175, 156, 2, 2, 0}));

  // Runs of centres within 6 cells of each other.
  std::vector<int> runs = {1};
  std::vector<double> steps_in_runs;
  // Starts at the second step, as runs already holds a 1 for the first. A gap of more than 6
  // begins a new run and is left out of the spacing, so the median describes neighbours within a
  // tunnel.
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const double d = gap(steps[i - 1], steps[i]);
    if (d <= 6) {
      ++runs.back();
      steps_in_runs.push_back(d);
    } else {
      runs.push_back(1);
    }
  }
  EXPECT_EQ(runs.size(), 60u);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 14);
  EXPECT_EQ(*std::max_element(runs.begin(), runs.end()), 40);
  EXPECT_NEAR(median(steps_in_runs), 3.2, 0.4);
  const auto low = std::count_if(steps.begin(), steps.end(), [](const SculptStep& s) { return s.z >= 2 && s.z <= 5; });
  EXPECT_NEAR(low, 454, 20);

  const Cover cover(steps);
  // Fewer than the 83554 cells summed below, since neighbouring spheres overlap and cells off the
  // grid are not covered.
  EXPECT_NEAR(cover.cells(), 62236, 62236 * 0.03);
  for (int z = 2; z <= 5; ++z) {
    EXPECT_GE(cover.level_share(z), 0.12) << z;
    EXPECT_LE(cover.level_share(z), 0.16) << z;
  }
  EXPECT_LT(cover.level_share(10), 0.01);
  // Counts overlapping cells again for each sphere: 1 * 19 + 308 * 81 + 60 * 179 + 123 * 389 =
  // 83554.
  long offsets = 0;
  for (const SculptStep& s : steps) offsets += sphere_cell_count(s.half);
  EXPECT_EQ(offsets, 83554);
}

TEST_F(Sculpt, HeavenCavesList) {
  const auto steps = heaven_caves_steps();
  ASSERT_EQ(steps.size(), 450u);
  EXPECT_EQ(radius_counts(steps, 0), (std::map<double, int>{{1.5, 16}, {2.5, 14}, {3.5, 2}, {6.5, 1}, {9.5, 41},
                                                            {10.5, 43}, {12.5, 333}}));
  EXPECT_EQ(bounds(steps, false), (Box{0, 255, 0, 255, -1, 26}));
  EXPECT_TRUE(same_step(steps[0], {92, 23, 7, 6, 0}));
  EXPECT_TRUE(same_step(steps[1], {74, 16, 7, 10, 0}));

  // 421 spheres, all but four large, then the passage.
  int large = 0, large_low = 0, large_high = 0, high_on_border = 0;
  std::vector<double> spacing;
  for (std::size_t i = 0; i < 421; ++i) {
    const SculptStep& s = steps[i];
    // Spacing is measured in the plane, without z, because these spheres lie at different heights.
    if (i > 0) spacing.push_back(std::hypot(s.x - steps[i - 1].x, s.y - steps[i - 1].y));
    if (s.half < 9) continue;
    ++large;
    if (s.z <= 6) {
      ++large_low;
    } else {
      ++large_high;
      // Counts high spheres whose centre is within 3 cells of the nearest side of the world. Of
      // the 417 large ones 55 are high, so at least 38 makes this a ring around the border.
      high_on_border += std::min({int{s.x}, int{s.y}, 255 - s.x, 255 - s.y}) <= 3;
    }
  }
  EXPECT_EQ(large, 417);
  EXPECT_EQ(large_low, 362);
  EXPECT_GE(high_on_border, 38);
  EXPECT_GE(median(spacing), 10);
  EXPECT_LE(median(spacing), 13.5);
  // Compares the half with itself, so this line pins position and kind; the loop below limits the
  // half to 2.
  EXPECT_TRUE(same_step(steps[421], {147, 31, 20, steps[421].half, 0}));
  for (std::size_t i = 421; i < 450; ++i) {
    EXPECT_LE(steps[i].half, 2) << i;
    if (i > 421) {
      EXPECT_LE(steps[i].x, steps[i - 1].x) << i;  // westward
    }
  }
  for (std::size_t i = 444; i < 450; ++i) {
    EXPECT_GE(steps[i].z, 12);
    EXPECT_LE(steps[i].z, 13);
    EXPECT_GE(steps[i].x, 115);
    EXPECT_LE(steps[i].x, 121);
    EXPECT_GE(steps[i].y, 34);
    EXPECT_LE(steps[i].y, 39);
  }

  const Cover cover(steps);
  // The lowest nine levels vanish almost completely. Higher up the share falls steadily, which
  // leaves the land hanging above an open underside.
  for (int z = 0; z <= 8; ++z) EXPECT_GE(cover.level_share(z), 0.99) << z;
  EXPECT_NEAR(cover.level_share(10), 0.95, 0.02);
  EXPECT_NEAR(cover.level_share(13), 0.72, 0.03);
  EXPECT_NEAR(cover.level_share(15), 0.39, 0.03);
  EXPECT_NEAR(cover.level_share(17), 0.18, 0.03);
  EXPECT_NEAR(cover.cells(), 1044357, 1044357 * 0.03);

  // removals counts cells inside the spheres, offsets the cells of the cubes around them. A half
  // of 12 has 8217 of the first and 25 * 25 * 25 = 15625 of the second.
  long removals = 0, offsets = 0;
  for (const SculptStep& s : steps) {
    removals += sphere_cell_count(s.half);
    offsets += (2 * s.half + 1) * (2 * s.half + 1) * (2 * s.half + 1);
  }
  EXPECT_EQ(removals, 3103376);
  EXPECT_EQ(offsets, 5887632);
}

// Starts from solid ground on all 32 levels, so what is missing afterwards was removed by the
// caves. Fewer than 30 of 65536 columns may keep a block in levels 1 to 4, and a column counts
// once however many blocks it keeps.
TEST_F(Sculpt, HeavenCavesEmptyTheUnderside) {
  MakeWorld(32, 2);
  HeavenCaves();
  int kept = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      for (int z = 1; z <= 4; ++z)
        if (cell_kind(x, y, z) != 0) {
          ++kept;
          break;
        }
  EXPECT_LT(kept, 30);
}

TEST_F(Sculpt, SwampCavesList) {
  const auto steps = swamp_caves_steps();
  ASSERT_EQ(steps.size(), 465u);
  // Fifteen blocks, additions and removals by turns.
  std::vector<int> blocks;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A block ends where the steps change between adding and removing. Testing i == 0 first avoids
    // looking at a step before the first.
    if (i == 0 || (steps[i].kind == 0) != (steps[i - 1].kind == 0))
      blocks.push_back(1);
    else
      ++blocks.back();
  }
  EXPECT_EQ(blocks, (std::vector<int>{24, 14, 25, 10, 5, 10, 2, 8, 52, 10, 39, 33, 13, 27, 193}));
  EXPECT_EQ(steps[0].kind, kDustHell);
  for (const SculptStep& s : steps) EXPECT_TRUE(s.kind == 0 || s.kind == kDustHell);
  EXPECT_EQ(radius_counts(steps, 1), (std::map<double, int>{{0.5, 1}, {1.5, 321}, {2.5, 31}}));
  EXPECT_EQ(radius_counts(steps, 0), (std::map<double, int>{{1.5, 10}, {2.5, 102}}));
  EXPECT_EQ(bounds(steps, true), (Box{1, 242, 25, 228, 1, 29}));
  EXPECT_EQ(bounds(steps, false), (Box{42, 217, 75, 255, 0, 21}));
  EXPECT_TRUE(same_step(steps[0], {200, 211, 4, 1, kDustHell}));
  EXPECT_TRUE(same_step(steps[1], {200, 209, 4, 1, kDustHell}));
  EXPECT_TRUE(same_step(steps[2], {201, 207, 4, 1, kDustHell}));
  EXPECT_TRUE(same_step(steps[24], {166, 141, 17, 2, 0}));
  EXPECT_TRUE(same_step(steps.back(), {135, 122, 21, 2, kDustHell}));

  std::vector<double> add_gaps, cut_gaps;
  int cuts_mid = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == 0 && steps[i].z >= 7 && steps[i].z <= 21) ++cuts_mid;
    // Pairs that straddle two blocks are skipped, so additions and removals each get a spacing of
    // their own.
    if (i == 0 || (steps[i].kind == 0) != (steps[i - 1].kind == 0)) continue;
    const double d = gap(steps[i - 1], steps[i]);
    if (d > 8) continue;  // a new chain
    (steps[i].kind ? add_gaps : cut_gaps).push_back(d);
  }
  EXPECT_EQ(cuts_mid, 110);
  EXPECT_NEAR(median(add_gaps), 2.2, 0.4);
  EXPECT_NEAR(median(cut_gaps), 3.0, 0.5);

  const Cover cover(steps);
  long dust = 0, air = 0;
  // Each cell is counted under the last step to touch it: dust that a later cut removed counts as
  // air, and a refilled cut counts as dust.
  for (int i : cover.last) {
    if (i < 0) continue;
    (steps[static_cast<std::size_t>(i)].kind ? dust : air) += 1;
  }
  EXPECT_NEAR(dust, 6878, 6878 * 0.03);
  EXPECT_NEAR(air, 6678, 6678 * 0.03);
  // The 17063 edits leave about 13556 different cells, so roughly a fifth of the work falls on
  // cells already touched.
  long edits = 0;
  for (const SculptStep& s : steps) edits += sphere_cell_count(s.half);
  EXPECT_EQ(edits, 17063);
}

// The last block of additions refills channels cut before it: applied in another order, the arena
// comes out different.
TEST_F(Sculpt, SwampCavesOrderMatters) {
  const auto steps = swamp_caves_steps();
  // 193 is the length of the final block of additions, as SwampCavesList pins it.
  const std::size_t last_block = steps.size() - 193;
  const Cover before(steps.first(last_block));
  const Cover all(steps);
  int refilled = 0;
  for (std::size_t c = 0; c < all.last.size(); ++c) {
    // A cell counts as refilled if the steps before the last block left it removed and that block
    // touches it again. The indices of before and all agree because before is built from the front
    // of the same list.
    const int b = before.last[c];
    if (b >= 0 && steps[static_cast<std::size_t>(b)].kind == 0 && all.last[c] >= static_cast<int>(last_block)) ++refilled;
  }
  EXPECT_GT(refilled, 200);

  MakeWorld(12);
  SwampCaves();
  // Needs to be a copy, because the reset on the next line clears the global store.
  const BlockStore in_order = global.blocks;
  global.reset();
  MakeWorld(12);
  // The same steps on an equal world, so any cell that differs is due to order alone.
  std::vector<SculptStep> reversed(steps.rbegin(), steps.rend());
  apply_sculpt(reversed);
  int differ = 0;
  for (int z = 0; z < 32; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) differ += in_order.kind(x, y, z) != cell_kind(x, y, z);
  EXPECT_GT(differ, 300);
}

}  // namespace
