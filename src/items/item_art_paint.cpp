#include "items/item_art_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace item_art {

namespace {

constexpr int kLo = 1, kHi = kIcon - 2;  // drawable pixels: the outline needs the outer ring

uint32_t scale_rgb(uint32_t c, double k) {
  auto ch = [&](int shift) {
    const double v = ((c >> shift) & 0xFF) * k;
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

double seg_dist(double px, double py, double x0, double y0, double x1, double y1, double& t) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (x0 + dx * t), py - (y0 + dy * t));
}

}  // namespace

eng::Rgba opaque(uint32_t rgb) { return eng::rgba(rgb, 1.0); }

uint32_t blend_rgb(uint32_t a, uint32_t b, double t) {
  const eng::Rgba m = eng::mix(opaque(a), opaque(b), t);
  return (uint32_t(m.r) << 16) | (uint32_t(m.g) << 8) | m.b;
}

Ramp ramp_of(uint32_t base) {
  return Ramp{scale_rgb(base, 0.62), base, blend_rgb(base, 0xFFFFFF, 0.35), blend_rgb(base, 0xFFFFFF, 0.7)};
}

Ramp deeper(const Ramp& r) { return Ramp{blend_rgb(r.dark, 0x000000, 0.35), r.dark, r.base, r.light}; }

// The engine's value noise on whole lattice points is a plain per-point hash.
double speck(int x, int y, uint32_t seed) { return eng::value_noise(x, y, seed); }

// ---- Mask ----

bool Mask::at(int x, int y) const {
  return x >= 0 && y >= 0 && x < kIcon && y < kIcon && bits_[static_cast<size_t>(y * kIcon + x)];
}

void Mask::put(int x, int y, bool on) {
  if (x < kLo || y < kLo || x > kHi || y > kHi) return;
  bits_[static_cast<size_t>(y * kIcon + x)] = on;
}

template <class F>
Mask& Mask::cover(double x0, double y0, double x1, double y1, bool on, F inside) {
  const int ix0 = std::max(kLo, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(kLo, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(kHi, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(kHi, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x)
      if (inside(x + 0.5, y + 0.5)) put(x, y, on);
  return *this;
}

Mask& Mask::disc(double cx, double cy, double r, bool on) { return ellipse(cx, cy, r, r, on); }

Mask& Mask::ellipse(double cx, double cy, double rx, double ry, bool on) {
  if (rx <= 0 || ry <= 0) return *this;
  return cover(cx - rx, cy - ry, cx + rx, cy + ry, on, [&](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

Mask& Mask::rect(int x, int y, int w, int h, bool on) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) put(xx, yy, on);
  return *this;
}

std::vector<Pt> in_frame(Pt o, Pt u, Pt v, std::initializer_list<Pt> ab) {
  std::vector<Pt> out;
  out.reserve(ab.size());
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
    bool in = false;  // even-odd rule
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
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
                 return d <= r0 + (r1 - r0) * t;
               });
}

Mask& Mask::path(std::initializer_list<Pt> pts, double r0, double r1, bool on) {
  const std::vector<Pt> p(pts);
  if (p.size() == 1) return disc(p[0].x, p[0].y, r0, on);
  double total = 0;
  for (size_t i = 1; i < p.size(); ++i) total += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  double run = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const double len = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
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
    double a = std::atan2(-(y - cy), x - cx) * 180.0 / M_PI;
    // Bring the angle into [lo, lo + 360).
    while (a < lo) a += 360;
    while (a >= lo + 360) a -= 360;
    if (a > hi) return false;
    const double t = hi > lo ? (a - a0) / (a1 - a0) : 0.0;
    const double w = w0 + (w1 - w0) * std::clamp(t, 0.0, 1.0);
    return std::fabs(std::hypot(x - cx, y - cy) - r) <= w;
  });
}

Mask& Mask::line(int x0, int y0, int x1, int y1, bool on) {
  eng::line_points(x0, y0, x1, y1, [&](int x, int y) { put(x, y, on); });
  return *this;
}

Mask& Mask::intersect(const Mask& o) {
  bits_ &= o.bits_;
  return *this;
}

// ---- Canvas ----

Canvas::Canvas() : img_(kIcon, kIcon) {}

void Canvas::solid(const Mask& m, const Ramp& r) {
  patterned(m, {r}, [](int, int) { return 0; });
}

void Canvas::patterned(const Mask& m, std::initializer_list<Ramp> ramps, const Pattern& pick) {
  const std::vector<Ramp> rs(ramps);
  if (rs.empty()) return;
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      if (!m.at(x, y)) continue;
      const int i = std::clamp(pick(x, y), 0, static_cast<int>(rs.size()) - 1);
      const Ramp& r = rs[static_cast<size_t>(i)];
      uint32_t c = r.base;
      if (!m.at(x - 1, y) || !m.at(x, y - 1)) {
        c = r.light;
      } else if (!m.at(x + 1, y) || !m.at(x, y + 1)) {
        c = r.dark;
      } else if (!m.at(x + 1, y + 1)) {
        c = blend_rgb(r.base, r.dark, 0.5);
      } else if (!m.at(x - 1, y - 1)) {
        c = blend_rgb(r.base, r.light, 0.5);
      }
      img_.set(x, y, opaque(c));
    }
}

void Canvas::flat(const Mask& m, uint32_t rgb) {
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x)
      if (m.at(x, y)) img_.set(x, y, opaque(rgb));
}

void Canvas::px(int x, int y, uint32_t rgb) {
  if (x < kLo || y < kLo || x > kHi || y > kHi) return;
  img_.set(x, y, opaque(rgb));
}

void Canvas::line(int x0, int y0, int x1, int y1, uint32_t rgb) {
  Mask m;
  m.line(x0, y0, x1, y1);
  flat(m, rgb);
}

eng::Image Canvas::finish() const {
  eng::Image out = img_;
  out.outline(opaque(kOutline));
  return out;
}

}  // namespace item_art
