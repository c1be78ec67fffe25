// Writes the block atlas and a contact sheet of the world textures to PNG files, to look at them.
//
//   atlas_preview ATLAS.png [SHEET.png [BLOCKS_A.png [BLOCKS_B.png [CUBES.png]]]]
//
// ATLAS.png  the 512x512 block atlas as the game uses it (with alpha).
// SHEET.png  sea, lava, sea-bed, ground and glitter frames; the tiling ones are shown 2x2 so seams would show.
// BLOCKS_A.png, BLOCKS_B.png  kinds 1-32 and 33-64 at 2x: the top tile tiled 2x2 beside the side tile tiled 2x2,
//            on a sky-blue ground.
// CUBES.png  every kind as a small cube seen from above at an angle (top, left and right faces, the sides
//            shaded as the world pass shades them), eight to a row.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/image.h"
#include "world/block_atlas.h"
#include "world/world_textures.h"

namespace {

using eng::Image;

bool write_png(const char* path, const Image& img) {
  if (!stbi_write_png(path, img.w, img.h, 4, img.rgba.data(), img.w * 4)) {
    std::fprintf(stderr, "atlas_preview: cannot write %s\n", path);
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", path, img.w, img.h);
  return true;
}

// Draws src n x n times at (x, y), scaled by `zoom`, blended over what is there.
void tiled(Image& dst, const Image& src, int x, int y, int n, int zoom) {
  Image big = src.scaled(src.w * zoom, src.h * zoom);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) dst.blit(big, x + i * big.w, y + j * big.h, true);
}

Image contact_sheet() {
  const auto sea = make_sea_frames();
  const auto lava = make_lava_frames();
  const auto glitter = make_glitter_frames();
  Image sheet(6 * 136, 3 * 136 + 2 * 72, eng::rgba(0x202428));
  const int seq[3] = {0, 33, 66};
  for (int i = 0; i < 3; ++i) tiled(sheet, sea[static_cast<size_t>(seq[i])], i * 136, 0, 2, 1);
  for (int i = 0; i < 3; ++i) tiled(sheet, lava[static_cast<size_t>(i * 10)], (3 + i) * 136, 0, 2, 1);
  sheet.blit(make_sea_bed(), 0, 136, true);
  tiled(sheet, make_sea_bed_far(), 136, 136, 2, 1);
  tiled(sheet, make_ground(), 272, 136, 2, 1);
  tiled(sheet, sea[98], 408, 136, 2, 1);  // the last frame, to compare with frame 0
  for (size_t i = 0; i < glitter.size(); ++i)
    sheet.blit(glitter[i], static_cast<int>(i % 6) * 72, 272 + static_cast<int>(i / 6) * 72, true);
  return sheet;
}

Image blocks_sheet(int first, int last) {
  const int cell = 2 * 2 * kAtlasTile;  // 2x2 tiles at zoom 2
  const int cols = 4;                   // kinds per row; each kind shows two cells
  const int rows = (last - first + cols) / cols;
  Image sheet(cols * (2 * cell + 8), rows * (cell + 8), eng::rgba(0x8ab8e0));
  for (int kind = first; kind <= last; ++kind) {
    int x = ((kind - first) % cols) * (2 * cell + 8), y = ((kind - first) / cols) * (cell + 8);
    tiled(sheet, block_tile(kind, kTileTop), x, y, 2, 2);
    tiled(sheet, block_tile(kind, kTileSide), x + cell, y, 2, 2);
  }
  return sheet;
}

// One cube of width w whose top corner is at (cx, y0): top face lit, left side at grey 192, right at 128.
void draw_cube(Image& dst, int kind, int cx, int y0, int w) {
  const Image top = block_tile(kind, kTileTop), side = block_tile(kind, kTileSide);
  const double half = w / 2.0, quarter = w / 4.0, hs = w * 0.58;
  auto texel = [](const Image& t, double u, double v, double shade) {
    int x = std::clamp(static_cast<int>(u * t.w), 0, t.w - 1), y = std::clamp(static_cast<int>(v * t.h), 0, t.h - 1);
    eng::Rgba p = t.get(x, y);
    return eng::Rgba{static_cast<uint8_t>(p.r * shade), static_cast<uint8_t>(p.g * shade),
                     static_cast<uint8_t>(p.b * shade), p.a};
  };
  for (int y = y0; y < y0 + static_cast<int>(half + hs) + 1; ++y)
    for (int x = cx - static_cast<int>(half); x < cx + static_cast<int>(half); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      double a = (px - cx) / half, b = (py - y0) / quarter;  // a = u - v, b = u + v
      double u = (a + b) / 2, v = (b - a) / 2;
      if (u >= 0 && u < 1 && v >= 0 && v < 1) {
        dst.blend(x, y, texel(top, u, v, 1.0));
        continue;
      }
      if (px < cx) {
        double s = (px - (cx - half)) / half, t = (py - (y0 + quarter) - s * quarter) / hs;
        if (s >= 0 && s < 1 && t >= 0 && t < 1) dst.blend(x, y, texel(side, s, t, 0.75));
      } else {
        double s = (px - cx) / half, t = (py - (y0 + half) + s * quarter) / hs;
        if (s >= 0 && s < 1 && t >= 0 && t < 1) dst.blend(x, y, texel(side, s, t, 0.5));
      }
    }
}

Image cubes_sheet() {
  const int w = 96, cell_w = w + 16, cell_h = static_cast<int>(w * 1.1) + 16, cols = 8;
  Image sheet(cols * cell_w, (kAtlasKinds / cols) * cell_h, eng::rgba(0x8ab8e0));
  for (int kind = 1; kind <= kAtlasKinds; ++kind) {
    int col = (kind - 1) % cols, row = (kind - 1) / cols;
    draw_cube(sheet, kind, col * cell_w + cell_w / 2, row * cell_h + 8, w);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ATLAS.png [SHEET.png [BLOCKS_A.png [BLOCKS_B.png [CUBES.png]]]]\n", argv[0]);
    return 2;
  }
  bool ok = write_png(argv[1], make_block_atlas());
  if (argc > 2) ok = write_png(argv[2], contact_sheet()) && ok;
  if (argc > 3) ok = write_png(argv[3], blocks_sheet(1, kAtlasKinds / 2)) && ok;
  if (argc > 4) ok = write_png(argv[4], blocks_sheet(kAtlasKinds / 2 + 1, kAtlasKinds)) && ok;
  if (argc > 5) ok = write_png(argv[5], cubes_sheet()) && ok;
  return ok ? 0 : 1;
}
