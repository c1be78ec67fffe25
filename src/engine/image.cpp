/*
 * Paints pictures in memory and reads PNG files into them. Most mask shapes work out a bounding
 * box and hand an inside test to Mask::cover, which tests pixel centres and switches pixels
 * through Mask::put. Finished masks then tell Image::fill or Canvas::fill which pixels to colour,
 * and Canvas::image turns its float colours into bytes as the last step. Both kinds of noise share
 * lattice_noise and differ only in where the corner values come from: a hash of the position, or a
 * stored table that wraps. Loading goes from image_load to image_decode, which lets the decoder
 * run only after the file's structure and size have been checked.
 */
#include "engine/image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/random.h"

namespace eng {

// Rounds before clamping and clamps as a long, so 300 gives 255 and -3 gives 0. Casting an
// out-of-range double straight to a byte would be undefined.
uint8_t to_byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

namespace {

// The arithmetic is unsigned, so overflow wraps and negative coordinates hash as predictably as
// positive ones. The shifts carry high bits down into the low ones, which matters because
// hash_unit keeps only the low 24 bits. Changing a constant changes every pattern painted from
// value_noise.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// C++ gives % the sign of the left operand, hence the second step: wrap(-1, 8) goes -1, then 7,
// then 7. n must be above zero.
int wrap(int v, int n) { return v >= 0 && v < n ? v : ((v % n) + n) % n; }

template <class T>
T smooth_step(T e0, T e1, T x) {
  // Equal edges would divide by zero below, so they become a step, with x == e0 already on the
  // high side.
  if (e1 == e0) return x < e0 ? T(0) : T(1);
  // With e0 > e1 both differences change sign and the curve falls instead: e0 = 1, e1 = 0, x =
  // 0.25 gives t = 0.75 and a result of about 0.84.
  const T t = std::clamp((x - e0) / (e1 - e0), T(0), T(1));
  return t * t * (3 - 2 * t);
}

// Smooth interpolation between the four lattice values around (x, y); corners(i, j, a, b, c, d) gives
// the values at (i, j), (i + 1, j), (i, j + 1) and (i + 1, j + 1).
template <class Corners>
double lattice_noise(double x, double y, Corners corners) {
  // Floor, not a plain cast, keeps cells even across zero: x = -0.25 belongs to cell -1 at 0.75,
  // where a cast would give cell 0 at -0.25.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // The eased weight has zero slope at 0 and 1, so neighbouring cells meet without a visible
  // crease. For example, 0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a, b, c, d;
  corners(ix, iy, a, b, c, d);
  const double top = a + (b - a) * tx, bot = c + (d - c) * tx;
  return top + (bot - top) * ty;
}

// Clamps first, so an overbright 1.3 becomes 255; 0.5 scales to 127.5 and rounds to 128.
uint8_t unit_byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

// Dividing by the largest 24-bit value, not by 2^24, lets the result reach exactly 1 as well as 0.
double hash_unit(int x, int y, uint32_t seed) { return (hash2(x, y, seed) & 0xFFFFFF) / double(0xFFFFFF); }

Rgba rgba(uint32_t colour, double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  return Rgba{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour),
              to_byte(alpha * 255.0)};
}

// Alpha is mixed like any other channel and does not weight the colours, so mixing towards
// transparent black also darkens.
Rgba mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgba{to_byte(a.r + (b.r - a.r) * t), to_byte(a.g + (b.g - a.g) * t), to_byte(a.b + (b.b - a.b) * t),
              to_byte(a.a + (b.a - a.a) * t)};
}

// Negative sizes become 0, which leaves an empty image. Inside Image the name rgba means the pixel
// vector and hides the free functions called rgba, so members build colours with Rgba{...}.
Image::Image(int width, int height, Rgba fill_with) : w(std::max(width, 0)), h(std::max(height, 0)) {
  rgba.resize(static_cast<size_t>(w) * h * 4);
  fill(fill_with);
}

