#include "models/skin_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "items/item_art_paint.h"

namespace skin_paint {

using eng::Image;
using eng::rgba;
using item_art::blend_rgb;

eng::Rgba tone(uint32_t c, double k) {
  return rgba(k < 0 ? blend_rgb(c, 0x000000, -k) : blend_rgb(c, 0xFFFFFF, k));
}

Image cloth(uint32_t c, uint32_t seed) {
  Image img(N, N);
  img.noise(seed, 4, tone(c, -0.08), tone(c, 0.08));
  return img;
}

Image scales(uint32_t top, uint32_t bottom, uint32_t seed, int cell) {
  Image img(N, N);
  cell = std::max(cell, 2);
  const double rise = cell * 0.6, radius = cell * 0.62;
  for (int y = 0; y < N; ++y) {
    const uint32_t row_c = blend_rgb(top, bottom, double(y) / (N - 1));
    for (int x = 0; x < N; ++x) {
      // The scale that shows is the lowest row's whose round lower edge covers the pixel; it is lit
      // toward its middle and dark along its rim. Rows and columns wrap, so the hide tiles.
      double k = -0.3;
      const int ry = int(y / rise);
      for (int r = ry + 1; r >= ry - 1; --r) {
        const double cy = r * rise, shift = (r % 2 != 0) * cell / 2.0;
        const int c = int(std::floor((x - shift) / cell + 0.5));
        const double cx = c * cell + shift, d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
        if (d > 1 || y + 0.5 < cy - radius * 0.2) continue;
        const double jitter = 0.1 * (eng::hash_unit(((c % 64) + 64) % 64, r, seed) - 0.5);
        k = d > 0.8 ? -0.28 : 0.1 - 0.2 * d + jitter;
        break;
      }
      k += 0.05 * (item_art::speck(x, y, seed + 1) - 0.5);
      img.set(x, y, tone(row_c, k));
    }
  }
  return img;
}

void eye(Image& img, int x, int y, int r, uint32_t iris) {
  img.disc(x + 0.5, y + 0.5, r + 1.2, rgba(0x1A120C));
  img.disc(x + 0.5, y + 0.5, r, rgba(iris));
  img.disc(x - r * 0.3 + 0.5, y - r * 0.3 + 0.5, std::max(0.8, r * 0.35), rgba(blend_rgb(iris, 0xFFFFFF, 0.5)));
  img.rect(x, y - r + 1, 1, 2 * r - 1, rgba(0x080604));
}

void nostrils(Image& img, int y, uint32_t hide) {
  for (int x : {N / 3 - 2, 2 * N / 3 - 1}) img.rect(x, y, 3, 2, tone(hide, -0.7));
}

Image teeth(uint32_t ivory) {
  Image img(N, N);
  constexpr int kTeeth = 4;
  constexpr double kW = double(N) / kTeeth, kReach = 0.65 * N;  // each tooth spans 65% of the strip
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Rising teeth centred on (t + 0.5) kW, hanging ones on the gaps t kW between them.
      const double f = std::fmod(x + 0.5, kW) / kW;
      const double rise = std::abs(f - 0.5) * 2, hang = 1 - rise;  // 0 at a tooth's centre line
      const double up = (N - 1 - y) / kReach, down = y / kReach;   // 0 at the gum, 1 at the tip
      double grown = -1;
      if (up < 1 && rise < 0.85 * (1 - up)) grown = up;
      if (down < 1 && hang < 0.85 * (1 - down)) grown = down;
      if (grown < 0) continue;
      img.set(x, y, tone(ivory, -0.35 + 0.45 * grown));
    }
  return img;
}

Image horn(uint32_t root, uint32_t tip, uint32_t seed) {
  Image img(N, N);
  for (int y = 0; y < N; ++y) {
    const uint32_t c = blend_rgb(root, tip, double(y) / (N - 1));
    const bool ring = (y + int(3 * eng::hash_unit(0, y / 5, seed))) % 5 == 0;
    for (int x = 0; x < N; ++x) {
      const double side = std::abs(x - N / 2.0) / (N / 2.0);  // rounded across its width
      img.set(x, y, tone(c, (ring ? -0.18 : 0.08) - 0.2 * side * side + 0.05 * (item_art::speck(x, y, seed) - 0.5)));
    }
  }
  return img;
}

Image mouth(uint32_t c) {
  Image img(N, N);
  img.noise(5101, 3, tone(c, -0.1), tone(c, 0.1));
  for (int y = 3; y < N; y += 5) img.rect(0, y, N, 1, tone(c, -0.3));
  img.rect(N / 2, 0, 1, N, tone(c, -0.25));
  return img;
}

Image membrane(uint32_t c, bool outer, uint32_t seed) {
  Image img(N, N);
  for (int y = 0; y < N; ++y) {
    const double v = (y + 0.5) / N;
    double reach = outer ? 1.0 - 0.9 * v : 1.0;  // the outer panel narrows to its tip
    reach -= 0.16 * std::abs(std::sin(v * std::numbers::pi * 3));  // the scallops between the fingers
    for (int x = 0; x < N; ++x) {
      const double u = (x + 0.5) / N;
      if (u > reach && x > 2) continue;
      const double vein = std::abs(std::sin((u * 1.3 + v) * std::numbers::pi * 3));
      double k = 0.12 * (item_art::speck(x / 2, y / 2, seed) - 0.5) - 0.15 * u;
      if (vein < 0.12) k -= 0.3;
      if (x <= 2) k = -0.4;  // the bone along the leading edge
      img.set(x, y, tone(c, k));
    }
  }
  return img;
}

}  // namespace skin_paint
