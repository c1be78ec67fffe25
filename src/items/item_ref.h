#pragma once
// Item identity: an item is a pair (sheet, image). The sheet is the picture sheet the item is drawn from
// and the image its sub-image, so the pair is both the item and its icon.
#include <array>

inline constexpr int kSheetWeapons = 113;    // 0-8 pickaxes, 9-17 axes, 18-26 swords, 27 bow, 28 crossbow
inline constexpr int kSheetArrows = 115;     // 0-8 arrows by tier, 9 magma, 10 heaven
inline constexpr int kSheetArmor = 116;      // material armour: image = part * 9 + tier
inline constexpr int kSheetArmorLite = 117;  // animal armour: image = part * 9 + kind
inline constexpr int kSheetBlocks = 126;     // placeable blocks: block kind = image + 1
inline constexpr int kSheetItems = 127;      // materials, coins, food, spawn items, souls, quest items

// Images of the item sheet that the player's code names.
inline constexpr int kImgStick = 0;
inline constexpr int kImgBucket = 21;
inline constexpr int kImgFireMatch = 58;
inline constexpr int kImgBucketWater = 59;
inline constexpr int kImgShears = 29;
inline constexpr int kImgGolemSoul = 54, kImgYetiSoul = 55, kImgWitchSoul = 56, kImgForesterSoul = 57;
inline constexpr int kImgPhantomSoul = 64;
inline constexpr int kImgFrosterRing = 66;
inline constexpr int kImgDragonFire = 67;
inline constexpr int kImgCrownKing = 68;
inline constexpr int kImgLevitationBoots = 72;

inline constexpr int kTierCount = 9;   // Wood, Stone, Iron, Gold, Lapis, Emerald, Ruby, Diamond, Obsidian
inline constexpr int kArmorParts = 4;  // helmet, body, pants, boots

// One picture sheet of items: its number, how many images it holds, and the flat index of its image 0.
struct ItemSheet {
  int sheet;
  int images;
  int first;
};

inline constexpr std::array<ItemSheet, 6> kItemSheets{{
    {kSheetBlocks, 64, 0},
    {kSheetItems, 73, 64},
    {kSheetWeapons, 29, 137},
    {kSheetArrows, 11, 166},
    {kSheetArmor, 36, 177},
    {kSheetArmorLite, 36, 213},
}};

inline constexpr int kItemCount = 249;
static_assert(kItemSheets.back().first + kItemSheets.back().images == kItemCount);

// Flat index 0..248 of an item, or -1 when the pair is no item.
constexpr int ItemIndex(int sheet, int image) {
  for (const ItemSheet& s : kItemSheets) {
    if (s.sheet == sheet) return image >= 0 && image < s.images ? s.first + image : -1;
  }
  return -1;
}

constexpr bool IsItem(int sheet, int image) { return ItemIndex(sheet, image) >= 0; }

// The armour part (0 helmet .. 3 boots) of an image on sheet 116 or 117.
constexpr int ArmorPart(int image) { return image / kTierCount; }
