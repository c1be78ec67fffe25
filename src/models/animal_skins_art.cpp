#include "models/animal_skins_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "models/creature_skins.h"
#include "models/model_frame.h"

namespace {

using eng::Canvas;
using eng::Image;
using eng::Mask;
using eng::Rgbaf;
using Frames = std::vector<Image>;

constexpr int N = 32;

Rgbaf hexk(uint32_t rgb, float k = 1) { return eng::lit(eng::hex(rgb), k); }

// The distance from a to b along a row or column that wraps every N pixels.
double wrapped(double d) { return d - N * std::round(d / N); }

// ---- the painting steps every skin is made of ---------------------------------------------------

// A coat of `base`: a soft mottle with short hairs down the columns. It tiles both ways.
void coat(Canvas& c, uint32_t base, uint32_t seed, float grain = 0.16f, const Mask* only = nullptr) {
  const eng::TileNoise mottle(seed, 4, 4, 2, N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      if (only && !only->at(x, y)) continue;
      const float n = float(mottle.at(x, y)) - 0.5f, hair = float(eng::hash_unit(x, y / 3, seed)) - 0.5f;
      c.put(x, y, hexk(base, 1 + grain * (1.4f * n + hair)));
    }
}

Canvas coated(uint32_t base, uint32_t seed, float grain = 0.16f) {
  Canvas c(N, N);
  coat(c, base, seed, grain);
  return c;
}

// Mixes rgb over the pixels of m by t.
void tint(Canvas& c, const Mask& m, uint32_t rgb, float t) {
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (m.at(x, y)) c.over(x, y, eng::with_alpha(eng::hex(rgb), c.at(x, y).a), t);
}

// Mixes rgb over the rows (or the columns) a0 to a1, exclusive, its weight running from t0 to t1.
void fade(Canvas& c, bool rows, int a0, int a1, uint32_t rgb, float t0, float t1) {
  for (int a = std::max(0, a0); a < std::min(N, a1); ++a) {
    const float t = a1 - 1 > a0 ? t0 + (t1 - t0) * float(a - a0) / float(a1 - 1 - a0) : t0;
    for (int b = 0; b < N; ++b) {
      const int x = rows ? b : a, y = rows ? a : b;
      c.over(x, y, eng::with_alpha(eng::hex(rgb), c.at(x, y).a), t);
    }
  }
}
void fade_rows(Canvas& c, int y0, int y1, uint32_t rgb, float t0, float t1) { fade(c, true, y0, y1, rgb, t0, t1); }
void fade_cols(Canvas& c, int x0, int x1, uint32_t rgb, float t0, float t1) { fade(c, false, x0, x1, rgb, t0, t1); }

Mask shape() { return Mask(N, N); }

// An eye: a rim of `ring` when one is given (so a dark eye shows on a dark coat), the iris, a pupil
// when there is room, and a glint up and to the left.
void eye(Canvas& c, double x, double y, double r, uint32_t iris, uint32_t ring = 0) {
  if (ring) c.fill(shape().disc(x, y, r + 1), eng::hex(ring));
  c.fill(shape().disc(x, y, r), eng::hex(iris));
  if (r >= 1.8) c.fill(shape().disc(x, y, r * 0.5), eng::hex(0x0A0806));
  c.put(int(std::floor(x - r * 0.35)), int(std::floor(y - r * 0.35)), eng::hex(0xFFFFFF));
}

// A pair of eyes set `apart` pixels either side of the middle.
void eyes(Canvas& c, double y, double apart, double r, uint32_t iris, uint32_t ring = 0) {
  eye(c, N / 2.0 - apart, y, r, iris, ring);
  eye(c, N / 2.0 + apart, y, r, iris, ring);
}

// A dark nose with two nostrils, centred at (x, y).
void nose(Canvas& c, double x, double y, double rx, double ry, uint32_t rgb) {
  c.fill(shape().ellipse(x, y, rx, ry), hexk(rgb));
  c.fill(shape().ellipse(x - rx * 0.45, y + ry * 0.2, rx * 0.22, ry * 0.3), hexk(rgb, 0.45f));
  c.fill(shape().ellipse(x + rx * 0.45, y + ry * 0.2, rx * 0.22, ry * 0.3), hexk(rgb, 0.45f));
  c.put(int(x - rx * 0.3), int(y - ry * 0.55), hexk(rgb, 2.2f));
}

// The foot of a leg picture: the top `rows` rows, which leg boxes put on the ground, split into toes.
void paw(Canvas& c, int rows, uint32_t rgb, uint32_t claw) {
  coat(c, rgb, 97, 0.12f, &shape().rect(0, 0, N, rows));
  for (int x : {8, 16, 24}) c.rect(x, 0, 1, rows - 1, hexk(rgb, 0.55f));
  for (int x : {4, 12, 20, 28}) c.rect(x - 1, 0, 2, 2, hexk(claw));
  c.rect(0, rows, N, 1, hexk(rgb, 0.8f));
}

// A hoof in the top rows: a dark horn, split in the middle when cloven, with a lighter coronet.
void hoof(Canvas& c, int rows, uint32_t rgb, bool cloven) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < N; ++x)
      c.put(x, y, hexk(rgb, 0.85f + 0.25f * float(y) / float(rows) + 0.1f * float(eng::hash_unit(x, y, 5))));
  if (cloven)
    for (int x : {7, 15, 23, 31}) c.rect(x, 0, 1, rows - 2, hexk(rgb, 0.5f));
  c.rect(0, rows, N, 2, hexk(rgb, 1.6f));
}

