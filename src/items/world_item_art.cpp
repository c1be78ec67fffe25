/*
 * Computes the block and item sprites pixel by pixel and assembles the sound recipes from synth
 * layers. The cracks are laid out once as segments with a time of birth, and each frame draws the
 * same list up to its own progress, so a later stage extends the earlier one. Variation comes from
 * hash_unit on fixed indices, with no state between calls. Registration passes the sprites as
 * generator lambdas, while the sound recipes are built on the spot.
 */
#include "items/world_item_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/mathx.h"

namespace {

using eng::Image;
using eng::Rgba;
using eng::rgba;

// The ends are fractional image pixels with y counted downward; each segment of a branch starts
// where the one before it ended.
struct CrackSegment {
  double x0, y0, x1, y1;
  double born;  // progress 0..1 at which the segment appears
};

// One branch of the crack: `steps` short strides from (x, y), turning a little at each.
void grow_branch(std::vector<CrackSegment>& out, double x, double y, double heading, int steps, double born,
                 double span, std::uint32_t id, int depth) {
  // The starting direction is kept because every stride is pulled back toward it.
  const double base = heading;
  for (int j = 0; j < steps; ++j) {
    // Each stride turns a little, and the path keeps to its general direction.
    heading += (eng::hash_unit(j, 0, id) - 0.5) * 44;
    // Removes a quarter of the deviation. With turns of at most 22 degrees the deviation stays
    // below 66, since 0.75 * (66 + 22) = 66, so a branch cannot curl back on itself.
    heading = base + (heading - base) * 0.75;
    const double len = 1.3 + eng::hash_unit(j, 0, id + 101) * 0.8;
    const double nx = x + eng::dcos(heading) * len, ny = y - eng::dsin(heading) * len;
    // Births are spread evenly over `span`. Branch 4 starts at 0.22, and its last stride of 14 is
    // born at 0.22 + 0.72 * 13 / 14, about 0.89.
    const double t = born + span * j / steps;
    out.push_back({x, y, nx, ny, t});
    // Only main branches fork, which limits the recursion to one level. Strides 4, 8 and 11 send
    // out twigs of 7, 8 and 8 strides.
    if (depth == 0 && (j == 4 || j == 8 || j == 11)) {
      const double side = eng::hash_unit(j, 0, id + 7) < 0.5 ? -1 : 1;
      // The twig leaves 40 to 60 degrees to one side, a little after its parent stride. Its own id
      // keeps it from repeating the parent's turns.
      grow_branch(out, nx, ny, heading + side * (40 + 20 * eng::hash_unit(j, 0, id + 9)), 6 + j / 4, t + 0.08,
                  span * 0.45, id * 31 + std::uint32_t(j), depth + 1);
    }
    x = nx, y = ny;
  }
}

// Every crack of the face with its time of appearance. Branch 0 starts at once, so the first stage
// already shows a hairline.
std::vector<CrackSegment> crack_segments() {
  std::vector<CrackSegment> segs;
  constexpr int kBranches = 5;
  for (int i = 0; i < kBranches; ++i) {
    // Five branches 72 degrees apart, each shifted by up to 20, so neighbours still start at least
    // 32 degrees apart.
    const double heading = 72.0 * i + (eng::hash_unit(i, 0, 900) - 0.5) * 40;
    grow_branch(segs, 16, 16, heading, 14, 0.055 * i, 0.72, 1000 + std::uint32_t(i), 0);
  }
  return segs;
}

// Works in two passes: the segments are first stamped into an age map, then the map is coloured.
// Overlapping segments therefore do not add up their opacity.
Image crack_frame(const std::vector<CrackSegment>& segs, double p) {
  const int n = kCrackSize;
  std::vector<double> age(std::size_t(n * n), -1);  // age of the crack at a pixel; -1 none
  for (const CrackSegment& s : segs) {
    if (s.born > p) continue;
    const double a = p - s.born;
    const double len = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    // About four samples per pixel of length, so no pixel along the line is skipped; a stride of 2
    // pixels gets 8.
    const int samples = std::max(2, int(len * 4));
    for (int k = 0; k <= samples; ++k) {
      const double u = double(k) / samples;
      const int px = int(std::floor(s.x0 + (s.x1 - s.x0) * u)), py = int(std::floor(s.y0 + (s.y1 - s.y0) * u));
      // Old cracks widen from one pixel to two.
      const int w = a > 0.3 ? 1 : 0;
      // Widening goes to the right past age 0.3 and also downward past 0.5, so an old crack is
      // stamped in 2 by 2 blocks.
      for (int dy = 0; dy <= (a > 0.5 ? w : 0); ++dy)
        for (int dx = 0; dx <= w; ++dx) {
          const int x = px + dx, y = py + dy;
          if (x < 0 || y < 0 || x >= n || y >= n) continue;
          double& cell = age[std::size_t(y * n + x)];
          // Where cracks cross, the larger value wins. The widened pixels count as 0.6 of the age
          // and so stay lighter than the core.
          cell = std::max(cell, (dx == 0 && dy == 0) ? a : a * 0.6);
        }
    }
  }
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double a = age[std::size_t(y * n + x)];
      // Opacity starts at 0.55 and reaches its cap of 0.95 at age 0.5.
      if (a >= 0) img.set(x, y, rgba(0x120D08, std::min(0.95, 0.55 + a * 0.8)));
    }
  // Late stages: chips flake off beside the cracks, until the face is shattered.
  if (p > 0.7) {
    // Frame 25 is the first to get here, as 25 / 35 is about 0.71 while 24 / 35 is about 0.69.
    const double chip = (p - 0.7) / 0.3;  // 0..1
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Tests the age map and not the image, so chips cannot seed further chips and stay within
        // two pixels of a crack.
        if (age[std::size_t(y * n + x)] >= 0) continue;
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) {
            const int xx = x + dx, yy = y + dy;
            near = xx >= 0 && yy >= 0 && xx < n && yy < n && age[std::size_t(yy * n + xx)] >= 0;
          }
        // The hash of a pixel is the same in every frame while the threshold rises to 0.6, so a
        // chip that has come off does not grow back.
        if (near && eng::hash_unit(x, y, 5) < chip * 0.6)
          img.set(x, y, rgba(0x2A2018, 0.3 + 0.25 * chip));
      }
  }
  return img;
}

