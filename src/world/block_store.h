#pragma once
// The block store of the loaded location and its cell edits.
//
// One BlockStore holds everything the voxel world knows of its cells: the kind of every cell, the
// visible-face mask of every cell, the top of every column, and one chunk mesh with a dirty flag per
// chunk. Each level is one row-major grid of width x depth bytes (cell (x, y) at y * width + x); the
// column tops are one grid of the same shape. Readers get const views (a level, a grid, a value);
// nothing outside the store writes them.
//
// The store changes in two ways only:
//  - Generation, right after `init`: `fill_level` and `set_cell` write kinds with no bookkeeping,
//    then `finish_generation` (update_sides, then init_shadow) computes every mask and column top
//    once. The generation writes are taken only until the column tops exist; later they do nothing.
//  - Edits (add_block, add_block_solid, remove_block, the sphere brushes, and BulkRemoval for many
//    spheres at once), valid once the column tops exist. They keep the masks, the tops and the chunk
//    dirty flags exact. A chunk's flag is cleared only by the mesher, through `clear_dirty`, when it
//    rebuilds that chunk's mesh.
// A cell outside the world reads as air and an edit there changes nothing.
//
// The game's one store is `global.blocks`; the free functions below (the names the rest of the game
// uses) run on it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/containers.h"
#include "world/block_kinds.h"

// Edge of a cell in world units, and of a chunk in cells: every world is built with these.
inline constexpr int kCellSize = 16;
inline constexpr int kChunkCells = 8;
// World position where cell c starts along an axis, and of its middle.
constexpr double cell_start(int c) { return double(kCellSize) * c; }
constexpr double cell_middle(int c) { return cell_start(c) + kCellSize / 2; }

// Face-mask bits.
inline constexpr int kFaceNegX = 1;
inline constexpr int kFacePosX = 2;
inline constexpr int kFaceNegY = 4;
inline constexpr int kFacePosY = 8;
inline constexpr int kFaceBottom = 16;
inline constexpr int kFaceTop = 32;

// One value per cell of a level, or per chunk of a chunk level. Reads outside give 0.
using CellGrid = eng::Grid2D<std::uint8_t>;

// The mesh of one chunk. `init` gives every chunk a new, empty one; the chunk mesher fills it when
// the chunk is dirty and in view, making the engine model on first use, and frees the models
// (release_chunk_meshes) before the store lets the meshes go.
struct ChunkMesh {
  int model = -1;      // engine model handle, -1 while nothing has been built
  int face_count = 0;  // faces emitted by the last build
};

// A box of cells, bounds included on every axis; empty while x0 > x1.
struct CellBox {
  int x0 = 0, y0 = 0, z0 = 0;
  int x1 = -1, y1 = -1, z1 = -1;
  bool empty() const { return x0 > x1 || y0 > y1 || z0 > z1; }
  void add(int xa, int xb, int y, int z);  // the cells xa..xb of row (y, z)
};

class BlockStore {
 public:
  // Sizes in cells and the chunk edge; every cell air, every mask 0, every chunk mesh new, empty and
  // dirty, no column tops yet.
  void init(int width, int depth, int height, int chunk_edge);
  // Lets every grid and mesh go (sizes 0).
  void clear();

  int width() const { return cx_; }
  int depth() const { return cy_; }
  int height() const { return cz_; }
  bool inside(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < cx_ && y < cy_ && z < cz_;
  }

  // ---- reads
  int kind(int x, int y, int z) const { return inside(x, y, z) ? kinds_[ix(z)].at_unchecked(x, y) : 0; }
  int sides(int x, int y, int z) const { return inside(x, y, z) ? masks_[ix(z)].at_unchecked(x, y) : 0; }
  // The column top as stored (border columns included): 0 outside or before the tops exist.
  int top(int x, int y) const { return tops_.get(x, y); }
  // The kind and mask grids of level z (an empty grid outside the world), and the column tops.
  const CellGrid& kinds(int z) const { return level_of(kinds_, z); }
  const CellGrid& masks(int z) const { return level_of(masks_, z); }
  const CellGrid& tops() const { return tops_; }
  int levels() const { return static_cast<int>(kinds_.size()); }

