#include "world/chunk_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/gfx_renderer.h"
#include "global.h"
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

// Colour bytes r, g, b, a (or the normal and own bytes) as one word in memory order.
constexpr std::uint32_t pack_bytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  if constexpr (std::endian::native == std::endian::little)
    return std::uint32_t{b0} | std::uint32_t{b1} << 8 | std::uint32_t{b2} << 16 | std::uint32_t{b3} << 24;
  else
    return std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 | std::uint32_t{b3};
}

// A vertex is written as three stores: x, y, z, u as one four-lane value, then v, then the colour
// word and the normal-and-own word together.
static_assert(offsetof(eng::GfxVertex, u) == 12 && offsetof(eng::GfxVertex, v) == 16);
static_assert(offsetof(eng::GfxVertex, r) == 20 && offsetof(eng::GfxVertex, nx) == 24);
static_assert(offsetof(eng::GfxVertex, a) == 23 && offsetof(eng::GfxVertex, own) == 27);
typedef float Lane4 __attribute__((vector_size(16)));

std::uint64_t colour_words(std::uint8_t grey, bool own) {
  const std::uint32_t rgba = own ? pack_bytes(grey, grey, grey, 255) : pack_bytes(255, 255, 255, 255);
  const std::uint32_t tail = pack_bytes(0, 0, 0, own ? 1 : 0);  // no normal; own colour or the draw colour
  std::uint32_t words[2] = {rgba, tail};
  std::uint64_t out;
  std::memcpy(&out, words, sizeof out);
  return out;
}

// The corners of every face for one cell edge and atlas size: (x, y, z, u) as offsets from the
// cell's low corner and the tile's left edge, and v from the tile's top edge. With every tile's
// origin (its column's u, its row's v) that is all a vertex needs.
struct FaceTemplates {
  float edge = -1;
  int tiles = -1;
  Lane4 xyzu[kCubeFaceCount][6];
  float v[kCubeFaceCount][6];
  float tile_u[256][3];  // per cell value: u of the top, side and bottom tile columns
  float tile_v[256];     // per cell value: v of its row

  void prepare(float e, int t) {
    if (edge == e && tiles == t) return;
    edge = e;
    tiles = t;
    const float inv = 1.0f / static_cast<float>(std::max(t, 1));
    for (int f = 0; f < kCubeFaceCount; ++f)
      for (int n = 0; n < 6; ++n) {
        const FaceCorner& c = kFaces[static_cast<std::size_t>(f)].corners[static_cast<std::size_t>(n)];
        xyzu[f][n] = Lane4{c.a * e, c.b * e, c.c * e, c.u * inv};
        v[f][n] = c.v * inv;
      }
    for (int kind = 0; kind < 256; ++kind) {
      const BlockTiles bt = block_tiles(kind, t);
      tile_u[kind][0] = static_cast<float>(bt.top) * inv;
      tile_u[kind][1] = static_cast<float>(bt.side) * inv;
      tile_u[kind][2] = static_cast<float>(bt.bottom) * inv;
      tile_v[kind] = static_cast<float>(bt.row) * inv;
    }
  }
};

FaceTemplates& face_templates(float edge, int tiles) {
  static FaceTemplates t;
  t.prepare(edge, tiles);
  return t;
}

inline eng::GfxVertex* put_face(eng::GfxVertex* out, const FaceTemplates& t, int f, int kind, float x0, float y0,
                                float z0, std::uint64_t colour) {
  const Lane4 base = {x0, y0, z0, t.tile_u[kind][kFaces[static_cast<std::size_t>(f)].tile]};
  const float v0 = t.tile_v[kind];
  unsigned char* p = reinterpret_cast<unsigned char*>(out);
  for (int n = 0; n < 6; ++n, p += sizeof(eng::GfxVertex)) {
    const Lane4 xyzu = base + t.xyzu[f][n];
    const float v = v0 + t.v[f][n];
    std::memcpy(p, &xyzu, 16);
    std::memcpy(p + 16, &v, 4);
    std::memcpy(p + 20, &colour, 8);
  }
  return out + 6;
}

// The one build buffer, big enough for a chunk whose every cell shows six faces.
std::vector<eng::GfxVertex>& build_buffer(int chunk_edge) {
  static std::vector<eng::GfxVertex> buf;
  const std::size_t need = static_cast<std::size_t>(chunk_edge) * chunk_edge * chunk_edge * 36;
  if (buf.size() < need) buf.resize(need);
  return buf;
}

ChunkMesh* chunk_at(int i, int j, int k) { return global.model[k].ptr(i, j); }

// Levels a chunk may have (chunks are 8 cells high).
constexpr int kMaxChunkEdge = 64;

}  // namespace

BlockTiles block_tiles(int kind, int tiles_per_side) {
  const int t = std::max(tiles_per_side, 1);
  const int m = std::max(kind - 1, 0);
  const int group = m / t;
  return {4 * group + 1, 4 * group + 2, 4 * group + 3, m % t};
}

const FaceSpec& face_spec(CubeFace f) { return kFaces[static_cast<std::size_t>(f)]; }

int face_grey(CubeFace f, unsigned shading_flags) {
  return kGreys[static_cast<std::size_t>(f)][shading_flags & 31u];
}

