#pragma once
// Shared state of the voxel world: the block store of the loaded location and the pick ray.
#include <cstdint>

#include "engine/containers.h"
#include "world/block_store.h"

// Read-only names for the grids of the game's store (`global.blocks`), as the rest of the game reads
// them: `global.layer[z]` (kinds), `global.sides[z]` (face masks) and `global.model_update[k]`
// (chunk dirty flags) give one level's grid, an empty grid outside the store; `global.shadow` gives
// the column tops and `global.model[k]` a chunk level's meshes. They hold nothing but which grid they
// name, so they stay right through copies and `global.reset()`; every write goes through the store.
class StoreLevels {
 public:
  enum class Grid : std::uint8_t { Kinds, Masks, Dirty };
  constexpr explicit StoreLevels(Grid g) : grid_(g) {}
  const CellGrid& operator[](int z) const;
  int count() const;

 private:
  Grid grid_;
};

class StoreTops {
 public:
  const CellGrid& grid() const;
  operator const CellGrid&() const { return grid(); }
  std::uint8_t get(int x, int y) const { return grid().get(x, y); }
  bool empty() const { return grid().empty(); }
  int width() const { return grid().width(); }
  int height() const { return grid().height(); }
  const std::uint8_t* data() const { return grid().data(); }
};

class StoreMeshes {
 public:
  const eng::Grid2D<ChunkMesh>& operator[](int k) const;
  int count() const;
};

struct WorldGlobals {
  // Sizes. The cell counts are 0 until `world_init` builds a world.
  int cx = 0;                    // width in cells (256 in every location)
  int cy = 0;                    // depth in cells (256)
  int cz = 0;                    // height in levels (16, 24 or 32)
  int size = kCellSize;          // edge of a cell in world units
  int model_size = kChunkCells;  // edge of a chunk in cells

  BlockStore blocks;  // the cells, masks, column tops and chunk meshes of the loaded location

  StoreLevels layer{StoreLevels::Grid::Kinds};          // [z] the BlockKind of every cell: 0 air
  StoreLevels sides{StoreLevels::Grid::Masks};          // [z] visible-face masks
  StoreTops shadow;                                     // column tops; made by `init_shadow`
  StoreMeshes model;                                    // [k] chunk meshes of chunk level k
  StoreLevels model_update{StoreLevels::Grid::Dirty};   // [k] 1 while the chunk's mesh must be rebuilt

  int texture = -1;    // the block atlas the chunk meshes are drawn with
  int tex_height = 0;  // tiles per atlas column

  // The location's terrain heights, in levels, indexed (x, y): read from its height file before the
  // generator runs, and filled by the developer tool terrain_create in the menu.
  eng::Grid2D<double> heights;
  int gridparts = 0;  // last index of the terrain tool's square picture (its width minus 1)

  // The pick ray, set once a frame by `frustum_culling_init`: origin in world units, unit direction.
  double xfrom = 0, yfrom = 0, zfrom = 0;
  double xto = 0, yto = 0, zto = 0;

  double ViewDistance = 500;  // radius of the view circle in world units (a profile setting)
  double Time = 0;            // the day clock; the sun and moon glitter turn with it
};
