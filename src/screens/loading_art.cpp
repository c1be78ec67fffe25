// The six loading pictures: the lands of the game seen from the side, built of the world's own block
// tiles. Each is painted small (a block is 8 pixels) and enlarged four times without smoothing, so the
// blocks show their 32-pixel size and the whole set stays quick to make.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/random.h"
#include "items/gui_paint.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"
#include "world/block_atlas.h"
#include "world/block_kinds.h"

namespace {

using eng::Image;
using eng::Rgba;
using eng::rgba;

constexpr int kW = 256, kH = 144, kZoom = 4;  // painted size; shown 1024 x 576
constexpr int kB = 8;                         // a block, in painted pixels
constexpr int kCols = kW / kB, kRows = kH / kB;

enum class Body { None, Sun, Moon };
enum class Specks { None, Snow, Embers, Stars };

// One land: its sky, its ground of blocks, its trees and what floats in the air.
struct Scene {
  uint32_t sky_top, sky_low, cloud;
  Body body;
  int body_x, body_y;
  int surface, fill, deep;  // block kinds: the top block, the next three, the rest
  int trunk, leaves;        // 0: no trees
  int tree_every;           // about two trees in this many columns, none closer than four apart
  int ground, hills;        // top row of the ground (in blocks from the top) and how far it wanders
  int water;                // the water's top row, -1 for none
  uint32_t water_colour;
  double water_alpha;
  Specks specks;
  bool floating;            // islands in the air instead of a ground
  bool caves;               // the ground cut open: ores and a lit tunnel
  uint64_t seed;
};

using namespace block;

const Scene kScenes[kLoadbarImages] = {
    // The Forest by day, with a lake.
    {0x3C7CD8, 0xCCE4F8, 0xFFFFFF, Body::Sun, 200, 26, Grass, Grass, Stone, Wood, BirchLongLeaves, 6, 11, 1, 12, 0x2A64C8,
     0.7, Specks::None, false, false, 11},
    // The Forest's sandy hills at sunset.
    {0x3A3A8A, 0xFFA860, 0xFFD8B0, Body::Sun, 60, 70, DesertGrass, Sand, Stone, BirchWood, BirchLongLeaves, 7, 12, 2,
     -1, 0x3A5A9A, 0.75, Specks::None, false, false, 23},
    // Frozenland: snow, spruces and a frozen lake.
    {0x8AA8D0, 0xEEF4FA, 0xFFFFFF, Body::None, 0, 0, SnowGrass, SnowGrass, Stone, SpruceWood, SnowSpruceLeaves, 5, 11,
     1, 12, 0xBCDCF0, 0.85, Specks::Snow, false, false, 37},
    // Heaven: islands among the clouds.
    {0x6AA8F0, 0xFFE8F0, 0xFFFFFF, Body::Sun, 40, 22, DustHeaven, DustHeaven, DustHeaven, BirchWood, BirchLeaves, 6, 9,
     2, -1, 0, 0, Specks::None, true, false, 41},
    // The Hell arena: ash, obsidian and a lake of lava.
    {0x1A0406, 0xB8341A, 0x6A2018, Body::None, 0, 0, DustHell, DustHell, Obsidian, 0, 0, 0, 11, 1, 12, 0xFF7A14, 0.95,
     Specks::Embers, false, false, 53},
    // The Forest at night, cut open to show the caves and their ores.
    {0x060A1E, 0x22305A, 0x4A5478, Body::Moon, 150, 22, Grass, Grass, Stone, SpruceWood, SpruceLeaves, 5, 7, 1, -1, 0,
     0, Specks::Stars, false, true, 67},
};

// A block tile shrunk to one painted block, each pixel the mean of the opaque part of the 4 x 4 it
// stands for.
Image small_tile(int kind, int face) {
  const Image big = block_tile(kind, face);
  Image out(kB, kB);
  const int f = big.w / kB;
  if (f <= 0) return out;
  for (int y = 0; y < kB; ++y)
    for (int x = 0; x < kB; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          const Rgba p = big.get(x * f + i, y * f + j);
          r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
      if (a) out.set(x, y, rgba(r / a, g / a, b / a));  // seen from afar, leaves and glass read solid
    }
  return out;
}

// The tile darkened by k (0 black .. 1 as painted).
Image shaded(Image tile, double k) {
  for (int y = 0; y < tile.h; ++y)
    for (int x = 0; x < tile.w; ++x) {
      Rgba p = tile.get(x, y);
      p.r = eng::to_byte(p.r * k), p.g = eng::to_byte(p.g * k), p.b = eng::to_byte(p.b * k);
      tile.set(x, y, p);
    }
  return tile;
}

Rgba mean_colour(const Image& tile) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < tile.h; ++y)
    for (int x = 0; x < tile.w; ++x) {
      const Rgba p = tile.get(x, y);
      if (p.a < 128) continue;
      r += p.r, g += p.g, b += p.b, ++n;
    }
  return n ? rgba(r / n, g / n, b / n) : rgba(0, 0, 0);
}