Image cloth_frame() {
  Image img(32, 32);
  // A folded tunic: body, sleeves and a belt, with a light edge.
  for (int y = 4; y < 29; ++y)
    for (int x = 3; x < 29; ++x) {
      const bool sleeve = y < 13 && (x < 9 || x > 22);
      const bool body = x >= 9 && x <= 22;
      const bool neck = y < 7 && x >= 13 && x <= 18;
      if (!(sleeve || body) || neck) continue;
      Rgba c = rgba(0x5C6A78, 1);
      // Later colours overwrite earlier ones: cloth, weave, belt, buckle. Reordering these lines
      // would hide the belt or its buckle.
      if ((x + y) % 6 == 0) c = rgba(0x6E7C8A, 1);  // weave
      if (y >= 18 && y <= 20 && body) c = rgba(0x6B4A26, 1);
      if (y == 19 && (x == 15 || x == 16)) c = rgba(0xD8B04A, 1);  // buckle
      img.set(x, y, c);
    }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Only alpha is tested and edge pixels stay opaque, so recolouring in place does not disturb
      // later tests. The tunic keeps clear of the border, so the neighbours read here lie inside
      // the image.
      if (img.get(x, y).a == 0) continue;
      if (img.get(x - 1, y).a == 0 || img.get(x, y - 1).a == 0) img.set(x, y, rgba(0x9AA8B4, 1));
      else if (img.get(x + 1, y).a == 0 || img.get(x, y + 1).a == 0) img.set(x, y, rgba(0x2C343C, 1));
    }
  return img;
}

Image glow_frame() {
  constexpr int n = 32;
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from pixel centres to the nearest side, which makes the glow square and not
      // round.
      const double ex = std::min(x + 0.5, n - x - 0.5), ey = std::min(y + 0.5, n - y - 0.5);
      const double edge = std::min(ex, ey) / (n / 2.0);  // 0 at the rim, 1 at the centre
      // A corner pixel has edge 0.5 / 16 and alpha of about 0.95; the four middle pixels have 15.5
      // / 16 and about 0.15.
      img.set(x, y, rgba(0xFFFFFF, 0.15 + 0.85 * std::pow(1 - edge, 2)));
    }
  return img;
}

}  // namespace

