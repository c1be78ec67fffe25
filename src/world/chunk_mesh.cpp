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

// ---- the held-block and debris cubes: full vertices, written one field at a time

eng::GfxVertex* put_face_full(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                              int tiles, std::uint8_t grey, bool own) {
  const float inv = 1.0f / static_cast<float>(std::max(tiles, 1));
  const FaceSpec& spec = kFaces[static_cast<std::size_t>(f)];
  const BlockTiles bt = block_tiles(kind, tiles);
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

// ---- chunk meshes: packed vertices, each one vector add away from its face's corner templates

// A packed vertex as eight 16-bit lanes in memory order: x, y, z, own+spare, u, v, r+g, b+a.
typedef std::uint16_t Lanes __attribute__((vector_size(16)));
static_assert(sizeof(Lanes) == sizeof(eng::PackedVertex));

Lanes lanes_of(const eng::PackedVertex& p) {
  Lanes l;
  std::memcpy(&l, &p, sizeof l);
  return l;
}

// A vertex is base + corner + (step & reach): `base` holds the cell's position, the tile's low u and v
// and the face colour; `corner` the corner's offset from the cell's low corner; `step` the tile's size
// in u and v, and `reach` keeps it in the lanes where the corner lies at the tile's far edge. The far
// edge is packed on its own (not low + size) so that neighbouring tiles meet exactly.
struct PackedTemplates {
  int edge = -1;
  int tiles = -1;
  Lanes corner[kCubeFaceCount][6];
  Lanes reach[kCubeFaceCount][6];
  Lanes tile_low[256][3];   // per cell value and tile column (top, side, bottom): u and v lanes
  Lanes tile_step[256][3];
  Lanes colour[kCubeFaceCount][32];  // per face and shading flags: own colour, grey, alpha 255

  void prepare(int e, int t) {
    if (edge == e && tiles == t) return;
    edge = e;
    tiles = t;
    const int ts = std::max(t, 1);
    for (int f = 0; f < kCubeFaceCount; ++f) {
      for (int n = 0; n < 6; ++n) {
        const FaceCorner& c = kFaces[static_cast<std::size_t>(f)].corners[static_cast<std::size_t>(n)];
        eng::PackedVertex p{};
        p.x = static_cast<std::int16_t>(c.a * e);
        p.y = static_cast<std::int16_t>(c.b * e);
        p.z = static_cast<std::int16_t>(c.c * e);
        corner[f][n] = lanes_of(p);
        eng::PackedVertex r{};
        r.u = c.u > 0.5f ? 0xFFFF : 0;
        r.v = c.v > 0.5f ? 0xFFFF : 0;
        reach[f][n] = lanes_of(r);
      }
      for (unsigned flags = 0; flags < 32; ++flags) {
        const std::uint8_t grey = kGreys[static_cast<std::size_t>(f)][flags];
        eng::PackedVertex p{};
        p.own = 1;
        p.r = p.g = p.b = grey;
        p.a = 255;
        colour[f][flags] = lanes_of(p);
      }
    }
    for (int kind = 0; kind < 256; ++kind) {
      const BlockTiles bt = block_tiles(kind, ts);
      const int columns[3] = {bt.top, bt.side, bt.bottom};
      for (int c = 0; c < 3; ++c) {
        eng::PackedVertex low{}, step{};
        low.u = eng::pack_unit(static_cast<double>(columns[c]) / ts);
        low.v = eng::pack_unit(static_cast<double>(bt.row) / ts);
        step.u = static_cast<std::uint16_t>(eng::pack_unit(static_cast<double>(columns[c] + 1) / ts) - low.u);
        step.v = static_cast<std::uint16_t>(eng::pack_unit(static_cast<double>(bt.row + 1) / ts) - low.v);
        tile_low[kind][c] = lanes_of(low);
        tile_step[kind][c] = lanes_of(step);
      }
    }
  }
};

PackedTemplates& packed_templates(int edge, int tiles) {
  static PackedTemplates t;
  t.prepare(edge, tiles);
  return t;
}

// Face f of a cell of value `kind` whose low corner sits at `cell` (position lanes only), shaded by `flags`.
inline eng::PackedVertex* put_face(eng::PackedVertex* out, const PackedTemplates& t, int f, int kind, Lanes cell,
                                   unsigned flags) {
  const int tile = kFaces[static_cast<std::size_t>(f)].tile;
  const Lanes base = cell + t.tile_low[kind][tile] + t.colour[f][flags];
  const Lanes step = t.tile_step[kind][tile];
  unsigned char* p = reinterpret_cast<unsigned char*>(out);
  for (int n = 0; n < 6; ++n, p += sizeof(eng::PackedVertex)) {
    const Lanes v = base + t.corner[f][n] + (step & t.reach[f][n]);
    std::memcpy(p, &v, sizeof v);
  }
  return out + 6;
}

// The one build buffer, big enough for a chunk whose every cell shows six faces.
std::vector<eng::PackedVertex>& build_buffer(int chunk_edge) {
  static std::vector<eng::PackedVertex> buf;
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

eng::GfxVertex* emit_face(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                          int tiles_per_side, int grey, bool own_colour) {
  return put_face_full(out, f, x0, y0, z0, edge, kind & 255, tiles_per_side,
                       static_cast<std::uint8_t>(std::clamp(grey, 0, 255)), own_colour);
}

std::span<const eng::PackedVertex> build_chunk_vertices(int i, int j, int k) {
  const int ms = global.model_size;
  std::vector<eng::PackedVertex>& buf = build_buffer(ms);
  const int x0 = i * ms, y0 = j * ms, z0 = k * ms;
  const int x1 = std::min(x0 + ms, global.cx), y1 = std::min(y0 + ms, global.cy), z1 = std::min(z0 + ms, global.cz);
  if (x0 < 0 || y0 < 0 || z0 < 0 || x0 >= x1 || y0 >= y1 || z0 >= z1) return {};

  const int edge = global.size;
  const PackedTemplates& faces = packed_templates(edge, global.tex_height);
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

  // First the columns: the five column tops that shade each one's cells, and the last level to
  // visit. Nothing above a column's own top is solid, so the walk up a column stops there.
  struct Column {
    int last;
    int tops[5];
    Lanes at;  // the column's low corner
  };
  static std::vector<Column> columns;
  columns.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
  const bool have_tops = !top.empty();
  int highest = -1;
  for (int ly = 0; ly < rows; ++ly)
    for (int lx = 0; lx < cols; ++lx) {
      const int x = x0 + lx, y = y0 + ly;
      Column& c = columns[static_cast<std::size_t>(ly * cols + lx)];
      const int t1 = top.get(x, y);
      c.last = have_tops ? std::min(t1 - z0, levels - 1) : levels - 1;
      c.tops[0] = t1;
      c.tops[1] = top.get(x - 1, y);
      c.tops[2] = top.get(x + 1, y);
      c.tops[3] = top.get(x, y - 1);
      c.tops[4] = top.get(x, y + 1);
      c.at = Lanes{static_cast<std::uint16_t>(lx * edge), static_cast<std::uint16_t>(ly * edge), 0, 0, 0, 0, 0, 0};
      highest = std::max(highest, c.last);
    }

  // Then the cells level by level and row by row, so that the mask and kind reads run along memory.
  eng::PackedVertex* out = buf.data();
  for (int n = 0; n <= highest; ++n) {
    const int z = z0 + n;
    const Lanes level = {0, 0, static_cast<std::uint16_t>(n * edge), 0, 0, 0, 0, 0};
    for (int ly = 0; ly < rows; ++ly) {
      const std::size_t row =
          static_cast<std::size_t>(y0 + ly) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0);
      const std::uint8_t* mask_row = masks[n] + row;
      const std::uint8_t* kind_row = kinds[n] + row;
      const Column* col = &columns[static_cast<std::size_t>(ly * cols)];
      for (int lx = 0; lx < cols; ++lx) {
        const unsigned mask = mask_row[lx] & 63u;
        const Column& c = col[lx];
        if (mask == 0 || n > c.last) continue;
        const unsigned flags = (c.tops[0] > z ? 1u : 0u) | (c.tops[1] > z ? 2u : 0u) | (c.tops[2] > z ? 4u : 0u) |
                               (c.tops[3] > z ? 8u : 0u) | (c.tops[4] > z ? 16u : 0u);
        const int kind = kind_row[lx];
        const Lanes at = c.at + level;
        // The faces in table order are the mask bits from the highest (top, 32) down to -x (1).
        for (unsigned left = mask; left != 0;) {
          const int bit = std::bit_width(left) - 1;
          left &= ~(1u << bit);
          out = put_face(out, faces, 5 - bit, kind, at, flags);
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
  const std::span<const eng::PackedVertex> verts = build_chunk_vertices(i, j, k);
  g.model_upload_packed(mesh->model, verts);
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

// placeholder until the split meshes land: the whole chunk mesh is the opaque part.
void draw_chunk(int i, int j, int k, ChunkPart part) {
  if (part != ChunkPart::Opaque) return;
  update_model(i, j, k);
  const ChunkMesh* mesh = global.model[k].ptr(i, j);
  if (!mesh || mesh->model <= 0) return;
  const double span = static_cast<double>(global.size) * global.model_size;
  eng::gfx().model_draw(mesh->model, span * i, span * j, span * k, eng::Tex::background(global.texture));
}
