/*
 * Computes small textures and short sound recipes from fixed colours, seeds and formulas, and
 * registers them under the ids that models and effects use. The drawing helpers return finished
 * images, and the skin functions collect them in order, so an image's place in the returned list
 * is its index in the sprite. Images are registered as generator functions, while sound recipes
 * are built during the registration call itself. The seeds are constants or derived from an index
 * or sound id, so a changed seed changes the look or sound it belongs to.
 */
#include "player/weapon_art.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/synth.h"
#include "models/furniture_skins.h"
#include "player/held_weapon.h"

namespace {

using eng::Image;
using eng::mix;
using eng::rgba;

// Board widths of 4, 8 and 16 divide this size, so the last row or column of a boarded texture is
// a seam. Other offsets, such as the bed's columns, are absolute pixels and need checking if the
// size changes.
constexpr int kTex = 32;

// Tones of the pieces.
constexpr std::uint32_t kOak = 0xb07c44, kOakDark = 0x7a5028, kOakSeam = 0x4e3218, kOakLight = 0xcc9a5e;
constexpr std::uint32_t kIron = 0x9aa0a6, kIronDark = 0x5c6066, kIronLight = 0xd4d8dc, kRivet = 0x3c4044;
constexpr std::uint32_t kSkin = 0xe0a47c, kSkinShade = 0xb87a56, kSkinLight = 0xf2c4a0;

// Wood along x (vertical grain when `along_y`), boards `board` pixels wide parted by dark seams.
Image wood(std::uint32_t seed, int board, bool along_y, std::uint32_t base = kOak) {
  Image im(kTex, kTex);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      // The grain follows `along` and the seams are counted over `across`, so one loop serves both
      // directions.
      const int across = along_y ? x : y, along = along_y ? y : x;
      const double grain = std::sin(along * 0.35 + eng::value_noise(along / 6.0, across / 2.0, seed) * 5);
      // The sine lies within -1 to 1, so the weight of the dark tone stays between 0.10 and 0.60.
      eng::Rgba c = mix(rgba(base), rgba(kOakDark), 0.35 + 0.25 * grain);
      // Integer division gives three neighbouring pixels the same hash, which makes the light
      // flecks dashes three pixels long and one wide.
      if (eng::hash_unit(along / 3, across, seed + 7) > 0.93) c = mix(c, rgba(kOakLight), 0.5);
      // Board 0 means no seams, and testing it first also avoids a remainder by zero. With board 8
      // the seams fall on 7, 15, 23 and 31; they come last so that no fleck breaks them.
      if (board > 0 && across % board == board - 1) c = rgba(kOakSeam);
      im.set(x, y, c);
    }
  return im;
}

// A framed board: wood inside a darker frame `frame` pixels wide.
Image framed(std::uint32_t seed, int frame) {
  Image im = wood(seed, 0, true);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x)
      if (x < frame || y < frame || x >= kTex - frame || y >= kTex - frame) im.set(x, y, mix(im.get(x, y), rgba(kOakSeam), 0.55));
  im.rect_outline(0, 0, kTex, kTex, rgba(kOakSeam));
  return im;
}

// Brushed iron with a rivet in each corner.
Image iron(std::uint32_t seed, bool rivets) {
  Image im(kTex, kTex);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x)
      im.set(x, y, mix(rgba(kIronDark), rgba(kIron), 0.55 + 0.45 * eng::value_noise(x / 12.0, y / 1.5, seed)));
  im.rect_outline(0, 0, kTex, kTex, rgba(kIronDark));
  if (rivets)
    for (int cx : {4, kTex - 5})
      for (int cy : {4, kTex - 5}) {
        // Centres at 4.5 and 27.5 lie equally far from opposite borders. The light pixel up and
        // left of each centre must follow the disc, which would cover it.
        im.disc(cx + 0.5, cy + 0.5, 2, rgba(kRivet));
        im.set(cx - 1, cy - 1, rgba(kIronLight));
      }
  return im;
}

// A spike: bright steel toward the point (the top row), dark at the foot.
Image spike() {
  Image im(kTex, kTex);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      // Runs from about 0.03 at the two middle columns to 0.97 at the borders, so the sides darken
      // by up to 0.58.
      const double edge = std::abs(x + 0.5 - kTex / 2.0) / (kTex / 2.0);
      // The cast keeps y / 32 fractional; in integers it would be 0 on each row and the shading
      // down the spike would vanish.
      im.set(x, y, mix(mix(rgba(kIronLight), rgba(kIronDark), y / double(kTex)), rgba(kRivet), edge * 0.6));
    }
  return im;
}

// The table: planks on top, the apron at the sides, the leg with vertical grain.
std::vector<Image> table_skin() { return {wood(0x7A1, 8, false), framed(0x7A2, 3), wood(0x7A3, 0, true, kOakDark)}; }
std::vector<Image> trap_skin() { return {iron(0x7B1, true), iron(0x7B2, false), spike()}; }
std::vector<Image> chair_skin() { return {wood(0x7C1, 8, false), framed(0x7C2, 2), wood(0x7C3, 4, true)}; }

