#include "world/block_store.h"

#include <cmath>
#include <cstring>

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

// Offsets of a sphere of radius r: whole numbers from -n to n on each axis, n = floor(r - 0.5).
struct SphereReach {
  long long n = -1;
  double r2 = 0;
  explicit SphereReach(double r) {
    if (!(r >= 0.5)) return;  // also refuses NaN
    n = static_cast<long long>(std::floor(std::min(r, double(1 << 20)) - 0.5));
    r2 = r * r;
  }
  // The largest d from 0 to n with d * d + q < r2, or -1 when there is none.
  static long long along(long long n, double r2, double q) {
    if (n < 0 || !(q < r2)) return -1;
    long long d = static_cast<long long>(std::min(std::sqrt(r2 - q), static_cast<double>(n)));
    while (d > 0 && static_cast<double>(d * d) + q >= r2) --d;
    while (d < n && static_cast<double>((d + 1) * (d + 1)) + q < r2) ++d;
    return d;
  }
};

// Calls f(x, y, z) for every cell of the sphere of radius r around (x, y, z), x outermost, z
// innermost. Offsets that land more than `margin` cells outside a world of cx x cy x cz are left out.
template <class F>
void for_each_in_sphere(int cx, int cy, int cz, int x, int y, int z, double r, int margin, F&& f) {
  const SphereReach sphere(r);
  const long long n = sphere.n;
  if (n < 0) return;
  auto range = [&](long long c, int count, long long& lo, long long& hi) {
    lo = std::max(c - n, static_cast<long long>(-margin));
    hi = std::min(c + n, static_cast<long long>(count - 1 + margin));
  };
  long long x0, x1, y0, y1, z0, z1;
  range(x, cx, x0, x1);
  range(y, cy, y0, y1);
  range(z, cz, z0, z1);
  for (long long px = x0; px <= x1; ++px) {
    const double dx = static_cast<double>(px - x);
    for (long long py = y0; py <= y1; ++py) {
      const double dy = static_cast<double>(py - y);
      for (long long pz = z0; pz <= z1; ++pz) {
        const double dz = static_cast<double>(pz - z);
        if (dx * dx + dy * dy + dz * dz < sphere.r2)
          f(static_cast<int>(px), static_cast<int>(py), static_cast<int>(pz));
      }
    }
  }
}

// Whether any of the n cells from p on is solid: whole words, the last one overlapping the one
// before where n is not a multiple of its size.
template <class Word>
Word load(const std::uint8_t* p) {
  Word v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool any_solid(const std::uint8_t* p, int n) {
  if (n >= 8) {
    std::uint64_t acc = load<std::uint64_t>(p + n - 8);
    for (int i = 0; i + 8 <= n; i += 8) acc |= load<std::uint64_t>(p + i);
    return acc != 0;
  }
  if (n >= 4) return (load<std::uint32_t>(p) | load<std::uint32_t>(p + n - 4)) != 0;
  if (n >= 2) return (load<std::uint16_t>(p) | load<std::uint16_t>(p + n - 2)) != 0;
  return n == 1 && p[0] != 0;
}

// The masks of cells x0..x1 of one row from the kinds of the row (`here`), of the rows beside it
// (y - 1, y + 1) and of the rows below and above; a neighbour row outside the world is all air. With
// `add` the bits join the stored mask, else they replace it.
template <bool add>
void mask_row(const std::uint8_t* here, const std::uint8_t* north, const std::uint8_t* south,
              const std::uint8_t* below, const std::uint8_t* above, std::uint8_t* out, int x0, int x1, int w) {
  const auto put = [&](int x, std::uint8_t left, std::uint8_t right) {
    const std::uint8_t m = static_cast<std::uint8_t>(
        (left == 0 ? kFaceNegX : 0) | (right == 0 ? kFacePosX : 0) | (north[x] == 0 ? kFaceNegY : 0) |
        (south[x] == 0 ? kFacePosY : 0) | (below[x] == 0 ? kFaceBottom : 0) | (above[x] == 0 ? kFaceTop : 0));
    const std::uint8_t v = here[x] != 0 ? m : 0;
    out[x] = add ? static_cast<std::uint8_t>(out[x] | v) : v;
  };
  if (x0 == 0 && x0 <= x1) {
    put(0, 0, w > 1 ? here[1] : 0);
    x0 = 1;
  }
  if (x1 == w - 1 && x1 >= x0) {
    put(x1, here[x1 - 1], 0);
    --x1;
  }
  for (int x = x0; x <= x1; ++x) put(x, here[x - 1], here[x + 1]);
}

}  // namespace

