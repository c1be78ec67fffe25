/*
 * Paints the humanoid's textures and icons pixel by pixel from fixed palettes and seeds derived
 * from the value drawn. Small painters each make one picture; skin_frames() and look_frames() line
 * them up into sheets, whose image order is what a caller indexes by. register_humanoid_art()
 * hands the engine generators that build those sheets and the weapon backgrounds, while the icon
 * functions reuse the palettes, and partly the painters, at whatever size is asked. There is no
 * changing state here, so the painters may be called in any order.
 */
#include "models/humanoid_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets.h"
#include "items/item_art_paint.h"
#include "models/skin_paint.h"

namespace {

using eng::Image;
using eng::rgba;
using item_art::blend_rgb;
using skin_paint::cloth;
using skin_paint::tone;
constexpr int N = kLookTexSize;

constexpr std::array<uint32_t, kLookSkins> kSkinTones = {0xF1C9A5, 0xE0AC8A, 0xC68E6A, 0xA86E4C,
                                                         0x8D5A3B, 0x6B4029, 0xF5D6C6, 0x9FCF8F};
// Garment colours; the second cut (8 and up) takes the second row.
constexpr std::array<uint32_t, 16> kCloth = {0x2E4A7D, 0x3B3B3B, 0x7A4B2A, 0x4F7A3A, 0x8C2F2F, 0xC8B27A,
                                             0x5B3F7A, 0x9A9A9A, 0x3F6FB5, 0xD9D9D9, 0xB5651D, 0x2F8C6E,
                                             0xC94F7C, 0x1F1F2E, 0xE0C040, 0x6E8FA8};
constexpr std::array<uint32_t, 8> kHair = {0x3A2616, 0x111111, 0xC9A24A, 0x8A3A1A, 0x777777, 0xE8E0D0,
                                           0x5A2A6A, 0x2A6A9A};
constexpr std::array<uint32_t, 16> kInk = {0x1B3F8F, 0x8F1B1B, 0x1B8F3F, 0x222222, 0x6A1B8F, 0xC07000,
                                           0x008F8F, 0x8F8F00, 0x3F1B8F, 0x8F1B6A, 0x1B6A8F, 0x4A4A4A,
                                           0x8F3F1B, 0x1B8F8F, 0x5A8F1B, 0x000000};
constexpr std::array<uint32_t, 16> kWing = {0xF4F4F4, 0x202020, 0xE8C040, 0xD04040, 0x50A0E0, 0x60C060,
                                            0xB070E0, 0xF09030, 0xA0E0F0, 0x603020, 0xF0A0C0, 0x40E0C0,
                                            0x808080, 0x3050A0, 0xC0C0C0, 0xFF6020};

void hline(Image& img, int y, int h, uint32_t c) { img.rect(0, y, N, h, rgba(c)); }

// The cloth fills the whole image, so it comes first and the details go over it. The two belt
// bands cover rows 0 to 8, 9 of 32 or about 28%, and the seam starts right below them.
Image trousers(int v) {
  const uint32_t c = look_colour(LookLayer::Trousers, v);
  Image img = cloth(c, 710 + uint32_t(v));
  // The belt in the top 30%, which the waistband shows; the legs show it as a hem at the knee.
  hline(img, 0, 4, blend_rgb(c, 0x000000, 0.5));
  hline(img, 4, 5, blend_rgb(c, 0x000000, 0.15));
  img.rect(14, 0, 4, 4, rgba(0xD8C070));
  img.rect(N / 2, 9, 1, N - 9, tone(c, -0.3));  // the seam
  return img;
}

Image shirt_body(int v) {
  const uint32_t c = look_colour(LookLayer::Shirt, v);
  Image img = cloth(c, 720 + uint32_t(v));
  hline(img, 0, 3, blend_rgb(c, 0xFFFFFF, 0.35));
  // The buttons sit at rows 8, 15, 22 and 29; the hem painted next starts at row 29 and so covers
  // the middle of the last one.
  for (int y = 8; y < N; y += 7) img.disc(N / 2, y, 1.3, rgba(blend_rgb(c, 0x000000, 0.5)));
  hline(img, N - 3, 3, blend_rgb(c, 0x000000, 0.25));
  return img;
}

Image shirt_sleeve(int v) {
  const uint32_t c = look_colour(LookLayer::Shirt, v);
  Image img = cloth(blend_rgb(c, 0x000000, 0.08), 730 + uint32_t(v));
  hline(img, N - 4, 4, blend_rgb(c, 0xFFFFFF, 0.3));
  return img;
}

Image shoes(int v) {
  const uint32_t c = look_colour(LookLayer::Shoes, v);
  Image img = cloth(c, 740 + uint32_t(v));
  hline(img, 0, 4, blend_rgb(c, 0x000000, 0.7));  // the sole: the top tenth
  for (int y = 10; y < N - 4; y += 5) img.rect(10, y, 12, 2, rgba(0xEEEEEE));
  return img;
}

Image hat(int v) {
  const uint32_t c = look_colour(LookLayer::Hat, v);
  Image img = cloth(c, 750 + uint32_t(v));
  hline(img, 0, 7, blend_rgb(c, 0x000000, 0.35));  // the brow band: the top fifth
  img.rect(0, 7, 10, 10, tone(c, 0.15));          // the side pieces: the top-left corner
  return img;
}

// Hair image k (0 front, 1 sides, 2 back, 3 top) of style v; see-through below the hair line.
Image hair(int v, int k) {
  // The palette is read without a clamp, so v must be 0 to 7, the values the hair layer offers.
  const uint32_t c = kHair[size_t(v)];
  Image img(N, N);
  const int length = 6 + 3 * (v % 4);  // rows of the fringe
  for (int x = 0; x < N; ++x) {
    // Shifts the hair line by up to 2 rows from column to column, so that it ends in strands and
    // not in a straight cut.
    const double jag = 2 * std::sin(x * 1.3 + v);
    int rows = N;
    if (k == 0) rows = int(length + jag);
    // The left half of a side image hangs long and the right half stops near the fringe. For v = 1
    // the fringe is 9 rows, the long half 32 - 4 - 4 = 24 and the short half 11, each before the
    // jag. The top, k = 3, keeps all 32 rows.
    if (k == 1) rows = x < N / 2 ? int(N - 4 - 4 * (v % 3) + jag) : int(length + 2 + jag);
    if (k == 2) rows = int(N - 3 - 5 * (v % 3) + jag);
    for (int y = 0; y < std::clamp(rows, 1, N); ++y)
      img.set(x, y, tone(c, 0.18 * item_art::speck(x, y, 840 + uint32_t(v)) - 0.09));
  }
  return img;
}

// Paints only eyes, brows and mouth on a clear image, so the skin's face below shows through
// between them. The eyes leave columns 13 to 19 free, where the skin image has its nose.
Image face(int v) {
  Image img(N, N);
  const eng::Rgba eye = rgba(0xFFFFFF), pupil = rgba(v % 2 ? 0x2A5A9A : 0x3A2616), ink = rgba(0x4A2A20);
  const int ey = 12 + v % 3;
  for (int ex : {8, 20}) {
    img.rect(ex, ey, 5, 4, eye);
    img.rect(ex + 1 + (v % 4 == 3), ey + 1, 3, 3, pupil);
    // The brows are 1 row thick for v below 4 and 2 from there on. Even then they end a row or
    // more above the eye: v = 4 puts them at rows 10 and 11 with the eye from row 13.
    img.rect(ex - (v % 2), ey - 3 - v % 2, 6, 1 + v / 4, ink);  // the brows
  }
  const int mw = 6 + 2 * (v % 3);
  img.rect(N / 2 - mw / 2, 23, mw, 2, rgba(v == 5 ? 0xA03030 : 0x7A3A30));
  // One raised corner at the left end of the mouth makes this value a lopsided smile.
  if (v == 4) img.rect(N / 2 - mw / 2 - 1, 22, 1, 2, rgba(0x7A3A30));
  return img;
}

// v % 4 picks the shape, v the ink, and values from 8 up add a ring, so 1 and 9 are the same shape
// in different inks. v indexes the palette directly and must be 0 to 15.
Image tattoo(int v) {
  Image img(N, N);
  const eng::Rgba c = rgba(kInk[size_t(v)]);
  const double cx = N / 2.0, cy = N / 2.0;
  switch (v % 4) {
    case 0:
      for (int a = 0; a < 5; ++a) {
        // Five rays 72 degrees apart; the quarter turn back points the first one up, since y grows
        // downward.
        const double t = a * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        img.line(int(cx), int(cy), int(cx + 12 * std::cos(t)), int(cy + 12 * std::sin(t)), c);
      }
      break;
    case 1:
      img.disc(cx - 5, cy - 3, 6, c);
      img.disc(cx + 5, cy - 3, 6, c);
      // Below the two discs the rows shrink by 2 from a width of 22, closing the heart to a point.
      for (int y = 0; y < 12; ++y) img.rect(int(cx - 11 + y), int(cy + y), 22 - 2 * y, 1, c);
      break;
    case 2:
      for (int r = 4; r < 14; r += 4) img.circle(cx, cy, r, c);
      break;
    default:
      // The four lines run from top to bottom and all cross at the middle (16, 16).
      for (int k = 0; k < 4; ++k) img.line(4 + 6 * k, 4, 28 - 6 * k, 28, c);
  }
  if (v >= 8) img.circle(cx, cy, 14, c);
  return img;
}

// A wing on the left half, its tip at the left edge; the right half stays clear.
Image wing(int v) {
  Image img(N, N);
  const uint32_t c = kWing[size_t(v)];
  for (int x = 0; x < N / 2; ++x) {
    const double t = double(N / 2 - x) / (N / 2);  // 0 at the root, 1 at the tip
    // The wing narrows toward the tip: at x = 0 it spans rows 12 to 23, at x = 8, where t is 0.5,
    // rows 7 to 27.
    const int top = int(2 + 10 * t), bottom = int(N - 2 - 6 * t * t);
    for (int y = top; y < bottom; ++y) {
      // From 8 up the dark lines follow the upper edge, one row in six; below 8 they are
      // diagonals, one pixel in seven.
      const bool feather = v >= 8 ? ((y - top) % 6 < 1) : ((x + y) % 7 == 0);
      img.set(x, y, tone(c, feather ? -0.3 : 0.12 * (1 - t)));
    }
  }
  return img;
}

Image skin_part(int tone_v, int k) {
  const uint32_t c = kSkinTones[size_t(tone_v)];
  Image img(N, N);
  // tone_v * 9 + k gives every skin image its own seed, as k stays below 9. This pass lays the
  // ground, so the marks of each case must follow it.
  img.noise(760 + uint32_t(tone_v * 9 + k), 5, tone(c, -0.05), tone(c, 0.05));
  switch (k) {
    case 0:  // the face: a nose; the face layer draws eyes and mouth over it
      img.rect(N / 2 - 1, 16, 3, 5, tone(c, -0.15));
      break;
    case 1:  // a side of the head with the ear
      img.rect(12, 12, 6, 8, tone(c, -0.18));
      break;
    case 2:
    case 3:
      img.noise(770 + uint32_t(tone_v), 6, tone(c, -0.1), tone(c, 0));
      break;
    case 4:  // the torso
      img.rect(6, 6, 8, 1, tone(c, -0.15));
      img.rect(18, 6, 8, 1, tone(c, -0.15));
      img.disc(N / 2, 22, 1, tone(c, -0.3));
      break;
    case 6:  // the shin: the foot darker at the bottom
      img.rect(0, N - 6, N, 6, tone(c, -0.12));
      break;
    case 8:  // forearm with the hand at the bottom
      img.rect(0, N - 8, N, 8, tone(c, 0.08));
      img.rect(0, N - 9, N, 1, tone(c, -0.2));
      break;
    // The thigh (5) and the upper arm (7) have no marks and keep the plain ground.
    default:
      break;
  }
  return img;
}

Image weapon_picture(uint32_t body, uint32_t trim, uint32_t seed) {
  Image img(64, 16);
  img.noise(seed, 4, tone(body, -0.12), tone(body, 0.12));
  img.rect(0, 0, 64, 2, tone(body, 0.35));
  img.rect(0, 14, 64, 2, tone(body, -0.35));
  // The trim is a block 10 pixels long at the left end, at mid height between the light upper and
  // the dark lower edge.
  img.rect(0, 6, 10, 4, rgba(trim));
  return img;
}

}  // namespace

