// The skins of the deer, the two elephants, the mine spider and the sea crab.
#include <cmath>

#include "models/animal_skins_paint.h"

namespace animal_skins {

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

// The spider and the crab.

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

}  // namespace animal_skins
