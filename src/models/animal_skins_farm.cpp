// The skins of the farm animals and the horse, and the creature marks with the love heart.
#include <cmath>

#include "models/animal_skins_paint.h"
#include "models/model_frame.h"

namespace animal_skins {

// The farm animals.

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

// The creature marks.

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

}  // namespace animal_skins
