// The glyphs of the furniture, trade and cauldron screens (faces 13 turn, 15 sleep, 16 colour, 18 and
// 19 the open and shut lock, 20 the cauldron), the trade screen's spr_math and sfx_almaz. Painted as
// 32-px icons in the item style; the sheets double them.
#include <array>
#include <optional>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/synth.h"
#include "items/gui_paint.h"
#include "items/item_art_paint.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"

namespace {

using eng::Image;
using item_art::ramp_of;

constexpr int kGlyph = 64;

// A round arrow turning clockwise, over a little chair.
Image turn_glyph() {
  item_art::Canvas c;
  item_art::Mask ring, head, seat;
  ring.arc(16, 16, 11, 110, 400, 2.2, 2.2);
  head.poly({{18, 1}, {25, 5.5}, {18, 10}});
  seat.rect(11, 15, 10, 3).rect(11, 9, 2, 13).rect(19, 18, 2, 4);
  c.solid(ring, ramp_of(0x4FC3F7));
  c.solid(head, ramp_of(0x4FC3F7));
  c.solid(seat, ramp_of(0xB07A42));
  return c.finish();
}

// A crescent moon with two small stars: sleep.
Image sleep_glyph() {
  item_art::Canvas c;
  item_art::Mask moon, cut, stars;
  moon.disc(14, 17, 11);
  cut.disc(20, 12, 9.5);
  moon.subtract(cut);
  stars.rect(23, 20, 3, 3).rect(26, 6, 2, 2).rect(21, 27, 2, 2);
  c.solid(moon, ramp_of(0xF5D76E));
  c.flat(stars, 0xFFF6C8);
  return c.finish();
}

// A painter's palette with four paint spots: the bed's colour.
Image colour_glyph() {
  item_art::Canvas c;
  item_art::Mask palette, hole;
  palette.ellipse(16, 16, 13, 11);
  hole.disc(21, 22, 2.6);
  palette.subtract(hole);
  c.solid(palette, ramp_of(0xD8B07A));
  constexpr uint32_t kSpots[] = {0xD83A3A, 0x3A7AD8, 0x3AB84A, 0xF0D040};
  constexpr double kAt[][2] = {{9, 13}, {14, 8}, {21, 9}, {10, 20}};
  for (int k = 0; k < 4; ++k) {
    item_art::Mask spot;
    spot.disc(kAt[k][0], kAt[k][1], 2.6);
    c.solid(spot, ramp_of(kSpots[k]));
  }
  return c.finish();
}

// A padlock, its shackle lifted when open.
Image lock_glyph(bool shut) {
  item_art::Canvas c;
  item_art::Mask body, shackle, hole;
  body.round_rect(7, 14, 18, 14, 2.5);
  const double lift = shut ? 0 : 5;
  shackle.arc(16, 14 - lift, 6.5, 0, 180, 1.8, 1.8).rect(21, int(14 - lift), 3, shut ? 1 : 6);
  shackle.rect(8, int(14 - lift), 3, 1);
  hole.disc(16, 20, 1.8).rect(15, 20, 2, 5);
  c.solid(shackle, ramp_of(0xB8BCC8));
  c.solid(body, ramp_of(shut ? 0xD0A030 : 0x6AA84A));
  c.flat(hole, 0x2A2418);
  return c.finish();
}

// A black cauldron on its fire, green brew glowing at the rim.
Image cauldron_glyph() {
  item_art::Canvas c;
  item_art::Mask pot, brew, fire, bubbles;
  pot.ellipse(16, 18, 11, 9).rect(6, 10, 20, 3);
  brew.ellipse(16, 11, 9, 2.2);
  fire.poly({{9, 29}, {12, 23}, {14, 27}, {16, 21}, {18, 27}, {20, 23}, {23, 29}});
  bubbles.disc(12, 6, 1.6).disc(18, 4, 2).disc(21, 7, 1.2);
  c.solid(fire, ramp_of(0xF08A24));
  c.solid(pot, ramp_of(0x3A3A46));
  c.flat(brew, 0x7CFF5A);
  c.solid(bubbles, ramp_of(0x8CF070));
  return c.finish();
}

// spr_math 0: a die (a random haggle step); 1: a plus sign (one coin more).
Image die_glyph() {
  item_art::Canvas c;
  item_art::Mask die, pips;
  die.round_rect(5, 5, 22, 22, 4);
  for (const auto& p : {std::array<double, 2>{10.5, 10.5}, {16, 16}, {21.5, 21.5}, {21.5, 10.5}, {10.5, 21.5}})
    pips.disc(p[0], p[1], 1.9);
  c.solid(die, ramp_of(0xF2F2EC));
  c.flat(pips, 0x202030);
  return c.finish();
}

Image plus_glyph() {
  item_art::Canvas c;
  item_art::Mask plus;
  plus.rect(13, 5, 6, 22).rect(5, 13, 22, 6);
  c.solid(plus, ramp_of(0x5CD05C));
  return c.finish();
}

}  // namespace

namespace screen_art {

std::optional<Image> screen_face_glyph(int n) {
  switch (n) {
    case 13: return turn_glyph();
    case 15: return sleep_glyph();
    case 16: return colour_glyph();
    case 18: return lock_glyph(false);
    case 19: return lock_glyph(true);
    case 20: return cauldron_glyph();
    default: return std::nullopt;
  }
}

void register_trade_art() {
  eng::register_sprite_generator(kSprMath, "spr_math", [] {
    return gui_paint::centred({doubled_icon(die_glyph(), kGlyph), doubled_icon(plus_glyph(), kGlyph)});
  });
  eng::sound_add(kSndAlmaz, "sfx_almaz", eng::synth_chime(1.6f));
}

}  // namespace screen_art
