#include "world/chunk_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "global.h"
#include "headless_game.h"
#include "world/block_kinds.h"
#include "world/block_store.h"

namespace {

using eng::GfxVertex;

class ChunkMesh : public test_game::HeadlessGame {
 protected:
  ChunkMesh() : HeadlessGame(1) {}
  // A world with every column empty and its column tops made, as after generation.
  static void empty_world(int w, int d, int h) {
    world_init(w, d, h, kCellSize, kChunkCells, 0, 512, 32);
    init_shadow();
  }
};

glm::vec3 pos(const GfxVertex& v) { return {v.x, v.y, v.z}; }

// A chunk's triangles as the GPU draws them: the opaque part, then the see-through part.
std::vector<GfxVertex> triangles(const ChunkFaces& f) {
  std::vector<GfxVertex> out;
  eng::expand_faces(f.opaque, chunk_face_layout(), out);
  eng::expand_faces(f.see_through, chunk_face_layout(), out);
  return out;
}
std::vector<GfxVertex> chunk_triangles(int i, int j, int k) { return triangles(build_chunk_faces(i, j, k)); }

// The mesher as it first was, kept as the reference for the faster one: cells level by level, row by
// row, x innermost, each cell's column walk stopping at its top; six vertices a face straight from
// the face table, and the faces of see-through kinds set apart in order.
struct ReferenceMesh {
  std::vector<GfxVertex> opaque, see_through;
};
ReferenceMesh reference_chunk(int i, int j, int k) {
  ReferenceMesh out;
  const int ms = global.model_size, edge = global.size, t = global.tex_height;
  const int x0 = i * ms, y0 = j * ms, z0 = k * ms;
  const int x1 = std::min(x0 + ms, global.cx), y1 = std::min(y0 + ms, global.cy), z1 = std::min(z0 + ms, global.cz);
  auto top = [](int x, int y) { return static_cast<int>(global.shadow.get(x, y)); };
  for (int z = z0; z < z1; ++z)
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const int mask = global.sides[z].get(x, y) & 63;
        if (mask == 0 || z > top(x, y)) continue;
        const bool s[5] = {top(x, y) > z, top(x - 1, y) > z, top(x + 1, y) > z, top(x, y - 1) > z, top(x, y + 1) > z};
        const int kind = global.layer[z].get(x, y);
        const AtlasTiles bt = atlas_tiles(kind, t);
        const int columns[3] = {bt.top, bt.side, bt.bottom};
        std::vector<GfxVertex>& part = block_see_through(kind) ? out.see_through : out.opaque;
        for (int f = 0; f < kCubeFaceCount; ++f) {
          const FaceSpec& spec = face_spec(static_cast<CubeFace>(f));
          if (!(mask & spec.bit)) continue;
          double dark = 0;
          for (int n = 0; n < 5; ++n) dark += s[n] ? spec.shade[static_cast<size_t>(n)] : 0;
          const auto grey = static_cast<std::uint8_t>(std::lround(spec.grey * (1 - dark)));
          for (const FaceCorner& c : spec.corners) {
            GfxVertex v{};
            v.x = static_cast<float>((x - x0 + c.a) * edge);
            v.y = static_cast<float>((y - y0 + c.b) * edge);
            v.z = static_cast<float>((z - z0 + c.c) * edge);
            v.u = (static_cast<float>(columns[spec.tile]) + c.u) / static_cast<float>(t);
            v.v = (static_cast<float>(bt.row) + c.v) / static_cast<float>(t);
            v.r = v.g = v.b = grey;
            v.a = 255;
            v.own = 1;
            part.push_back(v);
          }
        }
      }
  return out;
}

bool same_vertex(const GfxVertex& a, const GfxVertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g &&
         a.b == b.b && a.a == b.a && a.own == b.own;
}

// The faces of a lone block at cell (3, 3, 3) of chunk 0, in emission order.
struct FaceCase {
  const char* name;
  glm::vec3 outward;
  int grey;
  int tile_column;  // atlas column for kind 1 at T = 16
};
constexpr float kT = 16;