class Painter {
 public:
  explicit Painter(const Scene& s) : s_(s), img_(kW, kH), rng_(s.seed) {}

  Image paint() {
    sky();
    if (s_.specks == Specks::Stars) specks(Specks::Stars, 70);
    body();
    clouds();
    far_hills(0.6, 2, kH * 0.55, 10, s_.seed + 1);
    far_hills(0.32, 4, kH * 0.64, 12, s_.seed + 2);
    ground();
    if (s_.specks == Specks::Snow || s_.specks == Specks::Embers) specks(s_.specks, 90);
    return img_.scaled(kW * kZoom, kH * kZoom);
  }

 private:
  Rgba sky_at(double y) const {
    return eng::mix(rgba(s_.sky_top, 1.0), rgba(s_.sky_low, 1.0), std::clamp(y / (kH * 0.7), 0.0, 1.0));
  }

  void sky() {
    for (int y = 0; y < kH; ++y) img_.rect(0, y, kW, 1, sky_at(y));
  }

  void body() {
    if (s_.body == Body::None) return;
    const bool sun = s_.body == Body::Sun;
    const Rgba core = sun ? rgba(0xFFF6C8) : rgba(0xE4E8F0), halo = sun ? rgba(0xFFF0B0, 0.35) : rgba(0xC0C8E0, 0.2);
    img_.rect(s_.body_x - 12, s_.body_y - 12, 24, 24, halo, true);
    img_.rect(s_.body_x - 8, s_.body_y - 8, 16, 16, core);
    if (!sun) img_.rect(s_.body_x - 3, s_.body_y - 4, 5, 4, rgba(0xB8BCCA));
  }

  // Flat blocky clouds in a band across the upper sky.
  void clouds() {
    const int top = s_.floating ? 8 : 4, bottom = s_.floating ? kH - 12 : kH / 2;
    const double cover = s_.floating ? 0.56 : 0.63;
    for (int y = top; y < bottom; y += 4)
      for (int x = 0; x < kW; x += 4) {
        const double n = eng::value_noise(x / 34.0, y / 10.0, static_cast<uint32_t>(s_.seed));
        if (n > cover) img_.rect(x, y, 4, 4, rgba(s_.cloud, n > cover + 0.08 ? 0.9 : 0.6), true);
      }
  }