Rgba Image::get(int x, int y) const {
  if (!in(x, y)) return {};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
  if (!in(x, y)) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c) {
  // Leaving here on zero alpha also guarantees that oa below is above zero, so the division in ch
  // is always defined.
  if (!in(x, y) || c.a == 0) return;
  if (c.a == 255) return set(x, y, c);
  Rgba d = get(x, y);
  double sa = c.a / 255.0, da = d.a / 255.0;
  double oa = sa + da * (1 - sa);
  // Colours are stored without alpha multiplied in, so each is weighted by its own alpha and the
  // sum divided by the combined alpha. Red at alpha 128 over opaque blue gives r = 128, b = 127
  // and alpha 255.
  auto ch = [&](uint8_t s, uint8_t t) { return to_byte((s * sa + t * da * (1 - sa)) / oa); };
  set(x, y, Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), to_byte(oa * 255.0)});
}

void Image::fill(Rgba c) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
  }
}

void Image::fill(const Mask& m, Rgba c) {
  // Only the area shared by image and mask is visited. Pixels are replaced, alpha included, not
  // blended.
  for (int y = 0; y < std::min(h, m.h()); ++y)
    for (int x = 0; x < std::min(w, m.w()); ++x)
      if (m.at(x, y)) set(x, y, c);
}

void Image::rect(int x, int y, int rw, int rh, Rgba c, bool blend_it) {
  // Clipping up front keeps the loops inside the image; a zero or negative size leaves them
  // nothing to do.
  int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + rw, w), y1 = std::min(y + rh, h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) blend_it ? blend(xx, yy, c) : set(xx, yy, c);
}

void Image::rect_outline(int x, int y, int rw, int rh, Rgba c) {
  // Without this check a width of 0 would still paint a column at x - 1.
  if (rw <= 0 || rh <= 0) return;
  // The sides overlap at the corners, which does no harm because rect replaces pixels here;
  // blending would make translucent corners denser.
  rect(x, y, rw, 1, c);
  rect(x, y + rh - 1, rw, 1, c);
  rect(x, y, 1, rh, c);
  rect(x + rw - 1, y, 1, rh, c);
}

void Image::disc(double cx, double cy, double r, Rgba c) {
  int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distances run from the pixel's centre. With r = 2, a centre 1.5 or less away is fully
      // covered, one at 2 is half covered and one at 2.5 is untouched.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // One pixel of soft edge keeps small discs round.
      double cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
      if (cover > 0) blend(x, y, Rgba{c.r, c.g, c.b, to_byte(c.a * cover)});
    }
}

void Image::circle(double cx, double cy, double r, Rgba c) {
  // The box is one pixel wider than the radius because the ring fades out over a pixel on both
  // sides of it.
  int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
  int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Coverage peaks where the distance equals r and falls to nothing one pixel either way: with
      // r = 3, a centre 3.25 away gets 0.75.
      double cover = std::clamp(1.0 - std::fabs(std::sqrt(dx * dx + dy * dy) - r), 0.0, 1.0);
      if (cover > 0) blend(x, y, Rgba{c.r, c.g, c.b, to_byte(c.a * cover)});
    }
}

void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
  line_points(x0, y0, x1, y1, [&](int x, int y) { set(x, y, c); });
}

void Image::gradient_v(int x, int y, int rw, int rh, Rgba top, Rgba bottom) {
  for (int yy = 0; yy < rh; ++yy) {
    // Dividing by rh - 1 makes the last row exactly the bottom colour; a single row takes the top
    // colour.
    Rgba c = mix(top, bottom, rh > 1 ? yy / double(rh - 1) : 0.0);
    rect(x, y + yy, rw, 1, c);
  }
}

void Image::gradient_radial(double cx, double cy, double r, Rgba inner, Rgba outer) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // mix clamps the ratio, so everything beyond r takes the outer colour, as does the whole
      // image when r is not positive.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      set(x, y, mix(inner, outer, r > 0 ? std::sqrt(dx * dx + dy * dy) / r : 1.0));
    }
}

double value_noise(double x, double y, uint32_t seed) {
  return lattice_noise(x, y, [seed](int i, int j, double& a, double& b, double& c, double& d) {
    a = hash_unit(i, j, seed), b = hash_unit(i + 1, j, seed);
    c = hash_unit(i, j + 1, seed), d = hash_unit(i + 1, j + 1, seed);
  });
}

