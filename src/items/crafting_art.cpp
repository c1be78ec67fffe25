/*
 * Builds the craft dialog's pictures from masks, hashes and fixed colours, so the same call gives
 * the same image again. Helpers paint back to front on one Image: a rounded mask limits a shape,
 * shaded_box fills it, and later boxes cover earlier ones, which makes the order of the calls part
 * of the picture. The frame lists reach the engine through generators that register_crafting_art
 * ties to sprite numbers.
 */
#include "items/crafting_art.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/audio.h"
#include "items/gui_art.h"

namespace {

using eng::Image;
using eng::Mask;
using eng::Rgba;
using eng::rgba;

Mask rounded(const Image& img, int x, int y, int w, int h, double r) {
  return Mask(img.w, img.h).round_rect(x, y, w, h, r);
}

// A rounded box shaded from `top` to `bottom`, with a one-pixel rim of `rim`.
void shaded_box(Image& img, int x, int y, int w, int h, double r, Rgba top, Rgba bottom, Rgba rim) {
  const Mask box = rounded(img, x, y, w, h, r);
  // A pixel in `box` but outside this inset shape is rim, which carries the rim round the corners
  // too; the radius shrinks with the inset and stops at 0 for square boxes.
  Mask inner = rounded(img, x + 1, y + 1, w - 2, h - 2, std::max(0.0, r - 1));
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      if (!box.at(px, py)) continue;
      // The shade runs from 0 on the first row to 1 on the last, 261 / 261 for a box 262 high; a
      // box one row high would divide by zero and takes `top` instead.
      img.set(px, py, inner.at(px, py) ? eng::mix(top, bottom, h > 1 ? double(py - y) / (h - 1) : 0.0) : rim);
    }
}

// The panel: a dark frame, a body in `body` tones and a light top edge.
Image panel(Rgba body_top, Rgba body_bottom, Rgba rim) {
  Image img(kCraftMenuW, kCraftMenuH);
  img.fill(rounded(img, 0, 0, kCraftMenuW, kCraftMenuH, 18), rgba(0x0C0A10, 0.92));
  shaded_box(img, 4, 4, kCraftMenuW - 8, kCraftMenuH - 8, 15, body_top, body_bottom, rim);
  // A fine grain over the body so it does not read as flat plastic.
  const Mask body = rounded(img, 6, 6, kCraftMenuW - 12, kCraftMenuH - 12, 13);
  // The hash gets only the pixel's place and a constant, so the grain keeps its pattern from build
  // to build and is the same on both panels.
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (body.at(x, y) && eng::hash_unit(x, y, 0xC4AF) < 0.08) img.blend(x, y, rgba(0xFFFFFF, 0.05));
  img.rect(20, 6, kCraftMenuW - 40, 1, rgba(0xFFFFFF, 0.35), true);
  return img;
}

Image survival_panel() {
  Image img = panel(rgba(0x3A3F52), rgba(0x23263A), rgba(0x8C92B0));
  // The two wells behind the "Inventory" and "Recipe" columns, under their caption band.
  for (int x : {20, 90}) shaded_box(img, x, 20, 60, 262, 10, rgba(0x181A24), rgba(0x20222E), rgba(0x5A6078));
  img.rect(20, 44, 130, 1, rgba(0x8C92B0, 0.6), true);
  // The product's well.
  shaded_box(img, 232, 20, 152, 262, 10, rgba(0x262A3A), rgba(0x1E2130), rgba(0x5A6078));
  return img;
}

Image creative_panel() {
  Image img = panel(rgba(0x3C2E5A), rgba(0x20183A), rgba(0xB49CE0));
  // A scatter of small stars: everything is open.
  for (int k = 0; k < 40; ++k) {
    const double x = 16 + eng::hash_unit(k, 1, 0x57A2) * (kCraftMenuW - 32);
    const double y = 16 + eng::hash_unit(k, 2, 0x57A2) * (kCraftMenuH - 32);
    const double r = 0.8 + eng::hash_unit(k, 3, 0x57A2) * 1.6;
    img.disc(x, y, r, rgba(0xFFF2C0, 0.35));
  }
  // Painted after the stars so that it covers those scattered where the product goes.
  shaded_box(img, 232, 20, 152, 262, 10, rgba(0x2A1F46), rgba(0x1C1532), rgba(0x8470B0));
  return img;
}

