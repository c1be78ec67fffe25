#include "world/sky_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/synth.h"

namespace {

using eng::Image;
using eng::Rgba;

using eng::smoothstep;

// The sky's fractal noises seed each octave on its own.
constexpr auto kFbm = eng::TileNoise::Seeding::PerOctave;
using eng::to_byte;

// ---- dome -------------------------------------------------------------------------------------

constexpr int kDomeW = 256, kDomeH = 128;

Rgba dome_colour(double v) {
  // v runs from the zenith (0) through the horizon (0.5) to the nadir (1).
  const Rgba zenith = eng::rgba(34, 92, 192), mid = eng::rgba(92, 152, 226), horizon = eng::rgba(232, 240, 248);
  const Rgba below = eng::rgba(242, 244, 244), nadir = eng::rgba(160, 182, 206);
  if (v < 0.5) {
    const double t = v / 0.5;
    return t < 0.55 ? eng::mix(zenith, mid, smoothstep(0.0, 0.55, t))
                    : eng::mix(mid, horizon, std::pow((t - 0.55) / 0.45, 1.3));
  }
  const double t = (v - 0.5) / 0.5;
  return t < 0.15 ? eng::mix(horizon, below, t / 0.15) : eng::mix(below, nadir, (t - 0.15) / 0.85);
}

// ---- clouds -----------------------------------------------------------------------------------

struct CloudLook {
  int number;
  bool pixel;
  int size;              // picture side in pixels
  int px, py;            // base lattice (wider py stretches the clouds across)
  uint64_t seed;
  double cover_lo, cover_hi;  // density range that fades from clear to solid
  double max_alpha;
  Rgba light, dark;      // thin and thick parts
};

constexpr Rgba kCloudWhite = eng::rgba(252, 252, 255), kCloudGrey = eng::rgba(184, 194, 210);
constexpr Rgba kSmokeLight = eng::rgba(120, 46, 26), kSmokeDark = eng::rgba(42, 16, 14);

// Three skies of the normal lands (fair, broken, streaked) and the arena's smoke, each twice: the
// pixel version cuts hard at the middle of the HD version's soft edge, so both cover alike.
const CloudLook kClouds[] = {
    {2, false, 256, 4, 4, 21, 0.52, 0.68, 0.95, kCloudWhite, kCloudGrey},
    {3, true, 32, 4, 4, 21, 0.6, 0.61, 0.92, kCloudWhite, kCloudGrey},
    {4, false, 256, 3, 3, 43, 0.44, 0.62, 0.95, kCloudWhite, kCloudGrey},
    {5, true, 32, 3, 3, 43, 0.53, 0.54, 0.92, kCloudWhite, kCloudGrey},
    {6, false, 256, 3, 5, 67, 0.47, 0.66, 0.9, kCloudWhite, kCloudGrey},
    {7, true, 32, 3, 5, 67, 0.56, 0.57, 0.88, kCloudWhite, kCloudGrey},
    {8, false, 256, 3, 3, 89, 0.38, 0.62, 0.85, kSmokeLight, kSmokeDark},
    {9, true, 32, 3, 3, 89, 0.5, 0.51, 0.85, kSmokeLight, kSmokeDark},
};

const CloudLook* cloud_look(int number) {
  for (const CloudLook& c : kClouds)
    if (c.number == number) return &c;
  return nullptr;
}

}  // namespace

Image make_sky_dome() {
  Image img(kDomeW, kDomeH);
  // Faint high haze, stretched along the width; it wraps around the dome.
  const eng::TileNoise haze(0x5C1D0E, 6, 12, 4, 1, 1, kFbm);
  for (int y = 0; y < kDomeH; ++y) {
    const double v = (y + 0.5) / kDomeH;
    const Rgba base = dome_colour(v);
    // Haze only between high up and just above the horizon.
    const double band = smoothstep(0.12, 0.3, v) * (1 - smoothstep(0.42, 0.5, v));
    for (int x = 0; x < kDomeW; ++x) {
      const double u = (x + 0.5) / kDomeW;
      const double h = smoothstep(0.5, 0.75, haze.at(u, v)) * band * 0.3;
      img.set(x, y, eng::mix(base, eng::rgba(244, 248, 255), h));
    }
  }
  return img;
}