  // A far ridge of flat colour, stepped in `step` pixels, hazed toward the sky by `haze`; in the air,
  // far islands that taper below.
  void far_hills(double haze, int step, double base, double amp, uint64_t seed) {
    const Rgba ground = eng::mix(mean_colour(tile(s_.surface, kTileTop)), rgba(0x000000), 0.2);
    const Rgba side = mean_colour(tile(s_.fill, kTileSide));
    for (int x = 0; x < kW; x += step) {
      const double n = eng::value_noise(x / 40.0, 0.5, static_cast<uint32_t>(seed)) +
                       0.4 * eng::value_noise(x / 13.0, 3.5, static_cast<uint32_t>(seed));
      if (s_.floating) {
        if (n < 0.75) continue;
        const int top = static_cast<int>(base - amp * 3) / step * step;
        const int depth = static_cast<int>((n - 0.75) * 50) / step * step + step;
        img_.rect(x, top, step, step, eng::mix(ground, sky_at(top), haze));
        img_.rect(x, top + step, step, depth, eng::mix(side, sky_at(top), haze));
        continue;
      }
      const int top = static_cast<int>(base - amp * n) / step * step;
      for (int y = top; y < kH; y += step) img_.rect(x, y, step, step, eng::mix(ground, sky_at(y), haze));
      if (s_.trunk && eng::hash_unit(x, 7, static_cast<uint32_t>(seed)) < 0.12) {
        const Rgba leaf = eng::mix(mean_colour(tile(s_.leaves, kTileSide)), sky_at(top), haze);
        img_.rect(x, top - step, step, step, eng::mix(rgba(0x5A3E22), sky_at(top), haze));
        img_.rect(x - step, top - 3 * step, 3 * step, 2 * step, leaf);
      }
    }
  }

  // Each tile is shrunk once a picture.
  const Image& tile(int kind, int face) {
    auto [it, fresh] = tiles_.try_emplace(kind * 4 + face);
    if (fresh) it->second = small_tile(kind, face);
    return it->second;
  }

  // Hills, and where the land has water, basins that hold it.
  int column_top(int c) const {
    const double n = eng::value_noise(c / 6.0, 1.5, static_cast<uint32_t>(s_.seed + 9));
    const bool basin = s_.water >= 0 && eng::value_noise(c / 5.0, 6.5, static_cast<uint32_t>(s_.seed + 5)) > 0.6;
    return s_.ground + static_cast<int>(std::lround((n - 0.5) * 2 * s_.hills)) + (basin ? 3 : 0);
  }

  void block(int c, int r, const Image& tile) { img_.blit(tile, c * kB, r * kB); }

  void ground() {
    const Image &top_tile = tile(s_.surface, kTileSide), &fill_tile = tile(s_.fill, kTileBottom);
    const Image& deep_tile = tile(s_.deep, kTileSide);
    const int ores[] = {Coal, Coal, Iron, Gold, Diamond, Lapis};
    int last_tree = -10;
    for (int c = 0; c < kCols; ++c) {
      int top = column_top(c), bottom = kRows;
      if (s_.floating) {
        // Islands: a slab where the noise is high, tapering underneath.
        const double n = eng::value_noise(c / 5.0, 4.5, static_cast<uint32_t>(s_.seed + 3));
        if (n < 0.4) continue;
        top = s_.ground - static_cast<int>((n - 0.4) * 6);
        bottom = top + 1 + static_cast<int>((n - 0.4) * 16);
      }
      for (int r = top; r < bottom; ++r) {
        const int depth = r - top;
        const bool tunnel = s_.caves && r >= 12 && r <= 13 + (c % 7 == 3) &&
                            eng::value_noise(c / 4.0, 9.5, static_cast<uint32_t>(s_.seed)) > 0.35;
        if (tunnel) {
          img_.rect(c * kB, r * kB, kB, kB, rgba(0x141210));
          continue;
        }
        const bool ore = s_.caves && depth >= 3 && eng::hash_unit(c, r, static_cast<uint32_t>(s_.seed)) < 0.1;
        const Image& face = ore                ? tile(ores[rng_.below(std::size(ores))], kTileSide)
                            : depth == 0       ? top_tile
                            : depth < 3        ? fill_tile
                                               : deep_tile;
        const double light = s_.caves ? std::max(0.45, 1 - 0.05 * depth) : std::max(0.5, 1 - 0.12 * depth);
        block(c, r, shaded(face, light));
      }
      if (s_.water >= 0 && top > s_.water) {
        img_.rect(c * kB, s_.water * kB, kB, (top - s_.water) * kB, rgba(s_.water_colour, s_.water_alpha), true);
        img_.rect(c * kB, s_.water * kB, kB, 1, rgba(0xFFFFFF, 0.45), true);  // the shine of the surface
      }
      else if (s_.trunk && c > 0 && c < kCols - 1 && c - last_tree > 3 &&
               eng::hash_unit(c, 1, static_cast<uint32_t>(s_.seed)) * s_.tree_every < 2) {
        tree(c, top);
        last_tree = c;
      }
    }
    if (s_.caves)
      for (int c = 0; c < kCols; ++c) lamp(c);
  }