void CellBox::add(int xa, int xb, int y, int z) {
  if (empty()) {
    *this = {xa, y, z, xb, y, z};
    return;
  }
  x0 = std::min(x0, xa), x1 = std::max(x1, xb);
  y0 = std::min(y0, y), y1 = std::max(y1, y);
  z0 = std::min(z0, z), z1 = std::max(z1, z);
}

// ---- BlockStore ------------------------------------------------------------------------------

void BlockStore::init(int width, int depth, int height, int chunk_edge) {
  cx_ = std::max(width, 0);
  cy_ = std::max(depth, 0);
  cz_ = std::max(height, 0);
  chunk_edge_ = std::max(chunk_edge, 1);
  kinds_.assign(ix(cz_), CellGrid(cx_, cy_, 0));
  masks_.assign(ix(cz_), CellGrid(cx_, cy_, 0));
  tops_ = CellGrid{};

  const int ms = chunk_edge_;
  const int counts[3] = {cx_, cy_, cz_};
  for (int a = 0; a < 3; ++a) {
    Axis& axis = axes_[ix(a)];
    axis.chunk.resize(ix(counts[a]));
    axis.face.resize(ix(counts[a]));
    for (int c = 0; c < counts[a]; ++c) {
      axis.chunk[ix(c)] = static_cast<std::int16_t>(c / ms);
      axis.face[ix(c)] = static_cast<std::int8_t>(chunk_face(c, counts[a], ms));
    }
  }
  const int c1 = (cx_ + ms - 1) / ms, c2 = (cy_ + ms - 1) / ms, c3 = (cz_ + ms - 1) / ms;
  meshes_.assign(ix(c3), eng::Grid2D<ChunkMesh>(c1, c2));
  dirty_.assign(ix(c3), CellGrid(c1, c2, 1));
}

void BlockStore::clear() { *this = BlockStore{}; }

void BlockStore::fill_level(int z, int kind) {
  if (generating() && z >= 0 && z < cz_) kinds_[ix(z)].fill(static_cast<std::uint8_t>(kind));
}

template <bool add>
void BlockStore::mask_box(const CellBox& box) {
  const std::vector<std::uint8_t> air(ix(cx_), 0);
  const std::size_t w = ix(cx_);
  for (int z = box.z0; z <= box.z1; ++z) {
    const std::uint8_t* here = kinds_[ix(z)].data();
    const std::uint8_t* below = z > 0 ? kinds_[ix(z - 1)].data() : nullptr;
    const std::uint8_t* above = z < cz_ - 1 ? kinds_[ix(z + 1)].data() : nullptr;
    std::uint8_t* out = masks_[ix(z)].data();
    for (int y = box.y0; y <= box.y1; ++y) {
      const std::size_t row = ix(y) * w;
      mask_row<add>(here + row, y > 0 ? here + row - w : air.data(), y < cy_ - 1 ? here + row + w : air.data(),
                    below ? below + row : air.data(), above ? above + row : air.data(), out + row, box.x0, box.x1,
                    cx_);
    }
  }
}

void BlockStore::update_sides() { mask_box<true>(CellBox{0, 0, 0, cx_ - 1, cy_ - 1, cz_ - 1}); }

void BlockStore::recompute_box(CellBox box) {
  box.x0 = std::max(box.x0, 0), box.x1 = std::min(box.x1, cx_ - 1);
  box.y0 = std::max(box.y0, 0), box.y1 = std::min(box.y1, cy_ - 1);
  box.z0 = std::max(box.z0, 0), box.z1 = std::min(box.z1, cz_ - 1);
  if (!box.empty()) mask_box<false>(box);
}

