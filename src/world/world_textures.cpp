/*
 * Paints the sea, lava, glitter, sea-bed and ground textures pixel by pixel from noise, waves and
 * random draws, and registers them with the engine next to the block atlas. The random sources
 * have fixed seeds, so a texture comes out the same on every run. Animated sets build their noise
 * or sparks once and derive each frame from its place in the loop, which keeps neighbouring frames
 * alike and lets the last lead into the first. The near and far sea-bed share one colour so that
 * they join.
 */
#include "world/world_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "world/block_atlas.h"

namespace {

using eng::Canvas;
using eng::hex;
using eng::Image;
using eng::lit;
using eng::mix;
using eng::Rgbaf;
using eng::smoothstep;

constexpr float kPi = float(eng::kPi);

constexpr int kSeaSize = 64;

// One travelling wave of the sea: whole wave numbers across the tile and whole cycles per loop, so the
// surface repeats in space and the animation loops without a jump.
struct Wave {
  int kx, ky, cycles;
  float amp, phase;
};
// Strongest waves first. For example {2, -1, -2} has two periods across x and one across y, and
// its negative cycle count makes its phase run backwards, twice per loop.
constexpr Wave kSeaWaves[] = {
    {1, 0, 1, 1.0f, 0.0f},   {0, 1, -1, 0.8f, 1.3f},  {1, 1, 2, 0.55f, 2.1f}, {2, -1, -2, 0.4f, 0.7f},
    {3, 1, 3, 0.25f, 4.0f},  {-1, 3, 2, 0.22f, 5.2f}, {4, -3, -3, 0.14f, 3.1f}, {5, 2, 4, 0.1f, 1.9f},
    {-6, 5, 5, 0.07f, 0.4f}, {7, 3, -5, 0.05f, 2.6f},
};

Image sea_frame(int f, const eng::TileNoise& ripple) {
  const int N = kSeaSize;
  const float t = float(f) / kSeaFrames;
  Canvas tile(N, N);
  const Rgbaf deep = hex(0x1c5786), mid = hex(0x2a70a2), light = hex(0x5a9cc8), glint = hex(0xd8f0fa);
  // The ripple's sampling point goes round a circle of 3 pixels, so it is back at its start when
  // the loop closes.
  const float ox = 3.f * std::cos(2 * kPi * t), oy = 3.f * std::sin(2 * kPi * t);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float sx = 0, sy = 0;
      for (const Wave& w : kSeaWaves) {
        float ph = 2 * kPi * (w.kx * x / float(N) + w.ky * y / float(N) + w.cycles * t) + w.phase;
        // The slope, not the height, is what gets lit: this is the derivative of amp * sin(ph) per
        // pixel, still to be multiplied by kx or ky for each axis.
        float d = w.amp * std::cos(ph) * 2 * kPi / N;
        sx += d * w.kx;
        sy += d * w.ky;
      }
      // Slopes that face the light are bright, the others dark; the ripple noise breaks up the pattern.
      float r = ripple.at(x + ox, y + oy);
      // The light direction (0.6, 0.8) has unit length. Level water with a ripple of 0.5 gives
      // shade 0.5, exactly the mid colour.
      float shade = std::clamp(0.5f + (sx * 0.6f + sy * 0.8f) * 1.1f + (r - 0.5f) * 0.45f, 0.f, 1.f);
      Rgbaf col = eng::ramp({{0.f, deep}, {0.5f, mid}, {1.f, light}}, shade);
      float g = smoothstep(0.8f, 0.95f, shade);
      col = mix(col, glint, g * 0.7f);
      // Glints are also less transparent: alpha goes from 205 on plain water to 240 at a full
      // glint.
      col.a = (205 + 35 * g) / 255.f;
      tile.put(x, y, col);
    }
  return tile.image();
}

Image lava_frame(int f, const eng::TileNoise& a, const eng::TileNoise& b) {
  const int N = kSeaSize;
  const float t = float(f) / kLavaFrames;
  // Both noises move round small circles, so frame 0 follows the last frame smoothly.
  const float ax = 4.f * std::cos(2 * kPi * t), ay = 4.f * std::sin(2 * kPi * t);
  const float bx = 6.f * std::cos(2 * kPi * t + 1.f), by = -6.f * std::sin(2 * kPi * t + 1.f);
  Canvas tile(N, N);
  const Rgbaf crust = hex(0x2a0802), red = hex(0x9a1a04), orange = hex(0xf06010), yellow = hex(0xffd040);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float warp = b.at(x + bx, y + by);
      // The second noise bends the first into flowing shapes: a warp of 0.5 moves the sampling
      // point by +5 in x and -3 in y.
      float v = a.at(x + ax + warp * 10.f, y + ay - warp * 6.f);
      float heat = 1.f - std::fabs(2 * v - 1);  // bright veins where v crosses the middle
      // Cubing thins the veins. With warp 0.5, v = 0.5 ends at full heat, v = 0.6 goes 0.8, 0.512,
      // 0.61 (between red and orange), and v = 0.25 drops to 0.15, near the crust.
      heat = heat * heat * heat;
      heat = std::clamp(heat * 1.2f + (warp - 0.5f) * 0.4f, 0.f, 1.f);
      tile.put(x, y, eng::ramp({{0.f, crust}, {0.35f, red}, {0.7f, orange}, {1.f, yellow}}, heat));
    }
  return tile.image();
}

