#pragma once
// Shared state of the voxel world: the block store of the loaded location and the pick ray.
#include <cstdint>
#include <vector>

#include "engine/containers.h"

// One value per cell of a level, or per chunk of a chunk level. Reads outside give 0, writes outside
// are ignored (the grid's own rule).
using CellGrid = eng::Grid2D<std::uint8_t>;

// The mesh of one chunk of 8 by 8 by 8 cells. `world_init` gives every chunk a new, empty one; the
// chunk mesher fills it when the chunk is dirty and in view, making the engine model on first use.
// The store owns the models: `world_init` and `destroy_world` free them (release_chunk_meshes).
struct ChunkMesh {
  int model = -1;      // engine model handle, -1 while nothing has been built
  int face_count = 0;  // faces emitted by the last build
};

// A stack of per-level grids, indexed by level. A level outside the stack reads as an empty grid, so
// `global.layer[z].get(x, y)` is 0 for any z outside the world and a write there changes nothing.
template <class G>
class LevelStack {
 public:
  G& operator[](int z) {
    if (in_range(z)) return levels_[static_cast<std::size_t>(z)];
    spare_ = G{};  // hand out a fresh empty grid, whatever the last caller did to it
    return spare_;
  }
  const G& operator[](int z) const {
    static const G kEmpty{};
    return in_range(z) ? levels_[static_cast<std::size_t>(z)] : kEmpty;
  }
  bool in_range(int z) const { return z >= 0 && static_cast<std::size_t>(z) < levels_.size(); }
  int count() const { return static_cast<int>(levels_.size()); }
  void assign(int n, const G& level) { levels_.assign(n > 0 ? static_cast<std::size_t>(n) : 0u, level); }
  void clear() {
    levels_.clear();
    levels_.shrink_to_fit();
  }

 private:
  std::vector<G> levels_;
  G spare_;
};

struct WorldGlobals {
  // Sizes. The cell counts are 0 until `world_init` builds a world.
  int cx = 0;          // width in cells (256 in every location)
  int cy = 0;          // depth in cells (256)
  int cz = 0;          // height in levels (16, 24 or 32)
  int size = 16;       // edge of a cell in world units
  int model_size = 8;  // edge of a chunk in cells

  LevelStack<CellGrid> layer;  // [z] the BlockKind of every cell: 0 air, 1 to 64 solid
  LevelStack<CellGrid> sides;  // [z] visible-face mask: 1 -x, 2 +x, 4 -y, 8 +y, 16 bottom, 32 top
  CellGrid shadow;             // column tops; made by `init_shadow`

  LevelStack<eng::Grid2D<ChunkMesh>> model;  // [k] chunk meshes of chunk level k
  LevelStack<CellGrid> model_update;         // [k] 1 while the chunk's mesh must be rebuilt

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