Image button(int look) {
  Image img(kCraftButtonW, kCraftButtonH);
  const bool pressed = look == 1, greyed = look == 2;
  const Rgba top = greyed ? rgba(0x8A8A8A) : pressed ? rgba(0x4E9A2E) : rgba(0x8CE060);
  const Rgba bottom = greyed ? rgba(0x5C5C5C) : pressed ? rgba(0x3A7A20) : rgba(0x3E9424);
  img.fill(rounded(img, 0, 0, kCraftButtonW, kCraftButtonH, 12), rgba(0x101408));
  const int lift = pressed ? 2 : 0;  // a pressed button sits lower, its lip hidden
  // The lip fills rows 6 to 53 and the raised face rows 2 to 47, leaving six rows of lip below it.
  // Pressed, the face covers rows 4 to 51 and no lip is painted.
  if (!pressed) shaded_box(img, 2, 6, kCraftButtonW - 4, kCraftButtonH - 8, 10, bottom, bottom, bottom);
  shaded_box(img, 2, 2 + lift, kCraftButtonW - 4, kCraftButtonH - 10 + lift, 10, top, bottom,
             greyed ? rgba(0xB0B0B0) : rgba(0xD8FFB8));
  if (!greyed && !pressed) img.rect(12, 5, kCraftButtonW - 24, 2, rgba(0xFFFFFF, 0.45), true);
  return img;
}

}  // namespace

std::vector<eng::Image> craft_menu_frames() { return {survival_panel(), creative_panel()}; }

// The place in this list is the frame number, so it must follow the `look` values of button().
std::vector<eng::Image> craft_button_frames() { return {button(0), button(1), button(2)}; }

eng::Image craft_none_mark() {
  Image img(32, 32);
  Mask ring = Mask(32, 32).disc(16, 16, 13).subtract(Mask(32, 32).disc(16, 16, 9));
  Mask bar = Mask(32, 32).capsule(9, 9, 23, 23, 2.4, 2.4);
  Mask mark = ring;
  mark.unite(bar);
  Image shadow(32, 32);
  // The red fill below uses this same mask, so what stays visible of the shadow is the outline
  // around it.
  shadow.fill(mark, rgba(0x000000, 0.7));
  shadow.outline(rgba(0x000000, 0.5));
  img.blit(shadow, 0, 0);
  img.fill(mark, rgba(0xE0383A));
  img.fill(Mask(32, 32).disc(16, 16, 13).subtract(Mask(32, 32).disc(16, 16, 12)), rgba(0xFF7A70));
  return img;
}

eng::Image craft_cell() {
  Image img(kCraftCellSize, kCraftCellSize);
  const int n = kCraftCellSize;
  img.fill(rounded(img, 0, 0, n, n, 9), rgba(0x0A0A10, 0.9));
  shaded_box(img, 2, 2, n - 4, n - 4, 8, rgba(0xC8A040), rgba(0x7A5A1C), rgba(0xFFE49A));
  shaded_box(img, 6, 6, n - 12, n - 12, 6, rgba(0x2A2C3C, 0.9), rgba(0x181A26, 0.9), rgba(0x0C0C14));
  return img;
}

void register_crafting_art() {
  eng::register_sprite_generator(kSprCraftMenu, "spr_craft_menu",
                                 [] { return eng::centred_sprite(craft_menu_frames()); });
  eng::register_sprite_generator(kSprCraftNone, "spr_craft_none",
                                 [] { return eng::centred_sprite({craft_none_mark()}); });
  eng::register_sprite_generator(kSprCraftCell, "spr_craft_cell", [] { return eng::centred_sprite({craft_cell()}); });
  eng::register_sprite_generator(kSprCraftButton, "spr_craft_button",
                                 [] { return eng::centred_sprite(craft_button_frames()); });
}
