#include "world/trees.h"

#include <array>

#include "engine/random.h"
#include "world/block_store.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace {

constexpr int kGrass = 1, kSnowGrass = 15, kDesertGrass = 16;
constexpr int kWoodA = 17, kWoodB = 18;
constexpr int kBirchLongLeaves = 27, kSpruceLeaves = 29, kSnowLongLeaves = 41, kIce = 32, kDustHell = 64;

struct Column {
  int top;
  int ground;
};

Column column(int x, int y) {
  const int top = get_max_z(x, y);
  return {top, cell_kind(x, y, top)};
}

void replay_tree(const char* name, const int (&anchor)[3], int x, int y, int top) {
  LoadWorld(name, x - anchor[0], y - anchor[1], top + 1 - anchor[2]);
}

// The bent trunk and four-ball crown shared by the savanna and swamp trees: offsets from the column,
// levels counted above its top.
struct Offset {
  int dx, dy, dz;
};
constexpr std::array<Offset, 7> kBentTrunk = {{{0, 0, 1}, {0, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {0, 0, 4}, {-1, 0, 5}}};
constexpr std::array<Offset, 4> kBentCrown = {{{-2, 0, 6}, {2, 0, 6}, {0, -2, 6}, {0, 2, 6}}};
constexpr double kBentCrownRadius = 1.5;

void bent_tree(int x, int y, int top, int trunk, int crown) {
  for (const Offset& o : kBentTrunk) add_block_solid(x + o.dx, y + o.dy, top + o.dz, trunk);
  for (const Offset& o : kBentCrown) add_ball_solid(x + o.dx, y + o.dy, top + o.dz, kBentCrownRadius, crown);
}

// Birch crowns by drawn shape: leaf kind on Grass and the radius of the upper clump.
struct BirchShape {
  int grass_leaves;
  double upper_radius;
};
constexpr std::array<BirchShape, 3> kBirchShapes = {{{kSpruceLeaves, 0.5}, {kSpruceLeaves, 2.5}, {kBirchLongLeaves, 0.5}}};
constexpr int kBirchTrunkHeight = 5;
constexpr double kBirchLowerRadius = 1.5;

}  // namespace

void treeFir(int x, int y) {
  const Column c = column(x, y);
  if (c.ground != kGrass) return;
  replay_tree(kTreeBigTemplate, kTreeBigAnchor, x, y, c.top);
}

void treeFirLong(int x, int y) {
  const Column c = column(x, y);
  if ((c.ground != kGrass && c.ground != kSnowGrass) || c.top < 3) return;
  replay_tree(kTreeFirTemplate, kTreeFirAnchor, x, y, c.top);
  if (c.ground == kSnowGrass) replay_tree(kTreeBigTemplate, kTreeBigAnchor, x, y, c.top);
}

void treeBirch(int x, int y) {
  const int shape = eng::choose(0, 0, 1, 2);
  const int trunk = eng::choose(kWoodA, kWoodB);
  const Column c = column(x, y);
  if (c.top < 4) return;
  if (c.ground == kDesertGrass) {
    treeFirSavanna(x, y);
    return;
  }
  if (c.ground != kGrass && c.ground != kSnowGrass) return;
  const BirchShape& s = kBirchShapes[static_cast<std::size_t>(shape)];
  const int leaves = c.ground == kSnowGrass ? kSnowLongLeaves : s.grass_leaves;
  for (int dz = 1; dz <= kBirchTrunkHeight; ++dz) add_block_solid(x, y, c.top + dz, trunk);
  add_ball_solid_balls(x, y, c.top + 6, kBirchLowerRadius, leaves);
  add_ball_solid_balls(x, y, c.top + 9, s.upper_radius, leaves);
}

void treeFirSavanna(int x, int y) {
  const Column c = column(x, y);
  if (c.ground != kDesertGrass || c.top < 7) return;
  bent_tree(x, y, c.top, kWoodA, kIce);
}

void treeFirSwamp(int x, int y) {
  const Column c = column(x, y);
  if (c.top < 5) return;
  bent_tree(x, y, c.top, kWoodB, kDustHell);
}
