/*
 * Paints the inventory's frames, silhouettes, buttons and bag in code and describes its sounds as
 * layers of waves. The frames are nested rounded boxes, each drawn over the one before, so the
 * order of the calls decides what stays visible. Silhouettes and arrows are first formed as masks
 * and coloured afterwards. Registration hands the painters to the engine with centred origins and
 * adds the sounds. Drawing an icon stands apart from this: it works from the size and origin of
 * whatever sprite it is given.
 */
#include "items/gui_art.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "items/gui_paint.h"
#include "items/item_art_paint.h"
#include "items/item_art_sheets.h"

namespace {

using eng::Image;
using gui_paint::round_box;
using gui_paint::round_box_mask;
using gui_paint::round_box_v;
using gui_paint::round_ring;
using gui_paint::centred;
using eng::Rgba;
using eng::rgba;

constexpr int kCellSize = 36;
constexpr int kArmorCellSize = 40;

// --- spr_crafting ------------------------------------------------------------------------------

// face_alpha: how much of what lies behind the hollow shows through.
Image cell_frame(double face_alpha = 0.82) {
  Image img(kCellSize, kCellSize);
  // The layers are inset by 0, 1 and 3 pixels, which leaves a 1-pixel outline, a 2-pixel bevel and
  // a hollow 30 pixels wide.
  round_box(img, 0, 0, kCellSize, kCellSize, 5, rgba(0x0A0A10, 0.9));  // outline
  // Bevel: light from the top left.
  const eng::Mask bevel = round_box_mask(img, 1, 1, kCellSize - 2, kCellSize - 2, 4);
  for (int y = 1; y < kCellSize - 1; ++y)
    for (int x = 1; x < kCellSize - 1; ++x) {
      if (!bevel.at(x, y)) continue;
      // The diagonal from lower left to upper right divides the bevel: (1, 17) sums to 18 and is
      // lit, (34, 17) sums to 51 and is dark. The diagonal itself, sum 35, counts as dark.
      const bool lit = x + y < kCellSize - 1;
      img.set(x, y, lit ? rgba(0x9A9CB0, 0.95) : rgba(0x4A4C5C, 0.95));
    }
  round_box_v(img, 3, 3, kCellSize - 6, kCellSize - 6, 3, rgba(0x262836, face_alpha), rgba(0x1A1B26, face_alpha));
  // A faint inner rim so empty cells read as hollows.
  round_ring(img, 3, 3, kCellSize - 6, kCellSize - 6, 3, 1, rgba(0x101018, 0.8));
  return img;
}

// Paints only rings and corner marks and leaves the middle alone, so the frame can lie over a cell
// without covering its item.
Image selection_frame(Rgba c, Rgba light, bool double_line) {
  Image img(kCellSize, kCellSize);
  round_ring(img, 0, 0, kCellSize, kCellSize, 5, 1, rgba(0x000000, 0.85));
  if (double_line) {
    // Counted from the edge, the coloured lines take pixels 1-2 and 5, with 3-4 left open between
    // them; a dark line at 6 closes the frame on the inside.
    round_ring(img, 1, 1, kCellSize - 2, kCellSize - 2, 4, 2, c);
    round_ring(img, 5, 5, kCellSize - 10, kCellSize - 10, 2, 1, c);
    round_ring(img, 6, 6, kCellSize - 12, kCellSize - 12, 1, 1, rgba(0x000000, 0.5));
  } else {
    round_ring(img, 1, 1, kCellSize - 2, kCellSize - 2, 4, 3, c);
    round_ring(img, 4, 4, kCellSize - 8, kCellSize - 8, 2, 1, rgba(0x000000, 0.6));
  }
  // Bright corner marks.
  const eng::Mask inside = round_box_mask(img, 1, 1, kCellSize - 2, kCellSize - 2, 4);
  // Each corner gets two arms of seven pixels: at the top left (2 to 8, 2) and (2, 2 to 8). The
  // mirror of 2 is 35 - 2 = 33, hence kCellSize - 3. The mask drops marks that would fall outside
  // the rounded corner.
  for (int k = 0; k < 7; ++k) {
    for (const auto& [x, y] : {std::pair{2 + k, 2}, {2, 2 + k}, {kCellSize - 3 - k, 2}, {kCellSize - 3, 2 + k},
                              {2 + k, kCellSize - 3}, {2, kCellSize - 3 - k}, {kCellSize - 3 - k, kCellSize - 3},
                              {kCellSize - 3, kCellSize - 3 - k}})
      if (inside.at(x, y)) img.set(x, y, light);
  }
  return img;
}

// A raised button: the light falls on its upper rim; a selected one has a golden rim and a warmer face.
Image button_frame(bool selected) {
  Image img(kCellSize, kCellSize);
  round_box(img, 0, 0, kCellSize, kCellSize, 6, rgba(0x08080C, 0.92));
  // This gradient fills the whole box, but the face drawn next starts 2 pixels further in, so only
  // a rim of it remains.
  round_box_v(img, 1, 1, kCellSize - 2, kCellSize - 2, 5, selected ? rgba(0xFFE27A) : rgba(0xA8ACBE),
              selected ? rgba(0x9A6A14) : rgba(0x3C3E4C));
  round_box_v(img, 3, 3, kCellSize - 6, kCellSize - 6, 3, selected ? rgba(0x6A5430, 0.92) : rgba(0x565A70, 0.9),
              selected ? rgba(0x3E2E18, 0.92) : rgba(0x30323F, 0.9));
  img.rect(6, 4, kCellSize - 12, 1, rgba(0xFFFFFF, selected ? 0.35 : 0.22), true);
  return img;
}

// The pause menu's large tile: a blue-grey panel with a light rim, over the plain frame.
Image pause_tile() {
  Image img(kCellSize, kCellSize);
  // Insets and radii are the same as in button_frame; keep them equal if tile and buttons are to
  // share one shape.
  round_box(img, 0, 0, kCellSize, kCellSize, 6, rgba(0x08080C, 0.9));
  round_box_v(img, 1, 1, kCellSize - 2, kCellSize - 2, 5, rgba(0x8FB4D8), rgba(0x2E4A6A));
  round_box_v(img, 3, 3, kCellSize - 6, kCellSize - 6, 3, rgba(0x3C5C80, 0.95), rgba(0x1E3048, 0.95));
  return img;
}

// The inventory button: a bag in a hotbar cell.
Image inventory_button() {
  Image img = cell_frame(0.6);
  // The bag is 32 pixels square, so it sits 2 pixels in from each edge.
  img.blit(bag_icon(), (kCellSize - 32) / 2, (kCellSize - 32) / 2);
  return img;
}

// --- spr_armor_cell ----------------------------------------------------------------------------

// Turns a mask into a pale silhouette with a firmer edge.
Image silhouette(const eng::Mask& mask) {
  Image img(mask.w(), mask.h());
  img.fill(mask, rgba(0xD8DCE8, 0.42));
  // The outline is drawn on a copy, and only pixels still empty in the fill are taken from it. The
  // edge therefore lies around the shape, and the inside keeps its paler 0.42.
  Image edge = img;
  edge.outline(rgba(0xE8ECF4, 0.75));
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (!img.get(x, y).a && edge.get(x, y).a) img.set(x, y, edge.get(x, y));
  return img;
}

eng::Mask helmet_mask() {
  eng::Mask m(kArmorCellSize, kArmorCellSize);
  m.disc(20, 19, 12.5);
  m.rect(8, 19, 24, 13);
  // Cuts must follow the shapes they cut. This one clears rows 31 and below, where the disc would
  // bulge out; the face opening reaches down to it, so the helmet is open at the chin.
  m.rect(0, 31, kArmorCellSize, kArmorCellSize - 31, false);  // cut the bottom flat
  m.rect(13, 20, 14, 4, false);                               // the eye slit
  m.rect(17, 24, 6, 8, false);                                // the face opening
  return m;
}

eng::Mask body_mask() {
  eng::Mask m(kArmorCellSize, kArmorCellSize);
  m.rect(6, 8, 28, 8);    // shoulders
  m.rect(10, 14, 20, 20); // torso
  // Below the shoulders columns 8-9 and 30-31 stay empty, which sets the sleeves apart from the
  // torso (columns 10 to 29).
  m.rect(4, 10, 4, 12);   // sleeves
  m.rect(32, 10, 4, 12);
  m.disc(20, 8, 5.5, false);  // neck
  m.rect(15, 3, 10, 5, false);
  return m;
}

eng::Mask pants_mask() {
  eng::Mask m(kArmorCellSize, kArmorCellSize);
  m.rect(9, 6, 22, 7);   // waist
  // The legs cover columns 9-18 and 21-30; the two free columns between them keep them readable as
  // two.
  m.rect(9, 13, 10, 22); // legs
  m.rect(21, 13, 10, 22);
  return m;
}

eng::Mask boots_mask() {
  eng::Mask m(kArmorCellSize, kArmorCellSize);
  for (int side = 0; side < 2; ++side) {
    // The second boot is the first moved 17 pixels to the right, not mirrored, so both toes point
    // right.
    const int x = side ? 22 : 5;
    m.rect(x + 2, 10, 8, 18);   // shaft
    m.rect(x + 2, 26, 13, 6);   // foot
    m.rect(x + 1, 9, 10, 3);    // cuff
  }
  return m;
}

eng::Mask quiver_mask() {
  eng::Mask m(kArmorCellSize, kArmorCellSize);
  // An arrow from the lower left to the upper right.
  for (int t = 0; t < 24; ++t) {
    // Squares of 2 by 2 moved one pixel at a time overlap, so the shaft from (9, 30) to (32, 7)
    // has no gaps.
    m.rect(9 + t, 30 - t, 2, 2);
  }
  for (int k = 0; k < 7; ++k) {  // the head
    m.rect(33 - k, 6, 1 + k / 2, 1);
    m.rect(33, 6 + k, 1, 1 + k / 2);
    // Parallel diagonals, the longest from (27, 6) to (33, 12), fill the corner triangle that
    // forms the tip.
    m.line(33 - k, 6, 33, 6 + k);
  }
  for (int k = 0; k < 6; ++k) {  // the fletching
    m.rect(6 + k, 27 - k / 2, 1, 2 + k / 2);
    m.rect(7 + k / 2, 33 - k, 2 + k / 2, 1);
  }
  return m;
}

// --- spr_button_move ---------------------------------------------------------------------------

// dir: 0 right, 1 left, 2 up, 3 down.
Image move_button(int dir) {
  Image img(kCellSize, kCellSize);
  round_box(img, 1, 1, kCellSize - 2, kCellSize - 2, 7, rgba(0x14141C));
  round_box_v(img, 2, 2, kCellSize - 4, kCellSize - 4, 6, rgba(0xF4F4F8), rgba(0xB4B6C4));
  round_ring(img, 3, 3, kCellSize - 6, kCellSize - 6, 5, 1, rgba(0xFFFFFF, 0.7));
  // The arrow, painted pointing right, then turned.
  eng::Mask arrow(kCellSize, kCellSize);
  const Rgba ink = rgba(0x2A2C38);
  arrow.rect(8, 15, 12, 6);
  // Column k is 18 - 2k high: 18 pixels at x 19, 2 at x 27, none for k = 9. Every column is
  // centred between rows 17 and 18, as the shaft is.
  for (int k = 0; k <= 9; ++k) arrow.rect(19 + k, 9 + k, 1, 18 - 2 * k);
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      // Works backwards: for each target pixel it finds the source pixel in the right-pointing
      // arrow. For up, target (17, 8) reads (27, 17), the tip. Swapping x and y is enough for down
      // because the arrow is symmetric about its shaft.
      int sx = x, sy = y;
      switch (dir) {
        case 1: sx = kCellSize - 1 - x; break;
        case 2: sx = kCellSize - 1 - y; sy = x; break;
        case 3: sx = y; sy = x; break;
        default: break;
      }
      if (arrow.at(sx, sy)) img.set(x, y, ink);
    }
  return img;
}

}  // namespace