int crack_image(double build_rt) {
  if (!(build_rt > 0)) return 0;  // also NaN
  // Clamped while still a double, so a huge or infinite progress is cut to 35 before the cast to
  // int.
  return int(std::min(std::round(build_rt), double(kCrackFrames - 1)));
}

std::vector<Image> crack_frames() {
  const std::vector<CrackSegment> segs = crack_segments();
  std::vector<Image> frames;
  frames.reserve(kCrackFrames);
  // Dividing by 35 puts the first frame at progress 0 and the last at exactly 1.
  for (int k = 0; k < kCrackFrames; ++k) frames.push_back(crack_frame(segs, double(k) / (kCrackFrames - 1)));
  return frames;
}

std::vector<Image> cloth_frames() { return {cloth_frame()}; }
std::vector<Image> glow_frames() { return {glow_frame()}; }

eng::Recipe place_sound() {
  eng::Recipe r = eng::synth_thud(1.25f);
  r.seed = 0x9A1C;
  return r;
}

eng::Recipe pop_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x90B;
  r.layers.push_back({.wave = Wave::Sine, .freq = 520, .freq_end = 160, .duration = 0.09f, .volume = 0.7f,
                      .env = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.3f, .release = 0.03f}});
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.14f, .volume = 0.45f,
                      .env = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.25f, .release = 0.05f},
                      .cutoff = 3200, .cutoff_end = 600});
  r.layers.push_back({.wave = Wave::Crackle, .freq = 90, .start = 0.02f, .duration = 0.16f, .volume = 0.3f});
  return r;
}

eng::Recipe blue_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0xB1E;
  const float notes[] = {660, 880, 1320};
  // The notes start 0.07 apart but last 0.55, so they ring together as a chord; the triangle layer
  // enters with the third.
  for (int k = 0; k < 3; ++k)
    r.layers.push_back({.wave = Wave::Sine, .freq = notes[k], .freq_end = notes[k] * 1.01f,
                        .start = 0.07f * static_cast<float>(k), .duration = 0.55f, .volume = 0.4f,
                        .env = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.3f, .release = 0.3f}});
  r.layers.push_back({.wave = Wave::Triangle, .freq = 1980, .start = 0.14f, .duration = 0.4f, .volume = 0.12f,
                      .env = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.2f, .release = 0.25f}});
  return r;
}

eng::Recipe cloth_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0xC107;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.16f, .volume = 0.35f,
                      .env = {.attack = 0.03f, .decay = 0.06f, .sustain = 0.4f, .release = 0.06f}, .cutoff = 1800,
                      .cutoff_end = 900});
  // The rising chirp starts at 0.05 and ends at 0.12, inside the 0.16 of the noise.
  r.layers.push_back({.wave = Wave::Sine, .freq = 700, .freq_end = 1050, .start = 0.05f, .duration = 0.07f,
                      .volume = 0.35f, .env = {.attack = 0.003f, .decay = 0.03f, .sustain = 0.4f, .release = 0.02f}});
  return r;
}

eng::Recipe text_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x7E47;
  // 900, then 1200, the second starting 0.02 after the first has run its duration.
  for (int k = 0; k < 2; ++k)
    r.layers.push_back({.wave = Wave::Triangle, .freq = 900.0f + 300.0f * static_cast<float>(k),
                        .start = 0.08f * static_cast<float>(k), .duration = 0.06f, .volume = 0.45f,
                        .env = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.5f, .release = 0.02f}});
  return r;
}

void register_world_item_art() {
  eng::register_sprite_generator(kSprCrack, "spr_crack", [] { return eng::SpriteDef{crack_frames(), 0, 0}; });
  eng::register_sprite_generator(kSprCloth, "spr_cloth", [] { return eng::centred_sprite(cloth_frames()); });
  eng::register_sprite_generator(kSprBlockGlow, "spr_block_glow", [] { return eng::centred_sprite(glow_frames()); });
  eng::sound_add(kSndPlace, "sfxPlace", place_sound());
  eng::sound_add(kSndPop, "sfxPop", pop_sound());
  eng::sound_add(kSndBlue, "blueSfx", blue_sound());
  eng::sound_add(kSndCloth, "clothSfx", cloth_sound());
  eng::sound_add(kSndText, "sfx_text", text_sound());
}