  // ---- chunks (i, j, k): meshes and dirty flags
  int chunk_levels() const { return static_cast<int>(dirty_.size()); }
  const eng::Grid2D<ChunkMesh>& meshes(int k) const { return level_of(meshes_, k); }
  const CellGrid& dirty_flags(int k) const { return level_of(dirty_, k); }
  bool dirty(int i, int j, int k) const { return dirty_flags(k).get(i, j) != 0; }
  // The chunk's mesh for the mesher to fill, or null outside.
  ChunkMesh* mesh(int i, int j, int k) {
    return k >= 0 && k < chunk_levels() ? meshes_[ix(k)].ptr(i, j) : nullptr;
  }
  // The mesher has rebuilt the chunk.
  void clear_dirty(int i, int j, int k) {
    if (k >= 0 && k < chunk_levels()) dirty_[ix(k)].set(i, j, 0);
  }
  template <class F>
  void for_each_mesh(F&& f) {
    for (auto& level : meshes_)
      for (ChunkMesh& m : level.raw()) f(m);
  }

  // ---- generation (see above)
  bool generating() const { return tops_.empty() && !kinds_.empty(); }
  void fill_level(int z, int kind);
  void set_cell(int x, int y, int z, int kind) {
    if (generating() && inside(x, y, z)) kinds_[ix(z)].at_unchecked(x, y) = static_cast<std::uint8_t>(kind);
  }
  // Adds the face bits of every solid cell, from its neighbours (outside the world counts as air),
  // to its mask; run once, on masks that are still 0.
  void update_sides();
  // Makes the column-top grid from the kinds; generation ends here.
  void init_shadow();
  void finish_generation() {
    update_sides();
    init_shadow();
  }

  // ---- edits
  // `kind` into the cell: 1, or 0 outside the world or for a number that is not a block kind.
  int add_block(int x, int y, int z, int kind) { return place(x, y, z, kind, false); }
  // The same, but only into air: 0 when the cell is solid.
  int add_block_solid(int x, int y, int z, int kind) { return place(x, y, z, kind, true); }
  // The cell becomes air: the kind that was there, 0 for air or outside.
  int remove_block(int x, int y, int z);
  // Sphere brushes around cell (x, y, z), radius r in cells: the cell edit on every cell whose whole
  // offset (each axis from -n to n, n = floor(r - 0.5)) is shorter than r, x outermost, z innermost.
  void add_ball(int x, int y, int z, double r, int kind);
  void add_ball_solid(int x, int y, int z, double r, int kind);
  void remove_ball(int x, int y, int z, double r);
  // For every cell of the sphere (and of its one-cell rim outside the world), add_ball_solid around
  // it with radius 0.5 or 1.5 at even odds.
  void add_ball_solid_balls(int x, int y, int z, double r, int kind);
  // Marks the cell's chunk dirty, with the neighbouring chunk across each chunk face it lies on.
  void which_model(int x, int y, int z);

  // Sets the mask of every cell of the box (clipped to the world) from the kinds around it.
  void recompute_box(CellBox box);

 private:
  friend class BulkRemoval;

  static std::size_t ix(int n) { return static_cast<std::size_t>(n); }
  template <class G>
  static const G& level_of(const std::vector<G>& levels, int z) {
    static const G kEmpty{};
    return z >= 0 && static_cast<std::size_t>(z) < levels.size() ? levels[static_cast<std::size_t>(z)] : kEmpty;
  }
  int place(int x, int y, int z, int kind, bool only_into_air);
  // The kind and mask cells of an interior cell's six neighbours, in the order of the side table.
  struct Neighbours {
    std::uint8_t* kind[6];
    std::uint8_t* mask[6];
  };
  Neighbours neighbours(int x, int y, int z);
  // The masks of the cells of a box inside the world, from the kinds: joined to the stored masks
  // (`add`) or in their place.
  template <bool add>
  void mask_box(const CellBox& box);
  bool interior(int x, int y, int z) const {
    return x > 0 && y > 0 && z > 0 && x < cx_ - 1 && y < cy_ - 1 && z < cz_ - 1;
  }
  bool solid_at(int x, int y, int z) const { return inside(x, y, z) && kinds_[ix(z)].at_unchecked(x, y) != 0; }
  void mark(int i, int j, int k) { dirty_[ix(k)].at_unchecked(i, j) = 1; }
  // which_model for a cell inside the world.
  void mark_cell(int x, int y, int z);
  // Level of the highest solid cell of the column at or below level z, 0 when none.
  int solid_below(int x, int y, int z) const;