uint32_t skin_tone(int v) { return kSkinTones[size_t(std::clamp(v, 0, kLookSkins - 1))]; }

// A value outside 0 to 15 takes the nearest end. Shirts and hats start 3 and 5 places further
// along the cloth palette and wrap round, so equal values do not give matching garments: value 0
// is entry 0 for trousers, 3 for a shirt and 5 for a hat.
uint32_t look_colour(LookLayer layer, int v) {
  const int i = std::clamp(v, 0, 15);
  switch (layer) {
    case LookLayer::Hair: return kHair[size_t(i % 8)];
    case LookLayer::Face: return kSkinTones[0];
    case LookLayer::Tattoo: return kInk[size_t(i)];
    case LookLayer::Wings: return kWing[size_t(i)];
    case LookLayer::Shoes: return blend_rgb(kCloth[size_t(i)], 0x2A1A10, 0.35);
    case LookLayer::Hat: return kCloth[size_t((i + 5) % 16)];
    case LookLayer::Shirt: return kCloth[size_t((i + 3) % 16)];
    default: return kCloth[size_t(i)];
  }
}

std::vector<Image> skin_frames(int tone_v) {
  std::vector<Image> f;
  for (int k = 0; k < kSkinImages; ++k) f.push_back(skin_part(tone_v, k));
  return f;
}