void BlockStore::init_shadow() {
  tops_ = CellGrid(cx_, cy_, 0);
  std::uint8_t* top = tops_.data();
  const std::size_t n = tops_.size();
  // Level by level upward: the last level that holds a solid cell wins.
  for (int z = 1; z < cz_; ++z) {
    const std::uint8_t* k = kinds_[ix(z)].data();
    const std::uint8_t level = static_cast<std::uint8_t>(z);
    for (std::size_t i = 0; i < n; ++i) top[i] = k[i] != 0 ? level : top[i];
  }
}

int BlockStore::solid_below(int x, int y, int z) const {
  while (z > 0 && kinds_[ix(z)].at_unchecked(x, y) == 0) --z;
  return std::max(z, 0);
}

void BlockStore::mark_cell(int x, int y, int z) {
  const int i = axes_[0].chunk[ix(x)], j = axes_[1].chunk[ix(y)], k = axes_[2].chunk[ix(z)];
  mark(i, j, k);
  if (const int d = axes_[0].face[ix(x)]) mark(i + d, j, k);
  if (const int d = axes_[1].face[ix(y)]) mark(i, j + d, k);
  if (const int d = axes_[2].face[ix(z)]) mark(i, j, k + d);
}

void BlockStore::which_model(int x, int y, int z) {
  if (inside(x, y, z)) {
    mark_cell(x, y, z);
    return;
  }
  // A cell outside the world still marks whatever chunks of the world its rule names.
  const int ms = chunk_edge_;
  const auto mark_if = [this](int i, int j, int k) {
    if (k >= 0 && k < chunk_levels()) dirty_[ix(k)].set(i, j, 1);
  };
  const int i = floor_div(x, ms), j = floor_div(y, ms), k = floor_div(z, ms);
  mark_if(i, j, k);
  if (const int d = chunk_face(x, cx_, ms)) mark_if(i + d, j, k);
  if (const int d = chunk_face(y, cy_, ms)) mark_if(i, j + d, k);
  if (const int d = chunk_face(z, cz_, ms)) mark_if(i, j, k + d);
}

BlockStore::Neighbours BlockStore::neighbours(int x, int y, int z) {
  const std::size_t c = ix(y) * ix(cx_) + ix(x);
  const std::ptrdiff_t w = cx_;
  std::uint8_t* const k[3] = {kinds_[ix(z - 1)].data() + c, kinds_[ix(z)].data() + c, kinds_[ix(z + 1)].data() + c};
  std::uint8_t* const m[3] = {masks_[ix(z - 1)].data() + c, masks_[ix(z)].data() + c, masks_[ix(z + 1)].data() + c};
  const std::ptrdiff_t offset[6] = {-1, 1, -w, w, 0, 0};
  constexpr int level[6] = {1, 1, 1, 1, 0, 2};
  Neighbours n;  // every entry is set below
  for (int s = 0; s < 6; ++s) {
    n.kind[s] = k[level[s]] + offset[s];
    n.mask[s] = m[level[s]] + offset[s];
  }
  return n;
}

int BlockStore::place(int x, int y, int z, int kind, bool only_into_air) {
  if (!inside(x, y, z)) return 0;
  // A damaged journal record may carry any number; only block kinds go into the grid.
  if (kind < 1 || kind > kMaxBlockKind) return 0;
  std::uint8_t& cell = kinds_[ix(z)].at_unchecked(x, y);
  if (cell == 0) {
    // The edits keep the stored top of every column, the border columns included (get_max_z answers
    // 0 for those, so the edits never go through it).
    const int top = tops_.get(x, y);
    if (z > top) {
      mark_cell(x, y, top);
      tops_.set(x, y, static_cast<std::uint8_t>(z));
    }
    std::uint8_t mask = 0;
    if (interior(x, y, z)) {
      const Neighbours n = neighbours(x, y, z);
      for (int s = 0; s < 6; ++s) {
        if (*n.kind[s] != 0)
          *n.mask[s] &= static_cast<std::uint8_t>(~kSides[s].facing);
        else
          mask |= kSides[s].own;
      }
    } else {
      for (const Side& s : kSides) {
        const int nx = x + s.dx, ny = y + s.dy, nz = z + s.dz;
        if (solid_at(nx, ny, nz))
          masks_[ix(nz)].at_unchecked(nx, ny) &= static_cast<std::uint8_t>(~s.facing);
        else
          mask |= s.own;
      }
    }
    masks_[ix(z)].at_unchecked(x, y) = mask;
  } else if (only_into_air) {
    return 0;
  }
  cell = static_cast<std::uint8_t>(kind);
  mark_cell(x, y, z);
  return 1;
}