  int cx_ = 0, cy_ = 0, cz_ = 0, chunk_edge_ = kChunkCells;
  std::vector<CellGrid> kinds_;                 // [z]
  std::vector<CellGrid> masks_;                 // [z]
  CellGrid tops_;                               // empty until init_shadow
  std::vector<eng::Grid2D<ChunkMesh>> meshes_;  // [k]
  std::vector<CellGrid> dirty_;                 // [k]
  // Per coordinate of each axis: its chunk, and the neighbouring chunk's direction across the chunk
  // face the cell lies on (-1, 0, +1; 0 when the neighbour would lie beyond the world).
  struct Axis {
    std::vector<std::int16_t> chunk;
    std::vector<std::int8_t> face;
  };
  std::array<Axis, 3> axes_;
};

// Removes many spheres of cells in one go, leaving exactly the kinds, masks, column tops and dirty
// flags that remove_ball on each sphere in turn leaves. The cells are cleared in sweeps along the
// rows of each level, marking the chunks as remove_block would for every removed cell, and the tops
// of the spheres' columns are set right when each call returns (so get_max_z already sees the
// carved ground when the next centre is picked). The masks of the box of removed cells, grown by
// one cell, are recomputed once, by `finish` (or the destructor); the batch may then be used again.
// Nothing else may change the store while removed cells wait for `finish`. Needs the column tops
// (after generation); without them the spheres go through the plain brush.
class BulkRemoval {
 public:
  struct Ball {
    int x, y, z;
    double r;
  };

  explicit BulkRemoval(BlockStore& store) : s_(store) {}
  BulkRemoval(const BulkRemoval&) = delete;
  BulkRemoval& operator=(const BulkRemoval&) = delete;
  ~BulkRemoval() { finish(); }

  void remove_ball(int x, int y, int z, double r) {
    const Ball b{x, y, z, r};
    remove_balls({&b, 1});
  }
  // Every sphere of the list; the sweep goes level by level over all of them.
  void remove_balls(std::span<const Ball> balls);
  void finish();

 private:
  // A sphere of one call, clipped to the world: offsets from -n to n, squared radius, the rows and
  // levels it covers inside the world, and the distances of its nearest and farthest row from the
  // centre row.
  struct Sphere {
    int x, y, z;
    long long n;
    double r2;
    long long ylo, yhi, zlo, zhi;
    long long dmin, dmax;
  };
  // Half-widths of the sphere's rows at level pz, by row distance from dmin (-1: no cells).
  void row_widths(const Sphere& sp, long long pz);
  int width_at(const Sphere& sp, long long py) const {
    return widths_[static_cast<std::size_t>((py > sp.y ? py - sp.y : sp.y - py) - sp.dmin)];
  }
  void sweep_level(const Sphere& sp, int z);
  void settle_tops(const Sphere& sp);

  BlockStore& s_;
  CellBox removed_;              // every cell removed since the last finish
  std::vector<Sphere> spheres_;  // scratch: the spheres of one call, clipped to the world
  std::vector<int> widths_;      // scratch: half-widths of the rows of one sphere at one level
};

// ---- the game's store (`global.blocks`), under the names the rest of the game uses

// Sets the sizes in `global`, (re)builds the store all air with every chunk dirty and stores the
// block atlas. The column-top grid is made later by init_shadow.
void world_init(int width, int depth, int height, int cell_edge, int chunk_edge, int atlas_texture,
                int atlas_height_px, int tile_edge_px);
// Frees every grid and mesh of the store.
void destroy_world();

int add_block(int x, int y, int z, int kind);
int add_block_solid(int x, int y, int z, int kind);
int remove_block(int x, int y, int z);
void add_ball(int x, int y, int z, double r, int kind);
void add_ball_solid(int x, int y, int z, double r, int kind);
void remove_ball(int x, int y, int z, double r);
void add_ball_solid_balls(int x, int y, int z, double r, int kind);
void update_sides();
void init_shadow();
void which_model(int x, int y, int z);

// The kind of a cell, 0 outside the world.
int cell_kind(int x, int y, int z);
// The face mask of a cell, 0 outside the world.
int cell_sides(int x, int y, int z);

// Fills the caller's `buildRT_Speed` (a std::array of a real per kind) with the mining-speed factor
// of every kind 0 to 64, from the table of block kinds.
template <class Self>
void BlockIndex(Self& self) {
  auto& out = self.buildRT_Speed;
  static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(out)>> >= kBlockKindCount,
                "buildRT_Speed needs room for every block kind");
  for (int k = 0; k <= kMaxBlockKind; ++k) out[static_cast<std::size_t>(k)] = block_kind(k).mining;
}