std::vector<Image> fence_skin() {
  Image top = wood(0x7D2, 0, false, kOakDark);
  // Radii 3, 7, 11 and 15, the last ring still inside the half width of 16.
  for (double r = 3; r < kTex / 2.0; r += 4) top.circle(kTex / 2.0, kTex / 2.0, r, rgba(kOakSeam));  // the rings
  return {wood(0x7D1, 0, true), top, wood(0x7D3, 16, false)};
}

// Two outlined panels cover rows 3 to 14 and 17 to 28. The handle, centred at height 16 with
// radius 1.6, spans the gap and is drawn last to lie over their edges.
std::vector<Image> door_skin() {
  Image face = wood(0x7E1, 8, true);
  face.rect_outline(3, 3, kTex - 6, kTex / 2 - 4, rgba(kOakSeam));
  face.rect_outline(3, kTex / 2 + 1, kTex - 6, kTex / 2 - 4, rgba(kOakSeam));
  face.disc(kTex - 7.5, kTex / 2.0, 1.6, rgba(kIron));  // the handle
  return {face, framed(0x7E2, 4)};
}

// The bed of colour 0: a red blanket over a white sheet, the wooden back and front boards.
constexpr std::uint32_t kBlanket = 0xb8282c, kBlanketDark = 0x82181c, kSheet = 0xeeeae0, kPillow = 0xfaf8f2;
Image bed_top() {
  Image im(kTex, kTex);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      const bool pillow = x < 9 && y > 3 && y < kTex - 4;
      const bool sheet = x < 12;
      const eng::Rgba cloth = (x + y) % 8 == 0 ? rgba(kBlanketDark) : rgba(kBlanket);
      // The pillow lies within the sheet's columns, so it must be tested first: columns 0 to 8 are
      // pillow on rows 4 to 27, the rest up to column 11 is sheet, then blanket.
      im.set(x, y, pillow ? rgba(kPillow) : sheet ? rgba(kSheet) : cloth);
    }
  return im;
}
// Bedding fills the upper 16 rows with the same split at column 12 as bed_top, so change both
// together; wood remains below.
Image bed_side() {
  Image im = wood(0x7F1, 0, false, kOakDark);
  for (int y = 0; y < kTex / 2; ++y)
    for (int x = 0; x < kTex; ++x) im.set(x, y, x < 12 ? rgba(kSheet) : rgba(kBlanket));
  return im;
}

// Sprite 167: the fist (knuckle lines across) and the plain skin of the hand meshes.
std::vector<Image> hand_skin() {
  std::vector<Image> out;
  for (int f = 0; f < 2; ++f) {
    Image im(kTex, kTex);
    for (int y = 0; y < kTex; ++y)
      for (int x = 0; x < kTex; ++x) {
        const double n = eng::value_noise(x / 5.0, y / 5.0, 0x5A1 + f);
        eng::Rgba c = mix(rgba(kSkinShade), rgba(kSkinLight), 0.3 + 0.5 * n);
        // Rows 7, 15, 23 and 31 become the dark lines, and the row after each is softened. The
        // second image skips both steps.
        if (f == 0 && y % 8 == 7) c = rgba(kSkinShade);
        if (f == 0 && y % 8 == 0) c = mix(c, rgba(kSkin), 0.5);
        im.set(x, y, c);
      }
    out.push_back(std::move(im));
  }
  return out;
}

// A glowing spark: a soft disc with a four-pointed star, `turn` turning the star.
Image spark(std::uint32_t core, std::uint32_t rim, double turn, double size) {
  constexpr int n = 16;
  Image im(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
      // Distance is 1 where the glow ends: 8 pixels from the centre at size 1. Size is a divisor
      // and must stay above 0.
      const double d = std::hypot(dx, dy) / (n / 2.0) / size;
      const double a = std::atan2(dy, dx) + turn;
      // The cosine of twice the angle peaks four times per turn, and the eighth power narrows the
      // peaks to points. Halfway out, a point gets 0.25 + 0.5 = 0.75 and the space between points
      // 0.25. Past distance 1 the term is zero or negative, so nothing is drawn there.
      const double star = std::pow(std::abs(std::cos(2 * a)), 8) * (1 - d);
      const double glow = std::max(0.0, 1 - d) * std::max(0.0, 1 - d) + star;
      if (glow <= 0.02) continue;
      const eng::Rgba c = mix(rgba(rim), rgba(core), std::min(1.0, glow));
      im.set(x, y, {c.r, c.g, c.b, eng::to_byte(255 * std::min(1.0, glow))});
    }
  return im;
}

std::vector<Image> heaven_sparks() {
  std::vector<Image> out;
  for (int f = 0; f < kHeavenSparkFrames; ++f)
    out.push_back(spark(0xffffff, 0x70c8ff, f * 0.2, 0.8 + 0.2 * std::sin(f * 0.785)));
  return out;
}