// Used by both sea-bed textures; a separate value in either one would show a seam where they meet.
constexpr uint32_t kSeaBedFar = 0x8c8a68;

}  // namespace

std::vector<eng::Image> make_sea_frames() {
  // One noise serves all frames; a new seed per frame would make the ripples flicker instead of
  // drift.
  eng::TileNoise ripple(0x5EA0001, 8, 8, 2, kSeaSize, kSeaSize);
  std::vector<Image> frames;
  frames.reserve(kSeaFrames);
  for (int f = 0; f < kSeaFrames; ++f) frames.push_back(sea_frame(f, ripple));
  return frames;
}

std::vector<eng::Image> make_lava_frames() {
  eng::TileNoise a(0x1A7A0001, 4, 4, 3, kSeaSize, kSeaSize), b(0x1A7A0002, 2, 2, 2, kSeaSize, kSeaSize);
  std::vector<Image> frames;
  frames.reserve(kLavaFrames);
  for (int f = 0; f < kLavaFrames; ++f) frames.push_back(lava_frame(f, a, b));
  return frames;
}

std::vector<eng::Image> make_glitter_frames() {
  const int N = 64;
  struct Spark {
    float x, y, phase, size;
  };
  // The sparks are placed once, before any frame is painted, so they twinkle in place rather than
  // jump about.
  eng::Rng rng(0x611770);
  std::vector<Spark> sparks;
  // Denser along the middle of the strip, fading out towards its sides and ends.
  while (sparks.size() < 70) {
    float x = float(rng.next_unit()) * N, y = float(rng.next_unit()) * N;
    float across = (x - N / 2.f) / (N / 2.f);
    // Rejection sampling on the distance from the middle column: a spark there is always kept, one
    // halfway to the side about 47% of the time, one at the side about 5%.
    if (rng.next_unit() > std::exp(-across * across * 3.f)) continue;
    sparks.push_back(Spark{x, y, float(rng.next_unit()), 0.6f + float(rng.next_unit())});
  }
  std::vector<Image> frames;
  for (int f = 0; f < kGlitterFrames; ++f) {
    // Black adds nothing under additive blending, so only the sparks show.
    Canvas tile(N, N, Rgbaf{0, 0, 0, 1});
    for (const Spark& s : sparks) {
      // Each spark is lit for at most half the loop, while its sine is positive; its phase shifts
      // that moment so that they do not all flash together. Squaring shortens the flash.
      float b = std::sin(2 * kPi * (f / float(kGlitterFrames) + s.phase));
      b = b > 0 ? b * b : 0;
      if (b <= 0.02f) continue;
      const int cx = int(s.x), cy = int(s.y);
      const Rgbaf warm{1.f, 0.96f, 0.82f, 1.f};
      auto add = [&](int x, int y, float k) {
        if (x < 0 || y < 0 || x >= N || y >= N) return;
        // Black towards the border, so the quad edges never show under additive blending.
        k *= std::clamp(std::min(std::min(x, N - 1 - x), std::min(y, N - 1 - y)) / 6.f, 0.f, 1.f);
        Rgbaf& p = tile.at(x, y);
        // Overlapping sparks add up, so each channel is capped at 1.
        p = Rgbaf{std::min(1.f, p.r + warm.r * k), std::min(1.f, p.g + warm.g * k), std::min(1.f, p.b + warm.b * k), 1.f};
      };
      add(cx, cy, b);
      // Four arms make a small cross, fading with distance. Sizes from 0.6 to just under 1.6 give
      // arms of 1 to 3 pixels, which may leave the tile and are then dropped by add.
      for (int r = 1; r <= int(1 + s.size * 1.5f); ++r) {
        float k = b * 0.55f / r;
        add(cx + r, cy, k), add(cx - r, cy, k), add(cx, cy + r, k), add(cx, cy - r, k);
      }
    }
    frames.push_back(tile.image());
  }
  return frames;
}