unsigned cell_shading_flags(int x, int y, int z) {
  const CellGrid& top = global.shadow;
  return (top.get(x, y) > z ? 1u : 0u) | (top.get(x - 1, y) > z ? 2u : 0u) | (top.get(x + 1, y) > z ? 4u : 0u) |
         (top.get(x, y - 1) > z ? 8u : 0u) | (top.get(x, y + 1) > z ? 16u : 0u);
}

eng::GfxVertex* emit_face(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                          int tiles_per_side, int grey, bool own_colour) {
  const FaceTemplates& t = face_templates(edge, tiles_per_side);
  return put_face(out, t, static_cast<int>(f), kind & 255, x0, y0, z0,
                  colour_words(static_cast<std::uint8_t>(std::clamp(grey, 0, 255)), own_colour));
}

std::span<const eng::GfxVertex> build_chunk_vertices(int i, int j, int k) {
  const int ms = global.model_size;
  std::vector<eng::GfxVertex>& buf = build_buffer(ms);
  const int x0 = i * ms, y0 = j * ms, z0 = k * ms;
  const int x1 = std::min(x0 + ms, global.cx), y1 = std::min(y0 + ms, global.cy), z1 = std::min(z0 + ms, global.cz);
  if (x0 < 0 || y0 < 0 || z0 < 0 || x0 >= x1 || y0 >= y1 || z0 >= z1) return {};

  const float edge = static_cast<float>(global.size);
  const FaceTemplates& faces = face_templates(edge, global.tex_height);
  // Colour words of every face under every combination of shading flags.
  static std::uint64_t colours[kCubeFaceCount][32];
  static bool colours_ready = false;
  if (!colours_ready) {
    for (int f = 0; f < kCubeFaceCount; ++f)
      for (unsigned flags = 0; flags < 32; ++flags)
        colours[f][flags] = colour_words(kGreys[static_cast<std::size_t>(f)][flags], true);
    colours_ready = true;
  }
  const CellGrid& top = global.shadow;
  const int w = global.cx;

  // The levels of this chunk, looked up once.
  const std::uint8_t* masks[kMaxChunkEdge];
  const std::uint8_t* kinds[kMaxChunkEdge];
  const int levels = std::min(z1 - z0, kMaxChunkEdge);
  for (int n = 0; n < levels; ++n) {
    masks[n] = global.sides[z0 + n].data();
    kinds[n] = global.layer[z0 + n].data();
  }
  const int cols = x1 - x0, rows = y1 - y0;

  const bool have_tops = !top.empty();
  eng::GfxVertex* out = buf.data();
  for (int lx = 0; lx < cols; ++lx) {
    const int x = x0 + lx;
    for (int ly = 0; ly < rows; ++ly) {
      const int y = y0 + ly;
      const std::size_t cell = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      // The five column tops that shade this column's cells. Nothing above the column's own top is
      // solid, so the walk up the column stops there.
      const int t1 = top.get(x, y);
      const int last = have_tops ? std::min(t1 - z0, levels - 1) : levels - 1;
      if (last < 0) continue;
      const int t2 = top.get(x - 1, y), t3 = top.get(x + 1, y), t4 = top.get(x, y - 1), t5 = top.get(x, y + 1);
      const float px = static_cast<float>(lx) * edge, py = static_cast<float>(ly) * edge;
      for (int n = 0; n <= last; ++n) {
        const unsigned mask = masks[n][cell] & 63u;
        if (mask == 0) continue;
        const int z = z0 + n;
        const unsigned flags = (t1 > z ? 1u : 0u) | (t2 > z ? 2u : 0u) | (t3 > z ? 4u : 0u) | (t4 > z ? 8u : 0u) |
                               (t5 > z ? 16u : 0u);
        const int kind = kinds[n][cell];
        const float pz = static_cast<float>(n) * edge;
        // The faces in table order are the mask bits from the highest (top, 32) down to -x (1).
        for (unsigned left = mask; left != 0;) {
          const int bit = std::bit_width(left) - 1;
          left &= ~(1u << bit);
          const int f = 5 - bit;
          out = put_face(out, faces, f, kind, px, py, pz, colours[f][flags]);
        }
      }
    }
  }
  return {buf.data(), static_cast<std::size_t>(out - buf.data())};
}

int rebuild_chunk(int i, int j, int k) {
  ChunkMesh* mesh = chunk_at(i, j, k);
  if (!mesh) return 0;
  eng::Gfx& g = eng::gfx();
  if (mesh->model <= 0 || !g.model_exists(mesh->model)) mesh->model = g.model_create();
  const std::span<const eng::GfxVertex> verts = build_chunk_vertices(i, j, k);
  g.model_upload(mesh->model, verts);
  mesh->face_count = static_cast<int>(verts.size() / 6);
  global.model_update[k].set(i, j, 0);
  return mesh->face_count;
}

void update_model(int i, int j, int k) {
  if (global.model_update[k].get(i, j) != 0) rebuild_chunk(i, j, k);
}

void release_chunk_meshes() {
  eng::Gfx& g = eng::gfx();
  for (int k = 0; k < global.model.count(); ++k)
    for (ChunkMesh& mesh : global.model[k].raw()) {
      if (mesh.model > 0) g.model_destroy(mesh.model);
      mesh = ChunkMesh{};
    }
}
