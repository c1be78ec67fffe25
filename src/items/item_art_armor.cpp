// Sheet 116 (material armour in the nine tiers) and sheet 117 (animal armour in nine kinds of hide).
// Both use the same four silhouettes: helmet, body, pants, boots. Animal armour shows its animal in a
// pattern on the hide, and its helmets carry the animal's ears, horns or plume.
#include <cmath>

#include "items/item_art_sheets.h"

namespace item_art {

namespace {

// ---- silhouettes ----

Mask helmet_mask() {
  Mask m;
  m.ellipse(16, 16.5, 12.5, 12);
  m.rect(0, 17, 32, 15, false);
  m.rect(4, 16, 24, 10);
  m.rect(9, 19, 14, 7, false);
  return m;
}

Mask body_mask() {
  Mask m;
  m.poly({{9, 5}, {23, 5}, {22.5, 28}, {9.5, 28}});
  m.poly({{2.5, 9}, {6, 5}, {10, 5}, {10, 17}, {3.5, 17}});
  m.poly({{29.5, 9}, {26, 5}, {22, 5}, {22, 17}, {28.5, 17}});
  m.ellipse(16, 4.5, 4.5, 4, false);
  return m;
}

Mask pants_mask() {
  Mask m;
  m.rect(7, 4, 18, 5);
  m.poly({{7, 9}, {16, 9}, {15, 29}, {8, 29}});
  m.poly({{16, 9}, {25, 9}, {24, 29}, {17, 29}});
  m.rect(15, 13, 2, 17, false);
  return m;
}

Mask boots_mask() {
  Mask m;
  m.rect(6, 9, 7, 13);
  m.poly({{2, 21}, {13, 21}, {13, 27}, {2, 27}});
  m.disc(4, 23, 2.6, false).disc(4.3, 23.6, 2.8);
  m.rect(19, 9, 7, 13);
  m.poly({{30, 21}, {19, 21}, {19, 27}, {30, 27}});
  m.disc(27.5, 23.6, 2.8);
  m.rect(13, 0, 6, 32, false);
  return m;
}

using MaskFn = Mask (*)();
constexpr MaskFn kPartMasks[kArmorParts] = {helmet_mask, body_mask, pants_mask, boots_mask};

// Trim of each part: the helmet's brow, the body's collar and seam, the belt, the soles.
Mask trim_mask(int part) {
  Mask m;
  switch (part) {
    case 0: m.rect(4, 16, 24, 3); break;
    case 1: m.rect(15, 9, 2, 18).rect(3, 15, 7, 2).rect(23, 15, 6, 2); break;
    case 2: m.rect(7, 4, 18, 3); break;
    default: m.rect(2, 26, 11, 2).rect(19, 26, 12, 2); break;
  }
  m.intersect(kPartMasks[part]());
  return m;
}

// ---- material armour ----

void material_piece(Canvas& c, int part, const Ramp& t) {
  c.solid(kPartMasks[part](), t);
  c.solid(trim_mask(part), deeper(t));
  static constexpr int kShine[kArmorParts][2] = {{10, 8}, {11, 7}, {9, 10}, {8, 11}};
  c.px(kShine[part][0], kShine[part][1], t.shine);
  c.px(kShine[part][0] + 1, kShine[part][1], t.shine);
}

// ---- animal armour ----

struct Hide {
  Ramp main, mark;
  int (*pattern)(int x, int y);  // 1 where the mark shows
};

int cow_patches(int x, int y) { return eng::value_noise(x / 4.0, y / 4.0, 12) > 0.58 ? 1 : 0; }
int bone_ribs(int x, int y) { return (y % 4 == 1 && x % 8 != 0) || (x == 16 && y % 4 != 3) ? 1 : 0; }
int feather_scales(int x, int y) {
  // Rows of rounded feather tips, each row shifted half a feather.
  const int off = (y / 4) % 2 * 2, fx = (x + off) % 4, fy = y % 4;
  return (fy == 3 && (fx == 1 || fx == 2)) || (fy == 2 && (fx == 0 || fx == 3)) ? 1 : 0;
}
int wool_curls(int x, int y) {
  const double n = eng::value_noise(x / 2.2, y / 2.2, 31);
  return n > 0.62 && n < 0.78 ? 1 : 0;
}
int wolf_fur(int x, int y) { return ((x + (y / 3) % 2 * 3) % 6 < 2 && (y % 3 != 2) && ((x + y) % 2 == 0)) ? 1 : 0; }
int fox_belly(int x, int y) { return y > 20 || (x > 13 && x < 19 && y > 10) ? 1 : 0; }
int tiger_stripes(int x, int y) {
  const double u = x + 1.8 * std::sin(y * 0.45);
  return std::fmod(u + 64, 6.0) < 1.6 ? 1 : 0;
}
int deer_spots(int x, int y) { return (y % 5 == 2 && (x + (y / 5) * 3) % 6 == 2) ? 1 : 0; }
int elephant_wrinkles(int x, int y) { return (y % 4 == 2 && (x / 3 + y) % 4 != 0) ? 1 : 0; }

const Hide kHides[kTierCount] = {
    {{0x8E8E8A, 0xEEEEE8, 0xFFFFFF, 0xFFFFFF}, {0x1E1C1C, 0x363232, 0x5A5454, 0x7A7474}, cow_patches},       // Cow
    {{0x948C70, 0xE2DCC0, 0xFFFBEA, 0xFFFFFF}, {0x4A463A, 0x6A6656, 0x8A8676, 0xA8A496}, bone_ribs},         // Skeleton
    {{0x8C8A84, 0xF2F0EA, 0xFFFFFF, 0xFFFFFF}, {0x8A6A3E, 0xC09A64, 0xDCBC8A, 0xF0D8B0}, feather_scales},    // Feather
    {{0xA8A090, 0xF4EEDC, 0xFFFFFF, 0xFFFFFF}, {0x8A8270, 0xC4BCA4, 0xDCD4BE, 0xF4EEE0}, wool_curls},        // Wool
    {{0x42424A, 0x72727C, 0x9C9CA6, 0xC4C4CC}, {0x6E6E78, 0xA6A6B0, 0xC8C8D0, 0xE0E0E6}, wolf_fur},          // Wolf
    {{0x803408, 0xDE6A1A, 0xFF9C4C, 0xFFD0A0}, {0x9E9A94, 0xF2F0EA, 0xFFFFFF, 0xFFFFFF}, fox_belly},         // Fox
    {{0x9A5806, 0xF2A21E, 0xFFD062, 0xFFF0B0}, {0x140E0A, 0x261A12, 0x3E2E22, 0x5A4838}, tiger_stripes},     // Tiger
    {{0x5E3A1E, 0xA26E42, 0xCC9A6A, 0xE8C49C}, {0xB0A898, 0xF6F0E4, 0xFFFFFF, 0xFFFFFF}, deer_spots},        // Deer
    {{0x444A52, 0x78828C, 0xA2ACB6, 0xC8D0D8}, {0x343A42, 0x565E68, 0x6E7680, 0x8A929C}, elephant_wrinkles}, // Elephant
};

const Ramp kHorn{0x8E8468, 0xE4DCC2, 0xFFF8E4, 0xFFFFFF};
const Ramp kAntler{0x5A4024, 0x9A7650, 0xC8A47A, 0xE4C8A0};
const Ramp kPlume{0x8A1010, 0xD83030, 0xFF7A6A, 0xFFC0B0};
const Ramp kBone{0x1E1A16, 0x2A2420, 0x3A342E, 0x4A443E};

// What each animal helmet carries above or beside its dome.
void helmet_extra(Canvas& c, int kind, const Hide& h) {
  Mask m;
  switch (kind) {
    case 0:  // cow: two curved horns
      m.arc(5, 9, 4.5, 10, 100, 1.6, 0.8).arc(27, 9, 4.5, 170, 80, 1.6, 0.8);
      c.solid(m, kHorn);
      break;
    case 1:  // skull: dark eye sockets and a nose
      m.disc(11.5, 12.5, 2.2).disc(20.5, 12.5, 2.2).poly({{15, 17}, {17, 17}, {16, 15}});
      c.solid(m, kBone);
      break;
    case 2:  // a plume
      m.capsule(18, 8, 26, 2.5, 1.6, 1.0).capsule(20, 7, 28, 4, 1.2, 0.8);
      c.solid(m, kPlume);
      break;
    case 3:  // a woolly bobble
      m.disc(16, 4.0, 3.2).disc(13, 5.5, 2.2).disc(19, 5.5, 2.2);
      c.solid(m, h.main);
      break;
    case 4:  // wolf: upright pointed ears
    case 5:  // fox: taller ears with white insides
      m.poly({{5, 11}, {7, kind == 5 ? 1.5 : 3}, {12, 7}}).poly({{27, 11}, {25, kind == 5 ? 1.5 : 3}, {20, 7}});
      c.solid(m, h.main);
      if (kind == 5) {
        c.line(8, 5, 8, 8, 0xF2F0EA);
        c.line(24, 5, 24, 8, 0xF2F0EA);
      }
      break;
    case 6:  // tiger: round ears
      m.disc(7, 6, 3).disc(25, 6, 3);
      c.solid(m, h.main);
      c.px(7, 6, h.mark.base);
      c.px(25, 6, h.mark.base);
      break;
    case 7:  // deer: antlers
      m.capsule(9, 7, 5, 1.5, 1.0, 0.8).capsule(6.5, 4, 2, 4, 0.8, 0.7).capsule(23, 7, 27, 1.5, 1.0, 0.8)
          .capsule(25.5, 4, 30, 4, 0.8, 0.7);
      c.solid(m, kAntler);
      break;
    default:  // elephant: big ears on both sides (the tusks come after the dome)
      m.ellipse(3.5, 17, 3, 6.5).ellipse(28.5, 17, 3, 6.5);
      c.solid(m, h.main);
      break;
  }
}

void animal_piece(Canvas& c, int part, int kind) {
  const Hide& h = kHides[kind];
  if (part == 0 && kind == 8) helmet_extra(c, kind, h);  // the ears sit behind the dome
  c.patterned(kPartMasks[part](), {h.main, h.mark}, h.pattern);
  c.solid(trim_mask(part), deeper(part == 0 || part == 3 ? h.main : h.mark));
  if (part == 0 && kind != 8) helmet_extra(c, kind, h);
  if (part == 0 && kind == 8) {
    Mask tusks;
    tusks.arc(13, 22, 4, 270, 200, 1.2, 0.6).arc(19, 22, 4, 270, 340, 1.2, 0.6);
    c.solid(tusks, kHorn);
  }
}

}  // namespace

eng::Image paint_armor(int image) {
  Canvas c;
  if (image >= 0 && image < kArmorParts * kTierCount)
    material_piece(c, ArmorPart(image), kTierRamps[static_cast<size_t>(image % kTierCount)]);
  return c.finish();
}

eng::Image paint_armor_lite(int image) {
  Canvas c;
  if (image >= 0 && image < kArmorParts * kTierCount) animal_piece(c, ArmorPart(image), image % kTierCount);
  return c.finish();
}

}  // namespace item_art
