#pragma once
// RGBA images in memory and the small painting kit every art generator uses.
//
// Public API
//   struct Rgba { r, g, b, a }             rgba(colour 0xRRGGBB, alpha 0..1), rgba(r, g, b, a)
//   struct Image { int w, h; std::vector<uint8_t> rgba; }   rows top first, 4 bytes a pixel
//     Image(w, h, fill)        empty()         in(x, y)
//     get(x, y) / set(x, y, c) / blend(x, y, c)   outside the image: transparent / ignored
//     fill(c)  rect(x, y, w, h, c, blend)  rect_outline(...)  disc(cx, cy, r, c)  circle(cx, cy, r, c)
//     line(x0, y0, x1, y1, c)  gradient_v(x, y, w, h, top, bottom)  gradient_radial(cx, cy, r, inner, outer)
//     noise(seed, cell, a, b)  (value noise between colours a and b; deterministic from the seed)
//     outline(c)               (paints c on transparent pixels that touch an opaque one)
//     scaled(nw, nh)           (nearest)        sub(x, y, w, h)       blit(src, dx, dy, blend)
//     flip_vertical()
//   line_points(x0, y0, x1, y1, plot)   calls plot(x, y) for every pixel of a straight line, both ends in
//   value_noise(x, y, seed)   smooth noise 0..1 on a unit lattice
//   checker_image(w, h, cell, a, b)   the missing-asset placeholder uses magenta/black
//   image_load(path) / image_decode(bytes)   PNG only; empty on failure, for any other format and for an
//     image wider or taller than kMaxImageSide (refused before any pixel memory is asked for)
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A few damaged header bytes could otherwise ask for gigabytes; the game's largest image is far smaller.
inline constexpr int kMaxImageSide = 4096;

// Bresenham: every pixel from (x0, y0) to (x1, y1), ends included, in order.
template <class Plot>
void line_points(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
  const int dy = -(y1 > y0 ? y1 - y0 : y0 - y1), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// colour is 0xRRGGBB; alpha is clamped to 0..1.
Rgba rgba(uint32_t colour, double alpha = 1.0);
constexpr Rgba rgba(int r, int g, int b, int a = 255) {
  return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4 bytes, row 0 is the top row

  Image() = default;
  Image(int width, int height, Rgba fill_with = {});

  bool empty() const { return w <= 0 || h <= 0; }
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  void blend(int x, int y, Rgba c);  // source over

  void fill(Rgba c);
  void rect(int x, int y, int rw, int rh, Rgba c, bool blend_it = false);
  void rect_outline(int x, int y, int rw, int rh, Rgba c);
  void disc(double cx, double cy, double r, Rgba c);    // filled, blended
  void circle(double cx, double cy, double r, Rgba c);  // one-pixel ring
  void line(int x0, int y0, int x1, int y1, Rgba c);
  void gradient_v(int x, int y, int rw, int rh, Rgba top, Rgba bottom);
  void gradient_radial(double cx, double cy, double r, Rgba inner, Rgba outer);
  // Value noise over the whole image, `cell` pixels per lattice step, mixing a (0) to b (1).
  void noise(uint32_t seed, double cell, Rgba a, Rgba b);
  void outline(Rgba c);
  Image scaled(int nw, int nh) const;
  Image sub(int x, int y, int sw, int sh) const;
  void blit(const Image& src, int dx, int dy, bool blend_it = true);
  void flip_vertical();
};

// Smooth value noise in 0..1; the same (x, y, seed) always gives the same value.
double value_noise(double x, double y, uint32_t seed);
Rgba mix(Rgba a, Rgba b, double t);
Image checker_image(int w, int h, int cell, Rgba a, Rgba b);
Image image_load(const std::string& path);
Image image_decode(const std::vector<uint8_t>& bytes);

}  // namespace eng
