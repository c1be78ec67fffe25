#pragma once
// The pictures of the humanoid preview, all made here by code: the eight skins of the player (76-83,
// nine images each, skin tones 0 to 7), the look layers' sheets and the two weapon backgrounds. This is
// the one table of their numbers. The layer textures are cut out where they are see-through (alpha 0,
// under the 210 alpha test) and painted so that the parts shown by repeats below 1 read: the
// waistband (top 30% of a trouser image), the sole (top tenth of a shoe image), the hat's front (its
// top fifth and top-left corner) and the wing (left half, the tip at the left edge).
// look_icon() paints the look screen's icon of a layer value from the same palettes.
#include <array>
#include <vector>

#include "engine/image.h"

inline constexpr int kSprSkinFirst = 76;  // skins 76 + armorBody[5]
inline constexpr int kLookSkins = 8;
inline constexpr int kLookSizes = 8;
inline constexpr int kLookSizeLayer = 4;
inline constexpr int kLookSkinLayer = 5;
inline constexpr int kSkinImages = 9;
inline constexpr int kBgCrossbow = 24;
inline constexpr int kBgSword = 25;
inline constexpr int kLookTexSize = 32;   // every layer and skin image

// The worn layers of armorBody with their sheets: the look index, the sprite, how many values the
// layer offers (its images are that many, times the images a value takes).
enum class LookLayer { Trousers, Shirt, Shoes, Hat, Hair, Face, Tattoo, Wings };
struct LookSheet {
  int layer, sprite, values, images_per_value;
  const char* name;
};
inline constexpr std::array<LookSheet, 8> kLookSheets = {{
    {0, 71, 16, 1, "spr_pants"},
    {1, 72, 16, 2, "spr_shirt"},
    {2, 73, 16, 1, "spr_shoes"},
    {3, 74, 16, 1, "spr_hat"},
    {6, 84, 8, 4, "spr_hair"},
    {7, 75, 8, 1, "spr_face"},
    {8, 85, 16, 1, "spr_tattoo"},
    {9, 86, 16, 1, "spr_wings"},
}};

// The tone of skin v (0 to 7) and the colour of a layer's value.
uint32_t skin_tone(int v);
uint32_t look_colour(LookLayer layer, int v);

std::vector<eng::Image> skin_frames(int tone);
std::vector<eng::Image> look_frames(LookLayer layer);
eng::Image sword_picture();
eng::Image crossbow_picture();

// The icon of value v of a layer, size by size pixels, on a clear ground.
eng::Image look_icon(LookLayer layer, int v, int size);
// The icons of the body sheet: 0-7 the sizes (a figure growing), 8-15 the skin tones.
eng::Image size_icon(int v, int size);
eng::Image skin_icon(int v, int size);

void register_humanoid_art();
