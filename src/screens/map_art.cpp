// The pictures of the map overlay, the journal and the travel screen, and the portal's sound. Large
// pictures are painted from masks and noise at their own size; the small icons in the item style.
#include <cmath>
#include <cstdint>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/synth.h"
#include "items/gui_paint.h"
#include "items/item_art_paint.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"
#include "world/block_atlas.h"
#include "world/world_textures.h"

namespace {

using eng::Image;
using eng::Mask;
using eng::rgba;
using gui_paint::centred;
using item_art::ramp_of;

constexpr int kMapSide = 512;
constexpr int kMapBorder = 12;  // the frame's wood round the 488-px window
constexpr int kTravelSide = 256;
constexpr int kWaterSide = 64, kLavaSide = 32;

// The body colour with grain: every pixel of the mask, lighter or darker by up to `grain`.
void grained(Image& img, const Mask& m, uint32_t rgb, double grain, uint32_t seed) {
  // The hash takes x / 2 and y / 2, so the grain comes in patches of 2 x 2 pixels. With grain 0.18
  // the factor k runs from 0.82 to 1.18, and a channel of 122 lands between 100 and 143. The cap
  // at 255 is for light colours that the factor would push over the byte.
  const eng::Rgba base = rgba(rgb);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Pixels outside the mask are left as they were, so several masks can be painted into one
      // picture and the map frame keeps its open window.
      if (!m.at(x, y)) continue;
      const double k = 1 + grain * (2 * eng::hash_unit(x / 2, y / 2, seed) - 1);
      img.set(x, y, rgba(static_cast<int>(std::fmin(255, base.r * k)), static_cast<int>(std::fmin(255, base.g * k)),
                         static_cast<int>(std::fmin(255, base.b * k))));
    }
}

Image map_frame() {
  Image img(kMapSide, kMapSide);
  Mask wood(kMapSide, kMapSide);
  wood.round_rect(0, 0, kMapSide, kMapSide, 18);
  // The closing false takes this inner rectangle back out of the wood, leaving the hole through
  // which the map picture shows.
  wood.round_rect(kMapBorder, kMapBorder, kMapSide - 2 * kMapBorder, kMapSide - 2 * kMapBorder, 8, false);
  grained(img, wood, 0x7A5230, 0.18, 0x3A1);
  // This line lies on the wood, two pixels outside the window: it starts at 10 and is 492 long,
  // while the window starts at 12 and is 488 long.
  img.rect_outline(kMapBorder - 2, kMapBorder - 2, kMapSide - 2 * kMapBorder + 4, kMapSide - 2 * kMapBorder + 4,
                   rgba(0x3E2814));
  img.rect_outline(2, 2, kMapSide - 4, kMapSide - 4, rgba(0xB08050));
  for (int k = 0; k < 4; ++k) {  // brass corners
    // k % 2 picks left or right and k / 2 top or bottom, so k = 2 is the lower left corner at (7,
    // 505).
    const double cx = k % 2 ? kMapSide - 7 : 7, cy = k / 2 ? kMapSide - 7 : 7;
    img.disc(cx, cy, 5, rgba(0xD8B04A));
  }
  return img;
}

Image paper_page() {
  Image img(kMapSide, kMapSide);
  Mask sheet(kMapSide, kMapSide);
  sheet.round_rect(6, 6, kMapSide - 12, kMapSide - 12, 14);
  grained(img, sheet, 0xEAD9AE, 0.05, 0x5A2);
  // Browner towards the edges, like old paper.
  for (int y = 0; y < kMapSide; ++y)
    for (int x = 0; x < kMapSide; ++x) {
      if (!sheet.at(x, y)) continue;
      // e is the distance to the nearest edge of the picture, not of the sheet. The sheet begins 6
      // pixels in, so its rim gets a tint of 0.5 x (1 - 6 / 40) = 0.425; at 20 pixels it is 0.25,
      // and from 40 on there is none.
      const double e = std::fmin(std::fmin(x, kMapSide - 1 - x), std::fmin(y, kMapSide - 1 - y));
      if (e < 40) img.blend(x, y, rgba(0x8A6A3A, 0.5 * (1 - e / 40)));
    }
  img.rect_outline(28, 28, kMapSide - 56, kMapSide - 56, rgba(0xB8A070));
  return img;
}