int BlockStore::remove_block(int x, int y, int z) {
  if (!inside(x, y, z)) return 0;
  std::uint8_t& cell = kinds_[ix(z)].at_unchecked(x, y);
  const int kind = cell;
  if (kind == 0) return 0;
  cell = 0;
  masks_[ix(z)].at_unchecked(x, y) = 0;

  if (tops_.get(x, y) == z) {
    const int top = solid_below(x, y, z - 1);
    tops_.set(x, y, static_cast<std::uint8_t>(top));
    mark_cell(x, y, top);
  }

  if (interior(x, y, z)) {
    const Neighbours n = neighbours(x, y, z);
    for (int s = 0; s < 6; ++s)
      if (*n.kind[s] != 0) *n.mask[s] |= kSides[s].facing;
  } else {
    for (const Side& s : kSides) {
      const int nx = x + s.dx, ny = y + s.dy, nz = z + s.dz;
      if (solid_at(nx, ny, nz)) masks_[ix(nz)].at_unchecked(nx, ny) |= s.facing;
    }
  }
  mark_cell(x, y, z);
  return kind;
}

void BlockStore::add_ball(int x, int y, int z, double r, int kind) {
  for_each_in_sphere(cx_, cy_, cz_, x, y, z, r, 0, [&](int px, int py, int pz) { add_block(px, py, pz, kind); });
}

void BlockStore::add_ball_solid(int x, int y, int z, double r, int kind) {
  for_each_in_sphere(cx_, cy_, cz_, x, y, z, r, 0,
                     [&](int px, int py, int pz) { add_block_solid(px, py, pz, kind); });
}

void BlockStore::remove_ball(int x, int y, int z, double r) {
  for_each_in_sphere(cx_, cy_, cz_, x, y, z, r, 0, [&](int px, int py, int pz) { remove_block(px, py, pz); });
}

void BlockStore::add_ball_solid_balls(int x, int y, int z, double r, int kind) {
  // A small ball of radius 1.5 centred one cell outside the world still reaches into it.
  for_each_in_sphere(cx_, cy_, cz_, x, y, z, r, 1, [&](int px, int py, int pz) {
    add_ball_solid(px, py, pz, eng::choose(0.5, 1.5), kind);
  });
}

// ---- BulkRemoval ------------------------------------------------------------------------------

void BulkRemoval::row_widths(const Sphere& sp, long long pz) {
  const auto sq = [](long long d) { return static_cast<double>(d * d); };
  const double qz = sq(pz - sp.z);
  widths_.resize(static_cast<std::size_t>(sp.dmax - sp.dmin + 1));
  long long w = SphereReach::along(sp.n, sp.r2, qz + sq(sp.dmin));
  for (long long d = sp.dmin; d <= sp.dmax; ++d) {
    while (w >= 0 && sq(w) + sq(d) + qz >= sp.r2) --w;
    widths_[static_cast<std::size_t>(d - sp.dmin)] = static_cast<int>(w);
  }
}

