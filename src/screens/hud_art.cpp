// The HUD's status and effect pictures and the sounds of going under water.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/synth.h"
#include "items/gui_paint.h"
#include "items/item_art_paint.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"

namespace {

using eng::Image;
using eng::Rgba;
using eng::rgba;
using eng::smoothstep;
using gui_paint::centred;

constexpr double kTau = 2 * std::numbers::pi;

// ---- stat bar -----------------------------------------------------------------------------------

constexpr int kStatBlackW = 128, kStatBlackH = 64;

// A dark band that fades out to the right and below; the HUD stretches it three times across.
Image stat_black() {
  Image img(kStatBlackW, kStatBlackH);
  for (int y = 0; y < kStatBlackH; ++y)
    for (int x = 0; x < kStatBlackW; ++x) {
      const double fade = (1 - smoothstep(72.0, 127.0, x + 0.5)) * (1 - smoothstep(40.0, 63.0, y + 0.5));
      img.set(x, y, rgba(0x06070C, 0.72 * fade));
    }
  return img;
}

// ---- hearts -------------------------------------------------------------------------------------

constexpr int kHeart = 16;

// One bar's picture: its shapes in the order painted, each with the ramp it has when full.
struct BarLook {
  eng::Mask (*shape)(int part);
  int parts;
  uint32_t full[2];
};

eng::Mask heart_shape(int) {
  eng::Mask m(kHeart, kHeart, eng::Edge::Clip, 1);
  m.disc(5.2, 5.8, 3.7).disc(10.8, 5.8, 3.7).poly({{1.7, 7.0}, {14.3, 7.0}, {8.0, 14.2}});
  return m;
}

// Part 0 the meat, part 1 the bone sticking out to the lower left.
eng::Mask drumstick_shape(int part) {
  eng::Mask m(kHeart, kHeart, eng::Edge::Clip, 1);
  if (part == 0) {
    m.ellipse(9.6, 6.4, 4.8, 4.4).capsule(9.0, 7.5, 6.0, 10.0, 3.4, 2.0);
  } else {
    m.capsule(6.2, 9.8, 3.4, 12.6, 1.2, 1.2).disc(2.4, 12.0, 1.5).disc(4.0, 13.8, 1.5);
  }
  return m;
}

// Part 0 the round badge, part 1 the bolt on it.
eng::Mask bolt_shape(int part) {
  eng::Mask m(kHeart, kHeart, eng::Edge::Clip, 1);
  if (part == 0) {
    m.disc(8, 8, 6.6);
  } else {
    m.poly({{9.2, 2.4}, {4.2, 8.8}, {7.6, 8.8}, {6.2, 13.8}, {11.8, 6.8}, {8.4, 6.8}, {10.6, 2.4}});
  }
  return m;
}

const BarLook kBars[] = {
    {heart_shape, 1, {0xD8202C, 0}},             // health
    {drumstick_shape, 2, {0xC8662A, 0xEDE4C8}},  // hunger
    {bolt_shape, 2, {0x2E6CD8, 0xFFD23A}},       // endurance
};

// fill: 0 empty, 1 the left half, 2 full.
Image bar_icon(const BarLook& bar, int fill) {
  item_art::Canvas c(kHeart, kHeart);
  const item_art::Ramp empty = item_art::ramp_of(0x3A3640), empty_inner = item_art::ramp_of(0x4E4A56);
  for (int part = 0; part < bar.parts; ++part) {
    const item_art::Ramp full = item_art::ramp_of(bar.full[part]);
    const int split = fill == 2 ? kHeart : fill == 1 ? kHeart / 2 : 0;
    c.patterned(bar.shape(part), {full, part ? empty_inner : empty}, [split](int x, int) { return x < split ? 0 : 1; });
  }
  return c.finish();
}

std::vector<Image> heart_frames() {
  std::vector<Image> frames;
  for (const BarLook& bar : kBars)
    for (int fill = 0; fill < 3; ++fill) frames.push_back(bar_icon(bar, fill));
  return frames;
}

// ---- crosshair, mining ring -----------------------------------------------------------------------

Image crosshair() {
  constexpr int kSide = 24;
  Image img(kSide, kSide);
  eng::Mask m(kSide, kSide, eng::Edge::Clip, 1);
  m.rect(11, 3, 2, 6).rect(11, 15, 2, 6).rect(3, 11, 6, 2).rect(15, 11, 6, 2).rect(11, 11, 2, 2);
  img.fill(m, rgba(0xFFFFFF, 0.95));
  img.outline(rgba(0x000000, 0.55));
  return img;
}

// A soft disc just wider than the ring of radius 90 it lies under; drawn tinted black.
Image craft_cycle() {
  constexpr int kSide = 224;
  constexpr double c = kSide / 2.0;
  Image img(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const double a = (0.55 + 0.45 * smoothstep(40.0, 88.0, d)) * (1 - smoothstep(98.0, 108.0, d));
      if (a > 0) img.set(x, y, rgba(0xFFFFFF, a));
    }
  return img;
}

// One tick of the ring, long along the ring's tangent (up and down at angle 0).
Image ring_segment() {
  constexpr int kW = 10, kH = 16;
  Image img(kW, kH);
  gui_paint::round_box(img, 0, 0, kW, kH, 4, rgba(0xFFFFFF, 0.45));
  gui_paint::round_box_v(img, 1, 1, kW - 2, kH - 2, 3.5, rgba(0xFFFFFF), rgba(0xE4E8F0));
  return img;
}

// ---- blood --------------------------------------------------------------------------------------

constexpr int kBloodSide = 64;

// A splash: a clot of blobs, drops flung outward and a few runs downward.
Image blood_splash(int n) {
  eng::Rng rng(0xB100D + 977 * static_cast<uint64_t>(n));
  eng::Mask core(kBloodSide, kBloodSide), drops(kBloodSide, kBloodSide);
  const double c = kBloodSide / 2.0;
  for (int k = 0; k < 7; ++k) {
    const double a = rng.random(kTau), r = rng.random(7.0);
    core.disc(c + r * std::cos(a), c + r * std::sin(a), 5 + rng.random(6.0));
  }
  const int flung = 9 + static_cast<int>(rng.below(6));
  for (int k = 0; k < flung; ++k) {
    const double a = rng.random(kTau), r0 = 9 + rng.random(5.0), r1 = r0 + 6 + rng.random(14.0);
    const double w = 0.8 + rng.random(1.4);
    drops.capsule(c + r0 * std::cos(a), c + r0 * std::sin(a), c + r1 * std::cos(a), c + r1 * std::sin(a), w * 1.6, w);
    drops.disc(c + (r1 + 3) * std::cos(a), c + (r1 + 3) * std::sin(a), w + rng.random(1.0));
  }
  for (int k = 0; k < 3; ++k) {
    const double x = c - 8 + rng.random(16.0), len = 8 + rng.random(14.0);
    drops.capsule(x, c + 2, x, c + 6 + len, 2.0, 1.2).disc(x, c + 6 + len, 1.8);
  }
  drops.unite(core);
  Image img(kBloodSide, kBloodSide);
  for (int y = 0; y < kBloodSide; ++y)
    for (int x = 0; x < kBloodSide; ++x) {
      if (!drops.at(x, y)) continue;
      const double shade = core.at(x, y) ? 0.55 + 0.45 * eng::value_noise(x / 5.0, y / 5.0, 31 + n) : 0.85;
      img.set(x, y, eng::to_rgba(eng::with_alpha(eng::mix(eng::hex(0x5A0408), eng::hex(0xC0141A), float(shade)), 0.92f)));
    }
  return img;
}

std::vector<Image> blood_frames() {
  std::vector<Image> frames;
  for (int n = 0; n < kBloodImages; ++n) frames.push_back(blood_splash(n));
  return frames;
}

// ---- vignettes ----------------------------------------------------------------------------------

constexpr int kVignW = 48, kVignH = 32;

// Light on black for additive drawing: nothing in the middle, brightest in the corners, the rim
// broken up by a little noise.
Image vignette(eng::Rgbaf edge, uint64_t seed) {
  Image img(kVignW, kVignH);
  const eng::TileNoise wobble(seed, 6, 4, 2);
  for (int y = 0; y < kVignH; ++y)
    for (int x = 0; x < kVignW; ++x) {
      const double u = (x + 0.5) / kVignW * 2 - 1, v = (y + 0.5) / kVignH * 2 - 1;
      const double r = std::pow(std::pow(std::abs(u), 2.6) + std::pow(std::abs(v), 2.6), 1 / 2.6);
      const double k = smoothstep(0.5, 1.25, r + 0.12 * (wobble.at((x + 0.5) / kVignW, (y + 0.5) / kVignH) - 0.5));
      img.set(x, y, eng::to_rgba(eng::with_alpha(eng::lit(edge, float(k)), 1.f)));
    }
  return img;
}

// ---- under water --------------------------------------------------------------------------------

constexpr int kWaterW = 96, kWaterH = 60;

// Drawn turned half round from the screen's bottom-right corner, so row 0 lies along the bottom of
// the screen: a blue tint with drifting light, up to the wavy bright line of the surface, clear above.
// The light drifts one picture width over the loop, so the last frame joins the first.
std::vector<Image> underwater_frames() {
  std::vector<double> shimmer(static_cast<size_t>(kWaterW * kWaterH));
  const eng::TileNoise noise(0x3A7E2, 8, 5, 2, kWaterW, kWaterH);
  for (int y = 0; y < kWaterH; ++y)
    for (int x = 0; x < kWaterW; ++x)
      shimmer[static_cast<size_t>(y * kWaterW + x)] = smoothstep(0.45, 0.8, noise.at(x + 0.5, y + 0.5));
  std::vector<Image> frames;
  for (int f = 0; f < kUnderwaterImages; ++f) {
    Image img(kWaterW, kWaterH);
    const double phase = kTau * f / kUnderwaterImages;
    const int drift = f * kWaterW / kUnderwaterImages;
    for (int x = 0; x < kWaterW; ++x) {
      const double u = double(x) / kWaterW;
      const double surface = 38 + 2.4 * std::sin(kTau * 2 * u + phase) + 1.3 * std::sin(kTau * 5 * u - 2 * phase);
      for (int y = 0; y < kWaterH; ++y) {
        const double d = y - surface;  // below 0 under the surface
        if (d > 6) break;              // clear above the surface
        const double deep = 1 - smoothstep(-2.0, 1.5, d), line = std::exp(-d * d / 3.0);
        const double n = shimmer[static_cast<size_t>(y * kWaterW + (x + drift) % kWaterW)];
        const double glow = deep * (0.75 + 0.5 * n) * (0.7 + 0.3 * y / surface);
        const eng::Rgbaf c = eng::mix(eng::lit(eng::hex(0x06305C), float(glow)), eng::hex(0x5AA8D8), float(line * 0.8));
        img.set(x, y, eng::to_rgba(eng::with_alpha(c, 1.f)));
      }
    }
    frames.push_back(std::move(img));
  }
  return frames;
}

// ---- portals ------------------------------------------------------------------------------------

constexpr int kPortalSide = 64;
constexpr uint32_t kPortalTints[kPortalTextures] = {0xB048FF, 0x3C9CFF, 0x3CF08C, 0xFF9030};

// Light on black for additive drawing: three arms winding into a white core, turning a third of a
// round over the frames so the loop joins.
std::vector<Image> portal_frames(uint32_t tint) {
  const double c = kPortalSide / 2.0;
  const eng::Rgbaf bright = eng::hex(tint), deep = eng::lit(bright, 0.35f);
  // What does not turn is worked out once: the cosine and sine of each pixel's place along the arms
  // (so a turn is a rotation of the pair), the fade toward the rim and the white core.
  struct Polar {
    double cos, sin, fade, hot;
  };
  std::vector<Polar> polar;
  for (int y = 0; y < kPortalSide; ++y)
    for (int x = 0; x < kPortalSide; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, r = std::hypot(dx, dy) / c;
      const double along = 3 * std::atan2(dy, dx) + 9 * r;
      polar.push_back({std::cos(along), std::sin(along), 1 - smoothstep(0.6, 1.0, r), std::exp(-r * r * 30)});
    }
  std::vector<Image> frames;
  for (int f = 0; f < kPortalImages; ++f) {
    Image img(kPortalSide, kPortalSide);
    const double turn = kTau * f / kPortalImages, ct = std::cos(turn), st = std::sin(turn);
    for (int i = 0; i < kPortalSide * kPortalSide; ++i) {
      const Polar& p = polar[static_cast<size_t>(i)];
      const double wave = 0.5 + 0.5 * (p.cos * ct + p.sin * st), arm = wave * wave * wave;
      const float k = float(std::min(1.0, (arm * 0.85 + 0.25) * p.fade + p.hot));
      const eng::Rgbaf col = eng::mix(eng::mix(deep, bright, float(arm)), eng::hex(0xFFFFFF), float(p.hot));
      img.set(i % kPortalSide, i / kPortalSide, eng::to_rgba(eng::Rgbaf{col.r * k, col.g * k, col.b * k, 1.f}));
    }
    frames.push_back(std::move(img));
  }
  return frames;
}

// ---- sounds -------------------------------------------------------------------------------------

constexpr eng::Envelope kFlat{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};

// A muffled rumble that loops, with bubbles rising through it.
eng::Recipe underwater_sound() {
  using eng::Wave;
  constexpr float kLen = 3.0f;
  eng::Recipe r;
  r.seed = 0x0A7E;
  r.layers.push_back({.wave = Wave::Noise, .duration = kLen, .volume = 0.35f, .env = kFlat, .cutoff = 260});
  r.layers.push_back({.wave = Wave::Sine, .freq = 48, .duration = kLen, .volume = 0.18f, .env = kFlat});
  eng::Rng rng(0xB0BB1E);
  for (int k = 0; k < 9; ++k) {
    const float f = static_cast<float>(300 + rng.random(500.0));
    r.layers.push_back({.wave = Wave::Sine, .freq = f, .freq_end = f * 2.2f,
                        .start = static_cast<float>(0.1 + rng.random(kLen - 0.3)), .duration = 0.05f, .volume = 0.22f,
                        .env = {.attack = 0.004f, .decay = 0.03f, .sustain = 0.3f, .release = 0.01f}, .cutoff = 1800});
  }
  return r;
}

// A breath drawn in: noise through a throat-like filter; `length` seconds.
eng::Recipe breath_sound(float length, std::uint32_t seed) {
  using eng::Wave;
  return eng::Recipe{
      .layers = {{.wave = Wave::Noise, .duration = length, .volume = 0.5f,
                  .env = {.attack = length * 0.25f, .decay = length * 0.3f, .sustain = 0.6f, .release = length * 0.4f},
                  .cutoff = 1400, .cutoff_end = 2600},
                 {.wave = Wave::Noise, .duration = length * 0.8f, .volume = 0.15f,
                  .env = {.attack = length * 0.3f, .release = length * 0.4f}, .cutoff = 5000}},
      .seed = seed};
}

}  // namespace