// Dark bands across the columns that waver and taper at their ends (the tigers' stripes, rings).
void stripes(Canvas& c, uint32_t rgb, int count, double width, uint32_t seed, double waver = 1.3) {
  for (int k = 0; k < count; ++k) {
    const double x0 = (k + 0.5) * N / count + (eng::hash_unit(k, 0, seed) - 0.5) * N / count * 0.5;
    const double w = width * (0.7 + 0.6 * eng::hash_unit(k, 1, seed));
    const double top = eng::hash_unit(k, 2, seed) * 8 - 4, bottom = N - 4 - eng::hash_unit(k, 3, seed) * 12;
    for (int y = 0; y < N; ++y) {
      if (y < top || y > bottom) continue;
      const double taper = std::clamp(std::min(y - top, bottom - y) / 5.0, 0.25, 1.0);
      const double mid = x0 + waver * std::sin(y * 0.25 + k * 1.9) + 0.12 * (y - N / 2.0);
      for (int x = 0; x < N; ++x)
        if (std::abs(wrapped(x - mid)) < w * taper / 2) c.put(x, y, hexk(rgb, 0.9f + 0.3f * float(eng::hash_unit(x, y, seed))));
    }
  }
}

// Patches of rgb where a tiling noise runs above `cut` (the cow's markings).
void patches(Canvas& c, uint32_t rgb, uint32_t seed, double cut) {
  const eng::TileNoise blobs(seed, 3, 3, 3, N, N);
  Mask m(N, N, eng::Edge::Wrap);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (blobs.at(x, y) > cut) m.put(x, y);
  coat(c, rgb, seed + 1, 0.12f, &m);
}

// Fleece: rows of round curls, each lit from the top left with a darker rim. It tiles both ways.
void fleece(Canvas& c, uint32_t base, uint32_t seed, double r) {
  coat(c, base, seed, 0.08f);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const double cx = i * 8 + 4 * (j % 2) + (eng::hash_unit(i, j, seed) - 0.5) * 3;
      const double cy = j * 8 + (eng::hash_unit(i, j, seed + 1) - 0.5) * 3;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
          const double dx = wrapped(x + 0.5 - cx), dy = wrapped(y + 0.5 - cy), d = std::hypot(dx, dy);
          if (d >= r) continue;
          const double k = d > r - 1.2 ? 0.8 : 1.06 - 0.14 * (dx + dy) / r;
          c.put(x, y, hexk(base, float(k + 0.05 * (eng::hash_unit(x, y, seed) - 0.5))));
        }
    }
}

// Feathers in overlapping rows of scallops (the chicken).
Canvas feathered(uint32_t base, uint32_t seed) {
  Canvas c = coated(base, seed, 0.05f);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const int row = y / 5, cx = (x + 3 * (row % 2)) % 6;
      if (y % 5 >= 4 - int(std::abs(cx - 2.5) * 0.7)) c.over(x, y, hexk(base, 0.8f), 0.6f);
    }
  return c;
}

// Wrinkles: short wavy dark lines across the columns (the elephants).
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

// Solid, or clear where the canvas was never painted: alpha is either 0 or 255.
Image finish(const Canvas& c) {
  Image img = c.image();
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i] >= 128 ? 255 : 0;
  return img;
}

// ---- the wolf's layout, shared by the bears ---------------------------------------------------

struct WolfCoat {
  uint32_t coat, dark, light, muzzle, nose, iris, ring, claw;
  double eye_r, eye_apart;
  bool saddle;      // a darker back and a dark tail tip (the wolf)
  bool face_muzzle; // the face carries the muzzle itself (the Phantom bear draws no muzzle faces)
};

Frames wolf_layout(const WolfCoat& w, uint32_t seed) {
  Frames f;
  {  // 0 the face
    Canvas c = coated(w.coat, seed);
    fade_rows(c, 16, N, w.light, 0.2f, 0.65f);
    if (w.saddle) tint(c, shape().poly({{6, 0}, {N - 6.0, 0}, {N / 2.0, 12}}), w.dark, 0.7f);
    tint(c, shape().ellipse(N / 2.0 - w.eye_apart, 8, 4, 2), w.dark, 0.5f);
    tint(c, shape().ellipse(N / 2.0 + w.eye_apart, 8, 4, 2), w.dark, 0.5f);
    eyes(c, 11, w.eye_apart, w.eye_r, w.iris, w.ring);
    if (w.face_muzzle) {
      Mask m = shape().ellipse(N / 2.0, 23, 9, 7);
      coat(c, w.muzzle, seed + 2, 0.1f, &m);
      nose(c, N / 2.0, 20, 4.5, 3, w.nose);
      c.line(N / 2, 23, N / 2, 27, hexk(w.nose));
      c.line(N / 2 - 4, 28, N / 2 + 4, 28, hexk(w.nose));
    }
    f.push_back(finish(c));
  }
  {  // 1 the head's sides
    Canvas c = coated(w.coat, seed + 3);
    fade_rows(c, 20, N, w.light, 0.2f, 0.7f);
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(w.dark, seed + 4)));  // 2 the head's top and the ears
  {  // 3 the muzzle's front: the nose over the mouth
    Canvas c = coated(w.muzzle, seed + 5, 0.1f);
    nose(c, N / 2.0, 8, 9, 6.5, w.nose);
    c.line(N / 2, 15, N / 2, 24, hexk(w.nose, 0.8f));
    c.line(6, 26, N / 2, 24, hexk(w.nose, 0.8f));
    c.line(N / 2, 24, N - 7, 26, hexk(w.nose, 0.8f));
    f.push_back(finish(c));
  }
  {  // 4 the muzzle's sides: the nose's end at the front (right), the mouth along the bottom
    Canvas c = coated(w.muzzle, seed + 6, 0.12f);
    fade_rows(c, 0, 12, w.coat, 0.6f, 0.0f);
    fade_rows(c, 18, N, w.light, 0.2f, 0.5f);
    c.fill(shape().round_rect(N - 6, 0, 8, 12, 3), hexk(w.nose));
    c.line(2, 19, N - 1, 23, hexk(w.nose, 0.7f));
    f.push_back(finish(c));
  }
  {  // 5 the muzzle's top: darker toward the nose at the front (right)
    Canvas c = coated(w.muzzle, seed + 7, 0.12f);
    fade_cols(c, 0, 14, w.coat, 0.6f, 0.0f);
    c.fill(shape().round_rect(N - 7, 4, 9, N - 8, 3), hexk(w.nose));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(w.saddle ? w.light : w.coat, seed + 8)));  // 6 the chest's ends, underside
  {  // 7 the chest's sides and top
    Canvas c = coated(w.coat, seed + 9);
    if (w.saddle) fade_rows(c, 0, 12, w.dark, 0.7f, 0.0f);
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(w.coat, seed + 10)));  // 8 the hind body
  {  // 9 the tail, its tip at the left
    Canvas c = coated(w.coat, seed + 11, 0.22f);
    if (w.saddle) fade_cols(c, 0, 10, w.dark, 0.9f, 0.0f);
    f.push_back(finish(c));
  }
  {  // 10 the legs
    Canvas c = coated(w.coat, seed + 12);
    fade_rows(c, 6, N, w.dark, 0.0f, 0.3f);
    paw(c, 6, w.saddle ? w.light : w.coat, w.claw);
    f.push_back(finish(c));
  }
  return f;
}

