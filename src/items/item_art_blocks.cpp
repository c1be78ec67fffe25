// Sheet 126: every placeable block as a small cube seen from above a front corner, painted from the block's own
// atlas tiles: the top face in full light, the two sides darker. Where a tile is see-through (glass, leaves,
// webs, fences) the cube's far faces show through the gaps.
#include <algorithm>
#include <cmath>

#include "items/item_art_sheets.h"
#include "world/block_atlas.h"

namespace item_art {

namespace {

// The cube's corners in icon pixels: the top face is the rhombus T R C L, the front edge runs from C down to D.
constexpr Pt kT{16, 1.5}, kR{29.5, 8.25}, kC{16, 15}, kL{2.5, 8.25}, kD{16, 30};
constexpr double kDrop = kD.y - kC.y;

// A face: a tile laid on the parallelogram o + s a + t b (s along the tile's rows, t down its columns).
struct Face {
  Pt o, a, b;
  int tile;      // AtlasFace
  double light;  // brightness applied to the tile's colours
};

constexpr Pt down(Pt p) { return {p.x, p.y + kDrop}; }
constexpr Pt minus(Pt p, Pt q) { return {p.x - q.x, p.y - q.y}; }

// Far faces first, so near faces cover them where the tiles are solid.
const Face kFaces[] = {
    {down(kL), minus(kC, kL), minus(kT, kL), kTileBottom, 0.42},          // bottom, seen through the top
    {kL, minus(kT, kL), {0, kDrop}, kTileSide, 0.5},                       // far left
    {kT, minus(kR, kT), {0, kDrop}, kTileSide, 0.45},                      // far right
    {kT, minus(kR, kT), minus(kL, kT), kTileTop, 1.0},                     // top
    {kL, minus(kC, kL), {0, kDrop}, kTileSide, 0.8},                       // near left
    {kC, minus(kR, kC), {0, kDrop}, kTileSide, 0.62},                      // near right
};

constexpr int kSamples = 4;  // per pixel and axis
constexpr uint32_t kSeeThroughBack = 0x1E2A34;  // what tinted glass is seen against inside the cube

void paint_face(eng::Image& out, const eng::Image& tile, const Face& f) {
  if (tile.empty()) return;
  const double det = f.a.x * f.b.y - f.a.y * f.b.x;
  if (std::fabs(det) < 1e-9) return;
  for (int y = 1; y < kIcon - 1; ++y)
    for (int x = 1; x < kIcon - 1; ++x) {
      double solid_rgb[3] = {0, 0, 0}, tint_rgb[3] = {0, 0, 0}, tint_alpha = 0;
      int covered = 0, solid = 0, tint = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples - f.o.x, py = y + (sy + 0.5) / kSamples - f.o.y;
          const double s = (px * f.b.y - py * f.b.x) / det, t = (f.a.x * py - f.a.y * px) / det;
          if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
          ++covered;
          const eng::Rgba c = tile.get(std::min(tile.w - 1, static_cast<int>(s * tile.w)),
                                       std::min(tile.h - 1, static_cast<int>(t * tile.h)));
          if (c.a == 0) continue;
          double* acc = c.a >= 128 ? solid_rgb : tint_rgb;
          (c.a >= 128 ? solid : tint) += 1;
          if (c.a < 128) tint_alpha += c.a / 255.0;
          acc[0] += c.r;
          acc[1] += c.g;
          acc[2] += c.b;
        }
      // A pixel belongs to the face when most of it lies on the face, and shows when a quarter of that is solid
      // (so thin strands such as a web's survive the shrinking).
      if (covered * 2 < kSamples * kSamples) continue;
      auto ch = [&](double v, int n) { return static_cast<uint8_t>(std::clamp(v / n * f.light, 0.0, 255.0)); };
      if (solid * 4 >= covered) {
        out.set(x, y, eng::Rgba{ch(solid_rgb[0], solid), ch(solid_rgb[1], solid), ch(solid_rgb[2], solid), 255});
      } else if (tint * 2 >= covered) {
        // Tinted see-through texels (glass) lay their tint over whatever is behind, at full opacity.
        const eng::Rgba under = out.get(x, y).a != 0 ? out.get(x, y) : opaque(kSeeThroughBack);
        const eng::Rgba tone{ch(tint_rgb[0], tint), ch(tint_rgb[1], tint), ch(tint_rgb[2], tint), 255};
        out.set(x, y, eng::mix(under, tone, std::clamp(tint_alpha / tint * 3.0, 0.0, 0.85)));
      }
    }
}

// A touch of light along the cube's upper rim and its front edge keeps dark blocks readable on a dark cell.
void rim_light(eng::Image& out) {
  for (int x = 3; x < kIcon - 3; ++x)
    for (int y = 1; y < kIcon / 2; ++y) {
      const eng::Rgba c = out.get(x, y);
      if (c.a == 0) continue;
      out.set(x, y, eng::mix(c, opaque(0xFFFFFF), 0.28));
      break;
    }
  for (int y = static_cast<int>(kC.y) + 1; y < static_cast<int>(kD.y) - 1; ++y) {
    const eng::Rgba c = out.get(static_cast<int>(kC.x), y);
    if (c.a != 0) out.set(static_cast<int>(kC.x), y, eng::mix(c, opaque(0xFFFFFF), 0.14));
  }
}

}  // namespace

eng::Image paint_block_icon(int image) {
  eng::Image out(kIcon, kIcon);
  const int kind = image + 1;
  if (kind >= 1 && kind <= kAtlasKinds) {
    const eng::Image tiles[3] = {block_tile(kind, kTileTop), block_tile(kind, kTileSide), block_tile(kind, kTileBottom)};
    for (const Face& f : kFaces) paint_face(out, tiles[f.tile], f);
    rim_light(out);
  }
  out.outline(opaque(kOutline));
  return out;
}

}  // namespace item_art