Image make_night_sky() {
  constexpr int kSide = 512;
  Image img(kSide, kSide, eng::rgba(0, 0, 0, 0));
  // A faint veil of the galaxy across the tile, then the stars over it.
  const eng::TileNoise veil(0x7A11, 3, 3, 4, 1, 1, kFbm);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double n = veil.at((x + 0.5) / kSide, (y + 0.5) / kSide);
      const double a = smoothstep(0.55, 0.8, n) * 0.22;
      if (a > 0) img.set(x, y, eng::rgba(120, 130, 190, static_cast<int>(a * 255)));
    }
  eng::Rng rng(0x57A25);
  constexpr int kStars = 420;
  constexpr Rgba kTints[] = {eng::rgba(255, 255, 255), eng::rgba(210, 225, 255), eng::rgba(255, 240, 210),
                             eng::rgba(255, 250, 240)};
  auto put = [&](int x, int y, Rgba c, double a) {
    x = ((x % kSide) + kSide) % kSide;
    y = ((y % kSide) + kSide) % kSide;
    Rgba s = c;
    s.a = to_byte(a * 255);
    img.blend(x, y, s);
  };
  for (int i = 0; i < kStars; ++i) {
    const int x = static_cast<int>(rng.below(kSide)), y = static_cast<int>(rng.below(kSide));
    const Rgba c = kTints[rng.below(std::size(kTints))];
    // Most stars are faint; a few are bright and get a small cross of light.
    const double mag = rng.next_unit();
    const double a = 0.35 + 0.65 * mag * mag;
    put(x, y, c, a);
    if (mag > 0.85) {
      put(x + 1, y, c, a * 0.45);
      put(x - 1, y, c, a * 0.45);
      put(x, y + 1, c, a * 0.45);
      put(x, y - 1, c, a * 0.45);
    }
  }
  return img;
}

Image make_sun(bool pixel) {
  if (pixel) {
    // A blocky sun drawn with normal blending: a pale core, a golden ring, clear around it.
    constexpr int kSide = 24;
    Image img(kSide, kSide, eng::rgba(0, 0, 0, 0));
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double d = std::hypot(x - 11.5, y - 11.5);
        if (d < 3.3)
          img.set(x, y, eng::rgba(255, 252, 224));
        else if (d < 4.6)
          img.set(x, y, eng::rgba(255, 218, 112));
        else if (d < 5.8)
          img.set(x, y, eng::rgba(246, 166, 58, 150));
      }
    return img;
  }
  // Light on black for additive drawing: a white core inside a wide warm halo.
  constexpr int kSide = 128;
  Image img(kSide, kSide, eng::rgba(0, 0, 0));
  const double c = (kSide - 1) / 2.0, half = kSide / 2.0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - c, y - c) / half;  // 0 centre, 1 at the middle of an edge
      const double core = 1 - smoothstep(0.16, 0.21, d);
      const double halo = std::exp(-d * 6.0) * (1 - smoothstep(0.8, 1.0, d));
      const double k = std::min(1.0, core + halo * 0.9);
      img.set(x, y, eng::rgba(to_byte(255 * k), to_byte(250 * k), to_byte((215 + 40 * core) * k)));
    }
  return img;
}

