#include "world/block_store.h"

#include <bit>
#include <cmath>

#include "engine/random.h"
#include "global.h"
#include "world/chunk_mesh.h"

namespace {

// The six neighbours of a cell: offset, the face bit of the cell itself on that side, and the bit of
// the neighbour's face that looks back at the cell.
struct Side {
  int dx, dy, dz;
  std::uint8_t own, facing;
};
constexpr Side kSides[] = {
    {-1, 0, 0, kFaceNegX, kFacePosX},   {1, 0, 0, kFacePosX, kFaceNegX},
    {0, -1, 0, kFaceNegY, kFacePosY},   {0, 1, 0, kFacePosY, kFaceNegY},
    {0, 0, -1, kFaceBottom, kFaceTop},  {0, 0, 1, kFaceTop, kFaceBottom},
};

const std::array<double, kBlockKindCount> kMiningSpeeds = [] {
  std::array<double, kBlockKindCount> a{};
  for (int k = 0; k <= kMaxBlockKind; ++k) a[static_cast<std::size_t>(k)] = block_kind(k).mining;
  return a;
}();

bool inside(int x, int y, int z) {
  return x >= 0 && y >= 0 && z >= 0 && x < global.cx && y < global.cy && z < global.cz;
}

bool solid(int x, int y, int z) {
  const auto& layers = global.layer;
  return inside(x, y, z) && layers[z].at_unchecked(x, y) != 0;
}

int floor_div(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int floor_mod(int a, int b) { return a - floor_div(a, b) * b; }

// Whether a cell at coordinate c on an axis of n cells also touches the chunk before (-1) or after
// (+1) its own; 0 when it touches neither or the neighbour would lie beyond the world.
int chunk_face(int c, int n, int ms) {
  const int m = floor_mod(c, ms);
  if (c >= 1 && m == 0) return -1;
  if (c <= n - 2 && m == ms - 1) return 1;
  return 0;
}

void mark_chunk(int i, int j, int k) { global.model_update[k].set(i, j, 1); }

// Column top as the store keeps it. The edits read the grid itself rather than get_max_z, which
// answers 0 for the border columns: going through it would leave the tops of those columns wrong.
int column_top(int x, int y) { return global.shadow.get(x, y); }

// Whether all six neighbours of a cell lie inside the world, so they can be reached without checks.
bool interior(int x, int y, int z) {
  return x > 0 && y > 0 && z > 0 && x < global.cx - 1 && y < global.cy - 1 && z < global.cz - 1;
}

// The cells of an interior cell and of its six neighbours, in the order of kSides.
struct Neighbourhood {
  std::uint8_t* kind[6];
  std::uint8_t* mask[6];
};

Neighbourhood neighbourhood(int x, int y, int z) {
  Neighbourhood n;  // every entry is set below
  const int w = global.cx;
  const int at = y * w + x;
  std::uint8_t* kinds[3] = {global.layer[z - 1].data(), global.layer[z].data(), global.layer[z + 1].data()};
  std::uint8_t* masks[3] = {global.sides[z - 1].data(), global.sides[z].data(), global.sides[z + 1].data()};
  const int offset[6] = {at - 1, at + 1, at - w, at + w, at, at};
  constexpr int level[6] = {1, 1, 1, 1, 0, 2};
  for (int i = 0; i < 6; ++i) {
    n.kind[i] = kinds[level[i]] + offset[i];
    n.mask[i] = masks[level[i]] + offset[i];
  }
  return n;
}

int place(int x, int y, int z, int kind, bool only_into_air) {
  if (!inside(x, y, z)) return 0;
  // A damaged journal record may carry any number; only block kinds go into the grid.
  if (kind < 1 || kind > kMaxBlockKind) return 0;
  std::uint8_t& cell = global.layer[z].at_unchecked(x, y);
  if (cell == 0) {
    const int top = column_top(x, y);
    if (z > top) {
      which_model(x, y, top);
      global.shadow.set(x, y, z);
    }
    std::uint8_t mask = 0;
    if (interior(x, y, z)) {
      const Neighbourhood n = neighbourhood(x, y, z);
      for (int i = 0; i < 6; ++i) {
        if (*n.kind[i] != 0)
          *n.mask[i] &= static_cast<std::uint8_t>(~kSides[i].facing);
        else
          mask |= kSides[i].own;
      }
    } else {
      for (const Side& s : kSides) {
        const int nx = x + s.dx, ny = y + s.dy, nz = z + s.dz;
        if (solid(nx, ny, nz))
          global.sides[nz].at_unchecked(nx, ny) &= static_cast<std::uint8_t>(~s.facing);
        else
          mask |= s.own;
      }
    }
    global.sides[z].at_unchecked(x, y) = mask;
  } else if (only_into_air) {
    return 0;
  }
  cell = static_cast<std::uint8_t>(kind);
  which_model(x, y, z);
  return 1;
}

// Calls f(x, y, z) for every cell of the sphere of radius r around (x, y, z): whole offsets from -n
// to n (n = r - 0.5 rounded down) on each axis, x outermost, z innermost, shorter than r. Offsets
// that land more than `margin` cells outside the world are left out.
template <class F>
void for_each_in_sphere(int x, int y, int z, double r, int margin, F&& f) {
  if (!(r >= 0.5)) return;  // also refuses NaN
  const double big = 1 << 20;
  const long long n = static_cast<long long>(std::floor(std::min(r, big) - 0.5));
  const double r2 = r * r;
  auto range = [&](long long c, int count, long long& lo, long long& hi) {
    lo = std::max(c - n, static_cast<long long>(-margin));
    hi = std::min(c + n, static_cast<long long>(count - 1 + margin));
  };
  long long x0, x1, y0, y1, z0, z1;
  range(x, global.cx, x0, x1);
  range(y, global.cy, y0, y1);
  range(z, global.cz, z0, z1);
  for (long long px = x0; px <= x1; ++px) {
    const double dx = static_cast<double>(px - x);
    for (long long py = y0; py <= y1; ++py) {
      const double dy = static_cast<double>(py - y);
      for (long long pz = z0; pz <= z1; ++pz) {
        const double dz = static_cast<double>(pz - z);
        if (dx * dx + dy * dy + dz * dz < r2)
          f(static_cast<int>(px), static_cast<int>(py), static_cast<int>(pz));
      }
    }
  }
}

}  // namespace

void world_init(int width, int depth, int height, int cell_edge, int chunk_edge, int atlas_texture,
                int atlas_height_px, int tile_edge_px) {
  global.cx = std::max(width, 0);
  global.cy = std::max(depth, 0);
  global.cz = std::max(height, 0);
  global.size = cell_edge;
  global.model_size = std::max(chunk_edge, 1);

  release_chunk_meshes();
  global.layer.assign(global.cz, CellGrid(global.cx, global.cy, 0));
  global.sides.assign(global.cz, CellGrid(global.cx, global.cy, 0));
  global.shadow = CellGrid{};

  const int ms = global.model_size;
  const int c1 = (global.cx + ms - 1) / ms;
  const int c2 = (global.cy + ms - 1) / ms;
  const int c3 = (global.cz + ms - 1) / ms;
  global.model.assign(c3, eng::Grid2D<ChunkMesh>(c1, c2));
  global.model_update.assign(c3, CellGrid(c1, c2, 1));

  global.texture = atlas_texture;
  global.tex_height = tile_edge_px > 0 ? atlas_height_px / tile_edge_px : 0;
}

void destroy_world() {
  release_chunk_meshes();
  global.shadow = CellGrid{};
  global.layer.clear();
  global.sides.clear();
  global.model.clear();
  global.model_update.clear();
}

int add_block(int x, int y, int z, int kind) { return place(x, y, z, kind, false); }

int add_block_solid(int x, int y, int z, int kind) { return place(x, y, z, kind, true); }

int remove_block(int x, int y, int z) {
  if (!inside(x, y, z)) return 0;
  std::uint8_t& cell = global.layer[z].at_unchecked(x, y);
  const int kind = cell;
  if (kind == 0) return 0;
  cell = 0;
  global.sides[z].at_unchecked(x, y) = 0;

  if (column_top(x, y) == z) {
    int top = z - 1;
    while (top > 0 && global.layer[top].at_unchecked(x, y) == 0) --top;
    top = std::max(top, 0);
    global.shadow.set(x, y, top);
    which_model(x, y, top);
  }

  if (interior(x, y, z)) {
    const Neighbourhood n = neighbourhood(x, y, z);
    for (int i = 0; i < 6; ++i)
      if (*n.kind[i] != 0) *n.mask[i] |= kSides[i].facing;
  } else {
    for (const Side& s : kSides) {
      const int nx = x + s.dx, ny = y + s.dy, nz = z + s.dz;
      if (solid(nx, ny, nz)) global.sides[nz].at_unchecked(nx, ny) |= s.facing;
    }
  }
  which_model(x, y, z);
  return kind;
}

void add_ball(int x, int y, int z, double r, int kind) {
  for_each_in_sphere(x, y, z, r, 0, [kind](int px, int py, int pz) { add_block(px, py, pz, kind); });
}

void add_ball_solid(int x, int y, int z, double r, int kind) {
  for_each_in_sphere(x, y, z, r, 0,
                     [kind](int px, int py, int pz) { add_block_solid(px, py, pz, kind); });
}

void remove_ball(int x, int y, int z, double r) {
  for_each_in_sphere(x, y, z, r, 0, [](int px, int py, int pz) { remove_block(px, py, pz); });
}

void add_ball_solid_balls(int x, int y, int z, double r, int kind) {
  // A small ball of radius 1.5 centred one cell outside the world still reaches into it.
  for_each_in_sphere(x, y, z, r, 1, [kind](int px, int py, int pz) {
    add_ball_solid(px, py, pz, eng::choose(0.5, 1.5), kind);
  });
}

void update_sides() {
  const int cx = global.cx, cy = global.cy, cz = global.cz;
  const LevelStack<CellGrid>& layers = global.layer;
  for (int z = 0; z < cz; ++z) {
    const CellGrid& here = layers[z];
    const CellGrid& below = layers[z - 1];
    const CellGrid& above = layers[z + 1];
    CellGrid& mask = global.sides[z];
    for (int y = 0; y < cy; ++y) {
      for (int x = 0; x < cx; ++x) {
        if (here.at_unchecked(x, y) == 0) continue;
        std::uint8_t m = 0;
        if (here.get(x - 1, y) == 0) m |= kFaceNegX;
        if (here.get(x + 1, y) == 0) m |= kFacePosX;
        if (here.get(x, y - 1) == 0) m |= kFaceNegY;
        if (here.get(x, y + 1) == 0) m |= kFacePosY;
        if (below.get(x, y) == 0) m |= kFaceBottom;  // level -1 reads as air
        if (above.get(x, y) == 0) m |= kFaceTop;     // level cz reads as air
        // The bits join whatever the mask holds (nothing, on a freshly generated world).
        mask.at_unchecked(x, y) |= m;
      }
    }
  }
}

void init_shadow() {
  const int cx = global.cx, cy = global.cy, cz = global.cz;
  global.shadow = CellGrid(cx, cy, 0);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      int z = cz - 1;
      while (z > 0 && global.layer[z].at_unchecked(x, y) == 0) --z;
      global.shadow.at_unchecked(x, y) = static_cast<std::uint8_t>(std::max(z, 0));
    }
  }
}

