#pragma once
// Models of a single block outside the chunk meshes, textured from the block atlas exactly as a cell
// of the world: the block held in the hand and the ten triangles that fly apart when a block is
// mined. The cube of both occupies the cell at offset (1, 1, 1) of its model, corners (16, 16, 16)
// to (32, 32, 32); callers translate the model to where it is to appear.
//
// The block is given by its image on the block sheet (BlockKind - 1). The calling object owns the
// models in eng::UniqueModel fields, so they are released with it.
#include <array>
#include <span>

#include "engine/gfx_renderer.h"

// The six faces of the held block in the order top, bottom, +y, -y, +x, -x: 36 vertices, white with
// alpha 1, never shaded.
std::array<eng::GfxVertex, 36> hand_cube_vertices(int image);

// The ten debris triangles, in the order of the caller's fields model, modelz2 (top), modelx1,
// modelx2 (+y), modelx3, modelx4 (-y), modely1, modely2 (+x), modely3, modely4 (-x). Their
// vertices carry no colour of their own: they take the draw colour and alpha in force.
inline constexpr int kDebrisPieces = 10;
std::array<std::array<eng::GfxVertex, 3>, kDebrisPieces> debris_triangles(int image);

// Makes a new model holding the given vertices.
eng::UniqueModel make_model(std::span<const eng::GfxVertex> verts);
// Builds the ten debris models into the given slots (each replaced, the old model released).
void build_debris_models(const std::array<eng::UniqueModel*, kDebrisPieces>& slots, int image);

// The held-block model of `image` into the caller's `model`, releasing the one it held. The first
// three arguments play no part.
template <class Self>
void update_model_hand(Self& self, double, double, double, int image) {
  const auto verts = hand_cube_vertices(image);
  self.model = make_model(verts);
}

// The ten debris models of `image` into the caller's fields. The first three arguments play no part.
template <class Self>
void update_block_destruct(Self& self, double, double, double, int image) {
  build_debris_models({&self.model, &self.modelz2, &self.modelx1, &self.modelx2, &self.modelx3, &self.modelx4,
                       &self.modely1, &self.modely2, &self.modely3, &self.modely4},
                      image);
}