  // A trunk and a crown of leaf blocks: a spruce is a cone of rows 5, 3, 3 and 1 wide from the
  // bottom, other trees a round crown of 3, 3 and 1.
  void tree(int c, int top) {
    const Image &trunk = tile(s_.trunk, kTileSide), &leaves = tile(s_.leaves, kTileSide);
    const bool spruce = s_.trunk == SpruceWood;
    const int height = 3 + static_cast<int>(eng::hash_unit(c, 2, static_cast<uint32_t>(s_.seed)) * 2) + spruce;
    for (int k = 1; k <= height; ++k) block(c, top - k, trunk);
    static constexpr int kRound[] = {3, 3, 1}, kCone[] = {5, 3, 3, 1};
    const int* rows = spruce ? kCone : kRound;
    const int count = spruce ? 4 : 3;
    const int first = top - height + (spruce ? 1 : 0);
    for (int k = 0; k < count; ++k)
      for (int dc = -rows[k] / 2; dc <= rows[k] / 2; ++dc)
        block(c + dc, first - k, shaded(leaves, k == 0 ? 0.82 : 1.0));
  }

  // A lamp where the tunnel passes under column c.
  void lamp(int c) {
    if (c % 9 != 4) return;
    if (img_.get(c * kB + 4, 12 * kB + 4) != rgba(0x141210)) return;
    img_.rect(c * kB + 2, 12 * kB, 4, 4, rgba(0xFFE890));
    for (int y = 11 * kB; y < 14 * kB; ++y)
      for (int x = c * kB - 12; x < c * kB + 20; ++x) {
        const double d = std::hypot(x - c * kB - 4, y - 12 * kB - 2) / 16;
        if (d < 1) img_.blend(x, y, rgba(0xFFC860, 0.35 * (1 - d)));
      }
  }

  void specks(Specks kind, int count) {
    for (int k = 0; k < count; ++k) {
      const int x = static_cast<int>(rng_.below(kW)), y = static_cast<int>(rng_.below(kind == Specks::Stars ? kH / 2 : kH));
      switch (kind) {
        case Specks::Snow: img_.rect(x, y, 1 + (k % 3 == 0), 1 + (k % 3 == 0), rgba(0xFFFFFF, 0.9), true); break;
        case Specks::Embers: img_.rect(x, y, 1, 1 + (k % 2), rgba(k % 3 ? 0xFFB040 : 0xFF5A1A, 0.95), true); break;
        case Specks::Stars: img_.set(x, y, rgba(0xFFFFFF, 0.4 + 0.6 * eng::hash_unit(x, y, 5))); break;
        case Specks::None: break;
      }
    }
  }

  const Scene& s_;
  Image img_;
  eng::Rng rng_;
  std::map<int, Image> tiles_;
};

}  // namespace

namespace screen_art {

void register_loading_art() {
  eng::register_sprite_generator(kSprLoadbar, "spr_loadbar", [] {
    std::vector<Image> frames;
    for (const Scene& s : kScenes) frames.push_back(Painter(s).paint());
    return gui_paint::centred(std::move(frames));
  });
}

}  // namespace screen_art