void BulkRemoval::remove_balls(std::span<const Ball> balls) {
  BlockStore& s = s_;
  if (s.tops_.empty()) {  // no column tops to keep: the plain brush
    for (const Ball& b : balls) s.remove_ball(b.x, b.y, b.z, b.r);
    return;
  }
  spheres_.clear();
  long long z_first = s.cz_, z_last = -1;
  for (const Ball& b : balls) {
    const SphereReach reach(b.r);
    const long long n = reach.n;
    if (n < 0) continue;
    Sphere sp{b.x, b.y, b.z, n, reach.r2, 0, 0, 0, 0, 0, 0};
    sp.ylo = std::max<long long>(b.y - n, 0), sp.yhi = std::min<long long>(b.y + n, s.cy_ - 1);
    sp.zlo = std::max<long long>(b.z - n, 0), sp.zhi = std::min<long long>(b.z + n, s.cz_ - 1);
    if (sp.ylo > sp.yhi || sp.zlo > sp.zhi || b.x + n < 0 || b.x - n >= s.cx_) continue;
    sp.dmin = b.y < sp.ylo ? sp.ylo - b.y : (b.y > sp.yhi ? b.y - sp.yhi : 0);
    sp.dmax = std::max(b.y - sp.ylo, sp.yhi - b.y);
    z_first = std::min(z_first, sp.zlo), z_last = std::max(z_last, sp.zhi);
    spheres_.push_back(sp);
  }
  // Level by level, so that the sweep stays within one level's grid at a time. Which cells go does
  // not depend on the order of the spheres.
  for (long long z = z_first; z <= z_last; ++z)
    for (const Sphere& sp : spheres_)
      if (z >= sp.zlo && z <= sp.zhi) sweep_level(sp, static_cast<int>(z));
  for (const Sphere& sp : spheres_) settle_tops(sp);
}

// The sphere's cells of level z, row by row and chunk by chunk along a row, marking the chunks as
// remove_block does for each removed cell: its own chunk, the ones across the y and z faces its row
// lies on, and the one across an x face for a removed cell at either end of its chunk.
void BulkRemoval::sweep_level(const Sphere& sp, int z) {
  BlockStore& s = s_;
  const int cx = s.cx_, edge = s.chunk_edge_;
  const auto& ax = s.axes_[0];
  row_widths(sp, z);
  std::uint8_t* level = s.kinds_[BlockStore::ix(z)].data();
  const int k = s.axes_[2].chunk[BlockStore::ix(z)], dk = s.axes_[2].face[BlockStore::ix(z)];
  for (long long py = sp.ylo; py <= sp.yhi; ++py) {
    const long long w = width_at(sp, py);
    if (w < 0) continue;
    const int xa = int(std::max<long long>(sp.x - w, 0)), xb = int(std::min<long long>(sp.x + w, cx - 1));
    if (xa > xb) continue;
    std::uint8_t* row = level + BlockStore::ix(int(py)) * BlockStore::ix(cx);
    if (!any_solid(row + xa, xb - xa + 1)) continue;  // most rows of overlapping spheres are air
    const int j = s.axes_[1].chunk[BlockStore::ix(int(py))], dj = s.axes_[1].face[BlockStore::ix(int(py))];
    for (int a = xa; a <= xb;) {
      const int i = ax.chunk[BlockStore::ix(a)];
      const int b = std::min(xb, (i + 1) * edge - 1);
      if (any_solid(row + a, b - a + 1)) {
        s.mark(i, j, k);
        if (dj) s.mark(i, j + dj, k);
        if (dk) s.mark(i, j, k + dk);
        if (row[a] != 0 && ax.face[BlockStore::ix(a)] != 0) s.mark(i + ax.face[BlockStore::ix(a)], j, k);
        if (row[b] != 0 && ax.face[BlockStore::ix(b)] != 0) s.mark(i + ax.face[BlockStore::ix(b)], j, k);
        std::fill(row + a, row + b + 1, std::uint8_t{0});
      }
      a = b + 1;
    }
    removed_.add(xa, xb, int(py), z);
  }
}