namespace screen_art {

void register_hud_art() {
  eng::register_sprite_generator(kSprStatBlack, "spr_statblack", [] {
    eng::SpriteDef def;
    def.frames = {stat_black()};
    return def;
  });
  eng::register_sprite_generator(kSprHeart, "spr_heart", [] { return centred(heart_frames()); });
  eng::register_sprite_generator(kSprCross, "spr_cross", [] { return centred({crosshair()}); });
  eng::register_sprite_generator(kSprCraftCycle, "spr_craft_cycle", [] { return centred({craft_cycle()}); });
  eng::register_sprite_generator(kSprRingSegment, "spr_ring_segment", [] { return centred({ring_segment()}); });
  eng::register_sprite_generator(kSprBlood, "txBlood", [] { return centred(blood_frames()); });
  eng::register_sprite_generator(kSprUnderwater, "spr_underwater", [] {
    eng::SpriteDef def;
    def.frames = underwater_frames();
    return def;
  });
  for (int k = 0; k < kPortalTextures; ++k) {
    static const char* const kNames[kPortalTextures] = {"tx_portal_violet", "tx_portal_blue", "tx_portal_green",
                                                        "tx_portal_orange"};
    eng::register_sprite_generator(kSprPortalFirst + k, kNames[k], [k] { return centred(portal_frames(kPortalTints[k])); });
  }
  eng::register_background_generator(kBgVign, "vign", [] { return vignette(eng::hex(0xFFF0F0), 0x716E); });
  eng::register_background_generator(kBgVignBlue, "vign_blue", [] { return vignette(eng::hex(0x3C8CFF), 0x716F); });

  eng::sound_add(kSndUnderwater, "sfx_underwater", underwater_sound());
  eng::sound_add(kSndAir, "sfx_air", breath_sound(0.35f, 0xA11));
  eng::sound_add(kSndAirLong, "sfx_air_long", breath_sound(1.1f, 0xA12));
  eng::sound_add(kSndSplash1, "sfxSplash1", eng::synth_splash(0.6f));
}

}  // namespace screen_art