void Image::noise(uint32_t seed, double cell, Rgba a, Rgba b) {
  // Also avoids dividing by zero below. With cell = 8, pixels 0, 8 and 16 fall on lattice points
  // and show their hashed values unsmoothed.
  if (cell <= 0) cell = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, mix(a, b, value_noise(x / cell, y / cell, seed)));
}

void Image::outline(Rgba c) {
  // Neighbours are read from a copy; otherwise freshly painted outline pixels would count as shape
  // and the outline would spread across the image.
  Image src = *this;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Only fully transparent pixels can become outline. Faint pixels, alpha 1 to 127, neither
      // receive it nor cause it, and diagonal neighbours are not considered.
      if (src.get(x, y).a != 0) continue;
      bool touch = src.get(x - 1, y).a > 127 || src.get(x + 1, y).a > 127 || src.get(x, y - 1).a > 127 ||
                   src.get(x, y + 1).a > 127;
      if (touch) set(x, y, c);
    }
}

Image Image::scaled(int nw, int nh) const {
  Image out(nw, nh);
  if (empty() || out.empty()) return out;
  // Nearest source pixel: the column of each output pixel once, then whole rows (a row that shows the
  // same source row as the one above is a copy of it).
  std::vector<size_t> column(static_cast<size_t>(out.w));
  // Holds byte offsets, not pixel numbers: going from 4 to 8 pixels wide, output column 5 reads
  // source column 2, offset 8. The 64-bit product keeps x * w from overflowing.
  for (int x = 0; x < out.w; ++x) column[static_cast<size_t>(x)] = static_cast<size_t>(int64_t(x) * w / out.w) * 4;
  const size_t out_row = static_cast<size_t>(out.w) * 4;
  // No source row is -1, so the first output row is always sampled and the copy from the row above
  // never reaches before the buffer.
  int last = -1;
  for (int y = 0; y < out.h; ++y) {
    const int sy = static_cast<int>(int64_t(y) * h / out.h);
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out_row];
    if (sy == last) {
      std::copy_n(dst - out_row, out_row, dst);
      continue;
    }
    last = sy;
    const uint8_t* src = &rgba[static_cast<size_t>(sy) * w * 4];
    for (size_t x = 0; x < column.size(); ++x) std::copy_n(src + column[x], 4, dst + x * 4);
  }
  return out;
}

Image Image::sub(int x, int y, int sw, int sh) const {
  Image out(sw, sh);
  // Parts of the area outside the source come out transparent, because get returns that there.
  for (int yy = 0; yy < out.h; ++yy)
    for (int xx = 0; xx < out.w; ++xx) out.set(xx, yy, get(x + xx, y + yy));
  return out;
}

void Image::blit(const Image& src, int dx, int dy, bool blend_it) {
  // set and blend drop whatever falls outside the target. Without blending, transparent source
  // pixels overwrite too, erasing what was there.
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) blend_it ? blend(dx + x, dy + y, src.get(x, y)) : set(dx + x, dy + y, src.get(x, y));
}

void Image::flip_vertical() {
  size_t row = static_cast<size_t>(w) * 4;
  // Swaps rows in pairs up to the middle; with five rows, 0 and 4 then 1 and 3 change places and
  // row 2 stays.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (h - 1 - y) * row);
}

// ---- working colours ----

