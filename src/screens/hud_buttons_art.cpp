// The touch buttons of the HUD: the pause and map buttons at the right edge, the round move, jump,
// fly and use buttons, and the use button's pictures of what the hand holds.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets.h"
#include "items/gui_paint.h"
#include "items/item_art.h"
#include "items/item_art_paint.h"
#include "items/item_ref.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"

namespace {

using eng::Image;
using eng::Pt;
using eng::rgba;

// ---- pause and map ------------------------------------------------------------------------------

constexpr int kPp = 44;

// A dark plate rounded on its left, flush with the screen edge on its right.
Image edge_plate(double alpha) {
  Image img(kPp, kPp);
  gui_paint::round_box(img, 0, 0, kPp + 10, kPp, 10, rgba(0x000000, alpha));
  gui_paint::round_ring(img, 0, 0, kPp + 10, kPp, 10, 2, rgba(0xFFFFFF, 0.55));
  return img;
}

Image pause_button() {
  Image img = edge_plate(0.55);
  img.rect(14, 11, 6, 22, rgba(0xFFFFFF));
  img.rect(25, 11, 6, 22, rgba(0xFFFFFF));
  return img;
}

// A folded map with a red mark, on clear; drawn over the map plate.
Image map_glyph() {
  Image img(kPp, kPp);
  eng::Mask sheet(kPp, kPp);
  sheet.poly({{8, 12}, {17, 9}, {27, 12}, {36, 9}, {36, 33}, {27, 36}, {17, 33}, {8, 36}});
  img.fill(sheet, rgba(0xF2E6C4));
  eng::Mask fold(kPp, kPp);
  fold.poly({{17, 9}, {27, 12}, {27, 36}, {17, 33}});
  img.fill(fold, rgba(0xD4C49C));
  img.line(12, 28, 20, 20, rgba(0x5A8A3A));
  img.line(20, 20, 30, 24, rgba(0x5A8A3A));
  img.disc(30, 18, 3.2, rgba(0xD82828));
  img.outline(rgba(0x1A1410, 0.9));
  return img;
}

// ---- round buttons ------------------------------------------------------------------------------

constexpr int kRound = 48;
constexpr double kMid = kRound / 2.0;

// A translucent disc with a bright rim; every round button starts from it.
Image round_plate(double fill_alpha) {
  Image img(kRound, kRound);
  img.disc(kMid, kMid, 22.5, rgba(0xFFFFFF, 0.9));
  eng::Mask inner(kRound, kRound);
  inner.disc(kMid, kMid, 20);
  for (int y = 0; y < kRound; ++y)
    for (int x = 0; x < kRound; ++x)
      if (inner.at(x, y)) img.set(x, y, rgba(0x20222C, fill_alpha));
  return img;
}

// An arrow pointing along the unit vector (ux, uy).
eng::Mask arrow(double ux, double uy) {
  const Pt o{kMid, kMid}, u{ux, uy}, v{-uy, ux};
  eng::Mask m(kRound, kRound);
  m.poly(eng::in_frame(o, u, v, {{12, 0}, {0, 11}, {0, 5}, {-11, 5}, {-11, -5}, {0, -5}, {0, -11}}));
  return m;
}

Image arrow_button(double ux, double uy) {
  Image img = round_plate(0.45);
  img.fill(arrow(ux, uy), rgba(0xFFFFFF));
  return img;
}

// Two chevrons pointing up.
Image jump_button() {
  Image img = round_plate(0.45);
  eng::Mask m(kRound, kRound);
  for (const double y : {14.0, 24.0}) m.path({{13, y + 9}, {kMid, y}, {35, y + 9}}, 3, 3);
  img.fill(m, rgba(0xFFFFFF));
  return img;
}

// A pair of wings: outlined when flight is off, solid when it is on.
Image fly_button(bool on) {
  Image img = round_plate(on ? 0.6 : 0.45);
  eng::Mask wings(kRound, kRound);
  for (const int side : {-1, 1}) {
    const auto s = [side](double dx) { return kMid + side * dx; };
    wings.poly({{s(2), 30}, {s(6), 17}, {s(12), 13}, {s(19), 12}, {s(16), 17}, {s(20), 19}, {s(16), 23}, {s(18), 26},
                {s(10), 30}});
  }
  if (!on) {  // only a rim two pixels wide
    eng::Mask inside(kRound, kRound);
    for (int y = 0; y < kRound; ++y)
      for (int x = 0; x < kRound; ++x)
        if (wings.at(x - 2, y) && wings.at(x + 2, y) && wings.at(x, y - 2) && wings.at(x, y + 2)) inside.put(x, y);
    wings.subtract(inside);
  }
  img.fill(wings, rgba(0xFFFFFF));
  return img;
}

// The look screen's turntable: an arrow running three quarters round.
Image turntable_button() {
  Image img = round_plate(0.45);
  eng::Mask m(kRound, kRound);
  const auto at = [](double deg) {
    const double a = deg * std::numbers::pi / 180;
    return Pt{kMid + 11 * std::cos(a), kMid - 11 * std::sin(a)};
  };
  for (int k = 0; k < 24; ++k) m.path({at(30 + 270.0 * k / 24), at(30 + 270.0 * (k + 1) / 24)}, 1.5, 1.5);
  const Pt tip = at(300);
  m.poly({{tip.x - 6, tip.y - 4}, {tip.x + 6, tip.y - 4}, {tip.x, tip.y + 5}});
  img.fill(m, rgba(0xFFFFFF));
  return img;
}

// The look screen's walk toggle: two footprints, one ahead of the other.
Image walk_button() {
  Image img = round_plate(0.45);
  for (const auto& [x, y] : {std::pair{19.0, 28.0}, {29.0, 19.0}}) {
    img.disc(x, y, 4.5, rgba(0xFFFFFF));
    img.disc(x, y + 7, 3, rgba(0xFFFFFF));
  }
  return img;
}

std::vector<Image> arrow_frames() {
  return {arrow_button(-1, 0), arrow_button(1, 0), arrow_button(0, -1), arrow_button(0, 1), jump_button(),
          round_plate(0.45),   fly_button(false),  fly_button(true),    round_plate(0.7),   round_plate(0.55),
          turntable_button(),  walk_button()};
}

// ---- use button ---------------------------------------------------------------------------------

// An open hand, palm forward, in the item style.
Image hand_icon() {
  const item_art::Ramp skin = item_art::ramp_of(0xE8B088);
  item_art::Canvas c;
  item_art::Mask palm;
  palm.round_rect(9, 14, 15, 14, 4);
  for (int k = 0; k < 4; ++k) palm.capsule(10.5 + 4 * k, 15, 10.5 + 4 * k, k == 0 || k == 3 ? 8 : 5, 1.7, 1.7);
  palm.capsule(10, 22, 5, 16, 2, 1.7);
  c.solid(palm, skin);
  for (int k = 1; k < 4; ++k) c.line(8 + 4 * k, 14, 8 + 4 * k, 16, skin.dark);
  return c.finish();
}

// The hand, then the iron axe, the iron sword and the bow of the weapon sheet, on a clear picture.
std::vector<Image> use_frames() {
  constexpr int kIronAxe = 11, kIronSword = 20, kBow = 27;
  std::vector<Image> frames;
  for (const Image& icon : {hand_icon(), item_icon(kSheetWeapons, kIronAxe), item_icon(kSheetWeapons, kIronSword),
                            item_icon(kSheetWeapons, kBow)}) {
    Image img(kRound, kRound);
    img.blit(icon, (kRound - icon.w) / 2, (kRound - icon.h) / 2);
    frames.push_back(img);
  }
  return frames;
}

}  // namespace

namespace screen_art {

void register_button_art() {
  eng::register_sprite_generator(kSprPpButton, "spr_pp_button", [] {
    eng::SpriteDef def;
    def.frames = {pause_button(), edge_plate(0.45), map_glyph()};
    def.xorig = kPp;  // the right edge, at the top: the buttons hang from the screen's right edge
    return def;
  });
  eng::register_sprite_generator(kSprButtonArrow, "spr_button_arrow", [] { return gui_paint::centred(arrow_frames()); });
  eng::register_sprite_generator(kSprButtonUse, "spr_button_use", [] { return gui_paint::centred(use_frames()); });
}

}  // namespace screen_art
