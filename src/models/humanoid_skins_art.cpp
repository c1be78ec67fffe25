#include "models/humanoid_skins_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets.h"
#include "items/item_art_paint.h"
#include "models/creature_skins.h"
#include "models/humanoid_art.h"
#include "models/skin_paint.h"

namespace {

using eng::Image;
using eng::rgba;
using item_art::blend_rgb;
using item_art::speck;
using skin_paint::N;
using skin_paint::tone;

enum class Cut { Bald, Short, Long, Hood };
enum class Beard { None, Stubble, Full, Long };
enum class Gear { None, Crown, Tiara, Laurel, Band, FurCap };
enum class Wear { Tunic, Stripes, Fur, Robe, Apron, Stone, Lava, Bones, Rags, Cloak };

struct Person {
  int sprite;
  const char* name;
  uint32_t skin, hair, eyes;
  bool glowing_eyes;  // no whites: the eyes shine out of dark sockets
  Cut cut;
  Beard beard;
  Gear gear;
  uint32_t gear_c;  // the headgear, or the hood
  Wear wear;
  uint32_t coat, trim, legs, boots;
  bool long_sleeves, masked;
};

// A hood or fur cap sits in the hood colour; the golems' and the skeleton's flesh is their wear.
constexpr Person kPeople[] = {
    {kSkinDragontamer, "spr_dragontamer", 0xC8926A, 0x3A2412, 0xD08A20, false, Cut::Short, Beard::None, Gear::Band,
     0xB0302A, Wear::Tunic, 0x44502E, 0xB0302A, 0x4A3A2A, 0x3A2616, true, false},
    {kSkinVillagerFirst, "spr_sailor_0", 0xE0AC8A, 0x6A4A2A, 0x3A6AA8, false, Cut::Short, Beard::None, Gear::Band,
     0x2A3A6A, Wear::Stripes, 0xE8E8E8, 0x2A4A8A, 0x2A3A5A, 0x2A2018, false, false},
    {kSkinVillagerFirst + 1, "spr_villager_1", 0xF1C9A5, 0xC9A24A, 0x4A7A3A, false, Cut::Long, Beard::None, Gear::None,
     0, Wear::Tunic, 0x4F7A3A, 0x8A6A3A, 0x6A5A3A, 0x4A3420, true, false},
    {kSkinVillagerFirst + 2, "spr_villager_2", 0xA86E4C, 0x111111, 0x3A2616, false, Cut::Bald, Beard::Full, Gear::None,
     0, Wear::Tunic, 0x7A4B2A, 0xC8B27A, 0x3B3B3B, 0x2A1A10, true, false},
    {kSkinVillagerFirst + 3, "spr_sailor_3", 0xC68E6A, 0x1A1A1A, 0x3A2616, false, Cut::Long, Beard::Stubble, Gear::Band,
     0xC03A2A, Wear::Stripes, 0x2E4A7D, 0xE8E8E8, 0x5A4A3A, 0x2A2018, false, false},
    {kSkinVillagerFirst + 4, "spr_villager_4", 0xF5D6C6, 0x8A3A1A, 0x4A7A3A, false, Cut::Long, Beard::None, Gear::None,
     0, Wear::Robe, 0x8C2F2F, 0xE8D8B0, 0x8C2F2F, 0x4A3420, true, false},
    {kSkinVillagerFirst + 5, "spr_villager_5", 0xE0AC8A, 0xB8B8B8, 0x3A6AA8, false, Cut::Short, Beard::Long, Gear::None,
     0, Wear::Tunic, 0x6E7A8A, 0x4A4A4A, 0x5A5A5A, 0x3A2A1A, true, false},
    {kSkinBanditFirst, "spr_bandit_crossbow", 0xD8A888, 0x3A2A1A, 0x3A2616, false, Cut::Short, Beard::None, Gear::FurCap,
     0x8A6A4A, Wear::Tunic, 0x4A4E5A, 0xC8B8A0, 0x3A3A40, 0x2A2018, true, true},
    {kSkinBanditFirst + 1, "spr_bandit_hood", 0xC89070, 0x202020, 0x3A2616, false, Cut::Hood, Beard::Stubble, Gear::None,
     0x6A2A24, Wear::Fur, 0x6A4A30, 0x3A2A1A, 0x3A3A40, 0x2A2018, true, false},
    {kSkinBanditBoss, "spr_bandit_boss", 0xA86E4C, 0x161210, 0xC05020, false, Cut::Bald, Beard::Full, Gear::None, 0,
     Wear::Apron, 0x5A2A20, 0x6A4A2A, 0x2A2A2A, 0x1E1612, false, false},
    {kSkinZeus, "spr_zeus", 0xF0D0B0, 0xF0F0F0, 0x3A8AE8, false, Cut::Long, Beard::Long, Gear::Laurel, 0xE0C040,
     Wear::Robe, 0xF4F4F0, 0xE0C040, 0xF4F4F0, 0xC8A060, false, false},
    {kSkinHades, "spr_hades", 0xA8B0C4, 0x14141C, 0x40A0FF, true, Cut::Long, Beard::None, Gear::Crown, 0x4A4A5C,
     Wear::Robe, 0x1E1A2A, 0x3A6AE0, 0x1E1A2A, 0x101018, true, false},
    {kSkinKing, "spr_king", 0xF0D8C8, 0xF4F6F8, 0x6A9AC8, false, Cut::Long, Beard::Long, Gear::Crown, 0xE8C040,
     Wear::Fur, 0xE8EEF4, 0xE0C040, 0xDCE4EC, 0xC0CAD4, true, false},
    {kSkinGolem, "spr_golem", 0x8A8A84, 0x8A8A84, 0xFF9A30, true, Cut::Bald, Beard::None, Gear::None, 0, Wear::Stone,
     0x8A8A84, 0x5A8A4A, 0x7A7A74, 0x6A6A64, true, false},
    {kSkinGolemBoss, "spr_golem_boss", 0x3A3434, 0x3A3434, 0xFFD040, true, Cut::Bald, Beard::None, Gear::None, 0,
     Wear::Lava, 0x3A3434, 0xFF6A10, 0x342E2E, 0x2A2424, true, false},
    {kSkinWitch, "spr_witch", 0x9CC48A, 0x1A1A1A, 0xE8D020, false, Cut::Long, Beard::None, Gear::None, 0, Wear::Robe,
     0x4A2A6A, 0x8AD040, 0x4A2A6A, 0x1A1A1A, true, false},
    {kSkinPrincess, "spr_princess", 0xF8DCC8, 0xE8C050, 0x4A8AD0, false, Cut::Long, Beard::None, Gear::Tiara, 0xF0D060,
     Wear::Robe, 0xF08AB8, 0xFFFFFF, 0xF08AB8, 0xF0A0C0, false, false},
    {kSkinUndeadFirst, "spr_undead_0", 0x7C8C62, 0x2A2A1A, 0xE03020, true, Cut::Short, Beard::None, Gear::None, 0,
     Wear::Rags, 0x4A4A3A, 0x2A2A20, 0x3A3A30, 0x2A2420, false, false},
    {kSkinUndeadFirst + 1, "spr_undead_1", 0xD8D0B8, 0xD8D0B8, 0xE03020, true, Cut::Bald, Beard::None, Gear::None, 0,
     Wear::Bones, 0x1E1A18, 0xD8D0B8, 0xD8D0B8, 0xD8D0B8, false, false},
    {kSkinUndeadFirst + 2, "spr_undead_2", 0x8A9AA0, 0x1A1A1A, 0x60E0A0, true, Cut::Hood, Beard::None, Gear::None,
     0x4A4E54, Wear::Rags, 0x5A5048, 0x7A4A2A, 0x3A3A3A, 0x2A2A2A, true, false},
    {kSkinStalker, "spr_stalker", 0xB8A090, 0x2A2A2A, 0xC8E0A0, true, Cut::Hood, Beard::None, Gear::None, 0x2A3028,
     Wear::Cloak, 0x2A3028, 0x4A5040, 0x23262A, 0x1A1A1A, true, true},
};

// How a wear is painted: its grain, the marks over it, whether the flesh is the wear itself (stone,
// bones), whether it reaches the feet (robes and dresses), and the torso's belt, apron and ribs.
using Marks = void (*)(Image&, const Person&, uint32_t c, uint32_t seed);
struct WearLook {
  double cell, grain;
  Marks marks;
  bool is_flesh, to_the_feet, belt, apron, ribs;
};

void no_marks(Image&, const Person&, uint32_t, uint32_t) {}
void stripes(Image& img, const Person& p, uint32_t c, uint32_t) {
  if (c != p.coat) return;  // the shirt is striped, not the trousers
  for (int y = 0; y < N; y += 6) img.rect(0, y, N, 3, rgba(p.trim));
}
void fur(Image& img, const Person&, uint32_t c, uint32_t seed) {
  for (int x = 0; x < N; x += 2)
    for (int y = int(4 * speck(x, 0, seed)); y < N; y += 5)
      img.rect(x, y, 1, 3, tone(c, speck(x, y, seed) < 0.5 ? -0.14 : 0.12));
}
void folds(Image& img, const Person&, uint32_t c, uint32_t) {
  for (int x = 3; x < N; x += 8) img.rect(x, 0, 1, N, tone(c, -0.18));
}
// Cracks wandering down the block; the golem boss's glow in them, the golem's moss beside them.
void cracks(Image& img, const Person& p, uint32_t c, uint32_t seed) {
  const bool molten = p.wear == Wear::Lava;
  for (int k = 0; k < 4; ++k) {
    int x = int(N * speck(k, 1, seed));
    for (int y = int(N * speck(k, 2, seed) * 0.5); y < N; ++y) {
      x = std::clamp(x + int(3 * speck(k, y, seed)) - 1, 0, N - 1);
      img.set(x, y, molten ? rgba(blend_rgb(p.trim, 0xFFE080, speck(x, y, seed + 3) * 0.5)) : tone(c, -0.45));
      if (!molten && speck(x, y, seed + 5) < 0.25) img.set(std::min(x + 1, N - 1), y, rgba(p.trim));
    }
  }
}
void tatters(Image& img, const Person&, uint32_t c, uint32_t seed) {
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (speck(x / 3, y / 3, seed) < 0.12) img.set(x, y, tone(c, -0.5));
}

constexpr std::array<WearLook, 10> kWear = {{
    {4, 0.08, no_marks, false, false, true, false, false},  // Tunic
    {4, 0.06, stripes, false, false, false, false, false},  // Stripes
    {2, 0.12, fur, false, false, false, false, false},      // Fur
    {5, 0.06, folds, false, true, false, false, false},     // Robe
    {4, 0.08, no_marks, false, false, false, true, false},  // Apron
    {3, 0.2, cracks, true, false, false, false, false},     // Stone
    {3, 0.12, cracks, true, false, false, false, false},    // Lava
    {3, 0.06, no_marks, true, false, false, false, true},   // Bones
    {3, 0.1, tatters, false, false, true, false, false},    // Rags
    {6, 0.06, folds, false, false, false, false, false},    // Cloak
}};

const WearLook& look_of(const Person& p) { return kWear[size_t(p.wear)]; }

// The badge a few people wear on the chest, just under the collar (the torso picture's lower rows),
// as an outline in picture coordinates: the Dragontamer's fang necklace, Zeus's bolt and Hades's
// flame (beside their robes' front band).
struct Emblem {
  int sprite;
  uint32_t c;
  std::vector<eng::Pt> outline;
};
const Emblem kEmblems[] = {
    {kSkinDragontamer, 0xEEE6CC, {{9, 27}, {11, 21}, {13, 26}, {15, 20}, {17, 26}, {19, 21}, {21, 27}, {23, 27}, {8, 27}}},
    {kSkinZeus, 0xF0C830, {{11, 28}, {4, 20}, {8, 20}, {4, 12}, {13, 22}, {9, 22}, {13, 28}}},
    {kSkinHades, 0x4A8AF0, {{8, 13}, {3, 21}, {5, 27}, {8, 23}, {11, 29}, {13, 21}}},
};

Image garment(const Person& p, uint32_t c, uint32_t seed) {
  const WearLook& w = look_of(p);
  Image img(N, N);
  img.noise(seed, w.cell, tone(c, -w.grain), tone(c, w.grain));
  w.marks(img, p, c, seed);
  return img;
}

// The flesh: skin with a soft grain, or the wear itself for the golems and the skeleton.
Image flesh(const Person& p, uint32_t seed) {
  if (look_of(p).is_flesh) return garment(p, p.skin, seed);
  Image img(N, N);
  img.noise(seed, 5, tone(p.skin, -0.05), tone(p.skin, 0.05));
  return img;
}

// Headgear, each as its band round the head (across the top rows of the face, side and back images)
// and its look from above (the top image). A tiara shows nothing on top.
void crown_band(Image& img, const Person& p, uint32_t) {
  img.rect(0, 0, N, 5, rgba(p.gear_c));
  img.rect(0, 4, N, 1, tone(p.gear_c, -0.35));
  for (int x = 4; x < N; x += 9) img.rect(x, 1, 3, 2, rgba(p.glowing_eyes ? p.eyes : 0xC02040));  // the jewels
}
void crown_top(Image& img, const Person& p, uint32_t) {
  img.rect_outline(0, 0, N, N, rgba(p.gear_c));
  img.rect_outline(1, 1, N - 2, N - 2, rgba(p.gear_c));
  img.rect_outline(2, 2, N - 4, N - 4, tone(p.gear_c, -0.3));
  for (int k = 3; k < N; k += 8) img.rect(k, 0, 3, 3, tone(p.gear_c, 0.4));  // the points
}
void tiara_band(Image& img, const Person& p, uint32_t) {
  img.rect(0, 3, N, 1, rgba(p.gear_c));
  img.disc(N / 2.0, 3, 2, rgba(0x60C0F0));
}
void laurel_band(Image& img, const Person& p, uint32_t) {
  for (int x = 0; x < N; x += 3) img.disc(x + 1.5, 3 + (x / 3) % 2, 1.4, tone(p.gear_c, (x / 3) % 2 ? -0.2 : 0.1));
}
void laurel_top(Image& img, const Person& p, uint32_t) { img.circle(N / 2.0, N / 2.0, 13, rgba(p.gear_c)); }
void cloth_band(Image& img, const Person& p, uint32_t) {
  img.rect(0, 3, N, 4, rgba(p.gear_c));
  img.rect(0, 6, N, 1, tone(p.gear_c, -0.3));
}
void cloth_top(Image& img, const Person& p, uint32_t) { img.rect_outline(0, 0, N, N, rgba(p.gear_c)); }
void fur_cap(Image& img, const Person& p, uint32_t seed, int rows) {
  Image cap(N, N);
  cap.noise(seed, 2, tone(p.gear_c, -0.12), tone(p.gear_c, 0.12));
  fur(cap, p, p.gear_c, seed);
  img.blit(cap.sub(0, 0, N, rows), 0, 0, false);
}
void fur_band(Image& img, const Person& p, uint32_t seed) { fur_cap(img, p, seed, 7); }
void fur_top(Image& img, const Person& p, uint32_t seed) { fur_cap(img, p, seed, N); }
void bare(Image&, const Person&, uint32_t) {}

struct GearLook {
  void (*band)(Image&, const Person&, uint32_t seed);
  void (*top)(Image&, const Person&, uint32_t seed);
};
constexpr std::array<GearLook, 6> kGear = {{
    {bare, bare},                // None
    {crown_band, crown_top},     // Crown
    {tiara_band, bare},          // Tiara
    {laurel_band, laurel_top},   // Laurel
    {cloth_band, cloth_top},     // Band
    {fur_band, fur_top},         // FurCap
}};
void gear_band(Image& img, const Person& p, uint32_t seed) { kGear[size_t(p.gear)].band(img, p, seed); }

// Hair (or a hood) over the top `rows` rows of columns x0..x1; hair is ragged along its lower edge.
struct Fringe {
  int x0, x1, rows;
};
// Where each cut covers the face, the side and the back of the head (up to three patches each).
struct CutLook {
  std::array<Fringe, 3> face, side;
  int back_rows;
  bool hooded;  // the face in shadow, a window for it in the side
};
constexpr std::array<CutLook, 4> kCuts = {{
    {{}, {}, 0, false},                                                                       // Bald
    {{{{0, N, 5}}}, {{{0, N, 5}, {0, 12, 21}}}, 22, false},                                   // Short
    {{{{0, N, 6}, {0, 4, 24}, {N - 4, N, 24}}}, {{{0, N, 6}, {0, 16, N}}}, N, false},         // Long
    {{{{0, N, 5}, {0, 4, N}, {N - 4, N, N}}}, {{{0, N, N}}}, N, true},                         // Hood
}};
const CutLook& cut_of(const Person& p) { return kCuts[size_t(p.cut)]; }

uint32_t hood_or_hair(const Person& p) { return cut_of(p).hooded ? p.gear_c : p.hair; }

void cover(Image& img, const Person& p, const std::array<Fringe, 3>& patches, uint32_t seed) {
  const uint32_t c = hood_or_hair(p);
  const double jag = cut_of(p).hooded ? 0 : 2;
  for (const Fringe& f : patches)
    for (int x = f.x0; x < f.x1; ++x) {
      const int rows = std::clamp(f.rows + int(jag * std::sin(x * 1.3 + seed)), 0, N);
      for (int y = 0; y < rows; ++y) img.set(x, y, tone(c, 0.16 * speck(x, y, seed) - 0.08));
    }
}

void beard_over(Image& img, const Person& p, int x0, int x1, uint32_t seed) {
  if (p.beard == Beard::None) return;
  const int top = p.beard == Beard::Stubble ? 19 : 20;
  for (int y = top; y < N; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool stubble = p.beard == Beard::Stubble;
      if (stubble && (y > 27 || speck(x, y, seed) > 0.3)) continue;
      if (p.beard == Beard::Full && y > 29 && (x + y) % 3 == 0) continue;
      img.set(x, y, stubble ? rgba(blend_rgb(p.skin, p.hair, 0.3)) : tone(p.hair, 0.14 * speck(x, y, seed + 1) - 0.07));
    }
}

Image face(const Person& p, uint32_t seed) {
  Image img = flesh(p, seed);
  if (cut_of(p).hooded) img.rect(0, 0, N, N, tone(p.skin, -0.28));  // in the hood's shadow
  constexpr int ey = 13;
  beard_over(img, p, 5, N - 5, seed);
  for (int ex : {8, 19}) {
    if (p.glowing_eyes) {
      img.rect(ex - 1, ey - 1, 7, 5, rgba(0x100C0C));
      img.rect(ex + 1, ey, 3, 3, rgba(p.eyes));
    } else {
      img.rect(ex, ey, 5, 3, rgba(0xF4F0EA));
      img.rect(ex + 1, ey, 3, 3, rgba(p.eyes));
      img.rect(ex + 2, ey + 1, 1, 1, rgba(0x101010));
    }
    if (!cut_of(p).hooded) img.rect(ex - 1, ey - 3, 7, 1, tone(p.hair, -0.2));  // the brows
  }
  if (p.wear == Wear::Bones) {
    img.rect(N / 2 - 2, 17, 4, 3, rgba(0x100C0C));  // the nose hole and the grin
    img.rect(10, 22, 12, 3, rgba(0x100C0C));
    for (int x = 11; x < 21; x += 2) img.rect(x, 22, 1, 3, rgba(p.skin));
  } else {
    img.rect(N / 2 - 1, 16, 2, 4, tone(p.skin, -0.18));
    img.rect(12, 22, 8, 2, rgba(p.beard == Beard::Full || p.beard == Beard::Long ? 0x3A1A14 : 0x8A4038));
  }
  if (p.masked) img.rect(0, 19, N, N - 19, tone(p.coat, -0.15));
  cover(img, p, cut_of(p).face, seed);
  if (cut_of(p).hooded) img.rect(4, 5, N - 8, 1, tone(p.gear_c, -0.4));  // the hood's rim
  gear_band(img, p, seed);
  return img;
}

// A side of the head: the back of the head on the left, the face side on the right.
Image head_side(const Person& p, uint32_t seed) {
  Image img = flesh(p, seed);
  img.rect(13, 12, 4, 7, tone(p.skin, -0.2));  // the ear
  beard_over(img, p, 18, N, seed);
  if (p.masked) img.rect(14, 19, N - 14, N - 19, tone(p.coat, -0.15));
  cover(img, p, cut_of(p).side, seed);
  if (cut_of(p).hooded) img.rect(N - 5, 6, 5, N - 10, tone(p.skin, -0.28));  // the face's edge inside it
  gear_band(img, p, seed);
  return img;
}

Image head_back(const Person& p, uint32_t seed) {
  Image img = flesh(p, seed);
  cover(img, p, {{{0, N, cut_of(p).back_rows}}}, seed);
  gear_band(img, p, seed);
  return img;
}

Image head_top(const Person& p, uint32_t seed) {
  Image img = flesh(p, seed);
  if (cut_of(p).back_rows > 0) img.noise(seed, 3, tone(hood_or_hair(p), -0.1), tone(hood_or_hair(p), 0.08));
  kGear[size_t(p.gear)].top(img, p, seed);
  return img;
}

// The torso: its top row at the waist, the collar at the bottom.
Image torso(const Person& p, uint32_t seed) {
  const WearLook& w = look_of(p);
  Image img = garment(p, p.coat, seed);
  if (w.ribs) {
    img.rect(N / 2 - 2, 0, 4, N, rgba(p.skin));  // the spine and the ribs across it
    for (int y = 8; y < N - 2; y += 4) img.rect(5, y, N - 10, 2, tone(p.skin, -0.05 * (y % 8)));
  }
  if (w.apron) {
    Image apron(N - 14, N - 6, rgba(p.trim));
    apron.noise(seed + 1, 3, tone(p.trim, -0.1), tone(p.trim, 0.06));
    img.blit(apron, 7, 0, false);
    img.rect(7, N - 7, 2, 7, tone(p.trim, -0.3));  // the straps
    img.rect(N - 9, N - 7, 2, 7, tone(p.trim, -0.3));
  }
  if (w.belt) {
    img.rect(0, 2, N, 3, tone(p.boots, 0.05));
    img.rect(N / 2 - 2, 1, 4, 5, rgba(0xC8A850));
  }
  if (w.to_the_feet) img.rect(N / 2 - 2, 0, 4, N - 4, rgba(p.trim));  // the robe's front band
  if (!w.is_flesh) img.rect(0, N - 3, N, 3, tone(p.trim, -0.1));   // the collar
  for (const Emblem& e : kEmblems)
    if (e.sprite == p.sprite) {
      eng::Mask m(N, N);
      m.poly(e.outline);
      img.fill(m, rgba(e.c));
    }
  return img;
}

Image thigh(const Person& p, uint32_t seed) {
  if (look_of(p).is_flesh) return flesh(p, seed);
  return garment(p, look_of(p).to_the_feet ? p.coat : p.legs, seed);
}

// The shin: the knee at the top, boots below; a robe's hem above the shoes.
Image shin(const Person& p, uint32_t seed) {
  const WearLook& w = look_of(p);
  if (w.is_flesh) {
    Image img = flesh(p, seed);
    img.rect(0, N - 5, N, 5, tone(p.boots, -0.15));
    return img;
  }
  Image img = garment(p, w.to_the_feet ? p.coat : p.legs, seed);
  const int boot = w.to_the_feet ? 24 : 14;
  if (w.to_the_feet) img.rect(0, boot - 3, N, 3, rgba(p.trim));
  Image boots = p.wear == Wear::Fur ? garment(p, p.boots, seed + 1) : skin_paint::cloth(p.boots, seed + 1);
  img.blit(boots.sub(0, boot, N, N - boot), 0, boot, false);
  img.rect(0, boot, N, 2, tone(p.boots, 0.15));
  img.rect(0, N - 3, N, 3, tone(p.boots, -0.35));  // the sole
  return img;
}

Image upper_arm(const Person& p, uint32_t seed) {
  if (look_of(p).is_flesh) return flesh(p, seed);
  Image img = p.wear == Wear::Apron ? flesh(p, seed) : garment(p, p.coat, seed);
  img.rect(0, 0, N, 3, rgba(p.trim));
  return img;
}

// The forearm: a sleeve with its cuff (or bare arm) and the hand in the bottom rows.
Image forearm(const Person& p, uint32_t seed) {
  Image img = flesh(p, seed);
  constexpr int hand = 23;
  if (p.long_sleeves && !look_of(p).is_flesh) {
    img.blit(garment(p, p.coat, seed + 1).sub(0, 0, N, hand), 0, 0, false);
    img.rect(0, hand - 3, N, 3, rgba(p.trim));
  }
  img.rect(0, hand, N, 1, tone(p.skin, -0.25));
  for (int x = 4; x < N; x += 7) img.rect(x, N - 5, 1, 5, tone(p.skin, -0.18));  // the fingers
  return img;
}

std::vector<Image> person_frames(const Person& p) {
  const uint32_t seed = 6100 + 37 * uint32_t(p.sprite);
  using Painter = Image (*)(const Person&, uint32_t);
  constexpr std::array<Painter, kSkinImages> kImages = {face,  head_side, head_back, head_top, torso,
                                                        thigh, shin,      upper_arm, forearm};
  std::vector<Image> f;
  for (size_t k = 0; k < kImages.size(); ++k) f.push_back(kImages[k](p, seed + uint32_t(k)));
  return f;
}

// ---- the forester: a walking tree ----

constexpr uint32_t kBark = 0x5A3E26, kLeaves = 0x3E7A2E, kKnotGlow = 0xE8C040;

Image bark(uint32_t seed) {
  Image img(N, N);
  for (int x = 0; x < N; ++x) {
    const double ridge = std::sin(x * 1.1 + 2 * std::sin(x * 0.37));
    for (int y = 0; y < N; ++y)
      img.set(x, y, tone(kBark, 0.16 * ridge + 0.1 * (speck(x, y / 3, seed) - 0.5) - (ridge < -0.7 ? 0.25 : 0)));
  }
  return img;
}

Image bark_face(uint32_t seed) {
  Image img = bark(seed);
  for (int ex : {7, 19}) {
    img.disc(ex + 3, 11, 4, rgba(0x1A120A));  // hollow eyes with a glow deep inside
    img.disc(ex + 3, 11.5, 1.5, rgba(kKnotGlow));
  }
  img.rect(N / 2 - 1, 14, 3, 6, tone(kBark, 0.2));  // the nose: a twig stump
  for (int x = 9; x < 23; ++x) img.rect(x, 24 + int(1.5 * std::sin(x * 0.8)), 1, 3, rgba(0x1A120A));
  for (int x = 0; x < N; x += 2)
    if (speck(x, 0, seed) < 0.5) img.rect(x, 0, 2, 2 + int(3 * speck(x, 1, seed)), rgba(0x5A8A3A));  // moss
  return img;
}

Image leafy_top(uint32_t seed) {
  Image img(N, N);
  img.noise(seed, 4, tone(kLeaves, -0.3), tone(kLeaves, 0.1));
  for (int y = 0; y < N; y += 3)
    for (int x = (y / 3) % 2 * 2; x < N; x += 4)
      if (speck(x, y, seed + 1) < 0.6) img.rect(x, y, 2, 2, tone(kLeaves, 0.25 * speck(x, y, seed + 2)));
  return img;
}

std::vector<Image> forester_frames() {
  const uint32_t seed = 6100 + 37 * uint32_t(kSkinForester);
  return {bark(seed), bark_face(seed + 1), leafy_top(seed + 2)};
}

// ---- wounds ----

// Stage k shows the first 2k gashes of one fixed list, their drips running longer as the stage grows.
Image wounds(int stage) {
  Image img(N, N);
  constexpr uint32_t kSeed = 14011;
  for (int m = 0; m < 2 * stage; ++m) {
    // Spread evenly over the chest (the steps of a two-dimensional golden-ratio sequence), each a
    // little off its place.
    const double gx = std::fmod(0.5 + m * 0.7548777, 1.0), gy = std::fmod(0.5 + m * 0.5698403, 1.0);
    const int x0 = 2 + int((N - 10) * gx + 3 * speck(m, 0, kSeed)), y0 = 2 + int((N - 12) * gy + 3 * speck(m, 1, kSeed));
    const double len = 4 + 8 * speck(m, 2, kSeed);
    const double a = 0.6 + 0.8 * speck(m, 3, kSeed);
    const int x1 = std::clamp(int(x0 + len * std::cos(a)), 1, N - 2), y1 = std::clamp(int(y0 + len * std::sin(a)), 1, N - 2);
    img.line(x0, y0, x1, y1, rgba(0x5A0A0A));  // the gash: dark edges round a red middle
    img.line(x0 + 1, y0, x1 + 1, y1, rgba(0xB01818));
    img.line(x0 + 2, y0, x1 + 2, y1, rgba(0x5A0A0A));
    if (m % 3 == 2) img.rect(x1, y1, 2, 1 + stage / 3, rgba(0x8A1010));  // a drip below
  }
  return img;
}

}  // namespace

std::vector<Image> humanoid_skin_frames(int sprite) {
  if (sprite == kSkinForester) return forester_frames();
  for (const Person& p : kPeople)
    if (p.sprite == sprite) return person_frames(p);
  return {};
}

std::vector<Image> wound_frames() {
  std::vector<Image> f;
  for (int k = 0; k < kWoundStages; ++k) f.push_back(wounds(k));
  return f;
}

void register_humanoid_skins_art() {
  for (const Person& p : kPeople)
    eng::register_sprite_generator(p.sprite, p.name, [&p] { return eng::centred_sprite(person_frames(p)); });
  eng::register_sprite_generator(kSkinForester, "spr_forester", [] { return eng::centred_sprite(forester_frames()); });
  eng::register_sprite_generator(kSprWounds, "spr_wounds", [] { return eng::centred_sprite(wound_frames()); });
}
