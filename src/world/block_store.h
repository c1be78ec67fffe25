#pragma once
// The block store of the loaded location and its cell edits.
//
// Every change of a cell after the world has been generated goes through add_block, add_block_solid,
// remove_block and the sphere brushes, which keep the face masks, the column tops and the chunk dirty
// flags exact with a fixed amount of work per cell. Generators write `global.layer` directly and then
// run update_sides and init_shadow once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "world/block_kinds.h"

// Face-mask bits.
inline constexpr int kFaceNegX = 1;
inline constexpr int kFacePosX = 2;
inline constexpr int kFaceNegY = 4;
inline constexpr int kFacePosY = 8;
inline constexpr int kFaceBottom = 16;
inline constexpr int kFaceTop = 32;


// Sets the sizes, makes every level all air with all masks 0, gives every chunk an empty mesh marked
// dirty and stores the block atlas. The column-top grid is made later by init_shadow.
void world_init(int width, int depth, int height, int cell_edge, int chunk_edge, int atlas_texture,
                int atlas_height_px, int tile_edge_px);
// Frees every grid and mesh of the store.
void destroy_world();

// Puts `kind` into the cell, overwriting what is there. 1, or 0 when the cell is outside the world or
// the kind is not a block kind (1 to 64).
int add_block(int x, int y, int z, int kind);
// The same, but only into an air cell: 0 when the cell is solid.
int add_block_solid(int x, int y, int z, int kind);
// Turns the cell into air. The kind that was there, or 0 for air or a cell outside the world.
int remove_block(int x, int y, int z);

// Sphere brushes around cell (x, y, z), radius r in cells (usually a whole number plus one half): the
// cell edit on every cell whose offset from the centre is shorter than r. Cells outside the world are
// skipped, so the sphere may overlap the boundary.
void add_ball(int x, int y, int z, double r, int kind);
void add_ball_solid(int x, int y, int z, double r, int kind);
void remove_ball(int x, int y, int z, double r);
// Foliage: for every cell of the sphere, add_ball_solid around it with radius 0.5 or 1.5 (even odds).
void add_ball_solid_balls(int x, int y, int z, double r, int kind);

// Sets the face bits of every solid cell from its neighbours, a neighbour outside the world counting
// as air. Run once, after a generator has filled the cells and before any edit.
void update_sides();
// Makes the column-top grid and fills it from the cells.
void init_shadow();

// Marks the cell's chunk dirty, with the neighbouring chunk across each chunk face the cell lies on.
void which_model(int x, int y, int z);

// The kind of a cell, 0 outside the world.
int cell_kind(int x, int y, int z);
// The face mask of a cell, 0 outside the world.
int cell_sides(int x, int y, int z);

// Mining-speed factor of every block kind, indexed by kind.
const std::array<double, kBlockKindCount>& block_mining_speeds();

// Fills the caller's `buildRT_Speed` (a std::array or a resizable container of reals) with the
// mining-speed factor of every kind 0 to 64.
template <class Self>
void BlockIndex(Self& self) {
  auto& out = self.buildRT_Speed;
  if constexpr (requires { out.resize(kBlockKindCount); }) {
    out.resize(kBlockKindCount);
  } else {
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(out)>> >= kBlockKindCount,
                  "buildRT_Speed needs room for every block kind");
  }
  const auto& table = block_mining_speeds();
  std::copy(table.begin(), table.end(), std::begin(out));
}
