#include "models/rig_skins_art.h"

#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "items/item_art_paint.h"
#include "models/creature_skins.h"
#include "models/skin_paint.h"

namespace {

using eng::Image;
using eng::rgba;
using item_art::blend_rgb;
using skin_paint::N;
using skin_paint::tone;
using Sheet = std::vector<Image>;

// The colours of one hide. `plate` is the frill, the back plates or the wing membranes.
struct Hide {
  uint32_t back, flank, belly, mark, eye, horn_root, horn_tip, plate, plate2;
  int stripes;
};

// Which faces a sheet dresses: the biped images, the dragon's, or both at once (its image 0 a head
// side that serves as the dragon's face, its image 1 the dragon's skull side).
enum class Body { Biped, Dragon, BipedAndDragon, Pterodactyl, Triceratops, Stegosaurus };

struct RigSkin {
  int sprite;
  const char* name;
  Body body;
  Hide hide;
};

constexpr uint32_t kMouth = 0xA8434A, kClaw = 0xE8E0C8;

constexpr RigSkin kRigSkins[] = {
    {kSkinTriceratopsFirst, "spr_triceratops_0", Body::Triceratops,
     {0x4A5A32, 0x6A7A44, 0xC0B688, 0x38462A, 0xE0B030, 0x9A8A6A, 0xEEE4C8, 0xC86A2A, 0x8A3A1A, 3}},
    {kSkinTriceratopsFirst + 1, "spr_triceratops_1", Body::Triceratops,
     {0x6A4A2A, 0x8A6A44, 0xD6BE94, 0x52381E, 0xE8A020, 0x8A7A5A, 0xF0E6CC, 0x3A7AA8, 0x2A4A7A, 4}},
    {kSkinTriceratopsFirst + 2, "spr_triceratops_2", Body::Triceratops,
     {0x505A64, 0x76808A, 0xC4C8C4, 0x3E4650, 0xD0C040, 0x8A8478, 0xF2EEE2, 0xC03A4A, 0x7A2A3A, 0}},
    {kSkinPterodactyl, "spr_pterodactyl", Body::Pterodactyl,
     {0x6A4430, 0x8A5A3A, 0xC8A07A, 0xC04A2A, 0xE0C040, 0xC8882A, 0xE8B84A, 0x9A6A4A, 0x6A3A2A, 0}},
    {kSkinStegosaurusFirst, "spr_stegosaurus_0", Body::Stegosaurus,
     {0x3A5A3A, 0x5A7A4A, 0xC8C08A, 0x2C4430, 0xE0B030, 0xA89A78, 0xEEE6CC, 0xD86A2A, 0xF0B040, 5}},
    {kSkinStegosaurusFirst + 1, "spr_stegosaurus_1", Body::Stegosaurus,
     {0x5A5040, 0x7A7058, 0xCCBC9C, 0x443C30, 0xE8A020, 0x9A8A70, 0xF0E8D4, 0xB83A3A, 0xE07A4A, 0}},
    {kSkinBiped, "spr_dino_green", Body::BipedAndDragon,
     {0x3E5A2A, 0x5E7A3A, 0xCCBC7C, 0x2A3A1E, 0xE8C030, 0xA89868, 0xE8DCB8, 0x6A8040, 0x4A5A2E, 4}},
    {kSkinBipedDark, "spr_dino_dark", Body::Biped,
     {0x3A302A, 0x5A4A3E, 0xBCA07C, 0xC06020, 0xF0A020, 0x7A6A5A, 0xE0D4BC, 0x5A4A3E, 0x3A302A, 5}},
    {kSkinDragonFirst, "spr_dragon_froster", Body::Dragon,
     {0x5A7AA4, 0x8AAAD0, 0xE4EEF6, 0x3E5A80, 0x60E0FF, 0xB8D0E8, 0xF6FAFF, 0xB8D4EC, 0x8AAED4, 3}},
    {kSkinDragonFirst + 1, "spr_dragon_prophet", Body::Dragon,
     {0x4E3270, 0x72529A, 0xD8C080, 0xE0B040, 0xFFE060, 0xB8983A, 0xF6E6A0, 0x8A6AAA, 0x5E4282, 2}},
    {kSkinDragonFirst + 2, "spr_dragon_hell", Body::Dragon,
     {0x2A1414, 0x4A1E1A, 0xC04A1A, 0xFF7A20, 0xFF4010, 0x2A2020, 0x5A4A40, 0x6A1A14, 0x3A0E0C, 3}},
};

// A flank with the belly side on the top row, as the segment walls lay it (their texture's top edge
// on the segment's underside).
Image flank(const Hide& h, uint32_t seed) {
  Image img = skin_paint::scales(blend_rgb(h.flank, h.belly, 0.45), h.back, seed, 6);
  if (h.stripes > 0) {
    for (int y = 0; y < N; ++y) {
      const double reach = double(y) / N;  // no stripes on the belly
      for (int x = 0; x < N; ++x) {
        const double band = std::sin((x + 3 * std::sin(y * 0.3)) * h.stripes * 2 * std::numbers::pi / N);
        if (band > 0.35 && reach > 0.3) img.set(x, y, eng::mix(img.get(x, y), rgba(h.mark), 0.55));
      }
    }
  }
  return img;
}
Image hide(uint32_t c, uint32_t seed) { return skin_paint::scales(c, blend_rgb(c, 0x000000, 0.12), seed, 5); }
Image dorsal(const Hide& h, uint32_t seed) {
  Image img = skin_paint::scales(h.back, h.back, seed, 4);
  img.rect(0, N / 2 - 2, N, 4, tone(h.back, -0.25));  // the ridge along the spine
  for (int x = 2; x < N; x += 6) img.rect(x, N / 2 - 1, 3, 2, rgba(h.mark));
  return img;
}
Image belly(const Hide& h, uint32_t seed) {
  Image img = skin_paint::cloth(h.belly, seed);
  for (int y = 3; y < N; y += 6) img.rect(0, y, N, 1, tone(h.belly, -0.22));  // the belly plates
  return img;
}
// The eye with its brow ridge above it; `upside_down` for the faces whose texture top lies at the
// bottom of the head (the brow then below the eye in the picture).
Image with_eye(Image img, int x, int y, const Hide& h, bool upside_down = false) {
  img.rect(x - 6, upside_down ? y + 4 : y - 5, 12, 2, tone(h.back, -0.35));
  skin_paint::eye(img, x, y, 3, h.eye);
  return img;
}
Image dragon_face(const Hide& h, uint32_t seed) {
  Image img = hide(h.flank, seed);
  for (int x : {9, 22}) {
    img.line(x - 5, 4, x + 4, 6 + (x < N / 2 ? 2 : -2), tone(h.back, -0.4));
    skin_paint::eye(img, x, 10, 3, h.eye);
  }
  return img;
}
Image upper_jaw_side(const Hide& h, uint32_t seed) {  // the lip along the top row, the snout tip on the right
  Image img = hide(h.flank, seed);
  img.rect(0, 0, N, 2, tone(h.flank, -0.45));
  img.rect(N - 6, N - 9, 3, 2, tone(h.flank, -0.7));
  return img;
}
Image snout(const Hide& h, uint32_t seed) {
  Image img = hide(blend_rgb(h.flank, h.back, 0.4), seed);
  skin_paint::nostrils(img, N - 11, h.flank);
  return img;
}
Image claws() { return skin_paint::horn(0x5A5046, kClaw, 7); }

// T-rex and raptor (0-15) with the dragon's images (0-18) beside them.
Sheet reptile(const Hide& h, Body body, uint32_t seed) {
  const bool biped = body != Body::Dragon, dragon = body != Body::Biped;
  Sheet s;
  s.push_back(biped ? with_eye(hide(h.flank, seed), 21, 11, h) : dragon_face(h, seed));
  s.push_back(dragon ? with_eye(hide(h.flank, seed + 1), 22, 11, h) : hide(h.flank, seed + 1));
  s.push_back(dorsal(h, seed + 2));
  s.push_back(belly(h, seed + 3));
  s.push_back(flank(h, seed + 4));
  s.push_back(dorsal(h, seed + 5));
  s.push_back(flank(h, seed + 6));
  s.push_back(belly(h, seed + 7));
  s.push_back(hide(blend_rgb(h.flank, h.back, 0.6), seed + 8));
  s.push_back(upper_jaw_side(h, seed + 9));
  s.push_back(snout(h, seed + 10));
  s.push_back(skin_paint::teeth(0xF2ECD8));
  s.push_back(claws());
  s.push_back(skin_paint::mouth(kMouth));
  s.push_back(skin_paint::horn(h.horn_root, h.horn_tip, seed + 14));  // raptor crest, dragon spikes
  s.push_back(claws());
  s.push_back(hide(h.flank, seed + 16));
  s.push_back(skin_paint::membrane(h.plate, false, seed + 17));
  s.push_back(skin_paint::membrane(h.plate2, true, seed + 18));
  return s;
}

Sheet pterodactyl(const Hide& h, Body, uint32_t seed) {
  Image fuzz(N, N);
  fuzz.noise(seed, 2, tone(h.flank, -0.15), tone(h.flank, 0.12));
  Image head = skin_paint::cloth(h.flank, seed + 1);
  head.rect(0, 0, N, 6, rgba(h.mark));  // the crest along the crown
  skin_paint::eye(head, 22, 13, 3, h.eye);
  Image wing(N, N);
  wing.noise(seed + 3, 6, tone(h.plate, -0.12), tone(h.plate, 0.1));
  for (int k = 0; k < 4; ++k) wing.line(0, 2 + 2 * k, N - 1, 6 + 8 * k, tone(h.plate, -0.35));  // the veins
  return {fuzz, head, skin_paint::horn(h.horn_root, h.horn_tip, seed + 2), wing};
}

// The snout's sides: the lip line along the top row (the snout's lower edge), the horny beak in front.
Image beaked_snout(const Hide& h, uint32_t seed) {
  Image img = hide(h.flank, seed);
  for (int y = 0; y < N; ++y) {
    const int beak = N - 9 + y / 5;
    img.rect(beak, y, N - beak, 1, tone(h.horn_root, -0.25 + 0.01 * y));
  }
  img.rect(0, 0, N, 2, tone(h.flank, -0.5));
  return img;
}
Image beak_front(const Hide& h, uint32_t seed) {
  Image img = skin_paint::horn(blend_rgb(h.horn_root, 0x000000, 0.35), h.horn_root, seed);
  img.rect(N / 2 - 1, 0, 2, N, tone(h.horn_root, -0.5));
  return img;
}
// Feet: the nails along the top row (the sole).
Image foot(const Hide& h, uint32_t seed) {
  Image img = hide(blend_rgb(h.flank, h.back, 0.7), seed);
  for (int x : {3, 13, 23}) img.rect(x, 0, 6, 5, tone(h.horn_tip, -0.1));
  return img;
}
Image frill(uint32_t c, uint32_t seed) {
  Image img = skin_paint::cloth(c, seed);
  img.rect_outline(0, 0, N, N, tone(c, -0.45));
  img.rect_outline(1, 1, N - 2, N - 2, tone(c, -0.3));
  img.disc(N / 2.0, N / 2.0, 8, tone(c, 0.35));  // the eye spot of the display
  img.disc(N / 2.0, N / 2.0, 4.5, tone(c, -0.4));
  return img;
}
Image back_plate(uint32_t c, uint32_t rim, uint32_t seed) {
  Image img = skin_paint::cloth(c, seed);
  for (int k = -2; k <= 2; ++k) img.line(N / 2, N - 1, N / 2 + 7 * k, 0, tone(c, -0.3));  // the veins
  img.rect(0, 0, N, 3, rgba(rim));
  return img;
}

Sheet triceratops(const Hide& h, Body, uint32_t seed) {
  const uint32_t light = blend_rgb(h.flank, h.belly, 0.55);
  return {flank(h, seed),
          dorsal(h, seed + 1),
          belly(Hide{h.back, h.flank, light, h.mark, h.eye, 0, 0, 0, 0, 0}, seed + 2),
          hide(h.flank, seed + 3),
          with_eye(flank(h, seed + 4), 24, 20, h, true),
          beaked_snout(h, seed + 5),
          beak_front(h, seed + 6),
          skin_paint::horn(h.horn_root, h.horn_tip, seed + 7),
          foot(h, seed + 8),
          frill(h.plate, seed + 9),
          frill(h.plate2, seed + 10)};
}

Sheet stegosaurus(const Hide& h, Body, uint32_t seed) {
  return {flank(h, seed),
          dorsal(h, seed + 1),
          belly(h, seed + 2),
          hide(h.flank, seed + 3),
          with_eye(flank(h, seed + 4), 18, 20, h, true),
          beaked_snout(h, seed + 5),
          beak_front(h, seed + 6),
          skin_paint::horn(h.horn_root, h.horn_tip, seed + 7),
          foot(h, seed + 8),
          hide(blend_rgb(h.flank, h.back, 0.3), seed + 9),
          back_plate(h.plate, h.plate2, seed + 10)};
}

// The painter of each body's sheet, by Body.
using Painter = Sheet (*)(const Hide&, Body, uint32_t seed);
constexpr Painter kPainters[] = {reptile, reptile, reptile, pterodactyl, triceratops, stegosaurus};

Sheet sheet_of(const RigSkin& r) { return kPainters[size_t(r.body)](r.hide, r.body, 9000 + 100 * uint32_t(r.sprite)); }

}  // namespace

std::vector<Image> rig_skin_frames(int sprite) {
  for (const RigSkin& r : kRigSkins)
    if (r.sprite == sprite) return sheet_of(r);
  return {};
}

void register_rig_skins_art() {
  for (const RigSkin& r : kRigSkins)
    eng::register_sprite_generator(r.sprite, r.name, [&r] { return eng::centred_sprite(sheet_of(r)); });
}
