#pragma once
// The painting kit of the creature skins, shared by every skin generator (people, dinosaurs,
// dragons, wounds). Each picture is one kLookTexSize square sub-image; opaque pixels have alpha 255
// and cut-outs alpha 0, so they sit on either side of the 210 alpha test the creatures are drawn under.
// Colours are 0xRRGGBB; every grain and speck comes from the engine's seeded noise, so a seed always
// paints the same pixels.
#include <cstdint>

#include "engine/image.h"
#include "models/humanoid_art.h"

namespace skin_paint {

inline constexpr int N = kLookTexSize;

// c darkened (k < 0) or lightened (k > 0) by |k|.
eng::Rgba tone(uint32_t c, double k);
// A solid patch of c with a soft grain.
eng::Image cloth(uint32_t c, uint32_t seed);
// Overlapping scales in rows, shaded from `top` (row 0) to `bottom` (the last row); `cell` px a scale.
eng::Image scales(uint32_t top, uint32_t bottom, uint32_t seed, int cell);
// A reptile eye centred at (x, y): a dark socket, the iris and a slit pupil.
void eye(eng::Image& img, int x, int y, int r, uint32_t iris);
// Two nostril slits centred on row y.
void nostrils(eng::Image& img, int y, uint32_t hide);
// A row of teeth on a cut-out strip, half rising from the bottom edge and half hanging from the top,
// so the strip reads the same either way up.
eng::Image teeth(uint32_t ivory);
// Horn, bone or claw: a gradient from root (row 0) to tip with growth rings.
eng::Image horn(uint32_t root, uint32_t tip, uint32_t seed);
// A mouth lining: gum red with ridges across.
eng::Image mouth(uint32_t c);
// A wing membrane on a cut-out, its spar along the left edge; the outer panel narrows to the tip at
// the bottom, the inner one keeps its width with a scalloped trailing edge on the right.
eng::Image membrane(uint32_t c, bool outer, uint32_t seed);

}  // namespace skin_paint
