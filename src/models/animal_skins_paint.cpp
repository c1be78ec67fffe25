/*
 * Builds animal textures in layers on a shared Canvas: coat() lays noise-shaded colour, the other
 * painters draw or blend over it, and finish() converts the result to an image. Call order
 * matters, since a later step covers or mixes with what is already there, so a fade or marking
 * follows its coat. Stripes and curls measure distance through wrapped(), which lets them continue
 * across the opposite edge.
 */
#include "models/animal_skins_paint.h"

#include <algorithm>
#include <cmath>

namespace animal_skins {

namespace {

// The distance from a to b along a row or column that wraps every N pixels.
double wrapped(double d) { return d - N * std::round(d / N); }

// Mixes rgb over the rows (or the columns) a0 to a1, exclusive, its weight running from t0 to t1.
void fade(Canvas& c, bool rows, int a0, int a1, uint32_t rgb, float t0, float t1) {
  for (int a = std::max(0, a0); a < std::min(N, a1); ++a) {
    // Dividing by the last step lets the final row reach t1 exactly: 0.6 to 0 over rows 0 to 10
    // gives 0.6 at row 0, 0.4 at row 3 and 0 at row 9. A single row takes t0, avoiding a division
    // by zero.
    const float t = a1 - 1 > a0 ? t0 + (t1 - t0) * float(a - a0) / float(a1 - 1 - a0) : t0;
    for (int b = 0; b < N; ++b) {
      const int x = rows ? b : a, y = rows ? a : b;
      c.over(x, y, eng::with_alpha(eng::hex(rgb), c.at(x, y).a), t);
    }
  }
}

}  // namespace

Rgbaf hexk(uint32_t rgb, float k) { return eng::lit(eng::hex(rgb), k); }
Mask shape() { return Mask(N, N); }

void coat(Canvas& c, uint32_t base, uint32_t seed, float grain, const Mask* only) {
  const eng::TileNoise mottle(seed, 4, 4, 2, N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      if (only && !only->at(x, y)) continue;
      // Dividing y by 3 gives three rows in a column the same hash, which makes the short hairs.
      // Subtracting 0.5 lets both terms darken as well as lighten.
      const float n = float(mottle.at(x, y)) - 0.5f, hair = float(eng::hash_unit(x, y / 3, seed)) - 0.5f;
      c.put(x, y, hexk(base, 1 + grain * (1.4f * n + hair)));
    }
}

Canvas coated(uint32_t base, uint32_t seed, float grain) {
  Canvas c(N, N);
  coat(c, base, seed, grain);
  return c;
}

void tint(Canvas& c, const Mask& m, uint32_t rgb, float t) {
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (m.at(x, y)) c.over(x, y, eng::with_alpha(eng::hex(rgb), c.at(x, y).a), t);
}

void fade_rows(Canvas& c, int y0, int y1, uint32_t rgb, float t0, float t1) { fade(c, true, y0, y1, rgb, t0, t1); }
void fade_cols(Canvas& c, int x0, int x1, uint32_t rgb, float t0, float t1) { fade(c, false, x0, x1, rgb, t0, t1); }

void eye(Canvas& c, double x, double y, double r, uint32_t iris, uint32_t ring) {
  // Zero means no rim, so pure black cannot be a ring colour.
  if (ring) c.fill(shape().disc(x, y, r + 1), eng::hex(ring));
  c.fill(shape().disc(x, y, r), eng::hex(iris));
  // At radius 1.8 the pupil is still drawn; at 1.5 the iris stays plain.
  if (r >= 1.8) c.fill(shape().disc(x, y, r * 0.5), eng::hex(0x0A0806));
  c.put(int(std::floor(x - r * 0.35)), int(std::floor(y - r * 0.35)), eng::hex(0xFFFFFF));
}

void eyes(Canvas& c, double y, double apart, double r, uint32_t iris, uint32_t ring) {
  eye(c, N / 2.0 - apart, y, r, iris, ring);
  eye(c, N / 2.0 + apart, y, r, iris, ring);
}

void nose(Canvas& c, double x, double y, double rx, double ry, uint32_t rgb) {
  c.fill(shape().ellipse(x, y, rx, ry), hexk(rgb));
  c.fill(shape().ellipse(x - rx * 0.45, y + ry * 0.2, rx * 0.22, ry * 0.3), hexk(rgb, 0.45f));
  c.fill(shape().ellipse(x + rx * 0.45, y + ry * 0.2, rx * 0.22, ry * 0.3), hexk(rgb, 0.45f));
  c.put(int(x - rx * 0.3), int(y - ry * 0.55), hexk(rgb, 2.2f));
}

void paw(Canvas& c, int rows, uint32_t rgb, uint32_t claw) {
  // The temporary mask lives until the end of this statement, long enough because coat() does not
  // keep the pointer.
  coat(c, rgb, 97, 0.12f, &shape().rect(0, 0, N, rows));
  // Three gaps cut the 32 columns into four toes of 8, with the claws at their middles.
  for (int x : {8, 16, 24}) c.rect(x, 0, 1, rows - 1, hexk(rgb, 0.55f));
  for (int x : {4, 12, 20, 28}) c.rect(x - 1, 0, 2, 2, hexk(claw));
  c.rect(0, rows, N, 1, hexk(rgb, 0.8f));
}

void hoof(Canvas& c, int rows, uint32_t rgb, bool cloven) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < N; ++x)
      c.put(x, y, hexk(rgb, 0.85f + 0.25f * float(y) / float(rows) + 0.1f * float(eng::hash_unit(x, y, 5))));
  if (cloven)
    for (int x : {7, 15, 23, 31}) c.rect(x, 0, 1, rows - 2, hexk(rgb, 0.5f));
  c.rect(0, rows, N, 2, hexk(rgb, 1.6f));
}

