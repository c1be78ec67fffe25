// Sheet 127 food and creature parts: meat, stews, wheat, eggs and spawn eggs, the crab's eye, the fox's tail,
// the bear's paw and the phantom bear.
#include <cmath>

#include "items/item_art_items.h"
#include "items/item_art_sheets.h"

namespace item_art {

namespace {

const Ramp kBowlWood{0x5A3818, 0x9A6A3A, 0xC8945E, 0xE8B880};

// Meat with its fat along the lower-right edge; raw meat is marbled, fried meat carries grill marks.
void meat(Canvas& c, const Mask& m, const ItemLook& l) {
  const Ramp meat = ramp_of(l.a), fat = ramp_of(l.b);
  // Grill marks are the meat colour mixed with black; marbling is meat mixed with fat, so it stays
  // between the two.
  const Ramp mark = l.n == 1 ? ramp_of(blend_rgb(l.a, 0x000000, 0.45)) : ramp_of(blend_rgb(l.a, l.b, 0.55));
  const bool fried = l.n == 1;
  // The function returns an index into the ramp list: 0 meat, 1 fat, 2 mark.
  c.patterned(m, {meat, fat, mark}, [&m, fried](int x, int y) {
    // A pixel is rim when the mask ends just to its lower right. This test comes first, so marks
    // never cut through the fat.
    if (!m.at(x + 2, y + 1) || !m.at(x + 1, y + 2)) return 1;
    // Diagonal lines, one in every six pixels of a row: at (10, 8) the sum is 66, a multiple of 6,
    // so that pixel is marked.
    if (fried) return (x - y + 64) % 6 == 0 ? 2 : 0;
    // Wavy bands about a pixel thick, six rows apart. The 64 keeps the sum positive: fmod keeps
    // the sign of its input, and a negative result would pass the < 1.0 test and mark extra
    // pixels.
    return std::fmod(y * 1.0 + 2.2 * std::sin(x * 0.6) + 64, 6.0) < 1.0 ? 2 : 0;
  });
}

}  // namespace

// A wide low ellipse joined to a narrower tall one, giving a blunt bottom and a slimmer top from y
// 4 to 28. Both egg painters use it, so a change here reshapes both.
Mask egg_mask() {
  Mask m;
  m.ellipse(16, 19.5, 8.5, 8.5).ellipse(16, 14.5, 7, 10.5);
  return m;
}

void steak(Canvas& c, const ItemLook& l) {
  Mask m;
  // Both lobes go into one mask, so the fat follows their joint outline instead of crossing the
  // middle.
  m.ellipse(14.5, 17.5, 11, 8.5).ellipse(20, 12.5, 7.5, 6.5);
  meat(c, m, l);
  c.px(9, 14, blend_rgb(l.a, 0xFFFFFF, 0.6));
  c.px(10, 13, blend_rgb(l.a, 0xFFFFFF, 0.6));
}

void chop(Canvas& c, const ItemLook& l) {
  Mask bone;
  // The bone goes down first because its lower end at (18, 14) lies inside the meat, which then
  // covers it.
  bone.capsule(18, 14, 25, 6.5, 1.8, 1.6).disc(24.5, 4.5, 2.2).disc(27, 7, 2.2);
  c.solid(bone, kIvory);
  Mask m;
  m.ellipse(13, 19, 9.5, 8.5).ellipse(17, 16, 7, 6);
  meat(c, m, l);
  c.px(8, 15, blend_rgb(l.a, 0xFFFFFF, 0.6));
  c.px(9, 14, blend_rgb(l.a, 0xFFFFFF, 0.6));
}

void bowl(Canvas& c, const ItemLook& l) {
  Mask body;
  // Order matters: the ellipse is drawn, its rows above 16 are erased to leave the lower half,
  // then the foot is added.
  body.ellipse(16, 16, 12.5, 11).rect(0, 0, 32, 16, false).rect(11, 26, 10, 2);
  c.solid(body, kBowlWood);
  Mask rim, hole;
  rim.ellipse(16, 15.5, 12.5, 4);
  // The hole is painted over the full rim ellipse, leaving a ring 2 pixels wide at the sides and
  // 1.4 at front and back.
  hole.ellipse(16, 15.5, 10.5, 2.6);
  c.solid(rim, kBowlWood);
  // Only 0 is empty and only 1 is beef; other values fall through to the pork colours.
  if (l.n == 0) {
    c.flat(hole, 0x4A2A12);
    return;
  }
  // A stew: broth in the bowl and chunks heaped above the rim, with a curl of steam.
  const bool beef = l.n == 1;
  c.flat(hole, beef ? 0x6A3418 : 0xC8782A);
  Mask chunks;
  chunks.disc(11.5, 13, 3).disc(17, 11.5, 3.5).disc(21.5, 13.5, 2.6).disc(15, 15, 2.5);
  c.solid(chunks, beef ? Ramp{0x4A200C, 0x7A3A1A, 0xA85A30, 0xC87A50} : Ramp{0x9A5A3A, 0xE8A080, 0xFFC8A8, 0xFFE8D8});
  c.px(13, 12, 0x3AA030);
  c.px(19, 10, 0x3AA030);
  c.px(16, 14, beef ? 0xE87A1A : 0xF06A10);
  c.px(21, 12, beef ? 0x3AA030 : 0xF06A10);
  c.line(14, 6, 13, 4, 0xD8D8E0);
  c.line(19, 6, 20, 3, 0xD8D8E0);
}

void wheat(Canvas& c, const ItemLook&) {
  const Ramp stem{0x6A6A1A, 0xB0A040, 0xD8C868, 0xECE090};
  const Ramp grain{0x9A6A10, 0xE0B040, 0xFFDC78, 0xFFF0B0};
  const Ramp kernel{0x8A5A0A, 0xC08A28, 0xE0B050, 0xF0D080};
  const Pt tie{16, 21};
  Mask stems, heads;
  for (int i = -2; i <= 2; ++i) {
    // Five stalks fan out, the outer ones lower: i = 0 ends at (16, 2.5), i = -2 at (3.6, 8.9).
    const Pt top{16 + i * 6.2, 2.5 + std::abs(i) * 3.2};
    // The length can't be zero, since the tops stay at least 12 pixels above the tie.
    const double dx = top.x - tie.x, dy = top.y - tie.y, len = std::hypot(dx, dy);
    // u runs along the stalk and v across it, so one ear outline can be turned to suit each stalk.
    const Pt u{dx / len, dy / len}, v{-u.y, u.x};
    const Pt mid{tie.x + dx * 0.74, tie.y + dy * 0.74};
    stems.capsule(tie.x, tie.y, mid.x, mid.y, 0.7, 0.7).capsule(tie.x, tie.y, 16 + i * 2.4, 29, 0.7, 0.7);
    heads.poly(in_frame(mid, u, v,
                        {{-4.5, 0}, {-3, 1.7}, {0, 2.2}, {3, 1.7}, {5.5, 0}, {3, -1.7}, {0, -2.2}, {-3, -1.7}}));
  }
  c.solid(stems, stem);
  // Marks every fourth pixel of a row and shifts by two on the next row, like staggered kernels.
  c.patterned(heads, {grain, kernel}, [](int x, int y) { return (x + 2 * y) % 4 == 0 ? 1 : 0; });
  Mask band;
  // Painted last to cover the point where the stalks cross.
  band.rect(12, 20, 9, 3);
  c.solid(band, Ramp{0x4A3A10, 0x8A6A28, 0xB08A40, 0xC8A860});
}

void egg(Canvas& c, const ItemLook&) {
  const Ramp shell{0xB0987A, 0xF2E6D0, 0xFFF8EC, 0xFFFFFF};
  const Ramp fleck{0x9A7A58, 0xC8A880, 0xE0C8A4, 0xF0E0C8};
  c.patterned(egg_mask(), {shell, fleck}, [](int x, int y) { return speck(x, y, 3) > 0.93 ? 1 : 0; });
  c.px(12, 10, 0xFFFFFF);
  c.px(12, 11, 0xFFFFFF);
}

void spawn_egg(Canvas& c, const ItemLook& l) {
  const Mask shell = egg_mask();
  c.solid(shell, ramp_of(l.a));
  Mask spots;
  spots.disc(12.5, 11.5, 2.3).disc(19.5, 15, 2.8).disc(12, 21, 2.2).disc(19, 23.5, 2.4).disc(16.5, 6.5, 1.5);
  spots.disc(23.5, 19.5, 1.5).disc(8, 16, 1.5);
  // Some spots overhang the shell: the disc at x 23.5 reaches 25 while the shell ends at 24.5.
  // Without this cut they would bulge out of the egg.
  spots.intersect(shell);
  c.solid(spots, ramp_of(l.b));
}

void crab_eye(Canvas& c, const ItemLook&) {
  Mask stalk;
  stalk.capsule(15, 20, 12, 28.5, 2.8, 2.2);
  c.solid(stalk, Ramp{0x7A1A08, 0xD04A1A, 0xF88048, 0xFFB080});
  Mask ball;
  ball.disc(16, 12.5, 9);
  c.solid(ball, Ramp{0x9A9AA0, 0xF0F0F0, 0xFFFFFF, 0xFFFFFF});
  c.line(8, 14, 11, 13, 0xD04040);
  c.line(20, 20, 22, 18, 0xD04040);
  Mask iris;
  // Iris and pupil sit right of the ball's centre, so the eye looks sideways. Each layer covers
  // the one before, so the order must hold.
  iris.disc(18, 13.5, 4.5);
  c.solid(iris, Ramp{0x7A4A04, 0xE8A820, 0xFFD860, 0xFFF0A0});
  Mask pupil;
  pupil.ellipse(18.5, 13.5, 1.5, 3.2);
  c.flat(pupil, 0x140A04);
  c.px(12, 8, 0xFFFFFF);
}

void fox_tail(Canvas& c, const ItemLook&) {
  Mask tail;
  // The two paths meet at (13, 13) with the same radius, 5.2, so the tail swells and tapers
  // without a step.
  tail.path({{5, 28}, {8, 20}, {13, 13}}, 2.0, 5.2).path({{13, 13}, {20, 8}, {27.5, 5}}, 5.2, 1.6);
  const Ramp fur{0x8A3A0A, 0xE06A1E, 0xFFA050, 0xFFD0A0};
  const Ramp tip{0x9A9A94, 0xF4F2EC, 0xFFFFFF, 0xFFFFFF};
  // White covers everything within 7.5 pixels of the tail's end: (22, 9) is 6.4 away and white,
  // (20, 10) is 8.6 away and fur.
  c.patterned(tail, {fur, tip}, [](int x, int y) { return std::hypot(x - 27.0, y - 5.0) < 7.5 ? 1 : 0; });
  c.line(9, 21, 12, 17, 0xB04A10);
  c.line(14, 15, 18, 12, 0xB04A10);
}

void bear_paw(Canvas& c, const ItemLook&) {
  const Ramp fur{0x3A200E, 0x6E4424, 0x9A6A44, 0xB88A64};
  const Ramp pad{0x1A1210, 0x3A2A26, 0x5E4C46, 0x7A6A64};
  static constexpr double kToes[4][2] = {{8.5, 13}, {13, 9}, {19, 9}, {23.5, 13}};
  Mask claws;
  for (const auto& t : kToes) {
    // The unit vector points from the palm at (16, 18) out through the toe. A toe placed exactly
    // on that point would divide by zero.
    const double dx = t[0] - 16, dy = t[1] - 18, d = std::hypot(dx, dy);
    const double ux = dx / d, uy = dy / d;
    // A triangle with its base 2.5 pixels out and its point 6.5 out. The base hides under the
    // toe's 3.6 radius, so the fur must be painted after the claws.
    claws.poly({{t[0] + ux * 2.5 - uy * 1.3, t[1] + uy * 2.5 + ux * 1.3},
                {t[0] + ux * 6.5, t[1] + uy * 6.5},
                {t[0] + ux * 2.5 + uy * 1.3, t[1] + uy * 2.5 - ux * 1.3}});
  }
  c.solid(claws, kIvory);
  Mask back;
  // Palm and toes share one mask and are shaded as a single piece.
  back.disc(16, 19, 10.5);
  for (const auto& t : kToes) back.disc(t[0], t[1], 3.6);
  c.solid(back, fur);
  Mask pads;
  pads.ellipse(16, 21.5, 6.2, 5);
  for (const auto& t : kToes) pads.disc(t[0], t[1] + 0.5, 2.2);
  c.solid(pads, pad);
}

void phantom_bear(Canvas& c, const ItemLook& l) {
  const Ramp ghost = ramp_of(l.a);
  Mask body;
  // The lower points alternate between about 29 and 25.5, which makes the ragged hem.
  body.poly({{9, 17}, {23, 17}, {24.5, 29}, {20.5, 25.5}, {16, 29.5}, {11.5, 25.5}, {7.5, 29}});
  // The body is a shade darker than the head, so the head stands out although both come from one
  // colour.
  c.solid(body, Ramp{ghost.dark, blend_rgb(ghost.base, ghost.dark, 0.3), ghost.base, ghost.light});
  Mask head;
  head.disc(16, 13.5, 9).disc(8.5, 6, 3.3).disc(23.5, 6, 3.3);
  c.solid(head, ghost);
  Mask ears;
  ears.disc(8.5, 6, 1.5).disc(23.5, 6, 1.5);
  c.flat(ears, ghost.dark);
  Mask snout;
  snout.ellipse(16, 17, 4.5, 3.3);
  // Shifts the ramp one step brighter, lifting the snout off the face.
  c.solid(snout, Ramp{ghost.base, ghost.light, ghost.shine, 0xFFFFFF});
  c.px(15, 16, 0x1A1A3A);
  c.px(16, 16, 0x1A1A3A);
  Mask eyes;
  eyes.rect(11, 11, 2, 2).rect(19, 11, 2, 2);
  c.flat(eyes, l.b);
}

}  // namespace item_art