Frames wolf() {
  return wolf_layout({0x80838A, 0x55575E, 0xD2CEC4, 0x9A9A9C, 0x1A1818, 0xE0A22A, 0, 0x303030, 2.4, 7, true, false},
                     940);
}
Frames bear(uint32_t coat_rgb, uint32_t muzzle, uint32_t seed) {
  return wolf_layout({coat_rgb, eng::to_hex(hexk(coat_rgb, 0.8f)), eng::to_hex(hexk(coat_rgb, 1.25f)), muzzle,
                      0x161210, 0x1A1008, 0x8A6A4A, 0xD8D0C0, 1.8, 8, false, false},
                     seed);
}
Frames phantom_bear() {
  return wolf_layout({0xB4CFE6, 0x8FAFCF, 0xE4F0FA, 0xD0E2F2, 0x2A3A5A, 0x7FFFF0, 0x2A3A5A, 0xFFFFFF, 2.2, 8, false, true},
                     1000);
}

// ---- the fox --------------------------------------------------------------------------------

Frames fox() {
  constexpr uint32_t orange = 0xD2691E, white = 0xF2EADC, black = 0x2A1E1A, dark = 0xA84E16;
  Frames f(16);
  {
    Canvas c = coated(orange, 950);
    c.fill(shape().poly({{0, 14}, {12, 22}, {N / 2.0, N}, {0, N}}), hexk(white));
    c.fill(shape().poly({{N, 14}, {N - 12.0, 22}, {N / 2.0, N}, {N, N}}), hexk(white));
    eyes(c, 12, 7, 2.3, 0xE8B020);
    c.line(7, 9, 11, 10, hexk(black));
    c.line(N - 8, 9, N - 12, 10, hexk(black));
    f[0] = finish(c);
  }
  {
    Canvas c = coated(orange, 951);
    c.fill(shape().poly({{8, N}, {N, 14}, {N, N}}), hexk(white));
    f[1] = finish(c);
  }
  f[2] = finish(coated(dark, 952));
  f[3] = finish(coated(white, 953, 0.1f));
  {
    Canvas c = coated(white, 954, 0.08f);
    nose(c, N / 2.0, 7, 11, 7, black);
    c.line(N / 2, 14, N / 2, 22, hexk(black));
    f[4] = finish(c);
  }
  {
    Canvas c = coated(orange, 955);
    fade_rows(c, 14, N, white, 0.9f, 1.0f);
    c.fill(shape().round_rect(N - 5, 0, 7, 10, 2), hexk(black));
    c.line(0, 20, N - 1, 22, hexk(black, 1.5f));
    f[5] = finish(c);
  }
  {
    Canvas c = coated(orange, 956);
    c.fill(shape().round_rect(N - 6, 6, 8, 20, 3), hexk(black));
    f[6] = finish(c);
  }
  {  // the ears: black tips at the top
    Canvas c = coated(orange, 957);
    coat(c, black, 958, 0.1f, &shape().rect(0, 0, N, 11));
    f[7] = finish(c);
  }
  {  // the legs: black stockings up from the paws
    Canvas c = coated(black, 959, 0.12f);
    fade_rows(c, 18, N, orange, 0.0f, 0.9f);
    paw(c, 5, black, 0x5A4A40);
    f[8] = finish(c);
  }
  f[9] = finish(coated(orange, 960, 0.26f));
  f[10] = finish(coated(white, 961, 0.1f));
  {
    Canvas c = coated(orange, 962);
    fade_rows(c, 0, 8, dark, 0.6f, 0.0f);
    fade_rows(c, 22, N, white, 0.3f, 0.9f);
    f[11] = finish(c);
  }
  f[12] = finish(coated(dark, 963));
  f[13] = finish(coated(white, 964, 0.1f));
  {  // the rear: a darker rim round the root of the tail
    Canvas c = coated(orange, 965);
    tint(c, shape().disc(N / 2.0, 12, 6), dark, 0.7f);
    f[14] = finish(c);
  }
  f[15] = finish(coated(orange, 966));
  return f;
}

// ---- the tigers -----------------------------------------------------------------------------

struct TigerCoat {
  uint32_t coat, stripe, white, nose, iris;
  uint32_t seed;
};