namespace gui_paint {

eng::Mask round_box_mask(const Image& img, int x0, int y0, int w, int h, double r) {
  // The mask has the size of the image, so both use the same coordinates and masks of one image
  // can be combined.
  return eng::Mask(img.w, img.h).round_rect(x0, y0, w, h, r);
}

void round_box(Image& img, int x0, int y0, int w, int h, double r, Rgba c) {
  img.fill(round_box_mask(img, x0, y0, w, h, r), c);
}

void round_box_v(Image& img, int x0, int y0, int w, int h, double r, Rgba top, Rgba bottom) {
  const eng::Mask box = round_box_mask(img, x0, y0, w, h, r);
  for (int y = y0; y < y0 + h; ++y) {
    // Dividing by h - 1 gives the first row exactly `top` and the last exactly `bottom`; a box one
    // row high would divide by zero and takes `top`.
    const Rgba c = eng::mix(top, bottom, h > 1 ? double(y - y0) / (h - 1) : 0.0);
    for (int x = x0; x < x0 + w; ++x)
      if (box.at(x, y)) img.set(x, y, c);
  }
}

void round_ring(Image& img, int x0, int y0, int w, int h, double r, int t, Rgba c) {
  eng::Mask ring = round_box_mask(img, x0, y0, w, h, r);
  // The inner box loses t on every side and t of its radius, which keeps the ring even around the
  // corners: radius 5 and t 1 leave 4. The radius stops at 0 for thick rings.
  img.fill(ring.subtract(round_box_mask(img, x0 + t, y0 + t, w - 2 * t, h - 2 * t, std::max(0.0, r - t))), c);
}

}  // namespace gui_paint

