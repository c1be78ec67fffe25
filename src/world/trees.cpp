/*
 * Grows single trees into the voxel world. Each public stamper reads its column once, returns
 * early if the ground kind or height fails its test, then builds from that saved top. Template
 * trees go through LoadWorld with a shifted offset, while birches and bent trees are placed cell
 * by cell from the shape tables.
 */
#include "world/trees.h"

#include <array>

#include "engine/random.h"
#include "world/block_store.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace {

struct Column {
  int top;
  int ground;
};

Column column(int x, int y) {
  const int top = get_max_z(x, y);
  return {top, cell_kind(x, y, top)};
}

void replay_tree(const char* name, const int (&anchor)[3], int x, int y, int top) {
  // The offset cancels the anchor: with anchor {130, 128, 5}, column (100, 50) and top 10 it is
  // (-30, -78, 6), so template cell (130, 128, 5) lands on (100, 50, 11).
  LoadWorld(name, x - anchor[0], y - anchor[1], top + 1 - anchor[2]);
}

// The bent trunk and four-ball crown shared by the savanna and swamp trees: offsets from the column,
// levels counted above its top.
struct Offset {
  int dx, dy, dz;
};
// The first five cells lean toward +x; the last two fork off toward -x.
constexpr std::array<Offset, 7> kBentTrunk = {{{0, 0, 1}, {0, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {0, 0, 4}, {-1, 0, 5}}};
constexpr std::array<Offset, 4> kBentCrown = {{{-2, 0, 6}, {2, 0, 6}, {0, -2, 6}, {0, 2, 6}}};
constexpr double kBentCrownRadius = 1.5;

void bent_tree(int x, int y, int top, int trunk, int crown) {
  // Trunk before crown, since both fill only air: trunk cell (3, 0, 5) lies about 1.41 from ball
  // centre (2, 0, 6), within radius 1.5.
  for (const Offset& o : kBentTrunk) add_block_solid(x + o.dx, y + o.dy, top + o.dz, trunk);
  for (const Offset& o : kBentCrown) add_ball_solid(x + o.dx, y + o.dy, top + o.dz, kBentCrownRadius, crown);
}

// Birch crowns by drawn shape: leaf kind on Grass and the radius of the upper clump.
struct BirchShape {
  int grass_leaves;
  double upper_radius;
};
constexpr std::array<BirchShape, 3> kBirchShapes = {
    {{block::SpruceLeaves, 0.5}, {block::SpruceLeaves, 2.5}, {block::BirchLongLeaves, 0.5}}};
constexpr int kBirchTrunkHeight = 5;
constexpr double kBirchLowerRadius = 1.5;

}  // namespace

void treeFir(int x, int y) {
  const Column c = column(x, y);
  if (c.ground != block::Grass) return;
  replay_tree(kTreeBigTemplate, kTreeBigAnchor, x, y, c.top);
}

void treeFirLong(int x, int y) {
  const Column c = column(x, y);
  if ((c.ground != block::Grass && c.ground != block::SnowGrass) || c.top < 3) return;
  replay_tree(kTreeFirTemplate, kTreeFirAnchor, x, y, c.top);
  // Uses the top read before the fir was stamped, so both templates share one base.
  if (c.ground == block::SnowGrass) replay_tree(kTreeBigTemplate, kTreeBigAnchor, x, y, c.top);
}

void treeBirch(int x, int y) {
  // Both draws precede the ground tests, so rejected columns use up random numbers too. Shape 0 is
  // listed twice and comes up half the time; each value must index kBirchShapes.
  const int shape = eng::choose(0, 0, 1, 2);
  const int trunk = eng::choose(block::Wood, block::BirchWood);
  const Column c = column(x, y);
  if (c.top < 4) return;
  if (c.ground == block::DesertGrass) {
    // The savanna stamper applies its own limit, so tops 4 to 6 grow nothing here.
    treeFirSavanna(x, y);
    return;
  }
  if (c.ground != block::Grass && c.ground != block::SnowGrass) return;
  const BirchShape& s = kBirchShapes[static_cast<std::size_t>(shape)];
  const int leaves = c.ground == block::SnowGrass ? block::SnowLongLeaves : s.grass_leaves;
  for (int dz = 1; dz <= kBirchTrunkHeight; ++dz) add_block_solid(x, y, c.top + dz, trunk);
  add_ball_solid_balls(x, y, c.top + 6, kBirchLowerRadius, leaves);
  add_ball_solid_balls(x, y, c.top + 9, s.upper_radius, leaves);
}

void treeFirSavanna(int x, int y) {
  const Column c = column(x, y);
  if (c.ground != block::DesertGrass || c.top < 7) return;
  bent_tree(x, y, c.top, block::Wood, block::Ice);
}

void treeFirSwamp(int x, int y) {
  const Column c = column(x, y);
  // Only height is tested, so the top cell may be of any kind.
  if (c.top < 5) return;
  bent_tree(x, y, c.top, block::BirchWood, block::DustHell);
}