Frames tiger(const TigerCoat& t) {
  Frames f(16);
  const auto striped = [&](uint32_t base, uint32_t seed, int count, double width) {
    Canvas c = coated(base, seed);
    stripes(c, t.stripe, count, width, seed);
    return c;
  };
  {  // the face: stripes on the brow, white round the eyes and the cheeks
    Canvas c = coated(t.coat, t.seed);
    c.fill(shape().ellipse(9, 8, 4, 2), hexk(t.white));
    c.fill(shape().ellipse(N - 9, 8, 4, 2), hexk(t.white));
    c.fill(shape().poly({{0, 18}, {10, 20}, {N / 2.0, 17}, {N - 10.0, 20}, {N, 18}, {N, N}, {0, N}}), hexk(t.white));
    for (int k = 0; k < 3; ++k) {
      c.line(N / 2 - 6 + 6 * k, 0, N / 2 - 5 + 5 * k, 6 - (k == 1) * 2, hexk(t.stripe));
      c.line(N / 2 - 5 + 6 * k, 0, N / 2 - 4 + 5 * k, 5, hexk(t.stripe));
    }
    for (int side : {0, 1}) {
      const int x = side ? N - 1 : 0, dir = side ? -1 : 1;
      c.line(x, 17, x + 6 * dir, 18, hexk(t.stripe));
      c.line(x, 21, x + 5 * dir, 21, hexk(t.stripe));
    }
    eyes(c, 13, 7, 2.4, t.iris);
    f[0] = finish(c);
  }
  {
    Canvas c = striped(t.coat, t.seed + 1, 3, 2.5);
    fade_rows(c, 20, N, t.white, 0.7f, 1.0f);
    f[1] = finish(c);
  }
  f[2] = finish(striped(t.coat, t.seed + 2, 4, 2.5));
  {  // the head's underside and the muzzle's front: the nose at the top, the mouth below
    Canvas c = coated(t.white, t.seed + 3, 0.08f);
    c.fill(shape().poly({{9, 2}, {N - 9.0, 2}, {N / 2.0, 11}}), hexk(t.nose));
    c.line(N / 2, 11, N / 2, 18, hexk(0x2A1A18));
    c.line(8, 22, N / 2, 18, hexk(0x2A1A18));
    c.line(N / 2, 18, N - 9, 22, hexk(0x2A1A18));
    f[3] = finish(c);
  }
  {  // the muzzle's sides: whisker spots
    Canvas c = coated(t.white, t.seed + 4, 0.08f);
    fade_rows(c, 0, 8, t.coat, 0.8f, 0.2f);
    for (int y : {12, 16, 20})
      for (int x = 10; x < N - 2; x += 5) c.put(x + (y / 4) % 2, y, hexk(0x2A1A18));
    f[4] = finish(c);
  }
  {
    Canvas c = striped(t.coat, t.seed + 5, 3, 2);
    c.fill(shape().round_rect(N - 5, 9, 6, 14, 2), hexk(t.nose));
    f[5] = finish(c);
  }
  f[6] = finish(striped(t.coat, t.seed + 6, 8, 1.8));
  {  // the tail: rings and a black tip at the left
    Canvas c = striped(t.coat, t.seed + 7, 4, 3.5);
    c.fill(shape().rect(0, 0, 5, N), hexk(t.stripe));
    f[7] = finish(c);
  }
  {
    Canvas c = striped(t.coat, t.seed + 8, 3, 2.5);
    paw(c, 6, t.white, 0xC8C0B0);
    f[8] = finish(c);
  }
  {  // the ears: a rounded ear on a clear ground, a white tuft inside a dark rim
    Canvas c(N, N);
    Mask ear = shape().ellipse(N / 2.0, N, 15, N - 1);
    c.fill(ear, hexk(t.stripe));
    coat(c, t.coat, t.seed + 9, 0.12f, &shape().ellipse(N / 2.0, N, 12, N - 5));
    coat(c, t.white, t.seed + 10, 0.08f, &shape().ellipse(N / 2.0, N, 7, N - 12));
    f[9] = finish(c);
  }
  f[15] = finish(striped(t.coat, t.seed + 11, 3, 2.5));
  for (int i = 10; i < 15; ++i) f[size_t(i)] = f[6];
  return f;
}

// ---- the farm animals -----------------------------------------------------------------------

Frames pig() {
  constexpr uint32_t pink = 0xF0A8A8, deep = 0xD88088, trotter = 0x8A6A6A;
  Frames f;
  {  // the face: ears flopping over the corners, small eyes
    Canvas c = coated(pink, 1080, 0.08f);
    c.fill(shape().poly({{0, 0}, {11, 0}, {9, 9}, {0, 7}}), hexk(deep));
    c.fill(shape().poly({{N, 0}, {N - 11.0, 0}, {N - 9.0, 9}, {N, 7}}), hexk(deep));
    eyes(c, 13, 7, 1.6, 0x1A1010);
    f.push_back(finish(c));
  }
  {
    Canvas c = coated(pink, 1081, 0.08f);
    c.fill(shape().poly({{10, 0}, {24, 0}, {28, 10}, {16, 8}}), hexk(deep));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(pink, 1082, 0.1f)));  // the body, tiled 2 x 1
  {
    Canvas c = coated(pink, 1083, 0.08f);
    fade_rows(c, 26, N, deep, 0.0f, 0.4f);
    hoof(c, 5, trotter, true);
    f.push_back(finish(c));
  }
  {  // the rump with its curly tail
    Canvas c = coated(pink, 1084, 0.08f);
    c.fill(Mask(N, N).arc(N / 2.0, 9, 4, 0, 330, 1.1, 0.8), hexk(deep, 0.9f));
    c.fill(Mask(N, N).capsule(N / 2.0 + 4, 9, N / 2.0 + 2, 16, 1.1, 1.0), hexk(deep, 0.9f));
    f.push_back(finish(c));
  }
  {  // the snout: two nostrils in the middle, whichever way up the box lays it
    Canvas c = coated(deep, 1085, 0.06f);
    c.fill(shape().ellipse(11, N / 2.0, 3, 4.5), hexk(0x8A4A50));
    c.fill(shape().ellipse(N - 11, N / 2.0, 3, 4.5), hexk(0x8A4A50));
    f.push_back(finish(c));
  }
  return f;
}

