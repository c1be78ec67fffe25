/*
 * Turns masks and colour ramps into shaded pixels and returns the outlined picture. Lit shapes go
 * through patterned, which compares each pixel with its neighbours in the mask; solid is the case
 * with a single ramp, and line builds a mask of its own for flat. Everything lands in pic_, where
 * later calls paint over earlier ones, so callers work from back to front.
 */
#include "items/item_art_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace item_art {

eng::Rgba opaque(uint32_t rgb) { return eng::rgba(rgb, 1.0); }

uint32_t blend_rgb(uint32_t a, uint32_t b, double t) {
  const eng::Rgba m = eng::mix(opaque(a), opaque(b), t);
  return (uint32_t(m.r) << 16) | (uint32_t(m.g) << 8) | m.b;
}

Ramp ramp_of(uint32_t base) {
  const uint32_t dark = eng::to_hex(eng::lit(eng::hex(base), 0.62f));
  return Ramp{dark, base, blend_rgb(base, 0xFFFFFF, 0.35), blend_rgb(base, 0xFFFFFF, 0.7)};
}

// Every tone moves down one step: the old shadow becomes the body and the old body the lit edge.
// Only the new shadow is mixed, 35% towards black.
Ramp deeper(const Ramp& r) { return Ramp{blend_rgb(r.dark, 0x000000, 0.35), r.dark, r.base, r.light}; }

// ---- Canvas ----

Canvas::Canvas() : Canvas(kIcon, kIcon) {}

Canvas::Canvas(int w, int h) : pic_(w, h) {}

void Canvas::solid(const eng::Mask& m, const Ramp& r) {
  patterned(m, {r}, [](int, int) { return 0; });
}

void Canvas::patterned(const eng::Mask& m, std::initializer_list<Ramp> ramps, const Pattern& pick) {
  const std::vector<Ramp> rs(ramps);
  // With no ramps the upper bound of the clamp below would be -1, under its lower bound, which
  // std::clamp does not allow.
  if (rs.empty()) return;
  for (int y = 0; y < pic_.h(); ++y)
    for (int x = 0; x < pic_.w(); ++x) {
      if (!m.at(x, y)) continue;
      const int i = std::clamp(pick(x, y), 0, static_cast<int>(rs.size()) - 1);
      const Ramp& r = rs[static_cast<size_t>(i)];
      uint32_t c = r.base;
      // The lit edge is tested first, so a stroke one pixel wide comes out entirely light. The
      // diagonal tests are reached only by pixels with all four direct neighbours set and soften
      // the inner corners with half tones.
      if (!m.at(x - 1, y) || !m.at(x, y - 1)) {
        c = r.light;
      } else if (!m.at(x + 1, y) || !m.at(x, y + 1)) {
        c = r.dark;
      } else if (!m.at(x + 1, y + 1)) {
        c = blend_rgb(r.base, r.dark, 0.5);
      } else if (!m.at(x - 1, y - 1)) {
        c = blend_rgb(r.base, r.light, 0.5);
      }
      pic_.put(x, y, eng::hex(c));
    }
}

void Canvas::flat(const eng::Mask& m, uint32_t rgb) { pic_.fill(m, eng::hex(rgb)); }

void Canvas::px(int x, int y, uint32_t rgb) {
  // Drawable pixels: the outline needs the outer ring.
  if (x < 1 || y < 1 || x > pic_.w() - 2 || y > pic_.h() - 2) return;
  pic_.put(x, y, eng::hex(rgb));
}

void Canvas::line(int x0, int y0, int x1, int y1, uint32_t rgb) {
  // Sized from the picture and not from kIcon, because a canvas may have another size.
  eng::Mask m(pic_.w(), pic_.h(), eng::Edge::Clip, 1);
  m.line(x0, y0, x1, y1);
  flat(m, rgb);
}

eng::Image Canvas::finish() const {
  // The outline goes on a copy, so the canvas itself stays without one.
  eng::Image out = pic_.image();
  out.outline(opaque(kOutline));
  return out;
}

}  // namespace item_art