void stripes(Canvas& c, uint32_t rgb, int count, double width, uint32_t seed, double waver) {
  for (int k = 0; k < count; ++k) {
    // Each stripe stays near its own slot: with 4 stripes a slot is 8 wide, so the first centre is
    // 4, moved by at most 2.
    const double x0 = (k + 0.5) * N / count + (eng::hash_unit(k, 0, seed) - 0.5) * N / count * 0.5;
    const double w = width * (0.7 + 0.6 * eng::hash_unit(k, 1, seed));
    const double top = eng::hash_unit(k, 2, seed) * 8 - 4, bottom = N - 4 - eng::hash_unit(k, 3, seed) * 12;
    for (int y = 0; y < N; ++y) {
      if (y < top || y > bottom) continue;
      // Width shrinks within 5 rows of either end, but not below a quarter, so the tips stay
      // visible.
      const double taper = std::clamp(std::min(y - top, bottom - y) / 5.0, 0.25, 1.0);
      const double mid = x0 + waver * std::sin(y * 0.25 + k * 1.9) + 0.12 * (y - N / 2.0);
      for (int x = 0; x < N; ++x)
        if (std::abs(wrapped(x - mid)) < w * taper / 2) c.put(x, y, hexk(rgb, 0.9f + 0.3f * float(eng::hash_unit(x, y, seed))));
    }
  }
}

void patches(Canvas& c, uint32_t rgb, uint32_t seed, double cut) {
  const eng::TileNoise blobs(seed, 3, 3, 3, N, N);
  Mask m(N, N, eng::Edge::Wrap);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (blobs.at(x, y) > cut) m.put(x, y);
  coat(c, rgb, seed + 1, 0.12f, &m);
}

void fleece(Canvas& c, uint32_t base, uint32_t seed, double r) {
  coat(c, base, seed, 0.08f);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // Odd rows shift by half the 8-pixel spacing, like bricks; an even number of rows keeps that
      // pattern across the wrap.
      const double cx = i * 8 + 4 * (j % 2) + (eng::hash_unit(i, j, seed) - 0.5) * 3;
      const double cy = j * 8 + (eng::hash_unit(i, j, seed + 1) - 0.5) * 3;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
          const double dx = wrapped(x + 0.5 - cx), dy = wrapped(y + 0.5 - cy), d = std::hypot(dx, dy);
          if (d >= r) continue;
          // The outer 1.2 pixels form the dark rim. Inside, up and left is negative, hence
          // brighter: dx and dy both at -r/2 give 1.2.
          const double k = d > r - 1.2 ? 0.8 : 1.06 - 0.14 * (dx + dy) / r;
          c.put(x, y, hexk(base, float(k + 0.05 * (eng::hash_unit(x, y, seed) - 0.5))));
        }
    }
}

Canvas feathered(uint32_t base, uint32_t seed) {
  Canvas c = coated(base, seed, 0.05f);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const int row = y / 5, cx = (x + 3 * (row % 2)) % 6;
      // The middle two columns of a six-wide scallop darken in its last row, the outer four in its
      // last two, which curves the edge.
      if (y % 5 >= 4 - int(std::abs(cx - 2.5) * 0.7)) c.over(x, y, hexk(base, 0.8f), 0.6f);
    }
  return c;
}

void wrinkles(Canvas& c, uint32_t rgb, uint32_t seed, int rows) {
  for (int k = 0; k < rows; ++k) {
    const double y0 = (k + 0.5) * N / rows;
    const int x0 = int(eng::hash_unit(k, 0, seed) * N), len = 8 + int(eng::hash_unit(k, 1, seed) * 14);
    for (int i = 0; i < len; ++i) {
      const int x = x0 + i;
      c.over(x, int(y0 + 1.2 * std::sin((x0 + i) * 0.5 + k)), hexk(rgb, 0.72f), 0.7f);
    }
  }
}

Image finish(const Canvas& c) {
  Image img = c.image();
  // Starts at 3 to step through the alpha bytes, leaving colour alone; 127 becomes 0 and 128
  // becomes 255.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i] >= 128 ? 255 : 0;
  return img;
}

}  // namespace animal_skins
