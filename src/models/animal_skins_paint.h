#pragma once
// The painting steps the animal skins are made of, and the painters of each body group's sheets
// (one file per group: the wolf's kin, the farm animals with the marks, the other wild animals).
//
// Every picture is N x N and painted in working colours on the engine's tiling canvas, so a coat
// joins itself left to right and top to bottom. A painter returns its sheet's sub-images in the
// order its model reads them; finish() makes every texel solid or fully clear. Nothing here draws
// at random: the same seed paints the same pixels.
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace animal_skins {

using eng::Canvas;
using eng::Image;
using eng::Mask;
using eng::Rgbaf;
using Frames = std::vector<Image>;

inline constexpr int N = 32;

// 0xRRGGBB lit k times.
Rgbaf hexk(uint32_t rgb, float k = 1);
// An empty clipping mask of picture size.
Mask shape();

// A coat of `base` (on the pixels of `only`, or all): a soft mottle with short hairs down the columns.
void coat(Canvas& c, uint32_t base, uint32_t seed, float grain = 0.16f, const Mask* only = nullptr);
Canvas coated(uint32_t base, uint32_t seed, float grain = 0.16f);
// Mixes rgb over the pixels of m by t, keeping their alpha.
void tint(Canvas& c, const Mask& m, uint32_t rgb, float t);
// Mixes rgb over rows y0 to y1 (columns x0 to x1), exclusive, its weight running from t0 to t1.
void fade_rows(Canvas& c, int y0, int y1, uint32_t rgb, float t0, float t1);
void fade_cols(Canvas& c, int x0, int x1, uint32_t rgb, float t0, float t1);
// An eye: a rim of `ring` when one is given (a dark eye on a dark coat), the iris, a pupil when there
// is room, a glint up and to the left. eyes() sets a pair `apart` pixels either side of the middle.
void eye(Canvas& c, double x, double y, double r, uint32_t iris, uint32_t ring = 0);
void eyes(Canvas& c, double y, double apart, double r, uint32_t iris, uint32_t ring = 0);
// A dark nose with two nostrils, centred at (x, y).
void nose(Canvas& c, double x, double y, double rx, double ry, uint32_t rgb);
// The foot of a leg picture in its top `rows` rows (which the leg boxes put on the ground): a paw
// split into toes with claws, or a hoof with a lighter coronet, split when cloven.
void paw(Canvas& c, int rows, uint32_t rgb, uint32_t claw);
void hoof(Canvas& c, int rows, uint32_t rgb, bool cloven);
// Dark bands across the columns that waver, lean and taper at their ends (stripes, rings).
void stripes(Canvas& c, uint32_t rgb, int count, double width, uint32_t seed, double waver = 1.3);
// Patches of rgb where a tiling noise runs above `cut` (the cow's markings).
void patches(Canvas& c, uint32_t rgb, uint32_t seed, double cut);
// Fleece: rows of round curls of radius r, lit from the top left with a darker rim; it tiles.
void fleece(Canvas& c, uint32_t base, uint32_t seed, double r);
// Feathers in overlapping rows of scallops.
Canvas feathered(uint32_t base, uint32_t seed);
// `rows` short wavy dark lines across the columns (the elephants' hide).
void wrinkles(Canvas& c, uint32_t rgb, uint32_t seed, int rows);
// The picture, solid where painted and clear (alpha 0) where the canvas was never painted.
Image finish(const Canvas& c);

// The colours of the coats that come in two kinds.
struct TigerCoat {
  uint32_t coat, stripe, white, nose, iris;
  uint32_t seed;
};
struct ElephantCoat {
  uint32_t skin, ear_inner, tusk;
  float hair;  // 0 for bare skin; the old one is shaggy
  uint32_t seed;
};

// The wolf's kin.
Frames wolf();
Frames bear(uint32_t coat_rgb, uint32_t muzzle, uint32_t seed);
Frames phantom_bear();
Frames fox();
Frames tiger(const TigerCoat& t);
// The farm animals, the horse and the creature marks.
Frames pig();
Frames sheep(bool woolly);
Frames cow();
Frames chicken();
Frames penguin();
Frames horse();
Frames marks();
// The other wild animals.
Frames deer();
Frames elephant(const ElephantCoat& e);
Frames spider();
Frames crab();

}  // namespace animal_skins