Rgbaf hex(uint32_t rgb, float a) {
  return Rgbaf{((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}

Rgbaf mix(Rgbaf x, Rgbaf y, float t) {
  return Rgbaf{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba to_rgba(Rgbaf c) { return Rgba{unit_byte(c.r), unit_byte(c.g), unit_byte(c.b), unit_byte(c.a)}; }

uint32_t to_hex(Rgbaf c) {
  // Going through bytes clamps each channel first, so an overbright one cannot spill into its
  // neighbour's bits.
  const Rgba b = to_rgba(c);
  return (uint32_t(b.r) << 16) | (uint32_t(b.g) << 8) | b.b;
}

Rgbaf ramp(std::initializer_list<RampStop> stops, float t) {
  if (stops.size() == 0) return {};
  const RampStop* s = stops.begin();
  if (t <= s[0].at) return s[0].colour;
  // Earlier tests have failed, so t is at or past stop i - 1 and strictly before stop i, and the
  // divisor is positive. Two stops at the same position therefore make a hard edge. With stops at
  // 0, 0.5 and 1, t = 0.75 mixes the last two equally.
  for (size_t i = 1; i < stops.size(); ++i)
    if (t < s[i].at) return mix(s[i - 1].colour, s[i].colour, (t - s[i - 1].at) / (s[i].at - s[i - 1].at));
  return s[stops.size() - 1].colour;
}

float smoothstep(float e0, float e1, float x) { return smooth_step(e0, e1, x); }
double smoothstep(double e0, double e1, double x) { return smooth_step(e0, e1, x); }

// ---- noise ----

TileNoise::TileNoise(uint64_t seed, int px, int py, int octaves, double span_x, double span_y, Seeding seeding)
    : span_x_(span_x > 0 ? span_x : 1), span_y_(span_y > 0 ? span_y : 1) {
  Rng rng(seed);
  px = std::clamp(px, 1, 1 << 12);
  py = std::clamp(py, 1, 1 << 12);
  double weight = 1;
  // Octaves stop early once a side would pass 16384: px = 4096 gets at most three, however many
  // were asked for. The clamps above ensure that the first always fits.
  for (int o = 0; o < std::clamp(octaves, 1, 8) && (px << o) <= (1 << 14) && (py << o) <= (1 << 14); ++o) {
    Octave oc{px << o, py << o, weight, {}};
    if (seeding == Seeding::PerOctave) rng = Rng(seed * 7919 + static_cast<uint64_t>(o));
    oc.v.resize(static_cast<size_t>(oc.nx) * oc.ny);
    // Draw order is part of the pattern. Values fill row by row, and with Seeding::Stream each
    // octave continues where the last one stopped, so an extra draw would change everything after
    // it.
    for (double& v : oc.v) v = rng.next_unit();
    total_ += weight;
    weight *= 0.5;
    octaves_.push_back(std::move(oc));
  }
}

double TileNoise::at(double x, double y) const {
  double sum = 0;
  for (const Octave& o : octaves_) {
    // Turns a position into lattice steps. At x = span_x, u equals nx, which wraps to column 0, so
    // the period's end meets its start.
    const double u = x / span_x_ * o.nx, v = y / span_y_ * o.ny;
    sum += o.weight * lattice_noise(u, v, [&o](int i, int j, double& a, double& b, double& c, double& d) {
      // The right-hand neighbour of the last column is column 0: with nx = 4, i = 3 pairs columns
      // 3 and 0. A lattice one wide uses the same column twice.
      const int i0 = wrap(i, o.nx), i1 = i0 + 1 < o.nx ? i0 + 1 : 0;
      const int j0 = wrap(j, o.ny), j1 = j0 + 1 < o.ny ? j0 + 1 : 0;
      const double* row0 = &o.v[static_cast<size_t>(j0) * o.nx];
      const double* row1 = &o.v[static_cast<size_t>(j1) * o.nx];
      a = row0[i0], b = row0[i1], c = row1[i0], d = row1[i1];
    });
  }
  return total_ > 0 ? sum / total_ : 0;
}

// ---- masks ----

namespace {
// Distance from a point to a segment; t returns how far along the nearest spot lies. From (0, 0)
// to (10, 0), the point (4, 3) gives t = 0.4 and distance 3. A segment of no length counts as its
// start point, with t = 0.
double seg_dist(double px, double py, double x0, double y0, double x1, double y1, double& t) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (x0 + dx * t), py - (y0 + dy * t));
}
}  // namespace

// At least one pixel each way, so wrap never divides by zero. bits_ is sized from w_ and h_ and
// must stay declared after them.
Mask::Mask(int w, int h, Edge edge, int margin)
    : w_(std::max(w, 1)), h_(std::max(h, 1)), margin_(std::max(margin, 0)), edge_(edge),
      bits_(static_cast<size_t>(w_) * h_, 0) {}

// Folds every position into the mask, so a clipping mask has to turn away outside positions before
// calling this, as at and put do.
size_t Mask::index(int x, int y) const { return static_cast<size_t>(wrap(y, h_)) * w_ + wrap(x, w_); }

bool Mask::writable(int x, int y) const {
  // The margin has no effect on a wrapping mask. On a clipping one 16 wide with margin 1, columns
  // 1 to 14 can be written.
  return edge_ == Edge::Wrap || (x >= margin_ && y >= margin_ && x < w_ - margin_ && y < h_ - margin_);
}

void Mask::put(int x, int y, bool on) {
  if (writable(x, y)) bits_[index(x, y)] = on;
}

int Mask::count() const { return static_cast<int>(std::count(bits_.begin(), bits_.end(), uint8_t{1})); }

template <class Inside>
Mask& Mask::cover(double x0, double y0, double x1, double y1, bool on, Inside inside) {
  // The box is only a search area, padded by a pixel; the inside test decides. It must enclose the
  // whole shape, or the shape is cut off.
  int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
  int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
  if (edge_ == Edge::Clip) {
    ix0 = std::max(ix0, margin_), iy0 = std::max(iy0, margin_);
    ix1 = std::min(ix1, w_ - 1 - margin_), iy1 = std::min(iy1, h_ - 1 - margin_);
  } else {  // shapes are cut one period past each edge
    // For a width of 16, x runs from -16 to 31, and put folds these three periods onto one. A
    // pixel may be visited several times, but each hit writes the same value, so it changes if any
    // of its copies lies inside.
    ix0 = std::max(ix0, -w_), iy0 = std::max(iy0, -h_);
    ix1 = std::min(ix1, 2 * w_ - 1), iy1 = std::min(iy1, 2 * h_ - 1);
  }
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x)
      if (inside(x + 0.5, y + 0.5)) put(x, y, on);
  return *this;
}

Mask& Mask::disc(double cx, double cy, double r, bool on) { return ellipse(cx, cy, r, r, on); }

Mask& Mask::ellipse(double cx, double cy, double rx, double ry, bool on) {
  // Written as a negation so that NaN radii are refused along with zero and negative ones.
  if (!(rx > 0) || !(ry > 0)) return *this;
  return cover(cx - rx, cy - ry, cx + rx, cy + ry, on, [&](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

Mask& Mask::rect(int x, int y, int rw, int rh, bool on) {
  int x0 = x, y0 = y, x1 = x + std::max(rw, 0), y1 = y + std::max(rh, 0);
  if (edge_ == Edge::Clip) {
    // The margin is not applied here; put enforces it for each pixel.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
  } else {  // wider than the mask: the whole of it
    // Further columns or rows would only wrap onto pixels already written.
    x1 = std::min(x1, x0 + w_), y1 = std::min(y1, y0 + h_);
  }
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) put(xx, yy, on);
  return *this;
}

Mask& Mask::round_rect(int x, int y, int rw, int rh, double r, bool on) {
  if (rw <= 0 || rh <= 0) return *this;
  // Measures from an inner box shrunk by r: for x = 0, rw = 10, r = 3 it spans 3 to 7, so px = 5
  // has dx = 0 and px = 1.5 has dx = -1.5. When r exceeds half a side the upper limit is raised to
  // the lower one, since std::clamp needs them in order.
  const double lo_x = x + r, hi_x = std::max(lo_x, x + rw - r), lo_y = y + r, hi_y = std::max(lo_y, y + rh - r);
  return cover(x, y, x + rw, y + rh, on, [&](double px, double py) {
    // With an oversized r the corner circle would reach past the box, so the box is tested as
    // well.
    if (px < x || py < y || px > x + rw || py > y + rh) return false;
    const double dx = px - std::clamp(px, lo_x, hi_x), dy = py - std::clamp(py, lo_y, hi_y);
    return dx * dx + dy * dy <= r * r;
  });
}

std::vector<Pt> in_frame(Pt o, Pt u, Pt v, std::initializer_list<Pt> ab) {
  std::vector<Pt> out;
  out.reserve(ab.size());
  // With o = (5, 5), u = (0, 1) and v = (-1, 0), the point (2, 1) becomes (4, 7). Axes that are
  // not of unit length scale the shape.
  for (const Pt& q : ab) out.push_back({o.x + q.x * u.x + q.y * v.x, o.y + q.x * u.y + q.y * v.y});
  return out;
}

Mask& Mask::poly(std::initializer_list<Pt> pts, bool on) { return poly(std::vector<Pt>(pts), on); }

Mask& Mask::poly(const std::vector<Pt>& p, bool on) {
  if (p.size() < 3) return *this;
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Pt& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return cover(x0, y0, x1, y1, on, [&](double x, double y) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is included without
    // repeating the first point.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      // Counts edges crossed to the right of the pixel centre; an odd number means inside. The
      // first test passes only edges that straddle the row, so the divisor cannot be zero, and its
      // strict comparison counts a vertex lying on the row consistently for both its edges.
      if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    }
    return in;
  });
}

Mask& Mask::capsule(double x0, double y0, double x1, double y1, double r0, double r1, bool on) {
  const double rm = std::max(r0, r1);
  return cover(std::min(x0, x1) - rm, std::min(y0, y1) - rm, std::max(x0, x1) + rm, std::max(y0, y1) + rm, on,
               [&](double x, double y) {
                 double t = 0;
                 const double d = seg_dist(x, y, x0, y0, x1, y1, t);
                 // The radius allowed depends on the nearest spot along the stroke: from 4 to 2,
                 // halfway allows 3. As t stops at the ends, the caps are round.
                 return d <= r0 + (r1 - r0) * t;
               });
}

Mask& Mask::path(std::initializer_list<Pt> pts, double r0, double r1, bool on) {
  const std::vector<Pt> p(pts);
  if (p.empty()) return *this;
  if (p.size() == 1) return disc(p[0].x, p[0].y, r0, on);
  double total = 0;
  for (size_t i = 1; i < p.size(); ++i) total += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  double run = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const double len = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    // The radius follows length travelled, not point count: with segments 30 and 10 long and radii
    // 4 to 2, the joint gets 2.5. One segment's rb equals the next one's ra, so the strokes meet
    // at the same width.
    const double ra = total > 0 ? r0 + (r1 - r0) * run / total : r0;
    run += len;
    const double rb = total > 0 ? r0 + (r1 - r0) * run / total : r1;
    capsule(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, ra, rb, on);
  }
  return *this;
}

Mask& Mask::arc(double cx, double cy, double r, double a0, double a1, double w0, double w1, bool on) {
  const double wm = std::max(w0, w1);
  const double lo = std::min(a0, a1), hi = std::max(a0, a1);
  return cover(cx - r - wm, cy - r - wm, cx + r + wm, cy + r + wm, on, [&](double x, double y) {
    // y grows downwards in the picture, so it is negated to make 90 degrees point up.
    double a = std::atan2(-(y - cy), x - cx) * 180.0 / M_PI;
    // Bring the angle into [lo, lo + 360).
    while (a < lo) a += 360;
    while (a >= lo + 360) a -= 360;
    if (a > hi) return false;
    // Uses a0 and a1 unsorted, so w0 stays at a0 whichever way the arc runs. From 350 to 370, a
    // pixel at 5 degrees was raised to 365 and gets t = 0.75.
    const double t = hi > lo ? (a - a0) / (a1 - a0) : 0.0;
    const double w = w0 + (w1 - w0) * std::clamp(t, 0.0, 1.0);
    return std::fabs(std::hypot(x - cx, y - cy) - r) <= w;
  });
}

Mask& Mask::line(int x0, int y0, int x1, int y1, bool on) {
  line_points(x0, y0, x1, y1, [&](int x, int y) { put(x, y, on); });
  return *this;
}

Mask& Mask::intersect(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!o.at(x, y)) bits_[index(x, y)] = 0;
  return *this;
}