std::vector<Image> look_frames(LookLayer layer) {
  // The table is indexed by the enum's order, not by its `layer` field: Hair is entry 4 although
  // its look index is 6. The two orders must stay in step.
  const LookSheet& sh = kLookSheets[size_t(layer)];
  std::vector<Image> f;
  for (int v = 0; v < sh.values; ++v) {
    switch (layer) {
      case LookLayer::Trousers: f.push_back(trousers(v)); break;
      case LookLayer::Shirt:
        f.push_back(shirt_body(v));
        f.push_back(shirt_sleeve(v));
        break;
      case LookLayer::Shoes: f.push_back(shoes(v)); break;
      case LookLayer::Hat: f.push_back(hat(v)); break;
      case LookLayer::Hair:
        // Images go value by value, so image k of hair v is at 4v + k and the sleeve of shirt v at
        // 2v + 1. The pushes per value must match images_per_value.
        for (int k = 0; k < 4; ++k) f.push_back(hair(v, k));
        break;
      case LookLayer::Face: f.push_back(face(v)); break;
      case LookLayer::Tattoo: f.push_back(tattoo(v)); break;
      case LookLayer::Wings: f.push_back(wing(v)); break;
    }
  }
  return f;
}

Image sword_picture() { return weapon_picture(0xC8D0D8, 0x6A4020, 2501); }
Image crossbow_picture() { return weapon_picture(0x8A5A30, 0x3A3A3A, 2401); }

