#include "engine/image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double lattice(int x, int y, uint32_t seed) { return (hash2(x, y, seed) & 0xFFFFFF) / double(0xFFFFFF); }

}  // namespace

Rgba rgba(uint32_t colour, double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  return Rgba{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour),
              to_byte(alpha * 255.0)};
}

Rgba mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgba{to_byte(a.r + (b.r - a.r) * t), to_byte(a.g + (b.g - a.g) * t), to_byte(a.b + (b.b - a.b) * t),
              to_byte(a.a + (b.a - a.a) * t)};
}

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
  if (!in(x, y) || c.a == 0) return;
  if (c.a == 255) return set(x, y, c);
  Rgba d = get(x, y);
  double sa = c.a / 255.0, da = d.a / 255.0;
  double oa = sa + da * (1 - sa);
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

void Image::rect(int x, int y, int rw, int rh, Rgba c, bool blend_it) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + rw, w), y1 = std::min(y + rh, h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) blend_it ? blend(xx, yy, c) : set(xx, yy, c);
}

void Image::rect_outline(int x, int y, int rw, int rh, Rgba c) {
  if (rw <= 0 || rh <= 0) return;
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
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // One pixel of soft edge keeps small discs round.
      double cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
      if (cover > 0) blend(x, y, Rgba{c.r, c.g, c.b, to_byte(c.a * cover)});
    }
}

void Image::circle(double cx, double cy, double r, Rgba c) {
  int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
  int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double cover = std::clamp(1.0 - std::fabs(std::sqrt(dx * dx + dy * dy) - r), 0.0, 1.0);
      if (cover > 0) blend(x, y, Rgba{c.r, c.g, c.b, to_byte(c.a * cover)});
    }
}

void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
  line_points(x0, y0, x1, y1, [&](int x, int y) { set(x, y, c); });
}

void Image::gradient_v(int x, int y, int rw, int rh, Rgba top, Rgba bottom) {
  for (int yy = 0; yy < rh; ++yy) {
    Rgba c = mix(top, bottom, rh > 1 ? yy / double(rh - 1) : 0.0);
    rect(x, y + yy, rw, 1, c);
  }
}

void Image::gradient_radial(double cx, double cy, double r, Rgba inner, Rgba outer) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      set(x, y, mix(inner, outer, r > 0 ? std::sqrt(dx * dx + dy * dy) / r : 1.0));
    }
}

double value_noise(double x, double y, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  double top = a + (b - a) * tx, bot = c + (d - c) * tx;
  return top + (bot - top) * ty;
}

void Image::noise(uint32_t seed, double cell, Rgba a, Rgba b) {
  if (cell <= 0) cell = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, mix(a, b, value_noise(x / cell, y / cell, seed)));
}

void Image::outline(Rgba c) {
  Image src = *this;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (src.get(x, y).a != 0) continue;
      bool touch = src.get(x - 1, y).a > 127 || src.get(x + 1, y).a > 127 || src.get(x, y - 1).a > 127 ||
                   src.get(x, y + 1).a > 127;
      if (touch) set(x, y, c);
    }
}

Image Image::scaled(int nw, int nh) const {
  Image out(nw, nh);
  if (empty()) return out;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      out.set(x, y, get(static_cast<int>(int64_t(x) * w / out.w), static_cast<int>(int64_t(y) * h / out.h)));
  return out;
}

Image Image::sub(int x, int y, int sw, int sh) const {
  Image out(sw, sh);
  for (int yy = 0; yy < out.h; ++yy)
    for (int xx = 0; xx < out.w; ++xx) out.set(xx, yy, get(x + xx, y + yy));
  return out;
}

void Image::blit(const Image& src, int dx, int dy, bool blend_it) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) blend_it ? blend(dx + x, dy + y, src.get(x, y)) : set(dx + x, dy + y, src.get(x, y));
}

void Image::flip_vertical() {
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (h - 1 - y) * row);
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
    if (bytes.size() - at < kChunkFrame) return false;
    size_t length = 0;
    for (size_t i = 0; i < 4; ++i) length = length << 8 | bytes[at + i];  // big-endian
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
  if (bytes.size() > 0x7FFFFFFF) return {};
  const int len = static_cast<int>(bytes.size());
  if (!decodable(bytes, len)) return {};
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
  Image img;
  if (px && w > 0 && h > 0) {
    img.w = w;
    img.h = h;
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  }
  stbi_image_free(px);
  return img;
}

}  // namespace eng