Image make_moon(bool pixel) {
  // Both moons are light on black for additive drawing.
  if (pixel) {
    constexpr int kSide = 24;
    const eng::TileNoise craters(0x300, 8, 8);
    Image img(kSide, kSide, eng::rgba(0, 0, 0));
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double d = std::hypot(x - 11.5, y - 11.5);
        if (d >= 5.3) continue;
        const bool pit = craters.at(x / double(kSide), y / double(kSide)) > 0.64;
        const bool rim = d > 4.3;
        img.set(x, y, pit ? eng::rgba(150, 156, 172) : (rim ? eng::rgba(186, 192, 206) : eng::rgba(226, 230, 240)));
      }
    return img;
  }
  constexpr int kSide = 128;
  Image img(kSide, kSide, eng::rgba(0, 0, 0));
  const double c = (kSide - 1) / 2.0, half = kSide / 2.0;
  const eng::TileNoise maria(0x3001, 4, 4, 4, 1, 1, kFbm);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - c, y - c) / half;
      const double disc = 1 - smoothstep(0.36, 0.4, d);
      const double halo = std::exp(-(d - 0.38) * 9.0) * 0.16 * (1 - disc) * (1 - smoothstep(0.8, 1.0, d));
      const double m = maria.at(x / double(kSide), y / double(kSide));
      const double shade = 0.78 + 0.22 * (1 - smoothstep(0.45, 0.7, m)) - 0.08 * d;
      const double k = disc * shade + halo;
      img.set(x, y, eng::rgba(to_byte(222 * k), to_byte(228 * k), to_byte(240 * k)));
    }
  return img;
}

Image make_sky_glow() {
  // A wide, low band of light around the horizon, fading to black at every edge.
  constexpr int kW = 128, kH = 96;
  Image img(kW, kH, eng::rgba(0, 0, 0));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double u = (x + 0.5) / kW - 0.5, v = (y + 0.5) / kH - 0.55;
      const double e = (u / 0.3) * (u / 0.3) + (v / 0.16) * (v / 0.16);
      const double edge = smoothstep(0, 0.08, 0.5 - std::abs(u)) * smoothstep(0, 0.08, 0.5 - std::abs(v + 0.05));
      const double k = std::exp(-e) * edge;
      img.set(x, y, eng::rgba(to_byte(255 * k), to_byte(255 * k), to_byte(255 * k)));
    }
  return img;
}

Image make_clouds(int number) {
  const CloudLook* look = cloud_look(number);
  if (!look) return {};
  const int n = look->size;
  Image img(n, n, eng::rgba(0, 0, 0, 0));
  const eng::TileNoise density(look->seed, look->px, look->py, look->pixel ? 3 : 5, 1, 1, kFbm);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = density.at((x + 0.5) / n, (y + 0.5) / n);
      const double a = smoothstep(look->cover_lo, look->cover_hi, d) * look->max_alpha;
      if (a <= 0) continue;
      Rgba c;
      if (look->pixel) {
        // Two tones, hard edges: the thick cores a step darker.
        c = d > look->cover_hi + 0.1 ? eng::mix(look->light, look->dark, 0.55) : look->light;
      } else {
        c = eng::mix(look->light, look->dark, smoothstep(look->cover_hi, look->cover_hi + 0.22, d));
      }
      c.a = to_byte(a * 255);
      img.set(x, y, c);
    }
  return img;
}

void register_sky_art() {
  eng::register_background_generator(kBgSkyDome, "tex_sky_dome", [] { return make_sky_dome(); });
  eng::register_background_generator(kBgNightSky, "tex_sky_night", [] { return make_night_sky(); });
  eng::register_background_generator(kBgSunPixel, "tex_sun_pixel", [] { return make_sun(true); });
  eng::register_background_generator(kBgSunHd, "tex_sun", [] { return make_sun(false); });
  eng::register_background_generator(kBgMoonHd, "tex_moon", [] { return make_moon(false); });
  eng::register_background_generator(kBgMoonPixel, "tex_moon_pixel", [] { return make_moon(true); });
  eng::register_background_generator(kBgGlow, "tex_sky_glow", [] { return make_sky_glow(); });
  static const char* const kCloudNames[] = {"tex_clouds_1",       "tex_clouds_1_pixel", "tex_clouds_2",
                                            "tex_clouds_2_pixel", "tex_clouds_3",       "tex_clouds_3_pixel",
                                            "tex_smoke",          "tex_smoke_pixel"};
  for (int number = kBgCloudsHd; number <= kBgCloudsHellPixel; ++number)
    eng::register_background_generator(number, kCloudNames[number - kBgCloudsHd],
                                       [number] { return make_clouds(number); });
  eng::sound_add(kSndLevelUp, kSndLevelUpName, eng::synth_level_up());
}