TEST_F(ChunkMesh, LoneBlockEmitsSixFacesByTheTable) {
  empty_world(16, 16, 16);
  ASSERT_EQ(add_block(3, 3, 3, 1), 1);
  const auto verts = chunk_triangles(0, 0, 0);
  ASSERT_EQ(verts.size(), 36u);

  const FaceCase faces[] = {
      {"top", {0, 0, 1}, 255, 1},  {"bottom", {0, 0, -1}, 64, 3}, {"+y", {0, 1, 0}, 192, 2},
      {"-y", {0, -1, 0}, 192, 2}, {"+x", {1, 0, 0}, 128, 2},     {"-x", {-1, 0, 0}, 128, 2},
  };
  const glm::vec3 centre(3.5f * 16, 3.5f * 16, 3.5f * 16);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(faces[f].name);
    for (int t = 0; t < 2; ++t) {
      const GfxVertex* tri = &verts[static_cast<size_t>(f * 6 + t * 3)];
      // Counter-clockwise seen from outside: the right-hand normal points out of the cell.
      const glm::vec3 n = glm::cross(pos(tri[1]) - pos(tri[0]), pos(tri[2]) - pos(tri[0]));
      EXPECT_GT(glm::dot(glm::normalize(n), faces[f].outward), 0.99f);
      for (int c = 0; c < 3; ++c) {
        const GfxVertex& v = tri[c];
        // Every corner lies on the face's plane of the cell.
        EXPECT_FLOAT_EQ(glm::dot(pos(v) - centre, faces[f].outward), 8.0f);
        EXPECT_EQ(v.r, faces[f].grey);
        EXPECT_EQ(v.g, faces[f].grey);
        EXPECT_EQ(v.b, faces[f].grey);
        EXPECT_EQ(v.a, 255);
        EXPECT_EQ(v.own, 1);
        EXPECT_GE(v.u * kT, faces[f].tile_column);
        EXPECT_LE(v.u * kT, faces[f].tile_column + 1);
        EXPECT_GE(v.v * kT, 0.0f);
        EXPECT_LE(v.v * kT, 1.0f);
      }
    }
  }
}

TEST_F(ChunkMesh, TextureCoordinatesFollowTheCornersOfEachFace) {
  // (a, b, c) -> (u, v) within the tile, one corner of each face; top (1-a, 1-b), bottom (a, 1-b),
  // +y (a, 1-c), -y (1-a, 1-c), +x (1-b, 1-c), -x (b, 1-c).
  struct Case {
    CubeFace face;
    int corner;
    int a, b, c;
    float u, v;
  };
  const Case cases[] = {
      {CubeFace::Top, 0, 0, 0, 1, 1, 1},    {CubeFace::Top, 4, 1, 1, 1, 0, 0},
      {CubeFace::Bottom, 0, 0, 1, 0, 0, 0}, {CubeFace::Bottom, 4, 1, 0, 0, 1, 1},
      {CubeFace::PosY, 0, 0, 1, 1, 0, 0},   {CubeFace::PosY, 4, 1, 1, 0, 1, 1},
      {CubeFace::NegY, 0, 0, 0, 0, 1, 1},   {CubeFace::NegY, 4, 1, 0, 1, 0, 0},
      {CubeFace::PosX, 0, 1, 0, 1, 1, 0},   {CubeFace::PosX, 4, 1, 1, 0, 0, 1},
      {CubeFace::NegX, 0, 0, 0, 0, 0, 1},   {CubeFace::NegX, 4, 0, 1, 1, 1, 0},
  };
  for (const Case& k : cases) {
    const FaceCorner& c = face_spec(k.face).corners[static_cast<size_t>(k.corner)];
    SCOPED_TRACE(static_cast<int>(k.face));
    EXPECT_EQ(c.a, k.a);
    EXPECT_EQ(c.b, k.b);
    EXPECT_EQ(c.c, k.c);
    EXPECT_FLOAT_EQ(c.u, k.u);
    EXPECT_FLOAT_EQ(c.v, k.v);
  }
}