std::vector<eng::Image> crafting_frames() {
  const Image plain = cell_frame();
  // Every index starts as the plain cell, so the numbers not assigned below still hold a usable
  // picture.
  std::vector<Image> frames(kCraftingFrames, plain);
  frames[2] = selection_frame(rgba(0xFFCC33), rgba(0xFFF4B0), false);
  frames[3] = button_frame(false);
  frames[4] = button_frame(true);
  frames[1] = pause_tile();
  frames[6] = cell_frame(0.6);
  frames[10] = inventory_button();
  frames[7] = selection_frame(rgba(0x4CD8FF), rgba(0xD0F6FF), true);
  return frames;
}

std::vector<eng::Image> armor_cell_frames() {
  // The first four follow the armour slots' numbering, so a slot number is also its image index.
  return {silhouette(helmet_mask()), silhouette(body_mask()), silhouette(pants_mask()), silhouette(boots_mask()),
          silhouette(quiver_mask())};
}

std::vector<eng::Image> button_move_frames() {
  std::vector<Image> frames;
  for (int dir = 0; dir < kButtonMoveFrames; ++dir) frames.push_back(move_button(dir));
  return frames;
}

// About 40 pixels square: the Eat and Drop buttons, and the body of the menu's big buttons (START
// at scale 8 over its 324-unit hit square).
std::vector<eng::Image> pop_craft_frames() {
  constexpr int kSide = 40;
  Image img(kSide, kSide);
  round_box(img, 0, 0, kSide, kSide, 7, rgba(0x3E2A16));
  round_box_v(img, 1, 1, kSide - 2, kSide - 2, 6, rgba(0xF6E8C0), rgba(0xCDB27A));
  img.rect(7, 2, kSide - 14, 1, rgba(0xFFFFFF, 0.8));
  // Drawn last, over the outermost pixel of the cream box, which softens the step to the dark
  // outline.
  round_ring(img, 1, 1, kSide - 2, kSide - 2, 6, 1, rgba(0x8A6A3C, 0.7));
  return {img};
}