Image heaven_sky() {
  Image img(kMapSide, kMapSide);
  img.gradient_v(0, 0, kMapSide, kMapSide, rgba(0x6AA8E8), rgba(0xD8ECFF));
  // Places and sizes come from a hash with a fixed seed, so the sky is the same each time it is
  // made. Radii run from 12 to 34.
  for (int k = 0; k < 22; ++k) {
    const double cx = eng::hash_unit(k, 1, 0x77) * kMapSide, cy = eng::hash_unit(k, 2, 0x77) * kMapSide;
    const double r = 12 + 22 * eng::hash_unit(k, 3, 0x77);
    // Three overlapping discs make one cloud: for r = 20 they sit 18 to the left, 6 up in the
    // middle and 18 to the right.
    for (int b = 0; b < 3; ++b) img.disc(cx + (b - 1) * r * 0.9, cy + (b == 1 ? -r * 0.3 : 0), r, rgba(0xFFFFFF, 0.55));
  }
  return img;
}

// 32-px icons: a folded map, the same with a compass rose, a closed book.
Image map_glyph(bool rose) {
  item_art::Canvas c;
  item_art::Mask a, b, d, r;
  // The three panels share their edges at x = 12 and x = 20 and slant by turns, and the middle one
  // is darker; together that reads as folds.
  a.poly({{4, 7}, {12, 4}, {12, 25}, {4, 28}});
  b.poly({{12, 4}, {20, 7}, {20, 28}, {12, 25}});
  d.poly({{20, 7}, {28, 4}, {28, 25}, {20, 28}});
  c.solid(a, ramp_of(0xE8D8A8));
  c.solid(b, ramp_of(0xD0C090));
  c.solid(d, ramp_of(0xE8D8A8));
  c.line(6, 14, 10, 18, 0x3A8A3A);
  c.line(22, 12, 26, 19, 0x3A6AB0);
  if (rose) {
    r.poly({{16, 9}, {18, 15}, {16, 21}, {14, 15}});
    c.solid(r, ramp_of(0xC83A2A));
  }
  return c.finish();
}

Image book_glyph() {
  item_art::Canvas c;
  item_art::Mask cover, pages, band;
  // The pages are painted before the cover, which hides them but for a strip on the right, x 24 to
  // 26.
  pages.rect(8, 6, 19, 21);
  cover.round_rect(5, 4, 19, 24, 2);
  band.rect(9, 10, 11, 4);
  c.solid(pages, ramp_of(0xF0E6C8));
  c.solid(cover, ramp_of(0x8A3A24));
  c.solid(band, ramp_of(0xD8B04A));
  return c.finish();
}

// An arrow head pointing down (+y of the picture), in its kind's colour.
Image arrow(uint32_t body) {
  item_art::Canvas c;
  item_art::Mask m;
  // The tip is at y = 29 and the notch of the tail at y = 11. Since the head points down, the map
  // adds 90 to a creature's direction before turning it, and the legend turns it by 180 to point
  // up.
  m.poly({{16, 29}, {27, 5}, {16, 11}, {5, 5}});
  c.solid(m, ramp_of(body));
  return c.finish();
}

Image witch_face() {
  item_art::Canvas c;
  item_art::Mask face, hat, brim, eyes;
  face.disc(16, 19, 8);
  hat.poly({{9, 12}, {23, 12}, {18, 1}});
  brim.rect(5, 11, 22, 3);
  eyes.rect(12, 18, 2, 2).rect(18, 18, 2, 2);
  // Painting order matters here: the hat covers the top of the face, the brim hides the seam
  // between them, and the eyes come last.
  c.solid(face, ramp_of(0x86C060));
  c.solid(hat, ramp_of(0x3A2050));
  c.solid(brim, ramp_of(0x2A1640));
  c.flat(eyes, 0xFFD83A);
  return c.finish();
}