void which_model(int x, int y, int z) {
  const int ms = global.model_size;
  if (ms < 1) return;
  if ((ms & (ms - 1)) == 0 && x >= 0 && y >= 0 && z >= 0) {
    // Chunks of a power-of-two edge, as every world has: shifts and masks instead of divisions,
    // since every edit lands here once or twice.
    const int sh = std::countr_zero(static_cast<unsigned>(ms)), last = ms - 1;
    const int i = x >> sh, j = y >> sh, k = z >> sh;
    mark_chunk(i, j, k);
    const auto face = [last](int c, int n) {
      const int m = c & last;
      if (c >= 1 && m == 0) return -1;
      if (c <= n - 2 && m == last) return 1;
      return 0;
    };
    if (const int d = face(x, global.cx)) mark_chunk(i + d, j, k);
    if (const int d = face(y, global.cy)) mark_chunk(i, j + d, k);
    if (const int d = face(z, global.cz)) mark_chunk(i, j, k + d);
    return;
  }
  const int i = floor_div(x, ms), j = floor_div(y, ms), k = floor_div(z, ms);
  mark_chunk(i, j, k);
  if (const int d = chunk_face(x, global.cx, ms)) mark_chunk(i + d, j, k);
  if (const int d = chunk_face(y, global.cy, ms)) mark_chunk(i, j + d, k);
  if (const int d = chunk_face(z, global.cz, ms)) mark_chunk(i, j, k + d);
}

int cell_kind(int x, int y, int z) { return global.layer[z].get(x, y); }

int cell_sides(int x, int y, int z) { return global.sides[z].get(x, y); }

const std::array<double, kBlockKindCount>& block_mining_speeds() { return kMiningSpeeds; }
