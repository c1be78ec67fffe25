#include "world/chunk_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/gfx_renderer.h"
#include "global.h"
#include "world/block_kinds.h"
#include "world/block_store.h"

namespace {

// How a face maps a corner (a, b, c) into its tile: u and v each read one of the corner's three
// offsets, straight or mirrored (1 - offset).
struct UvRule {
  int u_axis;
  bool u_mirror;
  int v_axis;
  bool v_mirror;
};

struct FaceRow {
  int bit;
  int tile;
  std::uint8_t corners[6][3];
  UvRule uv;
  int grey;
  std::array<float, 5> shade;
};

constexpr float kQuarter = 1.0f / 4, kSixteenth = 1.0f / 16, kEighth = 1.0f / 8, kHalf = 1.0f / 2;

// The face table, in emission order.
constexpr FaceRow kFaceRows[kCubeFaceCount] = {
    {kFaceTop, 0, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {0, true, 1, true}, 255,
     {kQuarter, kSixteenth, kSixteenth, kSixteenth, kSixteenth}},
    {kFaceBottom, 2, {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, false, 1, true}, 64,
     {0, kEighth, kEighth, kEighth, kEighth}},
    {kFacePosY, 1, {{0, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {0, false, 2, true}, 192,
     {0, 0, 0, 0, kHalf}},
    {kFaceNegY, 1, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, true, 2, true}, 192,
     {0, 0, 0, kHalf, 0}},
    {kFacePosX, 1, {{1, 0, 1}, {1, 0, 0}, {1, 1, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {1, true, 2, true}, 128,
     {0, 0, kHalf, 0, 0}},
    {kFaceNegX, 1, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {1, false, 2, true}, 128,
     {0, kHalf, 0, 0, 0}},
};

constexpr std::array<FaceSpec, kCubeFaceCount> kFaces = [] {
  std::array<FaceSpec, kCubeFaceCount> out{};
  for (int f = 0; f < kCubeFaceCount; ++f) {
    const FaceRow& row = kFaceRows[f];
    FaceSpec& spec = out[static_cast<std::size_t>(f)];
    spec.bit = row.bit;
    spec.tile = row.tile;
    spec.grey = row.grey;
    spec.shade = row.shade;
    for (int n = 0; n < 6; ++n) {
      const std::uint8_t* abc = row.corners[n];
      const float u = abc[row.uv.u_axis], v = abc[row.uv.v_axis];
      spec.corners[static_cast<std::size_t>(n)] = {abc[0], abc[1], abc[2], row.uv.u_mirror ? 1 - u : u,
                                                   row.uv.v_mirror ? 1 - v : v};
    }
  }
  return out;
}();

// A rebuild walks a cell's mask bits from the highest down: face f of the table is bit 5 - f.
static_assert([] {
  for (int f = 0; f < kCubeFaceCount; ++f)
    if (kFaces[static_cast<std::size_t>(f)].bit != 1 << (5 - f)) return false;
  return true;
}());

// The four corners of a face as a quad: triangle corners 0, 1, 2 and the second triangle's middle
// one; the second triangle is then corners 1, 3, 2 of the quad, as the engine's face models draw it.
constexpr int kQuadCorner[4] = {0, 1, 2, 4};
static_assert([] {
  for (const FaceSpec& f : kFaces) {
    auto same = [&](int a, int b) {
      const FaceCorner &p = f.corners[static_cast<std::size_t>(a)], &q = f.corners[static_cast<std::size_t>(b)];
      return p.a == q.a && p.b == q.b && p.c == q.c && p.u == q.u && p.v == q.v;
    };
    if (!same(3, 1) || !same(5, 2)) return false;
  }
  return true;
}());

// Vertex greys of every face under every combination of the five shading flags.
const std::array<std::array<std::uint8_t, 32>, kCubeFaceCount> kGreys = [] {
  std::array<std::array<std::uint8_t, 32>, kCubeFaceCount> out{};
  for (int f = 0; f < kCubeFaceCount; ++f)
    for (unsigned flags = 0; flags < 32; ++flags) {
      const FaceSpec& spec = kFaces[static_cast<std::size_t>(f)];
      double dark = 0;
      for (int n = 0; n < 5; ++n)
        if (flags & (1u << n)) dark += spec.shade[static_cast<std::size_t>(n)];
      out[static_cast<std::size_t>(f)][flags] = static_cast<std::uint8_t>(std::lround(spec.grey * (1 - dark)));
    }
  return out;
}();

// ---- the held-block and debris cubes: full vertices, written one field at a time

eng::GfxVertex* put_face_full(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                              int tiles, std::uint8_t grey, bool own) {
  const float inv = 1.0f / static_cast<float>(std::max(tiles, 1));
  const FaceSpec& spec = kFaces[static_cast<std::size_t>(f)];
  const AtlasTiles bt = atlas_tiles(kind, tiles);
  const int columns[3] = {bt.top, bt.side, bt.bottom};
  const float tu = static_cast<float>(columns[spec.tile]) * inv, tv = static_cast<float>(bt.row) * inv;
  for (const FaceCorner& c : spec.corners) {
    eng::GfxVertex v{};
    v.x = x0 + c.a * edge;
    v.y = y0 + c.b * edge;
    v.z = z0 + c.c * edge;
    v.u = tu + c.u * inv;
    v.v = tv + c.v * inv;
    v.r = v.g = v.b = own ? grey : 255;
    v.a = 255;
    v.own = own ? 1 : 0;
    *out++ = v;
  }
  return out;
}

// ---- chunk meshes: one face record a face, in two parts

static_assert(std::endian::native == std::endian::little, "face records are put together as 64-bit words");

// A record as a 64-bit word in memory order: x, y, z, corner set, tile column, tile row, grey, spare.
constexpr std::uint64_t record_at(unsigned x, unsigned y, unsigned z) { return x | y << 8 | z << 16; }

// What a record takes from the cell's kind and from its shading, per face, ready to be or-ed
// together with the cell's place.
struct FaceBits {
  int tiles = -1;
  std::uint64_t kind[256][kCubeFaceCount];  // corner set and tile, per cell value
  std::uint64_t grey[kCubeFaceCount][32];   // grey, per shading flags
  bool see_through[256];

  void prepare(int t) {
    if (tiles == t) return;
    tiles = t;
    const int ts = std::clamp(t, 1, 256);
    for (int f = 0; f < kCubeFaceCount; ++f)
      for (unsigned flags = 0; flags < 32; ++flags)
        grey[f][flags] = std::uint64_t{kGreys[static_cast<std::size_t>(f)][flags]} << 48;
    for (int v = 0; v < 256; ++v) {
      const AtlasTiles bt = atlas_tiles(v, ts);
      const int columns[3] = {bt.top, bt.side, bt.bottom};
      for (int f = 0; f < kCubeFaceCount; ++f) {
        // A value past the atlas's last column keeps to the last column.
        const int col = std::min(columns[kFaces[static_cast<std::size_t>(f)].tile], ts - 1);
        kind[v][f] = std::uint64_t(f) << 24 | std::uint64_t(col) << 32 | std::uint64_t(bt.row) << 40;
      }
      see_through[v] = block_see_through(v);
    }
  }
};

const FaceBits& face_bits(int tiles) {
  static FaceBits b;
  b.prepare(tiles);
  return b;
}

// Levels a chunk may have.
constexpr int kMaxChunkEdge = 64;
constexpr int kWindow = kMaxChunkEdge + 2;

// ---- the block store, as the mesher sees it: every read and write of the store is here

// The cells of one chunk inside the world and the grids they live in.
struct ChunkView {
  int x0, y0, z0;           // the chunk's low cell
  int cols, rows, levels;   // its cells inside the world
  int width, depth;         // of the world, in cells
  int tiles;                // atlas tiles a side
  const std::uint8_t* masks[kMaxChunkEdge];  // level n of the chunk: face masks of the whole level
  const std::uint8_t* kinds[kMaxChunkEdge];
  const std::uint8_t* tops;  // column tops of the whole world; null before they are made
};

bool view_chunk(int i, int j, int k, ChunkView& v) {
  const int ms = std::min(global.model_size, kMaxChunkEdge);
  v.x0 = i * ms;
  v.y0 = j * ms;
  v.z0 = k * ms;
  v.width = global.cx;
  v.depth = global.cy;
  v.cols = std::min(v.x0 + ms, global.cx) - v.x0;
  v.rows = std::min(v.y0 + ms, global.cy) - v.y0;
  v.levels = std::min(v.z0 + ms, global.cz) - v.z0;
  if (ms <= 0 || v.x0 < 0 || v.y0 < 0 || v.z0 < 0 || v.cols <= 0 || v.rows <= 0 || v.levels <= 0) return false;
  v.tiles = global.tex_height;
  for (int n = 0; n < v.levels; ++n) {
    const CellGrid& m = global.sides[v.z0 + n];
    const CellGrid& c = global.layer[v.z0 + n];
    if (m.width() != v.width || m.height() != v.depth || c.width() != v.width || c.height() != v.depth) return false;
    v.masks[n] = m.data();
    v.kinds[n] = c.data();
  }
  const CellGrid& top = global.shadow;
  v.tops = top.width() == v.width && top.height() == v.depth ? top.data() : nullptr;
  return true;
}

ChunkMesh* chunk_at(int i, int j, int k) { return global.blocks.mesh(i, j, k); }
void clear_dirty(int i, int j, int k) { global.blocks.clear_dirty(i, j, k); }
bool is_dirty(int i, int j, int k) { return global.blocks.dirty(i, j, k); }

// ---- the scan

// Up to eight mask bytes of a row, one a byte from the lowest, as a word.
inline std::uint64_t mask_word(const std::uint8_t* p, int n) {
  std::uint64_t w = 0;
  if (n == 8) {
    std::memcpy(&w, p, 8);
  } else {
    for (int b = 0; b < n; ++b) w |= std::uint64_t{p[b]} << (8 * b);
  }
  return w & 0x3F3F3F3F3F3F3F3Full;
}

// The one pair of build buffers, each big enough for a chunk whose every cell shows six faces.
std::vector<eng::FaceRecord>& build_buffer(int part, int cells) {
  static std::vector<eng::FaceRecord> buf[2];
  std::vector<eng::FaceRecord>& b = buf[part];
  const std::size_t need = static_cast<std::size_t>(cells) * kCubeFaceCount;
  if (b.size() < need) b.resize(need);
  return b;
}

}  // namespace

const FaceSpec& face_spec(CubeFace f) { return kFaces[static_cast<std::size_t>(f)]; }

eng::GfxVertex* emit_face(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                          int tiles_per_side, int grey, bool own_colour) {
  return put_face_full(out, f, x0, y0, z0, edge, kind & 255, tiles_per_side,
                       static_cast<std::uint8_t>(std::clamp(grey, 0, 255)), own_colour);
}

const eng::FaceLayout& chunk_face_layout() {
  static eng::FaceLayout layout;
  static bool made = false;
  const float step = static_cast<float>(global.size);
  const int tiles = std::max(global.tex_height, 1);
  if (made && layout.step == step && layout.tiles == tiles) return layout;
  made = true;
  layout = eng::FaceLayout{};
  layout.step = step;
  layout.tiles = tiles;
  layout.cutout_ref = kAlphaTestRef;
  for (int f = 0; f < kCubeFaceCount; ++f)
    for (int n = 0; n < 4; ++n) {
      const FaceCorner& c = kFaces[static_cast<std::size_t>(f)].corners[static_cast<std::size_t>(kQuadCorner[n])];
      layout.sets[f][n] = {static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.c), c.u, c.v};
    }
  return layout;
}

ChunkFaces build_chunk_faces(int i, int j, int k) {
  ChunkView v;
  if (!view_chunk(i, j, k, v)) return {};

  // The tops of the chunk's footprint and of the ring around it (0 outside the world), and the
  // highest level that may hold a solid cell. Nothing lies above a column's top, so a chunk wholly
  // above its footprint's tops shows nothing and its ring is never read.
  int tops[kWindow * kWindow];
  int highest = v.levels - 1;
  const int stride = v.cols + 2;
  auto top_at = [&](int lx, int ly) -> int& { return tops[(ly + 1) * stride + lx + 1]; };
  if (v.tops) {
    int top_max = 0;
    for (int ly = 0; ly < v.rows; ++ly) {
      const std::uint8_t* row = v.tops + static_cast<std::size_t>(v.y0 + ly) * v.width + v.x0;
      for (int lx = 0; lx < v.cols; ++lx) top_max = std::max(top_max, top_at(lx, ly) = row[lx]);
    }
    if (top_max < v.z0) return {};
    highest = std::min(top_max - v.z0, v.levels - 1);
    auto ring = [&](int lx, int ly) {
      const int x = v.x0 + lx, y = v.y0 + ly;
      top_at(lx, ly) = x >= 0 && y >= 0 && x < v.width && y < v.depth
                           ? v.tops[static_cast<std::size_t>(y) * v.width + x]
                           : 0;
    };
    for (int lx = -1; lx <= v.cols; ++lx) {
      ring(lx, -1);
      ring(lx, v.rows);
    }
    for (int ly = 0; ly < v.rows; ++ly) {
      ring(-1, ly);
      ring(v.cols, ly);
    }
  } else {
    std::fill(tops, tops + stride * (v.rows + 2), 0);
  }

  // Ask for every row the scan will read at once, so that the rows arrive together rather than one
  // after another as the scan reaches them.
  for (int n = 0; n <= highest; ++n)
    for (int ly = 0; ly < v.rows; ++ly) {
      const std::size_t row = static_cast<std::size_t>(v.y0 + ly) * v.width + v.x0;
      __builtin_prefetch(v.masks[n] + row);
      __builtin_prefetch(v.kinds[n] + row);
    }

  const FaceBits& bits = face_bits(v.tiles);
  const int cells = std::max({v.cols, v.rows, v.levels});
  eng::FaceRecord* const opaque = build_buffer(0, cells * cells * cells).data();
  eng::FaceRecord* const clear = build_buffer(1, cells * cells * cells).data();
  eng::FaceRecord* out[2] = {opaque, clear};

  // Level by level and row by row, so that the mask and kind reads run along memory; a row's masks
  // are read eight at a time and only the cells with a face are visited, from the lowest x.
  for (int n = 0; n <= highest; ++n) {
    const unsigned z = static_cast<unsigned>(v.z0 + n);
    for (int ly = 0; ly < v.rows; ++ly) {
      const std::size_t row = static_cast<std::size_t>(v.y0 + ly) * v.width + v.x0;
      const int* top_row = &top_at(0, ly);
      for (int bx = 0; bx < v.cols; bx += 8) {
        std::uint64_t word = mask_word(v.masks[n] + row + bx, std::min(8, v.cols - bx));
        while (word != 0) {
          const int b = std::countr_zero(word) >> 3;
          unsigned mask = static_cast<unsigned>(word >> (8 * b)) & 63u;
          word &= ~(std::uint64_t{0xFF} << (8 * b));
          const int lx = bx + b;
          const int kind = v.kinds[n][row + static_cast<std::size_t>(lx)];
          const int* t = top_row + lx;
          const unsigned flags = (unsigned(t[0]) > z ? 1u : 0u) | (unsigned(t[-1]) > z ? 2u : 0u) |
                                 (unsigned(t[1]) > z ? 4u : 0u) | (unsigned(t[-stride]) > z ? 8u : 0u) |
                                 (unsigned(t[stride]) > z ? 16u : 0u);
          const std::uint64_t at =
              record_at(static_cast<unsigned>(lx), static_cast<unsigned>(ly), static_cast<unsigned>(n));
          const std::uint64_t* kind_bits = bits.kind[kind];
          eng::FaceRecord*& o = out[bits.see_through[kind] ? 1 : 0];
          // The faces in table order are the mask bits from the highest (top, 32) down to -x (1).
          do {
            const int f = 5 - (std::bit_width(mask) - 1);
            mask &= ~(32u >> f);
            const std::uint64_t rec = at | kind_bits[f] | bits.grey[f][flags];
            std::memcpy(o++, &rec, sizeof rec);
          } while (mask != 0);
        }
      }
    }
  }
  return {{opaque, static_cast<std::size_t>(out[0] - opaque)}, {clear, static_cast<std::size_t>(out[1] - clear)}};
}

int rebuild_chunk(int i, int j, int k) {
  ChunkMesh* mesh = chunk_at(i, j, k);
  if (!mesh) return 0;
  eng::Gfx& g = eng::gfx();
  if (mesh->model <= 0 || !g.model_exists(mesh->model)) mesh->model = g.model_create();
  const ChunkFaces faces = build_chunk_faces(i, j, k);
  const std::span<const eng::FaceRecord> parts[2] = {faces.opaque, faces.see_through};
  g.model_upload_faces(mesh->model, parts, chunk_face_layout());
  mesh->face_count = static_cast<int>(faces.opaque.size() + faces.see_through.size());
  clear_dirty(i, j, k);
  return mesh->face_count;
}

void update_model(int i, int j, int k) {
  if (is_dirty(i, j, k)) rebuild_chunk(i, j, k);
}

void draw_chunk(int i, int j, int k, ChunkPart part) {
  update_model(i, j, k);
  const ChunkMesh* mesh = chunk_at(i, j, k);
  if (!mesh || mesh->model <= 0) return;
  const double span = static_cast<double>(global.size) * global.model_size;
  eng::gfx().model_draw_part(mesh->model, part == ChunkPart::Opaque ? 0 : 1, span * i, span * j, span * k,
                             eng::Tex::background(global.texture));
}

void release_chunk_meshes() {
  eng::Gfx& g = eng::gfx();
  global.blocks.for_each_mesh([&g](ChunkMesh& mesh) {
    if (mesh.model > 0) g.model_destroy(mesh.model);
    mesh = ChunkMesh{};
  });
}