Mask& Mask::unite(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.at(x, y)) put(x, y);
  return *this;
}

Mask& Mask::subtract(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.at(x, y)) bits_[index(x, y)] = 0;
  return *this;
}

// ---- canvas ----

Canvas::Canvas(int w, int h, Rgbaf fill_with)
    : w_(std::max(w, 1)), h_(std::max(h, 1)), px_(static_cast<size_t>(w_) * h_, fill_with) {}

size_t Canvas::index(int x, int y) const { return static_cast<size_t>(wrap(y, h_)) * w_ + wrap(x, w_); }

void Canvas::over(int x, int y, Rgbaf c, float t) { at(x, y) = mix(at(x, y), c, std::clamp(t, 0.f, 1.f)); }

void Canvas::line(int x0, int y0, int x1, int y1, Rgbaf c) {
  line_points(x0, y0, x1, y1, [&](int x, int y) { put(x, y, c); });
}

void Canvas::rect(int x, int y, int rw, int rh, Rgbaf c) {
  // Sizes are limited to one period but the start is not: on a canvas 16 wide, x = 14 with rw = 4
  // paints columns 14, 15, 0 and 1.
  for (int yy = y; yy < y + std::clamp(rh, 0, h_); ++yy)
    for (int xx = x; xx < x + std::clamp(rw, 0, w_); ++xx) put(xx, yy, c);
}

