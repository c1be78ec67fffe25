#include "world/cube_models.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/gfx_renderer.h"
#include "global.h"
#include "headless_game.h"
#include "world/chunk_mesh.h"

namespace {

using eng::GfxVertex;

class CubeModels : public test_game::HeadlessGame {
 protected:
  CubeModels() : HeadlessGame(1) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    global.tex_height = 16;
  }
};

glm::vec3 pos(const GfxVertex& v) { return {v.x, v.y, v.z}; }

// The caller shapes both builders write into.
struct Hand {
  eng::UniqueModel model;
};
struct Debris {
  eng::UniqueModel model, modelz2, modelx1, modelx2, modelx3, modelx4, modely1, modely2, modely3, modely4;
};

TEST_F(CubeModels, HeldGrassShowsItsTilesAtFullBrightness) {
  const auto verts = hand_cube_vertices(0);
  // Face order top, bottom, +y, -y, +x, -x and their tile columns of row 0.
  const int columns[6] = {1, 3, 2, 2, 2, 2};
  for (int n = 0; n < 36; ++n) {
    const GfxVertex& v = verts[static_cast<size_t>(n)];
    SCOPED_TRACE(n);
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 255);
    EXPECT_EQ(v.b, 255);
    EXPECT_EQ(v.a, 255);
    EXPECT_EQ(v.own, 1);
    const int col = columns[n / 6];
    EXPECT_GE(v.u * 16, col - 1e-4f);
    EXPECT_LE(v.u * 16, col + 1 + 1e-4f);
    EXPECT_LE(v.v * 16, 1 + 1e-4f);
    for (float c : {v.x, v.y, v.z}) EXPECT_TRUE(c == 16 || c == 32);
  }
  // Same corners and texture as a chunk face of cell (1, 1, 1).
  GfxVertex top[6];
  emit_face(top, CubeFace::Top, 16, 16, 16, 16, 1, 16, 255);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(pos(top[n]), pos(verts[static_cast<size_t>(n)]));
    EXPECT_FLOAT_EQ(top[n].u, verts[static_cast<size_t>(n)].u);
    EXPECT_FLOAT_EQ(top[n].v, verts[static_cast<size_t>(n)].v);
  }
  // The z of the top face is the cube's top.
  EXPECT_FLOAT_EQ(verts[0].z, 32);
}

TEST_F(CubeModels, DebrisIsTenTrianglesWithoutTheBottom) {
  const auto hand = hand_cube_vertices(16);
  const auto pieces = debris_triangles(16);
  // The pieces are the hand cube's triangles but the bottom pair (hand vertices 6 to 11), in order.
  const int from[kDebrisPieces] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int n = 0; n < kDebrisPieces; ++n) {
    SCOPED_TRACE(n);
    bool all_low = true;
    for (int v = 0; v < 3; ++v) {
      const GfxVertex& d = pieces[static_cast<size_t>(n)][static_cast<size_t>(v)];
      const GfxVertex& h = hand[static_cast<size_t>(from[n] * 3 + v)];
      EXPECT_EQ(pos(d), pos(h));
      EXPECT_FLOAT_EQ(d.u, h.u);
      EXPECT_FLOAT_EQ(d.v, h.v);
      EXPECT_EQ(d.own, 0);  // takes the draw colour and alpha
      all_low = all_low && d.z == 16;
    }
    EXPECT_FALSE(all_low);
  }
}

TEST_F(CubeModels, HeldBlockRebuiltEveryFrameKeepsOneModel) {
  const int before = eng::gfx().stats().models;
  {
    Hand weapon;
    for (int frame = 0; frame < 30 * 60; ++frame) update_model_hand(weapon, 0, 0, 0, frame % 64);
    EXPECT_EQ(eng::gfx().stats().models, before + 1);
    EXPECT_EQ(eng::gfx().model_vertex_count(weapon.model.get()), 36u);
  }
  EXPECT_EQ(eng::gfx().stats().models, before);
}

TEST_F(CubeModels, DebrisModelsLiveAndDieWithTheirObject) {
  const int before = eng::gfx().stats().models;
  {
    Debris d;
    update_block_destruct(d, 0, 0, 0, 8);
    EXPECT_EQ(eng::gfx().stats().models, before + kDebrisPieces);
    for (const eng::UniqueModel* m : {&d.model, &d.modelz2, &d.modelx1, &d.modely4})
      EXPECT_EQ(eng::gfx().model_vertex_count(m->get()), 3u);
  }
  EXPECT_EQ(eng::gfx().stats().models, before);
}

}  // namespace