TEST_F(ChunkMesh, AtlasTilesOfAKind) {
  struct Case {
    int kind, top, side, bottom, row;
  };
  const Case cases[] = {
      {1, 1, 2, 3, 0}, {17, 5, 6, 7, 0}, {16, 1, 2, 3, 15}, {18, 5, 6, 7, 1}, {64, 13, 14, 15, 15},
  };
  for (const Case& c : cases) {
    const AtlasTiles t = atlas_tiles(c.kind, 16);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(t.top, c.top);
    EXPECT_EQ(t.side, c.side);
    EXPECT_EQ(t.bottom, c.bottom);
    EXPECT_EQ(t.row, c.row);
  }
  // And in a built mesh: kind 17's top face spans tile column 5 of row 0.
  empty_world(16, 16, 16);
  add_block(2, 2, 2, 17);
  const auto verts = chunk_triangles(0, 0, 0);
  ASSERT_EQ(verts.size(), 36u);
  float umin = 1, umax = 0;
  for (size_t n = 0; n < 6; ++n) {
    umin = std::min(umin, verts[n].u);
    umax = std::max(umax, verts[n].u);
  }
  EXPECT_EQ(umin * kT, 5);
  EXPECT_EQ(umax * kT, 6);
}

// Tile edges are exact at both ends of every tile, so neighbouring tiles meet without a seam and the
// atlas's last column and row reach its edges.
TEST_F(ChunkMesh, TileEdgesMeetExactly) {
  empty_world(16, 16, 16);
  add_block(2, 2, 2, 1);   // top tile column 1, side column 2, bottom column 3, row 0
  add_block(6, 6, 6, 64);  // columns 13, 14, 15, row 15
  const auto verts = chunk_triangles(0, 0, 0);
  ASSERT_EQ(verts.size(), 72u);
  auto u_range = [&](std::size_t face) {
    float lo = 1, hi = 0;
    for (std::size_t n = face * 6; n < face * 6 + 6; ++n) {
      lo = std::min(lo, verts[n].u);
      hi = std::max(hi, verts[n].u);
    }
    return std::pair{lo, hi};
  };
  // Faces of the first block: top (0), bottom (1), +y (2); of the second: bottom at 6 + 1.
  EXPECT_EQ(u_range(0).second, u_range(2).first) << "top's right edge is the side's left edge";
  EXPECT_EQ(u_range(2).second, u_range(1).first) << "side's right edge is the bottom's left edge";
  EXPECT_EQ(u_range(7).second, 1.0f) << "the last column ends at the atlas edge";
  EXPECT_EQ(u_range(0).first, 1.0f / 16);
  float vmax = 0;
  for (std::size_t n = 36; n < 72; ++n) vmax = std::max(vmax, verts[n].v);
  EXPECT_EQ(vmax, 1.0f) << "the last row ends at the atlas edge";
}

// Top face grey of a block at (5, 5, 3) with solid cells put above it in the listed columns.
TEST_F(ChunkMesh, ShadingUnderOverhangs) {
  struct Case {
    const char* name;
    std::vector<glm::ivec2> higher;  // columns that get a block at level 6
    int top, bottom, pos_y, neg_y, pos_x, neg_x;
  };
  const Case cases[] = {
      {"open sky", {}, 255, 64, 192, 192, 128, 128},
      {"own column covered", {{5, 5}}, 191, 64, 192, 192, 128, 128},
      {"all five covered", {{5, 5}, {4, 5}, {6, 5}, {5, 4}, {5, 6}}, 128, 32, 96, 96, 64, 64},
      {"only x - 1", {{4, 5}}, 239, 56, 192, 192, 128, 64},
      {"only y + 1", {{5, 6}}, 239, 56, 96, 192, 128, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_world(16, 16, 16);
    add_block(5, 5, 3, 2);
    for (const glm::ivec2& col : c.higher) add_block(col.x, col.y, 6, 2);
    const auto verts = chunk_triangles(0, 0, 0);
    // The faces of cell (5, 5, 3), found by where they lie.
    std::vector<int> greys;
    for (size_t n = 0; n < verts.size(); n += 6) {
      const glm::vec3 mid = (pos(verts[n]) + pos(verts[n + 1]) + pos(verts[n + 2])) / 3.0f;
      if (mid.x >= 80 && mid.x <= 96 && mid.y >= 80 && mid.y <= 96 && mid.z >= 48 && mid.z <= 64)
        greys.push_back(verts[n].r);
    }
    ASSERT_EQ(greys.size(), 6u);
    EXPECT_EQ(greys, (std::vector<int>{c.top, c.bottom, c.pos_y, c.neg_y, c.pos_x, c.neg_x}));
  }
}

TEST_F(ChunkMesh, EnclosedAndAirCellsEmitNothing) {
  empty_world(16, 16, 16);
  for (int x = 2; x <= 4; ++x)
    for (int y = 2; y <= 4; ++y)
      for (int z = 2; z <= 4; ++z) add_block(x, y, z, 3);
  EXPECT_EQ(cell_sides(3, 3, 3), 0);
  // A 3 x 3 x 3 cube shows 9 faces on each of its six sides and nothing inside.
  EXPECT_EQ(chunk_triangles(0, 0, 0).size(), 54u * 6);
  EXPECT_EQ(chunk_triangles(1, 1, 1).size(), 0u);
}

// Over a whole world whose size is not a multiple of the chunk edge, the chunks together emit exactly
// one face per set mask bit, each at its own cell relative to its chunk's corner.
TEST_F(ChunkMesh, ChunksTogetherEmitEveryVisibleFaceOnce) {
  world_init(20, 13, 11, kCellSize, kChunkCells, 0, 512, 32);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 13; ++y) {
      const int top = (x * 5 + y * 3) % 11;
      for (int z = 0; z <= top; ++z)
        if ((x + y + z) % 7 != 0) global.blocks.set_cell(x, y, z, 1 + (x + z) % 64);
    }
  update_sides();
  init_shadow();
  long bits = 0;
  for (int z = 0; z < 11; ++z)
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 20; ++x) bits += std::popcount(static_cast<unsigned>(cell_sides(x, y, z)));
  long faces = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) {
        const auto verts = chunk_triangles(i, j, k);
        faces += static_cast<long>(verts.size() / 6);
        for (const GfxVertex& v : verts) {
          EXPECT_GE(v.x, 0.0f);
          EXPECT_LE(v.x, 128.0f);
          EXPECT_LE(v.x + 128 * i, 20 * 16.0f);
          EXPECT_LE(v.y + 128 * j, 13 * 16.0f);
          EXPECT_LE(v.z + 128 * k, 11 * 16.0f);
        }
      }
  EXPECT_GT(bits, 0);
  EXPECT_EQ(faces, bits);
}