eng::Image bag_icon() {
  using item_art::Ramp;
  const Ramp cloth = item_art::ramp_of(0x9A6A3A), strap = item_art::deeper(cloth), buckle = item_art::kTierRamps[3];
  item_art::Canvas c;
  item_art::Mask body, flap, tie, clasp;
  body.round_rect(5, 11, 22, 18, 6).rect(9, 8, 14, 6);
  flap.round_rect(7, 9, 18, 9, 3);
  tie.rect(12, 5, 8, 4).rect(10, 7, 12, 2);
  clasp.rect(14, 16, 4, 4);
  // Later shapes cover earlier ones: the flap hides the top of the body, and the clasp comes last
  // because it straddles the flap's lower edge.
  c.solid(body, cloth);
  c.solid(tie, strap);
  c.solid(flap, strap);
  c.solid(clasp, buckle);
  c.line(8, 24, 23, 24, strap.dark);
  return c.finish();
}

eng::Recipe click_sound() { return eng::synth_click(1.1f); }

eng::Recipe weapon_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x5EA;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.14f, .volume = 0.35f,
                      .env = {.attack = 0.03f, .decay = 0.06f, .sustain = 0.3f, .release = 0.05f}, .cutoff = 2500,
                      .cutoff_end = 7000});
  // The clink starts at 0.06, while the noise of the swish still runs until 0.14. The pitches are
  // not whole multiples of the lowest, which sounds metallic, and higher ones are quieter: about
  // 0.5, 0.33 and 0.22.
  for (const float f : {2240.0f, 3370.0f, 5010.0f})
    r.layers.push_back({.wave = Wave::Sine, .freq = f, .start = 0.06f, .duration = 0.28f, .volume = 0.5f * 2240.0f / f,
                        .env = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.15f, .release = 0.18f}});
  return r;
}

