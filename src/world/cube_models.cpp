#include "world/cube_models.h"

#include "global.h"
#include "world/block_atlas.h"
#include "world/chunk_mesh.h"

namespace {

// Atlas size: the loaded world's, or the game's own atlas before any world exists.
int atlas_tiles() { return global.tex_height > 0 ? global.tex_height : kAtlasTiles; }

// Low corner of the cube: the cell at (1, 1, 1).
float cube_corner() { return static_cast<float>(global.size); }

// Which face each debris pair comes from: every face but the bottom.
constexpr CubeFace kDebrisFaces[] = {CubeFace::Top, CubeFace::PosY, CubeFace::NegY, CubeFace::PosX, CubeFace::NegX};

}  // namespace

std::array<eng::GfxVertex, 36> hand_cube_vertices(int image) {
  std::array<eng::GfxVertex, 36> out{};
  const float c = cube_corner();
  eng::GfxVertex* p = out.data();
  for (int f = 0; f < kCubeFaceCount; ++f)
    p = emit_face(p, static_cast<CubeFace>(f), c, c, c, c, image + 1, atlas_tiles(), 255, true);
  return out;
}

std::array<std::array<eng::GfxVertex, 3>, kDebrisPieces> debris_triangles(int image) {
  std::array<std::array<eng::GfxVertex, 3>, kDebrisPieces> out{};
  const float c = cube_corner();
  int n = 0;
  for (CubeFace f : kDebrisFaces) {
    eng::GfxVertex six[6];
    emit_face(six, f, c, c, c, c, image + 1, atlas_tiles(), 255, false);
    for (int t = 0; t < 2; ++t, ++n)
      for (int v = 0; v < 3; ++v) out[static_cast<std::size_t>(n)][static_cast<std::size_t>(v)] = six[t * 3 + v];
  }
  return out;
}

eng::UniqueModel make_model(std::span<const eng::GfxVertex> verts) {
  eng::UniqueModel m = eng::UniqueModel::create();
  eng::gfx().model_upload(m.get(), verts);
  return m;
}

void build_debris_models(const std::array<eng::UniqueModel*, kDebrisPieces>& slots, int image) {
  const auto pieces = debris_triangles(image);
  for (std::size_t n = 0; n < slots.size(); ++n)
    if (eng::UniqueModel* slot = slots[n]) *slot = make_model(pieces[n]);
}