Image look_icon(LookLayer layer, int v, int size) {
  Image img(size, size);
  const double u = size / 16.0;
  const uint32_t c = look_colour(layer, v);
  // Shapes are laid out on a 16 by 16 grid and scaled by u. Sizes are cut to whole pixels but kept
  // at 1 or more, so a 1.5 unit collar still shows in an 8 pixel icon, where it would come to 0.
  const auto box = [&](double x, double y, double w, double h, uint32_t col) {
    img.rect(int(x * u), int(y * u), std::max(1, int(w * u)), std::max(1, int(h * u)), rgba(col));
  };
  const uint32_t dark = blend_rgb(c, 0x000000, 0.4);
  const bool second = v >= 8;
  switch (layer) {
    case LookLayer::Trousers:
      box(4, 2, 8, 3, dark);
      box(4, 4, 3.5, second ? 5 : 10, c);
      box(8.5, 4, 3.5, second ? 5 : 10, c);
      break;
    case LookLayer::Shirt:
      box(5, 3, 6, 10, c);
      box(2, 3, 3, second ? 9 : 4, blend_rgb(c, 0x000000, 0.1));
      box(11, 3, 3, second ? 9 : 4, blend_rgb(c, 0x000000, 0.1));
      box(6.5, 3, 3, 1.5, blend_rgb(c, 0xFFFFFF, 0.35));
      break;
    case LookLayer::Shoes:
      box(3, 12, 10, 2, dark);
      if (second) {
        box(9, 9, 4, 3, c);
      } else {
        box(3, 6, 5, 6, c);
        box(8, 9, 5, 3, c);
      }
      break;
    case LookLayer::Hat:
      box(3, 6, 10, 6, c);
      box(3, 10, 10, 2, dark);
      if (second)
        for (double x : {4.0, 7.0, 10.0}) box(x, 3, 2, 3, c);
      break;
    case LookLayer::Hair:
      box(4, 4, 8, 9, skin_tone(0));
      box(3, 2, 10, 4 + v % 4, c);
      box(3, 2, 2, 7 + v % 3 * 2, c);
      box(11, 2, 2, 7 + v % 3 * 2, c);
      break;
    case LookLayer::Face: {
      box(3, 2, 10, 12, skin_tone(0));
      // The face picture is shrunk to exactly the 10 by 12 units of the skin box just drawn, at
      // the same corner.
      Image f = face(v).scaled(int(10 * u), int(12 * u));
      img.blit(f, int(3 * u), int(2 * u));
      break;
    }
    // Tattoos and wings return here as shrunk textures and so get no outline.
    case LookLayer::Tattoo: return tattoo(v).scaled(size, size);
    case LookLayer::Wings: return wing(v).scaled(size, size);
  }
  img.outline(rgba(item_art::kOutline));
  return img;
}

