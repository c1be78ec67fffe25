#include "items/station_art.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/synth.h"
#include "items/gui_paint.h"
#include "items/stations.h"
#include "items/tap_prompt.h"

namespace {

using eng::Image;
using eng::Rgba;
constexpr int kTile = 32;

Image prompt_plate() {
  constexpr int w = 52, h = 60;  // holds the three lines of the prompt at its scale
  Image img(w, h);
  gui_paint::round_box(img, 0, 0, w, h, 10, {255, 255, 255, 150});
  gui_paint::round_ring(img, 0, 0, w, h, 10, 2, {255, 255, 255, 230});
  return img;
}

// The disc under an NPC's one-button prompt: white, drawn tinted black; see-through in the middle,
// denser toward a soft rim. 66 pixels: at the prompt's scale it spans the tap circle.
Image prompt_disc() {
  constexpr int kSide = 66;
  constexpr double c = kSide / 2.0, r = c - 1;
  Image img(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const double a = (0.5 + 0.3 * eng::smoothstep(0.6 * r, r - 2, d)) * (1 - eng::smoothstep(r - 1.5, r + 0.5, d));
      if (a > 0) img.set(x, y, eng::rgba(0xFFFFFF, a));
    }
  return img;
}

// Riveted iron: a noisy plate with a darker rim and a row of rivets top and bottom.
Image iron(uint32_t seed, Rgba a, Rgba b, bool rivets) {
  Image img(kTile, kTile);
  img.noise(seed, 4, a, b);
  img.rect_outline(0, 0, kTile, kTile, {30, 30, 34, 255});
  if (rivets)
    for (int x = 4; x < kTile; x += 8) {
      img.disc(x, 4, 1.5, {170, 170, 180, 255});
      img.disc(x, kTile - 5, 1.5, {170, 170, 180, 255});
    }
  return img;
}

// The cauldron's rim seen from above: the riveted plate with its middle cut away, so the lava below
// shows through.
Image iron_rim(uint32_t seed, Rgba a, Rgba b) {
  constexpr int kRim = 6;
  Image img = iron(seed, a, b, true);
  img.rect(kRim, kRim, kTile - 2 * kRim, kTile - 2 * kRim, {0, 0, 0, 0});
  img.rect_outline(kRim - 1, kRim - 1, kTile - 2 * kRim + 2, kTile - 2 * kRim + 2, {30, 30, 34, 255});
  return img;
}

Image oak(uint32_t seed) {
  Image img(kTile, kTile);
  img.noise(seed, 3, {120, 78, 40, 255}, {160, 110, 60, 255});
  for (int y = 7; y < kTile; y += 8) img.rect(0, y, kTile, 1, {80, 50, 25, 255});
  img.rect_outline(0, 0, kTile, kTile, {70, 44, 22, 255});
  return img;
}

Image chest_front(Image base, Rgba band, Rgba lock) {
  base.rect(0, 12, kTile, 3, band);
  base.rect(12, 9, 8, 10, lock);
  base.rect_outline(12, 9, 8, 10, {40, 30, 10, 255});
  base.rect(15, 13, 2, 4, {20, 15, 5, 255});
  return base;
}

Image gold_banded(uint32_t seed) {
  Image img = oak(seed);
  img.rect(0, 0, kTile, 3, {220, 180, 40, 255});
  img.rect(0, kTile - 3, kTile, 3, {220, 180, 40, 255});
  img.rect(0, 0, 3, kTile, {220, 180, 40, 255});
  img.rect(kTile - 3, 0, 3, kTile, {220, 180, 40, 255});
  return img;
}

eng::Recipe creak() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0xC4E5;
  r.layers.push_back({.wave = Wave::Saw, .freq = 180, .freq_end = 260, .duration = 0.25f, .volume = 0.35f,
                      .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.5f, .release = 0.08f}});
  r.layers.push_back({.wave = Wave::Crackle, .freq = 40, .duration = 0.25f, .volume = 0.2f});
  return r;
}

}  // namespace

void register_station_art() {
  eng::register_sprite_generator(kSprPromptPlate, "spr_prompt", [] { return gui_paint::centred({prompt_plate()}); });
  eng::register_sprite_generator(kSprStick2, "spr_stick2", [] { return gui_paint::centred({prompt_disc()}); });
  eng::register_sprite_generator(kSprCauldron, "spr_cauldron", [] {
    return eng::SpriteDef{{iron(0x152, {60, 60, 66, 255}, {95, 95, 104, 255}, true),
                           iron(0x153, {40, 40, 44, 255}, {60, 60, 66, 255}, false),
                           iron_rim(0x154, {80, 80, 88, 255}, {120, 120, 130, 255})}};
  });
  eng::register_sprite_generator(kSprChest, "spr_chest", [] {
    return eng::SpriteDef{{oak(0x150), chest_front(oak(0x151), {90, 90, 96, 255}, {150, 150, 160, 255})}};
  });
  eng::register_sprite_generator(kSprChestBonus, "spr_chest_bonus", [] {
    return eng::SpriteDef{{gold_banded(0x160), chest_front(gold_banded(0x161), {230, 190, 50, 255}, {250, 220, 90, 255})}};
  });
  eng::sound_add(kSndChestOpen, "sfxChestOpen", creak());
  eng::sound_add(kSndMagic, "sfxMagic1_2", eng::synth_chime(1.5f));
}