Frames sheep(bool woolly) {
  constexpr uint32_t face_rgb = 0x3A302C, cream = 0xEDE8DA;
  Frames f;
  {
    Canvas c(N, N);
    if (woolly)
      fleece(c, cream, 890, 4.6);
    else
      coat(c, 0xD8C8B0, 900, 0.1f);
    f.push_back(finish(c));
  }
  {  // the face, a box, so painted upside down: the mouth at the top, the eyes below
    Canvas c = coated(face_rgb, 891, 0.1f);
    eyes(c, 13, 8, 2.2, 0xD8C060);
    c.fill(shape().ellipse(N / 2.0, 25, 7, 4), hexk(face_rgb, 0.7f));
    c.put(N / 2 - 3, 24, hexk(0x140E0C));
    c.put(N / 2 + 2, 24, hexk(0x140E0C));
    c.line(N / 2 - 3, 29, N / 2 + 3, 29, hexk(0x140E0C));
    Image img = finish(c);
    img.flip_vertical();
    f.push_back(img);
  }
  {
    Canvas c = coated(face_rgb, 892, 0.1f);
    hoof(c, 5, 0x1E1818, true);
    f.push_back(finish(c));
  }
  return f;
}

Frames cow() {
  constexpr uint32_t white = 0xF2EFE8, black = 0x1E1C1C, pink = 0xE8A4A0, horn = 0xB8A47A;
  Frames f;
  const auto spotted = [&](uint32_t seed, double cut) {
    Canvas c = coated(white, seed, 0.08f);
    patches(c, black, seed + 50, cut);
    return c;
  };
  {  // the face: a patch round one eye, the pink muzzle below
    Canvas c = coated(white, 880, 0.08f);
    coat(c, black, 881, 0.1f, &shape().ellipse(7, 10, 9, 10));
    coat(c, pink, 882, 0.06f, &shape().round_rect(3, 19, N - 6, 13, 5));
    eyes(c, 11, 8, 2.3, 0x2A1A10, 0xE8E4DC);
    c.fill(shape().ellipse(10, 25, 2, 2.5), hexk(0x8A4A48));
    c.fill(shape().ellipse(N - 10, 25, 2, 2.5), hexk(0x8A4A48));
    f.push_back(finish(c));
  }
  {  // the head's sides: an ear at the back and a horn at the front, both at the top
    Canvas c = spotted(883, 0.66);
    c.fill(shape().ellipse(8, 6, 7, 4), hexk(black));
    c.fill(shape().poly({{N - 9.0, 0}, {N - 1.0, 0}, {N - 4.0, 7}}), hexk(horn));
    f.push_back(finish(c));
  }
  {  // the head's top with the horns' roots at the sides
    Canvas c = spotted(884, 0.6);
    c.fill(shape().rect(N - 8, 0, 6, 5), hexk(horn));
    c.fill(shape().rect(N - 8, N - 5, 6, 5), hexk(horn));
    f.push_back(finish(c));
  }
  f.push_back(finish(spotted(885, 0.58)));  // 3 the chest's end
  {  // 4 the rear with the tail hanging down the middle
    Canvas c = spotted(886, 0.6);
    c.fill(Mask(N, N).capsule(N / 2.0, 0, N / 2.0, 24, 1.2, 1.0), hexk(0xD8D4CC));
    c.fill(Mask(N, N).ellipse(N / 2.0, 27, 3, 4), hexk(black));
    f.push_back(finish(c));
  }
  {  // 5 the underside with the udder toward the rear (left)
    Canvas c = coated(0xF4ECE6, 887, 0.06f);
    coat(c, pink, 888, 0.06f, &shape().ellipse(8, N / 2.0, 6, 8));
    for (int dy : {-4, 4})
      for (int dx : {-3, 3}) c.fill(shape().disc(8 + dx, N / 2.0 + dy, 1.2), hexk(0xC87878));
    f.push_back(finish(c));
  }
  f.push_back(finish(spotted(889, 0.56)));  // 6 the right side
  f.push_back(finish(spotted(879, 0.56)));  // 7 the left side
  f.push_back(finish(spotted(878, 0.58)));  // 8 the top
  {
    Canvas c = spotted(877, 0.6);
    hoof(c, 5, 0x3A3230, true);
    f.push_back(finish(c));
  }
  return f;
}

Frames chicken() {
  constexpr uint32_t white = 0xF6F4EE, red = 0xD42A2A, yellow = 0xF0A820;
  Frames f;
  f.push_back(finish(feathered(white, 1070)));
  {  // the face: the eyes at the sides, above the beak's box
    Canvas c = feathered(white, 1071);
    eye(c, 5, 8, 2, 0x1A1410);
    eye(c, N - 5, 8, 2, 0x1A1410);
    f.push_back(finish(c));
  }
  f.push_back(finish(feathered(eng::to_hex(hexk(white, 0.95f)), 1072)));
  f.push_back(finish(coated(red, 1073, 0.14f)));  // tail feathers, comb, wattle
  {  // the wings: the same feathers, greying toward the tips at the back (left)
    Canvas c = feathered(0xE6E2D8, 1074);
    fade_cols(c, 0, 12, 0x9A948A, 0.6f, 0.0f);
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(yellow, 1075, 0.1f)));  // the beak and legs
  return f;
}