// Sounds. A swing is a breath of noise sweeping up and down; the reload a click and a creak of the
// string; the shot the twang of the string with a whoosh.
eng::Recipe swish(std::uint32_t seed, float from, float to) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  // Designated initialisers must keep the order in which the layer declares its fields; those left
  // out take its defaults.
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.22f, .volume = 0.7f,
                      .env = {.attack = 0.06f, .decay = 0.05f, .sustain = 0.6f, .release = 0.1f},
                      .cutoff = from, .cutoff_end = to});
  return r;
}

eng::Recipe reload() {
  using eng::Wave;
  // The creak starts at 0.02, just as the click ends, and rises in pitch until 0.14.
  eng::Recipe r{.layers = {{.wave = Wave::Square, .freq = 1800, .freq_end = 1200, .duration = 0.02f, .volume = 0.3f},
                           {.wave = Wave::Saw, .freq = 160, .freq_end = 240, .start = 0.02f, .duration = 0.12f,
                            .volume = 0.25f, .cutoff = 900}}};
  r.seed = 0x3E1;
  return r;
}

eng::Recipe shot() {
  using eng::Wave;
  eng::Recipe r{.layers = {{.wave = Wave::Triangle, .freq = 220, .freq_end = 150, .duration = 0.25f, .volume = 0.5f,
                            .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.12f}},
                           {.wave = Wave::Noise, .duration = 0.2f, .volume = 0.35f, .cutoff = 3000, .cutoff_end = 600}}};
  r.seed = 0x3E2;
  return r;
}

// A stroke on a block: a short knock of the block's own colour of noise.
struct HitRecipe {
  int snd;
  const char* name;
  // A knock of 0 means noise without a tone; length sets the duration of both layers.
  float knock, cutoff, length;
};
constexpr HitRecipe kHits[] = {
    {kSndPickGrass, "sfxPickGrass", 140, 1400, 0.12f},
    {kSndPickLeaves, "sfxPickLeaves", 0, 5000, 0.1f},
    {kSndPickStone, "sfxPickStone", 420, 3200, 0.08f},
    {kSndPickWood, "sfxPickWood", 260, 1800, 0.1f},
};

eng::Recipe hit(const HitRecipe& h, std::uint32_t seed) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  r.layers.push_back({.wave = Wave::Noise, .duration = h.length, .volume = 0.7f,
                      .env = {.attack = 0.001f, .decay = h.length / 3, .sustain = 0.25f, .release = h.length / 2},
                      .cutoff = h.cutoff});
  if (h.knock > 0)
    r.layers.push_back({.wave = Wave::Sine, .freq = h.knock, .freq_end = h.knock * 0.6f, .duration = h.length,
                        .volume = 0.5f, .env = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.2f, .release = 0.04f}});
  return r;
}

}  // namespace

void register_weapon_art() {
  eng::register_sprite_generator(kSprHandSkin, "spr_hand", [] { return eng::SpriteDef{hand_skin(), 0, 0}; });
  eng::register_sprite_generator(kSprMagmaSpark, "spr_magma_spark",
                                 [] { return eng::centred_sprite({spark(0xfff0a0, 0xff5010, 0, 1)}); });
  eng::register_sprite_generator(kSprHeavenSpark, "spr_heaven_spark", [] { return eng::centred_sprite(heaven_sparks()); });
  eng::register_sprite_generator(kSprTableSkin, "spr_table", [] { return eng::SpriteDef{table_skin(), 0, 0}; });
  eng::register_sprite_generator(kSprTrapSkin, "spr_trap", [] { return eng::SpriteDef{trap_skin(), 0, 0}; });
  eng::register_sprite_generator(kSprChairSkin, "spr_chair", [] { return eng::SpriteDef{chair_skin(), 0, 0}; });
  eng::register_sprite_generator(kSprFenceSkin, "spr_fence", [] { return eng::SpriteDef{fence_skin(), 0, 0}; });
  eng::register_sprite_generator(kSprDoorSkin, "spr_door", [] { return eng::SpriteDef{door_skin(), 0, 0}; });
  // Top, sides and back take their ids from entry 0 of the colour table, while the front board has
  // an id of its own.
  const BedColourBgs bed = kBedColourBgs[0];
  eng::register_background_generator(bed.top, "bg_bed_top", bed_top);
  eng::register_background_generator(bed.sides, "bg_bed_side", bed_side);
  eng::register_background_generator(bed.back, "bg_bed_back", [] { return framed(0x7F2, 3); });
  eng::register_background_generator(kBgBedFront, "bg_bed_front", [] { return framed(0x7F3, 5); });

  // Swing ids must be consecutive from the first, while names count from 1. Both cutoffs rise with
  // k: 600 to 2600 for the first, 900 to 3000 for the second.
  for (int k = 0; k < kSndSwings; ++k)
    eng::sound_add(kSndSwingFirst + k, "sfxSwing" + std::to_string(k + 1),
                   swish(0x5E1 + k, 600.0f + 300 * k, 2600.0f + 400 * k));
  eng::sound_add(kSndReload, "sfxReload", reload());
  eng::sound_add(kSndArrowShot, "sfxArrow", shot());
  for (const HitRecipe& h : kHits) eng::sound_add(h.snd, h.name, hit(h, 0x6A0 + h.snd));
}
