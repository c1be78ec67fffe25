// The skins of the wolf and its kin: the wolf, the three bears, the fox and the two tigers.
#include <cmath>

#include "models/animal_skins_paint.h"

namespace animal_skins {

namespace {

// The wolf's layout, shared by the bears.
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

}  // namespace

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

// The fox.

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

// The tigers.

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

}  // namespace animal_skins