// A column whose top cell is gone finds its new top below, and the chunk of that top is marked, as
// remove_block does when it removes a column's top. (A top above level 0 always is a solid cell
// until it is removed; a top at level 0 stays.)
void BulkRemoval::settle_tops(const Sphere& sp) {
  BlockStore& s = s_;
  row_widths(sp, sp.z);
  for (long long py = sp.ylo; py <= sp.yhi; ++py) {
    const long long w = width_at(sp, py);
    if (w < 0) continue;
    const int xa = int(std::max<long long>(sp.x - w, 0)), xb = int(std::min<long long>(sp.x + w, s.cx_ - 1));
    for (int px = xa; px <= xb; ++px) {
      const int t = s.tops_.at_unchecked(px, int(py));
      if (t == 0 || t < sp.zlo || t > sp.zhi) continue;  // the sphere cannot have reached the top
      if (s.kinds_[BlockStore::ix(t)].at_unchecked(px, int(py)) != 0) continue;
      const int top = s.solid_below(px, int(py), t - 1);
      s.tops_.at_unchecked(px, int(py)) = static_cast<std::uint8_t>(top);
      s.mark_cell(px, int(py), top);
    }
  }
}

void BulkRemoval::finish() {
  if (removed_.empty()) return;
  // A solid cell beside a removed one shows a new face: the box grows by one cell on every side.
  CellBox box = removed_;
  box.x0 -= 1, box.y0 -= 1, box.z0 -= 1;
  box.x1 += 1, box.y1 += 1, box.z1 += 1;
  s_.recompute_box(box);
  removed_ = CellBox{};
}

// ---- the game's store ------------------------------------------------------------------------

const CellGrid& StoreLevels::operator[](int z) const {
  switch (grid_) {
    case Grid::Kinds: return global.blocks.kinds(z);
    case Grid::Masks: return global.blocks.masks(z);
    case Grid::Dirty: break;
  }
  return global.blocks.dirty_flags(z);
}

int StoreLevels::count() const {
  return grid_ == Grid::Dirty ? global.blocks.chunk_levels() : global.blocks.levels();
}

const CellGrid& StoreTops::grid() const { return global.blocks.tops(); }

const eng::Grid2D<ChunkMesh>& StoreMeshes::operator[](int k) const { return global.blocks.meshes(k); }

int StoreMeshes::count() const { return global.blocks.chunk_levels(); }

void world_init(int width, int depth, int height, int cell_edge, int chunk_edge, int atlas_texture,
                int atlas_height_px, int tile_edge_px) {
  global.cx = std::max(width, 0);
  global.cy = std::max(depth, 0);
  global.cz = std::max(height, 0);
  global.size = cell_edge;
  global.model_size = std::max(chunk_edge, 1);
  release_chunk_meshes();
  global.blocks.init(global.cx, global.cy, global.cz, global.model_size);
  global.texture = atlas_texture;
  global.tex_height = tile_edge_px > 0 ? atlas_height_px / tile_edge_px : 0;
}

void destroy_world() {
  release_chunk_meshes();
  global.blocks.clear();
}

int add_block(int x, int y, int z, int kind) { return global.blocks.add_block(x, y, z, kind); }
int add_block_solid(int x, int y, int z, int kind) { return global.blocks.add_block_solid(x, y, z, kind); }
int remove_block(int x, int y, int z) { return global.blocks.remove_block(x, y, z); }
void add_ball(int x, int y, int z, double r, int kind) { global.blocks.add_ball(x, y, z, r, kind); }
void add_ball_solid(int x, int y, int z, double r, int kind) { global.blocks.add_ball_solid(x, y, z, r, kind); }
void remove_ball(int x, int y, int z, double r) { global.blocks.remove_ball(x, y, z, r); }
void add_ball_solid_balls(int x, int y, int z, double r, int kind) {
  global.blocks.add_ball_solid_balls(x, y, z, r, kind);
}
void update_sides() { global.blocks.update_sides(); }
void init_shadow() { global.blocks.init_shadow(); }
void which_model(int x, int y, int z) { global.blocks.which_model(x, y, z); }

int cell_kind(int x, int y, int z) { return global.blocks.kind(x, y, z); }
int cell_sides(int x, int y, int z) { return global.blocks.sides(x, y, z); }