TEST_F(ChunkMesh, RebuildUploadsAndClearsTheDirtyFlagOnlyWhenDirty) {
  empty_world(16, 16, 16);
  add_block(1, 1, 1, 1);
  ASSERT_EQ(global.model_update[0].get(0, 0), 1);
  update_model(0, 0, 0);
  const ::ChunkMesh* mesh = global.model[0].ptr(0, 0);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(global.model_update[0].get(0, 0), 0);
  EXPECT_EQ(mesh->face_count, 6);
  EXPECT_EQ(eng::gfx().model_face_count(mesh->model), 6u);
  EXPECT_EQ(eng::gfx().model_vertex_count(mesh->model), 36u);

  // A change whose chunk is marked clean again is left alone.
  add_block(5, 5, 1, 1);
  global.blocks.clear_dirty(0, 0, 0);
  update_model(0, 0, 0);
  EXPECT_EQ(mesh->face_count, 6);
  // An edit marks it again, and the next update rebuilds it with the same model.
  const int model = mesh->model;
  add_block(2, 5, 1, 1);
  update_model(0, 0, 0);
  EXPECT_EQ(mesh->model, model);
  EXPECT_EQ(mesh->face_count, 6 + 6 + 6);
}

// A world of rolling ground over caves and overhangs, with every kind in it, from a seed.
void random_world(int w, int d, int h, std::uint64_t seed) {
  world_init(w, d, h, kCellSize, kChunkCells, 0, 512, 32);
  eng::Rng rng(seed);
  const double a = rng.random(6.28), b = rng.random(6.28);
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < w; ++x) {
      const int ground = std::clamp(static_cast<int>(h * (0.4 + 0.25 * std::sin(x * 0.3 + a) * std::cos(y * 0.2 + b))),
                                    0, h - 1);
      for (int z = 0; z <= ground; ++z)
        if (rng.random(1) < 0.85)  // the rest are caves
          global.blocks.set_cell(x, y, z, static_cast<int>(1 + rng.below(kMaxBlockKind)));
      if (rng.random(1) < 0.15) {  // a floating ledge or a tree crown
        const int z = std::min(h - 1, ground + 2 + static_cast<int>(rng.below(6)));
        global.blocks.set_cell(x, y, z, rng.random(1) < 0.5 ? block::BirchLeaves : block::Glass);
      }
    }
  update_sides();
  init_shadow();
}

