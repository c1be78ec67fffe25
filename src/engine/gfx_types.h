#pragma once
// Plain types shared by the renderer front end, its two back ends and their callers.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Colours are 0xRRGGBB.
using Colour = uint32_t;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour rgb(int r, int g, int b) {
  return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) | static_cast<Colour>(b & 255);
}
Colour merge_colour(Colour a, Colour b, double t);  // linear in RGB

// A texture for a draw: nothing (white), a sprite's sub-image or a whole background.
struct Tex {
  enum class Kind : uint8_t { None, Sprite, Background, Internal };
  Kind kind = Kind::None;
  int index = -1;
  int sub = 0;

  static Tex none() { return {}; }
  // Sub-images are taken by floor and wrap modulo the count when drawn; a negative sprite is no texture.
  static Tex sprite(int spr, double sub = 0);
  static Tex background(int bg) { return bg < 0 ? Tex{} : Tex{Kind::Background, bg, 0}; }
  bool operator==(const Tex&) const = default;
  std::string describe() const;  // "none", "spr 121:0", "bg 3"
};

enum class Blend : uint8_t { Normal, Additive };

// One vertex as the GPU sees it: 28 bytes. `own` = 1 keeps the vertex colour; 0 takes the draw colour.
struct GfxVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
  int8_t nx, ny, nz;
  uint8_t own;
};
static_assert(sizeof(GfxVertex) == 28, "compact vertex layout");

// The packed vertex of large static meshes: 16 bytes, no normal.
//   x, y, z  whole model units relative to the model origin (one step = one unit, -32768..32767)
//   own      1 keeps the vertex colour; 0 takes the draw colour (as in GfxVertex); `spare` is unused
//   u, v     over the texture, 0..65535 = 0..1 (so no repeat beyond one texture)
//   r, g, b, a  colour bytes
struct PackedVertex {
  int16_t x, y, z;
  uint8_t own, spare;
  uint16_t u, v;
  uint8_t r, g, b, a;
};
static_assert(sizeof(PackedVertex) == 16, "packed vertex layout");

// Packing rounds to the nearest step and clamps to the ranges above (the normal is dropped);
// unpacking gives the floats the GPU sees.
PackedVertex pack_vertex(const GfxVertex& v);
GfxVertex unpack_vertex(const PackedVertex& p);
// Texture coordinate 0..1 as a packed step, rounded and clamped.
uint16_t pack_unit(double t);

// Face models: large static meshes of textured quads, one 8-byte record a quad, expanded on the GPU.
// The caller declares a FaceLayout: up to kFaceCornerSets corner sets of four corners each, the size
// of a position step and the texture's tiling. A record names its anchor, a corner set and a tile;
// corner n of the quad lies at (anchor + corner offset) x step, and the quad is the two triangles of
// corners (0, 1, 2) and (1, 3, 2) in that order (counter-clockwise corners face the viewer, as in
// every model). The texture is drawn as a tiled atlas of `tiles` x `tiles` tiles, each tile on its
// own (no texel of a neighbouring tile is ever sampled) with mipmaps that keep the coverage of an
// alpha test at `cutout_ref`; a corner's (u, v) is its place inside the tile (0..1, 0 at the tile's
// left and top edges). Face models filter on their own, whatever set_interpolation and
// set_texture_repeat say: nearest texels up close, mipmaps from afar (with the alpha test on, the
// nearest texel of the nearest level, which keeps the coverage). The vertex colour is the record's
// grey, alpha 1 (it ignores the draw colour and alpha); depth, culling, blending, fog and the alpha
// test are the renderer's state, as for any model.
inline constexpr int kFaceCornerSets = 8;

struct FaceRecord {
  uint8_t x, y, z;   // anchor, in position steps
  uint8_t set;       // corner set, 0..kFaceCornerSets - 1 (higher values wrap)
  uint8_t col, row;  // tile of the texture
  uint8_t grey;      // vertex colour
  uint8_t spare;
};
static_assert(sizeof(FaceRecord) == 8, "face record layout");

struct QuadCorner {
  float x, y, z;  // offset from the anchor, in position steps
  float u, v;     // place inside the tile
  bool operator==(const QuadCorner&) const = default;
};

struct FaceLayout {
  float step = 1;       // model units per position step
  int tiles = 1;        // tiles per side of the texture
  int cutout_ref = -1;  // 0..255: mip levels keep the share of texels at or above it; < 0: plain averages
  QuadCorner sets[kFaceCornerSets][4] = {};
  bool operator==(const FaceLayout&) const = default;
};

// The two triangles of each face as full vertices (6 a face), exactly as the GPU expands them.
void expand_faces(std::span<const FaceRecord> faces, const FaceLayout& layout, std::vector<GfxVertex>& out);

// Everything the state setters control. Every setting persists until changed.
struct RenderState {
  bool cull = false;
  bool depth = false;  // off also stops depth writes
  // 3D draws land on the far plane, depth-tested and never written: they show only where nothing
  // has been drawn yet (what lies behind everything, drawn after the opaque world).
  bool backdrop = false;
  bool fog = false;
  Colour fog_colour = kBlack;
  double fog_start = 0, fog_end = 1000;
  bool alpha_test = false;
  int alpha_ref = 0;  // 0..255
  Blend blend = Blend::Normal;
  Colour colour = kWhite;
  double alpha = 1;
  bool repeat = true;  // texture repeat (off clamps)
  bool linear = true;  // interpolation (off = nearest)
  int halign = 0;      // HAlign as int
  int valign = 0;      // VAlign as int
};

struct Projection {
  glm::dvec3 eye{0, 0, 0}, target{1, 0, 0}, up{0, 0, 1};
  double fov_y = 60, aspect = 16.0 / 9.0, znear = 1, zfar = 16000;
  glm::mat4 view{1.0f}, proj{1.0f};
};

// One logged draw (null renderer, or any renderer with logging on).
struct DrawRecord {
  std::string prim;  // "cuboid", "wall", "floor", "cone", "ellipsoid", "fan", "model", "sprite", "rect", "text", ...
  Tex tex;
  Colour colour = kWhite;
  double alpha = 1;
  Blend blend = Blend::Normal;
  bool in_3d = false;  // drawn through the perspective
  std::vector<glm::vec3> corners;  // world (3D) or GUI (2D) positions after every transform
  std::string text;                // text draws
  int model = 0;                   // model draws
  int target = 0;                  // 0 = the frame
  double hrep = 1, vrep = 1;       // the texture repeat of 3D primitives
};

// Where a GUI-sized frame lands in a window when scaled to fit with letterboxing (window pixels, top left origin).
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
  double scale = 1;
};
Letterbox letterbox_fit(int gui_w, int gui_h, int win_w, int win_h);

}  // namespace eng
