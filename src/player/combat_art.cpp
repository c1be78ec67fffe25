/*
 * Paints the arrow shafts and the fireball pixel by pixel and describes the blow and voice sounds
 * as layers for the synth. register_combat_art is the one way in: it hands the pictures over as
 * generator functions and the sounds as finished recipes, under fixed numbers. The held weapon
 * picks images of spr_arrow_skins by index, so the order in which arrow_skins pushes them has to
 * stay.
 */
#include "player/combat_art.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "creatures/creature_fields.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/synth.h"
#include "player/combat_hits.h"
#include "player/melee_kick.h"
#include "player/projectiles.h"

namespace {

// Tier colours, Wood to Obsidian.
constexpr std::array<std::uint32_t, 9> kTiers = {0x9a6e3c, 0x8c8c8c, 0xd8d8d8, 0xf0c830, 0x3050d0,
                                                 0x30c060, 0xd02040, 0x70e8f0, 0x40305a};

eng::Rgba rgba(std::uint32_t c, std::uint8_t a = 255) {
  return {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), a};
}

// A shaft texture: the wood along its length and a head of the given colour at one end.
eng::Image shaft(std::uint32_t head) {
  constexpr int w = 8, h = 32;
  eng::Image im(w, h, rgba(0x8a6438));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With h 32 the head fills rows 24 to 31. In the other rows a pixel whose x + y divides by 5
      // is darkened, which gives a diagonal grain.
      if (y >= h - 8) im.set(x, y, rgba(head));
      else if ((x + y) % 5 == 0) im.set(x, y, rgba(0x6e4e2a));
    }
  return im;
}

std::vector<eng::Image> arrow_skins() {
  std::vector<eng::Image> out;
  // The colours repeat after nine images, so images 2, 11 and 20 share one tier.
  for (int k = 0; k < kArrowSkins; ++k) out.push_back(shaft(kTiers[static_cast<std::size_t>(k % 9)]));
  return out;
}

std::vector<eng::Image> fireball_frames() {
  std::vector<eng::Image> out;
  constexpr int n = 32;
  for (int k = 0; k < kFireballFrames; ++k) {
    eng::Image im(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const double a = std::atan2(y - n / 2.0, x - n / 2.0);
        const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0);
        // The rim has five lobes between 0.55 and 0.95 of the half-width, so the ball stays inside
        // the image. The whole factor 5 lets the sine meet itself where atan2 jumps from pi to
        // -pi. Eight frames shift the phase by 6.4 radians, close to 2 pi, so the loop almost
        // closes.
        const double edge = 0.75 + 0.2 * std::sin(a * 5 + k * 0.8);
        if (d > edge) continue;
        // f is 0 at the centre and 1 at the rim: green falls from 230 to 60, blue from 120 to 0,
        // and alpha fades to 0 so the rim has no hard edge.
        const double f = d / edge;
        im.set(x, y, {255, static_cast<std::uint8_t>(230 - 170 * f), static_cast<std::uint8_t>(120 * (1 - f)),
                      static_cast<std::uint8_t>(255 * (1 - f * f))});
      }
    out.push_back(std::move(im));
  }
  return out;
}

// A short burst of filtered noise gives the impact; a sine falling by an octave gives it body.
eng::Recipe thwack(std::uint32_t seed, float freq, float cutoff) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.12f, .volume = 0.6f,
                      .env = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.3f, .release = 0.05f}, .cutoff = cutoff});
  r.layers.push_back({.wave = Wave::Sine, .freq = freq, .freq_end = freq / 2, .duration = 0.1f, .volume = 0.5f});
  return r;
}

eng::Recipe cry(std::uint32_t seed, float freq) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  r.layers.push_back({.wave = Wave::Saw, .freq = freq, .freq_end = freq * 0.7f, .duration = 0.3f, .volume = 0.35f,
                      .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f}, .cutoff = 1400});
  return r;
}

}  // namespace

void register_combat_art() {
  eng::register_sprite_generator(kSprArrowSkins, "spr_arrow_skins", [] { return eng::SpriteDef{arrow_skins(), 0, 0}; });
  eng::register_sprite_generator(kSprMagicShafts, "spr_magic_shafts",
                                 [] { return eng::SpriteDef{{shaft(0xff5010), shaft(0x90d8ff)}, 0, 0}; });
  eng::register_sprite_generator(kSprFireball, "spr_fireball", [] { return eng::centred_sprite(fireball_frames()); });
  // The numbers run on without gaps because play_one_of is given a first number and a count.
  for (int k = 0; k < kSndHits; ++k)
    eng::sound_add(kSndHitFirst + k, "sfxHit" + std::to_string(k + 1),
                   thwack(0x417 + k, 180.0f + 40 * k, 2400.0f + 500 * k));
  for (int k = 0; k < kSndPains; ++k)
    eng::sound_add(kSndPainFirst + k, "sfxPain" + std::to_string(k + 1), cry(0x9A1 + k, 260.0f + 50 * k));
  for (int k = 0; k < kSndHurts; ++k)
    eng::sound_add(kSndHurtFirst + k, "sfxHurt" + std::to_string(k + 1), cry(0x4B7 + k, 160.0f + 35 * k));
  for (int k = 0; k < kSndArcherHurts; ++k)
    eng::sound_add(kSndArcherHurtFirst + k, "sfxArcher" + std::to_string(k + 1), cry(0xA2C + k, 210.0f + 30 * k));
  eng::sound_add(kSndSwordHeavy, "sfxSwordHeavy", thwack(0x5D, 90, 900));
}