void Canvas::fill(const Mask& m, Rgbaf c) {
  // Where the mask is smaller than the canvas, a wrapping mask repeats across it and a clipping
  // one leaves the rest unpainted.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (m.at(x, y)) put(x, y, c);
}

Image Canvas::image() const {
  Image img(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) img.set(x, y, to_rgba(px_[static_cast<size_t>(y) * w_ + x]));
  return img;
}

Image checker_image(int w, int h, int cell, Rgba a, Rgba b) {
  Image img(w, h);
  if (cell <= 0) cell = 1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.set(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
  return img;
}

namespace {
// Only whole PNG files are read: the game ships and writes nothing else, and stb's other decoders take
// damaged headers less well. The signature and the chunk list are checked first (a chunk may not run
// past the end of the file, which stb would otherwise allocate for), then the header, so a size over
// the limit is refused before the decoder allocates.
bool decodable(const std::vector<uint8_t>& bytes, int len) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr uint8_t kEnd[] = {'I', 'E', 'N', 'D'};
  constexpr size_t kChunkFrame = 12;  // length, type, CRC
  if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return false;
  for (size_t at = sizeof kSignature;;) {
    // at never passes the end of the data, so this unsigned subtraction cannot wrap. Each round
    // moves on by at least 12 bytes or leaves the loop.
    if (bytes.size() - at < kChunkFrame) return false;
    size_t length = 0;
    for (size_t i = 0; i < 4; ++i) length = length << 8 | bytes[at + i];  // big-endian
    // Compares against what remains instead of adding length to at, so a huge length cannot
    // overflow the test. Length bytes 0, 0, 0, 13 describe a chunk of 25 bytes in all.
    if (bytes.size() - at - kChunkFrame < length) return false;
    if (std::equal(std::begin(kEnd), std::end(kEnd), bytes.begin() + std::ptrdiff_t(at + 4))) break;
    at += kChunkFrame + length;
  }
  int w = 0, h = 0, n = 0;
  return stbi_info_from_memory(bytes.data(), len, &w, &h, &n) && w > 0 && h > 0 && w <= kMaxImageSide &&
         h <= kMaxImageSide;
}
}  // namespace

Image image_load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  return image_decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
}

Image image_decode(const std::vector<uint8_t>& bytes) {
  // The decoder takes its length as an int, so more bytes than that can hold are refused before
  // the cast.
  if (bytes.size() > 0x7FFFFFFF) return {};
  const int len = static_cast<int>(bytes.size());
  if (!decodable(bytes, len)) return {};
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA output whatever the file holds; n only reports the file's own
  // channel count.
  unsigned char* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
  Image img;
  if (px && w > 0 && h > 0) {
    img.w = w;
    img.h = h;
    // Copies the pixels into the image's own vector, so the decoder's buffer can be released
    // below.
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  }
  stbi_image_free(px);
  return img;
}

}  // namespace eng