Image size_icon(int v, int size) {
  Image img(size, size);
  const double u = size / 16.0, h = 6 + v;  // a figure that grows with the size
  const int x0 = int(6 * u), w = std::max(1, int(4 * u));
  // The top rises as h grows, which keeps the feet near grid row 15: v = 0 is 6 units tall from
  // row 9, v = 7 is 13 from row 2.
  const int top = int((15 - h) * u);
  img.rect(x0, top, w, int(h * 0.3 * u), rgba(skin_tone(0)));
  img.rect(x0, top + int(h * 0.3 * u), w, int(h * 0.7 * u), rgba(0x5A7AB0));
  img.outline(rgba(item_art::kOutline));
  return img;
}

Image skin_icon(int v, int size) {
  Image img(size, size);
  img.disc(size / 2.0, size / 2.0, size * 0.36, rgba(skin_tone(v)));
  // Drawn after the disc with the same centre and radius, so the ring lies on its edge.
  img.circle(size / 2.0, size / 2.0, size * 0.36, rgba(item_art::kOutline));
  return img;
}

// The generators capture the loop counter by value, since they may run after the loop has ended. A
// sheet is registered under its table entry and painted by casting the same index to LookLayer.
void register_humanoid_art() {
  for (int t = 0; t < kLookSkins; ++t)
    eng::register_sprite_generator(kSprSkinFirst + t, "spr_skin_" + std::to_string(t),
                                   [t] { return eng::centred_sprite(skin_frames(t)); });
  for (size_t k = 0; k < kLookSheets.size(); ++k)
    eng::register_sprite_generator(kLookSheets[k].sprite, kLookSheets[k].name,
                                   [k] { return eng::centred_sprite(look_frames(LookLayer(k))); });
  eng::register_background_generator(kBgCrossbow, "tex_crossbow", crossbow_picture);
  eng::register_background_generator(kBgSword, "tex_sword", sword_picture);
}