// One 2 x 2 frame for each block kind, holding the mean colour of its top tile. Kinds count from 1
// and frames from 0, so kind k is frame k - 1; render_map_picture relies on that.
std::vector<Image> map_colours() {
  std::vector<Image> frames;
  for (int k = 1; k <= kAtlasKinds; ++k) {
    const Image tile = block_tile(k, kTileTop);
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < tile.h; ++y)
      for (int x = 0; x < tile.w; ++x) {
        const eng::Rgba p = tile.get(x, y);
        // Fully clear pixels are left out so that their stored colour does not pull the mean;
        // partly clear ones count in full.
        if (p.a == 0) continue;
        r += p.r, g += p.g, b += p.b, n += 1;
      }
    // A tile without a visible pixel gives black instead of a division by zero.
    if (n == 0) n = 1;
    frames.emplace_back(2, 2, rgba(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
  }
  return frames;
}

// ---- the four lands of the travel map ------------------------------------------------------------

struct Land {
  // The last two colour what stands on the land, and their use differs: the Forest takes accent
  // for its tree crowns and ground_dark for a patch on them, Frozenland takes ground_dark for its
  // shards.
  uint32_t sky, ground, ground_dark, accent;
  int hills;        // bumps along the horizon
  double horizon;   // fraction of the height
  bool floating;    // Heaven: an island in the sky
};
// The row number is the frame of spr_map_travel and also the n that land() switches on, so a row
// can't be moved without changing both.
constexpr Land kLands[kMapTravelImages] = {
    {0x8CC8F0, 0x4E9A34, 0x2E6A22, 0x1E4A16, 5, 0.45, false},  // Forest: trees
    {0xC8E0F4, 0xF4F8FC, 0xA8C4DC, 0x6A8AA8, 3, 0.5, false},   // Frozenland: snow and ice
    {0x5A98E0, 0x6AB04A, 0x8A6A3A, 0xFFFFFF, 0, 0.0, true},    // Heaven
    {0x3A0A08, 0x2A2428, 0x140E12, 0xFF6A10, 4, 0.55, false},  // Hell: obsidian and lava
};

Image land(int n) {
  const Land& l = kLands[n];
  Image img(kTravelSide, kTravelSide);
  img.gradient_v(0, 0, kTravelSide, kTravelSide, rgba(l.sky), rgba(eng::to_hex(eng::mix(eng::hex(l.sky), eng::hex(0xFFFFFF), 0.4f))));
  Mask ground(kTravelSide, kTravelSide);
  if (l.floating) {
    // An ellipse gives the flat top of the island, from y 124 to 176, and the triangle under it
    // tapers to a point at y = 236.
    ground.ellipse(128, 150, 90, 26).poly({{40, 150}, {216, 150}, {128, 236}});
  } else {
    const double base = kTravelSide * l.horizon;
    // The outline starts at the lower left, follows the ridge in steps of 8 and closes at the
    // lower right. 256 is a multiple of 8, so the last ridge point meets the right edge. For the
    // Forest the base is 256 x 0.45 = 115.2 and the five bumps rise 18 above it, to about 97.
    std::vector<eng::Pt> pts{{0, kTravelSide}};
    for (int x = 0; x <= kTravelSide; x += 8)
      pts.push_back({double(x), base - 18 * std::fabs(std::sin(x * 3.14159 * l.hills / kTravelSide))});
    pts.push_back({kTravelSide, kTravelSide});
    ground.poly(pts);
  }
  grained(img, ground, l.ground, 0.12, 0x600 + static_cast<uint32_t>(n));
  for (int k = 0; k < 9; ++k) {  // trees, ice shards, clouds or lava pools
    // y starts at 150, below the lowest horizon (Hell's, at 140.8), so the things stand on the
    // ground. n goes into the hash to scatter each land differently.
    const double x = 20 + 216 * eng::hash_unit(k, n, 0x61), y = 150 + 90 * eng::hash_unit(k, n + 9, 0x61);
    switch (n) {
      case 0:
        img.rect(static_cast<int>(x) - 2, static_cast<int>(y) - 4, 5, 16, rgba(0x6A4424));
        img.disc(x, y - 10, 11, rgba(l.accent));
        img.disc(x - 3, y - 13, 6, rgba(l.ground_dark));
        break;
      case 1: {
        Mask shard(kTravelSide, kTravelSide);
        shard.poly({{x - 8, y + 10}, {x, y - 22}, {x + 8, y + 10}});
        img.fill(shard, rgba(l.ground_dark));
        break;
      }
      case 2:
        // Heaven's clouds ignore y and stay between 30 and 80, above the island.
        img.disc(x, 30 + 50 * eng::hash_unit(k, 4, 0x62), 14, rgba(l.accent, 0.8));
        break;
      default:
        img.disc(x, y, 6 + 8 * eng::hash_unit(k, 5, 0x63), rgba(l.accent));
        img.disc(x, y, 3, rgba(0xFFD040));
        break;
    }
  }
  // Painted after the clouds, so none covers it. It spans the island's upper edge at y = 124 and
  // so seems to stand on it.
  if (n == 2) img.rect(120, 110, 16, 30, rgba(0xF4F0E4));  // the gate on the island
  img.rect_outline(0, 0, kTravelSide, kTravelSide, rgba(0x202020));
  return img;
}

// A dragon in flight, seen from the side, 240 x 150.
Image dragon(uint32_t body, bool wings_up) {
  constexpr int kW = 240, kH = 150;
  Image img(kW, kH);
  // The wing has its own mask because it is painted first in its own tone; the body then covers
  // its root.
  Mask m(kW, kH), wing(kW, kH);
  m.ellipse(120, 88, 52, 20);
  m.capsule(160, 80, 200, 52, 9, 6).ellipse(210, 48, 16, 9);  // neck and head
  m.path({{70, 90}, {40, 100}, {16, 84}}, 10, 3);              // tail
  m.poly({{10, 80}, {22, 78}, {14, 92}});
  if (wings_up)
    wing.poly({{100, 80}, {80, 6}, {150, 40}, {140, 80}});
  else
    wing.poly({{100, 84}, {70, 146}, {150, 120}, {140, 84}});
  grained(img, wing, eng::to_hex(eng::lit(eng::hex(body), 0.7f)), 0.08, 0x71);
  grained(img, m, body, 0.1, 0x72);
  img.disc(214, 45, 2.5, rgba(0xFFE040));
  return img;
}

eng::SpriteDef origin_top_left(std::vector<Image> frames) {
  eng::SpriteDef def;
  def.frames = std::move(frames);
  return def;
}

eng::SpriteDef at_side(int spr, std::vector<Image> (*make)(), int side) {
  const eng::Sprite* made = eng::sprite_get(spr);
  // The frames are copied, so the scaling below leaves the world's own sprite as it was. If that
  // sprite has not been made, make() paints the frames afresh.
  std::vector<Image> frames = made ? made->frames : make();
  for (Image& f : frames)
    if (f.w != side || f.h != side) f = f.scaled(side, side);
  return origin_top_left(std::move(frames));
}

}  // namespace

