#pragma once
// The painting kit of the item icons. An icon is built from masks (sets of pixels made of simple shapes),
// each painted as one lit solid: edges facing up-left catch the light, edges facing down-right fall in shadow.
// Every icon is 32x32 and ends with the same dark outline, so shapes stay inside the inner 30x30.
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

using eng::in_frame;
using eng::Pt;

// An icon's set of pixels (the engine's mask at icon size); drawing keeps to the inner 30x30 so the
// outline has room.
class Mask : public eng::Mask {
 public:
  Mask() : eng::Mask(kIcon, kIcon, eng::Edge::Clip, 1) {}
};

// Picks a ramp for a pixel of a patterned solid.
using Pattern = std::function<int(int x, int y)>;

// An icon-sized canvas by default; other GUI pictures may take another size (the outline still needs
// the outer ring of pixels).
class Canvas {
 public:
  Canvas();
  Canvas(int w, int h);

  // A lit solid in one material.
  void solid(const eng::Mask& m, const Ramp& r);
  // A lit solid whose body tone comes from ramps[pick(x, y)]; the edges still follow the mask.
  void patterned(const eng::Mask& m, std::initializer_list<Ramp> ramps, const Pattern& pick);
  // One flat colour on every pixel of the mask.
  void flat(const eng::Mask& m, uint32_t rgb);
  void px(int x, int y, uint32_t rgb);
  void line(int x0, int y0, int x1, int y1, uint32_t rgb);

  // The finished icon, outlined.
  eng::Image finish() const;

 private:
  eng::Canvas pic_;
};

// A stable pseudo-random value 0..1 for a pixel, used for specks and grain (the same input gives the same value).
inline double speck(int x, int y, uint32_t seed) { return eng::hash_unit(x, y, seed); }

}  // namespace item_art