eng::Recipe drink_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x0D21;
  // Three gulps, each rising to 2.1 times its start (240 to 504 for the first). They begin 0.12
  // apart and last 0.08, so a short pause separates them.
  for (int k = 0; k < 3; ++k) {
    const float f = 240.0f + 40.0f * static_cast<float>(k);
    r.layers.push_back({.wave = Wave::Sine, .freq = f, .freq_end = f * 2.1f, .start = 0.12f * static_cast<float>(k),
                        .duration = 0.08f, .volume = 0.6f,
                        .env = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.2f, .release = 0.02f}});
  }
  // A quiet noise runs under all three gulps, the last of which ends at 0.32, and bridges the
  // pauses.
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.36f, .volume = 0.12f,
                      .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f}, .cutoff = 700,
                      .cutoff_end = 300});
  return r;
}

void register_gui_art() {
  // Sprites are passed as functions that paint when called, whereas the sound recipes are built
  // right here.
  eng::register_sprite_generator(kSprCrafting, "spr_crafting", [] { return centred(crafting_frames()); });
  eng::register_sprite_generator(kSprArmorCell, "spr_armor_cell", [] { return centred(armor_cell_frames()); });
  eng::register_sprite_generator(kSprButtonMove, "spr_button_move", [] { return centred(button_move_frames()); });
  eng::register_sprite_generator(kSprPopCraft, "spr_pop_craft", [] { return centred(pop_craft_frames()); });
  eng::sound_add(kSndClick, "sfx_click", click_sound());
  eng::sound_add(kSndDrink, "sfxDrink", drink_sound());
  eng::sound_add(kSndWeapon, "sfxWeapon", weapon_sound());
}

void draw_icon(int spr, double sub, double x, double y, double scale, eng::Colour colour, double alpha) {
  const double w = eng::sprite_width(spr), h = eng::sprite_height(spr);
  // A sprite without a size has nothing to show and would make the scale below divide by zero.
  if (w <= 0 || h <= 0) return;
  // The longer side sets the scale, so an oblong icon keeps its proportions and stays within the
  // nominal square.
  const double s = scale * kIconNominal / std::max(w, h);
  // Shifts the draw position by the distance from origin to centre. A 32-pixel icon with origin 0
  // at scale 1 has s = 1.5 and starts at x - 24; with origin 16 the shift is 0.
  const double ox = x - (w / 2 - eng::sprite_xorigin(spr)) * s;
  const double oy = y - (h / 2 - eng::sprite_yorigin(spr)) * s;
  eng::Gfx& g = eng::gfx();
  // The smoothing setting is shared by all drawing, so it is put back afterwards.
  const bool linear = g.state().linear;
  g.set_interpolation(false);
  g.draw_sprite_ext(spr, sub, ox, oy, s, s, 0, colour, alpha);
  g.set_interpolation(linear);
}