namespace screen_art {

void register_map_art() {
  // The order is fixed by the users of spr_map: 0 is the frame, 1 the journal's paper and 2 the
  // sky behind Heaven's map.
  eng::register_sprite_generator(kSprMap, "spr_map", [] { return centred({map_frame(), paper_page(), heaven_sky()}); });
  eng::register_sprite_generator(kSprMapIcon, "spr_map_icon", [] {
    return centred({doubled_icon(map_glyph(false), 64), doubled_icon(map_glyph(true), 64), doubled_icon(book_glyph(), 64)});
  });
  // Frames 0 to 3 mark the player, animals, enemies and bosses. The first three are also the
  // legend's rows, in the same order.
  eng::register_sprite_generator(kSprMapArrow, "spr_map_arrow", [] {
    return centred({arrow(0xF4F4F4), arrow(0x5CD05C), arrow(0xE03A2A), arrow(0xFFB020)});
  });
  eng::register_sprite_generator(kSprMapColours, "spr_map_colours", [] { return origin_top_left(map_colours()); });
  // The sea and lava of the world, at the map's sizes: their sprites are made before these (generators
  // run in number order), so their frames are taken over when they exist.
  eng::register_sprite_generator(kTxWat, "tx_wat", [] { return at_side(kSprSea, make_sea_frames, kWaterSide); });
  eng::register_sprite_generator(kTxLava, "tx_lava", [] { return at_side(kSprLava, make_lava_frames, kLavaSide); });
  eng::register_sprite_generator(kTxWitch, "tx_witch", [] { return centred({witch_face()}); });
  eng::register_sprite_generator(kSprMapTravel, "spr_map_travel", [] {
    std::vector<Image> frames;
    for (int n = 0; n < kMapTravelImages; ++n) frames.push_back(land(n));
    return centred(std::move(frames));
  });
  eng::register_sprite_generator(kSprDragonsLoad, "spr_dragons_load", [] {
    return centred({dragon(0x4E9A34, true), dragon(0x3A6AB0, false), dragon(0xB03A2A, true)});
  });
  eng::sound_add(kSndPortal, "sfxPortal", eng::synth_chime(0.5f));
}

}  // namespace screen_art
