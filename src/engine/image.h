#pragma once
// RGBA images in memory and the painting kit every art generator shares: a working colour with mix,
// brightness and ramps; one tiling value noise (fbm); masks (sets of pixels built from shapes) and a
// tiling canvas of working colours. All of it is deterministic: the same calls paint the same pixels.
//
// Image pixels are bytes, rows top first; reading outside an image gives transparent, writing there is
// ignored. Working colours are floats and may run past 0..1 while painting (a highlight lit 1.3 times);
// they are clamped only when they become bytes.
#include <cstdint>
#include <initializer_list>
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

class Mask;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// v rounded and clamped to 0..255.
uint8_t to_byte(double v);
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
  void fill(const Mask& m, Rgba c);  // c on every pixel of the mask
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

// Byte colours mixed a (t = 0) to b (t = 1); t is clamped to 0..1.
Rgba mix(Rgba a, Rgba b, double t);

// ---- working colours ----------------------------------------------------------------------------

// A colour with float channels, 0..1 when shown.
struct Rgbaf {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with alpha a.
Rgbaf hex(uint32_t rgb, float a = 1.f);
// x at t = 0, y at t = 1; t outside 0..1 runs on past the ends (colour and alpha alike).
Rgbaf mix(Rgbaf x, Rgbaf y, float t);
// Brightness times k; alpha stays.
inline Rgbaf lit(Rgbaf c, float k) { return Rgbaf{c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgbaf with_alpha(Rgbaf c, float a) { return Rgbaf{c.r, c.g, c.b, a}; }
// Clamped to bytes.
Rgba to_rgba(Rgbaf c);
uint32_t to_hex(Rgbaf c);  // 0xRRGGBB, alpha dropped

// One colour of a ramp, at position `at`.
struct RampStop {
  float at;
  Rgbaf colour;
};
// The colour at t along stops given in rising order: mixed between the two stops around t, the end
// colours before the first and after the last.
Rgbaf ramp(std::initializer_list<RampStop> stops, float t);

// 0 below e0, 1 above e1, a smooth S between (e0 > e1 runs the other way; e0 == e1 is a step).
float smoothstep(float e0, float e1, float x);
double smoothstep(double e0, double e1, double x);

// ---- noise --------------------------------------------------------------------------------------

// Value noise that tiles: random values on a px x py lattice that wraps, smoothly interpolated, so one
// period joins itself without a seam. With several octaves it is fractal: octave k has 2^k times the
// lattice and half the weight of the one before; the sum is scaled back to 0..1. at(x, y) takes positions
// in units of which `span_x` x `span_y` make one period (1 x 1: positions in periods; a picture's size:
// positions in pixels). The lattice values come from the engine's generator: one generator seeded with
// `seed` for every octave in turn (Seeding::Stream), or one per octave k seeded with seed * 7919 + k
// (Seeding::PerOctave), so the octaves of one seed do not depend on how many there are.
class TileNoise {
 public:
  enum class Seeding { Stream, PerOctave };
  TileNoise(uint64_t seed, int px, int py, int octaves = 1, double span_x = 1, double span_y = 1,
            Seeding seeding = Seeding::Stream);
  double at(double x, double y) const;  // 0..1

 private:
  struct Octave {
    int nx, ny;
    double weight;
    std::vector<double> v;
  };
  std::vector<Octave> octaves_;
  double span_x_, span_y_, total_ = 0;
};

// The same smooth value noise on an endless lattice of hashed values (it does not tile): 0..1, the
// same (x, y, seed) always giving the same value.
double value_noise(double x, double y, uint32_t seed);
// The lattice value of value_noise at a whole point: a fixed pseudo-random 0..1 for (x, y, seed).
double hash_unit(int x, int y, uint32_t seed);

// ---- masks and canvas ---------------------------------------------------------------------------

struct Pt {
  double x, y;
};

// How a mask or canvas treats positions off its edge.
enum class Edge {
  Clip,  // ignored when written, off when read
  Wrap,  // wrapped round, so what crosses an edge comes back on the other side and the picture tiles
};

// A w x h set of pixels. Each shape adds its pixels (on) or removes them (off); pixel (x, y) is covered
// when its centre (x + 0.5, y + 0.5) is inside. A clipping mask keeps `margin` pixels along each edge
// off (room for an outline).
class Mask {
 public:
  Mask(int w, int h, Edge edge = Edge::Clip, int margin = 0);

  int w() const { return w_; }
  int h() const { return h_; }
  bool at(int x, int y) const {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) return bits_[static_cast<size_t>(y) * w_ + x] != 0;
    return edge_ == Edge::Wrap && bits_[index(x, y)] != 0;
  }
  void put(int x, int y, bool on = true);
  int count() const;

  Mask& disc(double cx, double cy, double r, bool on = true);
  Mask& ellipse(double cx, double cy, double rx, double ry, bool on = true);
  Mask& rect(int x, int y, int rw, int rh, bool on = true);
  // A box whose corners are rounded with radius r.
  Mask& round_rect(int x, int y, int rw, int rh, double r, bool on = true);
  Mask& poly(std::initializer_list<Pt> pts, bool on = true);
  Mask& poly(const std::vector<Pt>& pts, bool on = true);  // even-odd rule
  // A stroke from (x0, y0) to (x1, y1) whose radius runs from r0 to r1.
  Mask& capsule(double x0, double y0, double x1, double y1, double r0, double r1, bool on = true);
  // A band along a circle of radius r from angle a0 to a1 (degrees, 0 = right, 90 = up), half-width w0 to w1.
  Mask& arc(double cx, double cy, double r, double a0, double a1, double w0, double w1, bool on = true);
  // A stroke through the points whose radius runs from r0 at the first to r1 at the last.
  Mask& path(std::initializer_list<Pt> pts, double r0, double r1, bool on = true);
  Mask& line(int x0, int y0, int x1, int y1, bool on = true);  // one pixel wide

  // Pixel by pixel with a mask of the same size: both on / either on / on here and off there.
  Mask& intersect(const Mask& o);
  Mask& unite(const Mask& o);
  Mask& subtract(const Mask& o);

 private:
  template <class Inside>
  Mask& cover(double x0, double y0, double x1, double y1, bool on, Inside inside);
  bool writable(int x, int y) const;
  size_t index(int x, int y) const;
  int w_, h_, margin_;
  Edge edge_;
  std::vector<uint8_t> bits_;
};

// Points given in a turned frame: origin o, unit axes u and v; each (a, b) becomes o + a u + b v.
std::vector<Pt> in_frame(Pt o, Pt u, Pt v, std::initializer_list<Pt> ab);

// A w x h tiling picture in working colours: every position wraps round, so what is painted across an
// edge comes back on the other side.
class Canvas {
 public:
  Canvas(int w, int h, Rgbaf fill_with = {});

  int w() const { return w_; }
  int h() const { return h_; }
  Rgbaf& at(int x, int y) { return px_[index(x, y)]; }
  const Rgbaf& at(int x, int y) const { return px_[index(x, y)]; }
  void put(int x, int y, Rgbaf c) { at(x, y) = c; }
  // Mixes c over the pixel by weight t, clamped to 0..1 (colour and alpha alike).
  void over(int x, int y, Rgbaf c, float t);
  void line(int x0, int y0, int x1, int y1, Rgbaf c);
  void rect(int x, int y, int rw, int rh, Rgbaf c);
  void fill(const Mask& m, Rgbaf c);  // c on every pixel of the mask
  Image image() const;                // clamped to bytes

 private:
  size_t index(int x, int y) const;
  int w_, h_;
  std::vector<Rgbaf> px_;
};

// The missing-asset placeholder: a checker of two colours.
Image checker_image(int w, int h, int cell, Rgba a, Rgba b);
// PNG files only: empty on failure, for any other format and for an image wider or taller than
// kMaxImageSide (refused before any pixel memory is asked for).
Image image_load(const std::string& path);
Image image_decode(const std::vector<uint8_t>& bytes);

}  // namespace eng