Frames penguin() {
  constexpr uint32_t black = 0x1E2228, white = 0xF4F4F0, orange = 0xF08C1C, gold = 0xF5C842;
  Frames f;
  {  // the face: black with white rings round the eyes
    Canvas c = coated(black, 910, 0.1f);
    for (int side : {-1, 1}) c.fill(shape().disc(N / 2.0 + side * 8, 15, 4.2), hexk(white));
    eyes(c, 15, 8, 2.4, 0x101010);
    f.push_back(finish(c));
  }
  {  // the head's sides with a golden patch low at the back
    Canvas c = coated(black, 911, 0.1f);
    coat(c, gold, 912, 0.08f, &shape().ellipse(10, 24, 8, 5));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(black, 913, 0.1f)));  // the head's top and back, the flippers
  {
    Canvas c = coated(white, 914, 0.05f);
    fade_rows(c, 0, 10, gold, 0.35f, 0.0f);
    f.push_back(finish(c));
  }
  {  // the sides: the black back at the left, the white belly at the right
    Canvas c = coated(black, 915, 0.1f);
    Mask belly = shape();
    for (int y = 0; y < N; ++y) belly.rect(int(18 + 6 * std::cos(y * 3.14159 / N)), y, N, 1);
    coat(c, white, 916, 0.05f, &belly);
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(black, 917, 0.1f)));  // the back
  f.push_back(finish(coated(orange, 918, 0.1f)));  // the beak and feet
  return f;
}

Frames horse() {
  constexpr uint32_t coat_rgb = 0x7A4A26, mane = 0x2A1A12, white = 0xEEE6DA;
  Frames f;
  {  // 0 the head's sides: the eye near the top at the front, the muzzle along the bottom
    Canvas c = coated(coat_rgb, 920, 0.1f);
    fade_rows(c, 22, N, mane, 0.0f, 0.6f);
    eye(c, 21, 8, 2.4, 0x1A1008);
    c.fill(shape().ellipse(26, 28, 3, 2), hexk(mane, 0.6f));
    c.fill(shape().poly({{N - 6.0, 0}, {N, 0}, {N, 6}}), hexk(mane));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(coat_rgb, 921, 0.1f)));  // 1 the body
  {  // 2 the neck: the mane along the bottom rows, which the neck's box puts on top
    Canvas c = coated(coat_rgb, 922, 0.1f);
    coat(c, mane, 923, 0.3f, &shape().rect(0, N - 9, N, 9));
    for (int x = 0; x < N; x += 3) c.line(x, N - 9, x - 1, N - 13 + int(eng::hash_unit(x, 0, 924) * 3), hexk(mane));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(coat_rgb, 925, 0.1f)));  // 3 the upper leg
  {  // 4 the shank: a white sock toward the hoof (the top rows)
    Canvas c = coated(coat_rgb, 926, 0.1f);
    coat(c, white, 927, 0.06f, &shape().rect(0, 0, N, 9));
    f.push_back(finish(c));
  }
  {  // 5 the hoof (its own upright box): the horn with a coronet along the top
    Canvas c = coated(0x3A3430, 928, 0.1f);
    for (int x = 2; x < N; x += 5) c.line(x, 4, x + 1, N - 1, hexk(0x2A2420));
    c.rect(0, 0, N, 4, hexk(0x5A4A40));
    f.push_back(finish(c));
  }
  {  // 6 the tail: long strands along its length
    Canvas c = coated(mane, 929, 0.1f);
    for (int y = 0; y < N; y += 2) c.line(0, y, N - 1, y + int(eng::hash_unit(y, 0, 930) * 3) - 1, hexk(mane, 1.5f));
    f.push_back(finish(c));
  }
  {  // 7 the head's back and underside: darker, the lips' line across
    Canvas c = coated(eng::to_hex(hexk(coat_rgb, 0.8f)), 931, 0.1f);
    c.line(0, N / 2, N - 1, N / 2, hexk(mane));
    f.push_back(finish(c));
  }
  {  // 8 the head's front: a white blaze down to the nostrils at the bottom
    Canvas c = coated(coat_rgb, 932, 0.1f);
    c.fill(shape().poly({{12, 0}, {20, 0}, {18, 24}, {14, 24}}), hexk(white));
    c.fill(shape().ellipse(9, 27, 3, 2.5), hexk(mane));
    c.fill(shape().ellipse(N - 9, 27, 3, 2.5), hexk(mane));
    c.fill(shape().rect(0, 0, N, 4), hexk(mane));  // the forelock
    f.push_back(finish(c));
  }
  return f;
}

Frames deer() {
  constexpr uint32_t coat_rgb = 0x9A6A3C, cream = 0xE8D8B8, dark = 0x6A4426, nose_rgb = 0x2A2020, bone = 0xD8C8A0;
  Frames f(16);
  {  // 0 the body's sides: pale spots along the back, the rump patch at the rear (left)
    Canvas c = coated(coat_rgb, 960, 0.12f);
    fade_rows(c, 22, N, cream, 0.0f, 0.6f);
    coat(c, cream, 961, 0.06f, &shape().ellipse(0, 12, 6, 10));
    for (int k = 0; k < 9; ++k)
      c.fill(shape().disc(6 + k * 3.2, 5 + 6 * eng::hash_unit(k, 0, 962), 1), hexk(cream));
    f[0] = finish(c);
  }
  {
    Canvas c = coated(coat_rgb, 963, 0.12f);
    fade_rows(c, 18, N, cream, 0.0f, 0.7f);
    f[1] = finish(c);
  }
  {  // 2 the body's top: a darker line down the back
    Canvas c = coated(coat_rgb, 964, 0.12f);
    coat(c, dark, 965, 0.1f, &shape().rect(0, N / 2 - 3, N, 6));
    f[2] = finish(c);
  }
  f[3] = finish(coated(cream, 966, 0.08f));
  {  // 4 the head's sides: the eye toward the front (right), an ear at the back of the top
    Canvas c = coated(coat_rgb, 967, 0.1f);
    fade_rows(c, 20, N, cream, 0.0f, 0.6f);
    eye(c, 21, 12, 2.6, 0x140C08);
    c.fill(shape().poly({{2, 0}, {12, 0}, {6, 10}}), hexk(dark));
    c.fill(shape().poly({{4, 0}, {10, 0}, {6, 6}}), hexk(cream));
    f[4] = finish(c);
  }
  {  // 5 the face, head back and muzzle sides: a darker brow
    Canvas c = coated(coat_rgb, 968, 0.1f);
    fade_rows(c, 0, 10, dark, 0.6f, 0.0f);
    fade_rows(c, 22, N, cream, 0.0f, 0.4f);
    f[5] = finish(c);
  }
  f[6] = finish(coated(coat_rgb, 969, 0.12f));
  {  // 7 the head's underside, the tail's tip and the antlers: bone with growth rings
    Canvas c = coated(bone, 970, 0.1f);
    for (int y = 3; y < N; y += 7) c.line(0, y, N - 1, y + 1, hexk(bone, 0.8f));
    f[7] = finish(c);
  }
  {  // 8 the muzzle's front: the black nose
    Canvas c = coated(cream, 971, 0.08f);
    nose(c, N / 2.0, 10, 12, 9, nose_rgb);
    c.line(N / 2, 19, N / 2, 26, hexk(nose_rgb));
    f[8] = finish(c);
  }
  {
    Canvas c = coated(coat_rgb, 972, 0.12f);
    fade_rows(c, 6, 16, cream, 0.5f, 0.0f);
    hoof(c, 5, 0x2A2220, true);
    f[9] = finish(c);
  }
  {  // 15 the neck: a pale throat along one edge
    Canvas c = coated(coat_rgb, 973, 0.12f);
    fade_cols(c, 0, 10, cream, 0.7f, 0.0f);
    f[15] = finish(c);
  }
  for (int i = 10; i < 15; ++i) f[size_t(i)] = f[1];
  return f;
}

