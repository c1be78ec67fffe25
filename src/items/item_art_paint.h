#pragma once
// The painting kit of the item icons. An icon is built from masks (sets of pixels made of simple shapes),
// each painted as one lit solid: edges facing up-left catch the light, edges facing down-right fall in shadow.
// Every icon is 32x32 and ends with the same dark outline, so shapes stay inside the inner 30x30.
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/image.h"

namespace item_art {

inline constexpr int kIcon = 32;
inline constexpr uint32_t kOutline = 0x120E16;  // the shared dark outline

// The tones of one material: shadow edge, body, lit edge and a small shine.
struct Ramp {
  uint32_t dark, base, light, shine;
};

// A ramp made from one body colour (darker and lighter tones derived from it).
Ramp ramp_of(uint32_t base);
// The darker twin of a ramp, for trims, guards and bindings.
Ramp deeper(const Ramp& r);
eng::Rgba opaque(uint32_t rgb);
uint32_t blend_rgb(uint32_t a, uint32_t b, double t);

struct Pt {
  double x, y;
};

// Points given in a turned frame: origin o, unit axes u and v; each (a, b) becomes o + a u + b v.
std::vector<Pt> in_frame(Pt o, Pt u, Pt v, std::initializer_list<Pt> ab);

// A set of pixels. Drawing keeps to the inner 30x30 so the outline has room.
class Mask {
 public:
  bool at(int x, int y) const;
  void put(int x, int y, bool on = true);
  int count() const { return static_cast<int>(bits_.count()); }

  // Each shape adds its pixels (on) or removes them (off). Pixel (x, y) is covered when its centre is inside.
  Mask& disc(double cx, double cy, double r, bool on = true);
  Mask& ellipse(double cx, double cy, double rx, double ry, bool on = true);
  Mask& rect(int x, int y, int w, int h, bool on = true);
  Mask& poly(std::initializer_list<Pt> pts, bool on = true);
  Mask& poly(const std::vector<Pt>& pts, bool on = true);
  // A stroke from (x0, y0) to (x1, y1) whose radius runs from r0 to r1.
  Mask& capsule(double x0, double y0, double x1, double y1, double r0, double r1, bool on = true);
  // A band along a circle of radius r from angle a0 to a1 (degrees, 0 = right, 90 = up), half-width w0 to w1.
  Mask& arc(double cx, double cy, double r, double a0, double a1, double w0, double w1, bool on = true);
  // A stroke through the points whose radius runs from r0 at the first to r1 at the last.
  Mask& path(std::initializer_list<Pt> pts, double r0, double r1, bool on = true);
  // A one-pixel line.
  Mask& line(int x0, int y0, int x1, int y1, bool on = true);

  Mask& intersect(const Mask& o);

 private:
  template <class F>
  Mask& cover(double x0, double y0, double x1, double y1, bool on, F inside);
  std::bitset<kIcon * kIcon> bits_;
};

// Picks a ramp for a pixel of a patterned solid.
using Pattern = std::function<int(int x, int y)>;

class Canvas {
 public:
  Canvas();

  // A lit solid in one material.
  void solid(const Mask& m, const Ramp& r);
  // A lit solid whose body tone comes from ramps[pick(x, y)]; the edges still follow the mask.
  void patterned(const Mask& m, std::initializer_list<Ramp> ramps, const Pattern& pick);
  // One flat colour on every pixel of the mask.
  void flat(const Mask& m, uint32_t rgb);
  void px(int x, int y, uint32_t rgb);
  void line(int x0, int y0, int x1, int y1, uint32_t rgb);

  // The finished icon, outlined.
  eng::Image finish() const;

 private:
  eng::Image img_;
};

// A stable pseudo-random value 0..1 for a pixel, used for specks and grain (the same input gives the same value).
double speck(int x, int y, uint32_t seed);

}  // namespace item_art