// The fast mesher gives exactly the triangles of the reference, in the same order, part by part,
// over whole worlds: borders, chunks wholly above the ground, chunks cut by the world's edge.
TEST_F(ChunkMesh, MatchesTheReferenceMesherOnRandomWorlds) {
  struct Case {
    int w, d, h;
    std::uint64_t seed;
  };
  const Case cases[] = {{64, 64, 16, 1}, {40, 48, 24, 2}, {37, 29, 32, 3}, {64, 64, 32, 4}, {20, 13, 11, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    random_world(c.w, c.d, c.h, c.seed);
    long faces = 0, clear = 0;
    for (int i = 0; i * 8 < c.w; ++i)
      for (int j = 0; j * 8 < c.d; ++j)
        for (int k = 0; k * 8 < c.h; ++k) {
          const ReferenceMesh want = reference_chunk(i, j, k);
          const ChunkFaces got = build_chunk_faces(i, j, k);
          std::vector<GfxVertex> opaque, see_through;
          eng::expand_faces(got.opaque, chunk_face_layout(), opaque);
          eng::expand_faces(got.see_through, chunk_face_layout(), see_through);
          ASSERT_EQ(opaque.size(), want.opaque.size()) << i << " " << j << " " << k;
          ASSERT_EQ(see_through.size(), want.see_through.size()) << i << " " << j << " " << k;
          for (size_t n = 0; n < opaque.size(); ++n)
            ASSERT_TRUE(same_vertex(opaque[n], want.opaque[n])) << "opaque vertex " << n << " of " << i << j << k;
          for (size_t n = 0; n < see_through.size(); ++n)
            ASSERT_TRUE(same_vertex(see_through[n], want.see_through[n])) << "see-through vertex " << n;
          faces += static_cast<long>(got.opaque.size() + got.see_through.size());
          clear += static_cast<long>(got.see_through.size());
        }
    EXPECT_GT(clear, 0);
    EXPECT_GT(faces, clear);
    destroy_world();
  }
}

// Glass and leaves go to the see-through part, stone to the opaque one; each part draws on its own,
// the first draw of a dirty chunk rebuilds it, and an empty part costs no draw call.
TEST_F(ChunkMesh, PartsDrawApartAndTheFirstDrawRebuilds) {
  empty_world(16, 16, 16);
  add_block(1, 1, 1, block::Stone);
  add_block(3, 1, 1, block::Glass);
  add_block(5, 1, 1, block::SpruceLeaves);
  add_block(1, 1, 9, block::Stone);  // chunk (0, 0, 1) has nothing see-through
  eng::Gfx& g = eng::gfx();
  g.set_3d_mode(true);
  struct Case {
    int k;
    ChunkPart part;
    size_t faces;
  };
  const Case cases[] = {{0, ChunkPart::Opaque, 6}, {0, ChunkPart::SeeThrough, 12}, {1, ChunkPart::SeeThrough, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k * 2 + static_cast<int>(c.part));
    g.frame_begin();
    g.begin_3d();
    draw_chunk(0, 0, c.k, c.part);
    EXPECT_EQ(global.model_update[c.k].get(0, 0), 0);
    EXPECT_EQ(g.stats().draw_calls, c.faces > 0 ? 1 : 0);
    EXPECT_EQ(g.stats().faces, c.faces);
    ASSERT_EQ(g.draw_log().size(), 1u);
    EXPECT_EQ(g.draw_log()[0].corners[0], glm::vec3(0, 0, 128 * c.k));
    EXPECT_EQ(g.draw_log()[0].tex, eng::Tex::background(global.texture));
    g.frame_end();
  }
  EXPECT_EQ(global.model[0].ptr(0, 0)->face_count, 18);
  EXPECT_EQ(rebuild_chunk(0, 0, 1), 6);
}

TEST_F(ChunkMesh, DestroyWorldFreesEveryMesh) {
  const int before = eng::gfx().stats().models;
  empty_world(32, 32, 16);
  add_block(1, 1, 1, 1);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 2; ++k) rebuild_chunk(i, j, k);
  EXPECT_EQ(eng::gfx().stats().models, before + 32);
  // Entering a new world frees the old meshes too.
  empty_world(16, 16, 16);
  EXPECT_EQ(eng::gfx().stats().models, before);
  rebuild_chunk(0, 0, 0);
  destroy_world();
  EXPECT_EQ(eng::gfx().stats().models, before);
}

}  // namespace