struct ElephantCoat {
  uint32_t skin, ear_inner, tusk;
  float hair;  // 0 for bare skin; the old one is shaggy
  uint32_t seed;
};

Frames elephant(const ElephantCoat& e) {
  const auto hide = [&](uint32_t seed, int rows) {
    Canvas c = coated(e.skin, seed, 0.1f + e.hair);
    wrinkles(c, e.skin, seed, rows);
    return c;
  };
  Frames f;
  {  // 0 the face: small eyes far apart, the trunk's root narrowing below
    Canvas c = hide(e.seed, 6);
    c.fill(shape().poly({{9, N}, {N - 9.0, N}, {N - 12.0, 16}, {12, 16}}), hexk(e.skin, 0.88f));
    eyes(c, 12, 10, 1.8, 0x1A1410);
    f.push_back(finish(c));
  }
  f.push_back(finish(hide(e.seed + 1, 5)));
  f.push_back(finish(hide(e.seed + 2, 4)));
  {  // 3 the tail and the trunk: rings across their length
    Canvas c = coated(e.skin, e.seed + 3, 0.08f + e.hair);
    for (int x = 1; x < N; x += 3) c.line(x, 0, x + 1, N - 1, hexk(e.skin, 0.75f));
    f.push_back(finish(c));
  }
  {  // 4 the tusks: ivory with faint rings
    Canvas c = coated(e.tusk, e.seed + 4, 0.05f);
    for (int x = 4; x < N; x += 8) c.line(x, 0, x, N - 1, hexk(e.tusk, 0.9f));
    f.push_back(finish(c));
  }
  f.push_back(finish(hide(e.seed + 5, 8)));  // 5 the body
  {  // 6 the legs: three pale toenails at the foot (the top rows)
    Canvas c = hide(e.seed + 6, 6);
    for (int x : {5, 16, 27}) c.fill(shape().round_rect(x - 3, 0, 6, 5, 2), hexk(e.tusk, 0.92f));
    f.push_back(finish(c));
  }
  {  // 7 the skirts: folds of hide with a ragged lower edge (the top rows) left clear
    Canvas c(N, N);
    Canvas h = hide(e.seed + 7, 5);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const double edge = 4 + 6 * eng::value_noise(x / 4.0, 0, e.seed + 8) + (x % 8 < 4 ? 2 : 0);
        if (y >= edge) c.put(x, y, h.at(x, y));
      }
    for (int x = 3; x < N; x += 8) c.line(x, 12, x + 1, N - 1, hexk(e.skin, 0.7f));
    f.push_back(finish(c));
  }
  {  // 8 the ears: a pinker middle with veins
    Canvas c = hide(e.seed + 9, 3);
    coat(c, e.ear_inner, e.seed + 10, 0.08f, &shape().ellipse(N / 2.0, N / 2.0, 12, 13));
    for (int k = 0; k < 4; ++k) c.line(N / 2, N / 2, 6 + 7 * k, 3 + (k % 2) * 4, hexk(e.ear_inner, 0.75f));
    f.push_back(finish(c));
  }
  return f;
}

// ---- the spider and the crab ------------------------------------------------------------------

Frames spider() {
  constexpr uint32_t body = 0x2E2420, hair = 0x4A3A30, red = 0xE02020, mark = 0x9A2A1A, fang = 0x1A1210;
  Frames f;
  {  // the face: eight red eyes, the fangs below
    Canvas c = coated(body, 1020, 0.2f);
    eyes(c, 12, 4, 2.6, red);
    eyes(c, 7, 4, 1.5, red);
    eyes(c, 10, 10, 1.6, red);
    eyes(c, 15, 12, 1.3, red);
    for (int side : {-1, 1}) {
      c.fill(Mask(N, N).capsule(N / 2.0 + side * 5, 20, N / 2.0 + side * 3, 29, 2.2, 0.8), hexk(fang));
      c.put(N / 2 + side * 3, 29, hexk(0xD8D0C0));
    }
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(hair, 1021, 0.3f)));
  {
    Canvas c = coated(body, 1022, 0.25f);
    c.fill(shape().poly({{N / 2.0, 4}, {22, 16}, {N / 2.0, 28}, {10, 16}}), hexk(mark, 0.8f));
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(hair, 1023, 0.3f)));  // 3 the thorax
  {  // 4 the abdomen: a red hourglass on the dark
    Canvas c = coated(body, 1024, 0.25f);
    c.fill(shape().poly({{9, 6}, {N - 9.0, 6}, {N / 2.0, N / 2.0}}), hexk(mark));
    c.fill(shape().poly({{9, N - 6.0}, {N - 9.0, N - 6.0}, {N / 2.0, N / 2.0}}), hexk(mark));
    f.push_back(finish(c));
  }
  {  // 5 the legs: bristly bands down their length
    Canvas c = coated(hair, 1025, 0.3f);
    for (int y = 6; y < N; y += 9) coat(c, body, 1026, 0.2f, &shape().rect(0, y, N, 3));
    f.push_back(finish(c));
  }
  return f;
}