eng::Image make_sea_bed() {
  const int N = 128;
  eng::TileNoise ripples(0x5EBED01, 8, 8, 2, N, N), patches(0x5EBED02, 8, 8, 2, N, N);
  eng::Rng rng(0x5EBED03);
  Canvas tile(N, N);
  const Rgbaf sand = hex(0xcbbb88), dark = hex(0xa49468), weed = hex(0x4e6e3a), far = hex(kSeaBedFar);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Slanted sand ripples: the sine changes mostly along x, and the noise added to its phase
      // makes the lines wander.
      float w = std::sin(x * 0.42f + y * 0.12f + ripples.at(x, y) * 7.f);
      Rgbaf col = mix(dark, sand, 0.55f + 0.35f * w);
      float p = patches.at(x, y);
      if (p > 0.7f) col = mix(col, weed, smoothstep(0.7f, 0.8f, p) * 0.8f);
      col = lit(col, 0.95f + 0.1f * float(rng.next_unit()));
      // Fade to the far ring's colour at the border so the two meet without a seam.
      float e = std::min(std::min(x, N - 1 - x), std::min(y, N - 1 - y)) / 16.f;
      // At the outermost pixel e is 0 and the far colour stands alone; from 16 pixels inwards the
      // sand shows unmixed.
      tile.put(x, y, mix(far, col, smoothstep(0.f, 1.f, e)));
    }
  for (int i = 0; i < 40; ++i) {  // pebbles
    // Pebbles are painted after the fade, so they start at least 16 pixels from the border;
    // nearer, they would stand out against the far colour.
    int x = int(rng.irandom_range(16, N - 17)), y = int(rng.irandom_range(16, N - 17));
    Rgbaf peb = lit(hex(0x8a8478), 0.8f + 0.5f * float(rng.next_unit()));
    tile.put(x, y, peb), tile.put(x + 1, y, lit(peb, 0.85f)), tile.put(x, y + 1, lit(peb, 0.7f));
  }
  return tile.image();
}

eng::Image make_sea_bed_far() {
  const int N = 64;
  eng::TileNoise n(0x5EBED04, 2, 2, 2, N, N);
  Canvas tile(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) tile.put(x, y, lit(hex(kSeaBedFar), 0.97f + 0.06f * n.at(x, y)));
  return tile.image();
}

eng::Image make_ground() {
  const int N = 64;
  Canvas tile(N, N);
  eng::Rng rng(0x6A0D);
  auto unit_draw = [&rng] { return float(rng.next_unit()); };
  // The noise seed, the grain and the gravel all draw from one generator, so adding, removing or
  // reordering a draw changes everything painted after it.
  eng::TileNoise n(rng.next_u64(), 8, 8, 3, N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      tile.put(x, y, lit(mix(hex(0x4e4034), hex(0x6e5c48), n.at(x, y)), 0.92f + 0.16f * unit_draw()));
  for (int i = 0; i < 60; ++i) {  // gravel
    int x = int(unit_draw() * N), y = int(unit_draw() * N);
    Rgbaf p = lit(hex(0x8a7e70), 0.75f + 0.45f * unit_draw());
    // Each stone is 2 by 2 pixels, brightest at (x, y) and darkest at the opposite corner, which
    // makes it look raised.
    tile.put(x, y, p), tile.put(x + 1, y, lit(p, 0.9f)), tile.put(x, y + 1, lit(p, 0.75f)), tile.put(x + 1, y + 1, lit(p, 0.6f));
  }
  return tile.image();
}

void register_world_textures() {
  eng::register_background_generator(kBgBlockAtlas, "tex_blocks", [] { return make_block_atlas(); });
  eng::register_background_generator(kBgGround, "tex_ground", [] { return make_ground(); });
  auto sprite = [](std::vector<Image> frames) {
    eng::SpriteDef d;
    d.frames = std::move(frames);
    return d;
  };
  // The helper is captured by value: it is a local of this function, and a reference would dangle
  // if the engine ran the generator after the return.
  eng::register_sprite_generator(kSprSea, "spr_sea", [sprite] { return sprite(make_sea_frames()); });
  eng::register_sprite_generator(kSprLava, "spr_lava", [sprite] { return sprite(make_lava_frames()); });
  eng::register_sprite_generator(kSprSeaBed, "spr_sea_bed", [sprite] { return sprite({make_sea_bed()}); });
  eng::register_sprite_generator(kSprSeaBedFar, "spr_sea_bed_far", [sprite] { return sprite({make_sea_bed_far()}); });
  eng::register_sprite_generator(kSprGlitter, "spr_glitter", [sprite] { return sprite(make_glitter_frames()); });
}