Frames crab() {
  constexpr uint32_t shell = 0xD8482A, pale = 0xF0A070, dark = 0x7A1E10;
  Frames f;
  {  // the shell: the ellipsoid lays the top rows on its back, the middle row round its rim
    Canvas c = coated(shell, 1030, 0.12f);
    for (int k = 0; k < 14; ++k)
      c.fill(shape().disc(eng::hash_unit(k, 0, 1031) * N, 3 + eng::hash_unit(k, 1, 1031) * 11, 1.1), hexk(dark));
    c.rect(0, N / 2 - 1, N, 2, hexk(dark));
    fade_rows(c, N / 2 + 1, N, pale, 0.5f, 0.8f);
    f.push_back(finish(c));
  }
  {  // 1 the claw arms and upper legs: pale joints at their ends
    Canvas c = coated(shell, 1032, 0.12f);
    c.rect(0, 0, N, 3, hexk(pale));
    c.rect(0, N - 3, N, 3, hexk(pale));
    f.push_back(finish(c));
  }
  {  // 2 the lower legs (cones, the tip at the top rows)
    Canvas c = coated(shell, 1033, 0.12f);
    fade_rows(c, 0, 12, dark, 0.8f, 0.0f);
    f.push_back(finish(c));
  }
  f.push_back(finish(coated(pale, 1034, 0.08f)));  // 3 the eye stalks
  {  // 4 the eyes: black and glossy
    Canvas c = coated(0x101014, 1035, 0.1f);
    c.fill(shape().ellipse(10, 9, 4, 3), hexk(0xE8E8F0));
    f.push_back(finish(c));
  }
  {  // 5 the pincers: dark tips (the cones' apex, the top rows) and a row of teeth
    Canvas c = coated(shell, 1036, 0.12f);
    fade_rows(c, 0, 14, 0x2A1410, 0.9f, 0.0f);
    for (int x = 2; x < N; x += 4) c.fill(shape().poly({{double(x), 22}, {x + 3.0, 22}, {x + 1.5, 17}}), hexk(0xF4E0C8));
    f.push_back(finish(c));
  }
  return f;
}

// ---- the creature marks -----------------------------------------------------------------------

Frames marks() {
  Frames f(size_t(model::kImgLoveHeart) + 1, Image(N, N));  // the marks before the heart stay clear
  Canvas c(N, N);
  Mask heart = shape();
  heart.disc(10.5, 11, 7.5).disc(N - 10.5, 11, 7.5).poly({{3.6, 14}, {N - 3.6, 14}, {N / 2.0, 28.5}});
  c.fill(heart, hexk(0xA81830));
  Mask inner = shape();
  inner.disc(10.5, 11.5, 6).disc(N - 10.5, 11.5, 6).poly({{5.5, 14}, {N - 5.5, 14}, {N / 2.0, 26}});
  c.fill(inner, hexk(0xE02A4A));
  c.fill(shape().ellipse(9.5, 9.5, 2.5, 2), hexk(0xFFB0C0));
  f[size_t(model::kImgLoveHeart)] = finish(c);
  return f;
}

// ---- the table of sheets ----------------------------------------------------------------------

struct Sheet {
  int sprite;
  const char* name;
  std::function<Frames()> paint;
};

const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> table = {
      {kSkinCow, "skin_cow", cow},
      {kSkinSheepWoolly, "skin_sheep", [] { return sheep(true); }},
      {kSkinSheepShorn, "skin_sheep_shorn", [] { return sheep(false); }},
      {kSkinPenguin, "skin_penguin", penguin},
      {kSkinHorse, "skin_horse", horse},
      {kSkinWolf, "skin_wolf", wolf},
      {kSkinFox, "skin_fox", fox},
      {kSkinDeer, "skin_deer", deer},
      {kSkinElephant, "skin_elephant", [] { return elephant({0x8C8C92, 0xC89A9A, 0xF0E8D0, 0, 970}); }},
      {kSkinElephantOld, "skin_elephant_old",
       [] { return elephant({0x6E5844, 0x8A6A58, 0xE8DCC0, 0.14f, 980}); }},
      {kSkinBear, "skin_bear", [] { return bear(0x2E2824, 0xA8845A, 990); }},
      {kSkinPhantomBear, "skin_phantom_bear", phantom_bear},
      {kSkinBearBrown, "skin_bear_brown", [] { return bear(0x6B4426, 0xA88058, 1010); }},
      {kSkinSpider, "skin_spider", spider},
      {kSkinCrab, "skin_crab", crab},
      {kSkinTiger, "skin_tiger", [] { return tiger({0xE07B22, 0x1C1410, 0xF2EDE2, 0xD88A80, 0xE8B020, 1050}); }},
      {kSkinTigerWhite, "skin_tiger_white",
       [] { return tiger({0xEDE8DC, 0x3A3634, 0xFAF8F2, 0xD8A0A0, 0x4A8AD0, 1060}); }},
      {kSkinChicken, "skin_chicken", chicken},
      {kSkinPig, "skin_pig", pig},
      {model::kSprHeartSheet, "spr_creature_marks", marks},
  };
  return table;
}

}  // namespace

void register_animal_skins_art() {
  for (const Sheet& s : sheets())
    eng::register_sprite_generator(s.sprite, s.name, [&s] { return eng::centred_sprite(s.paint()); });
}
