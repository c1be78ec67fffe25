/*
 * Ties each item sheet number to a painter and a sprite name, and serves whole sheets or single
 * icons through that one table. Lookups by number find the sheet's row first, so an unknown sheet
 * yields an empty result and no painter runs. Registration only hands over a callback per row; the
 * painting happens when that callback runs. Image counts come from kItemSheets instead, so a sheet
 * needs a row in both tables to give images.
 */
#include "items/item_art.h"

#include "engine/assets.h"
#include "items/item_art_sheets.h"
#include "items/item_ref.h"

namespace {

using Painter = eng::Image (*)(int image);

struct SheetArt {
  int sheet;
  const char* name;
  Painter paint;
};

// The sprite number of each sheet is part of the save format; the names are how the game finds them.
constexpr SheetArt kSheetArt[] = {
    {kSheetWeapons, "spr_weapons", item_art::paint_weapon},
    {kSheetArrows, "spr_arrows", item_art::paint_arrow},
    {kSheetArmor, "spr_armor", item_art::paint_armor},
    {kSheetArmorLite, "spr_armor_lite", item_art::paint_armor_lite},
    {kSheetBlocks, "blocks", item_art::paint_block_icon},
    {kSheetItems, "items", item_art::paint_item},
};

const SheetArt* find_sheet(int sheet) {
  for (const SheetArt& s : kSheetArt)
    if (s.sheet == sheet) return &s;
  return nullptr;
}

// A sheet without a row counts as 0 images, which leaves item_sheet_images with an empty list.
int image_count(int sheet) {
  for (const ItemSheet& s : kItemSheets)
    if (s.sheet == sheet) return s.images;
  return 0;
}

}  // namespace

namespace item_art {

// Row order is the tier number. Armour picks image % kTierCount, so image 11 takes row 2, Iron;
// the magic painters also use fixed rows.
const std::array<Ramp, kTierCount> kTierRamps{{
    {0x6E4522, 0xA87A45, 0xD4A86C, 0xF0D3A0},  // Wood
    {0x4E4E56, 0x8A8A92, 0xBCBCC4, 0xE2E2E8},  // Stone
    {0x848C96, 0xCCD2D9, 0xF2F5F8, 0xFFFFFF},  // Iron
    {0xAA740A, 0xF2C12E, 0xFFE57A, 0xFFFAD0},  // Gold
    {0x152A80, 0x2E58D4, 0x6F96FF, 0xC0D4FF},  // Lapis
    {0x0B6A32, 0x1FBF5A, 0x7BF0A0, 0xD0FFE0},  // Emerald
    {0x74101E, 0xD02640, 0xFF7A8C, 0xFFD0D8},  // Ruby
    {0x1A8A98, 0x55DED8, 0xB8FFF8, 0xFFFFFF},  // Diamond
    {0x241240, 0x4A2A78, 0x9060D0, 0xD8B8FF},  // Obsidian
}};

const Ramp kHandle{0x3E240E, 0x6E4420, 0x9C6A38, 0xC08A50};

const Ramp kIvory{0x9A9070, 0xE8E0C4, 0xFFFBEA, 0xFFFFFF};

}  // namespace item_art

std::vector<eng::Image> item_sheet_images(int sheet) {
  std::vector<eng::Image> out;
  const SheetArt* art = find_sheet(sheet);
  if (!art) return out;
  const int n = image_count(sheet);
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(art->paint(i));
  return out;
}

eng::Image item_icon(int sheet, int image) {
  const SheetArt* art = find_sheet(sheet);
  if (!art || !IsItem(sheet, image)) return {};
  return art->paint(image);
}

const char* item_sheet_name(int sheet) {
  const SheetArt* art = find_sheet(sheet);
  return art ? art->name : "";
}

void register_item_sprites() {
  for (const SheetArt& s : kSheetArt) {
    // The callback outlives the loop, so it keeps its own copy of the number.
    const int sheet = s.sheet;
    eng::register_sprite_generator(sheet, s.name, [sheet] {
      eng::SpriteDef def;
      def.frames = item_sheet_images(sheet);
      return def;
    });
  }
}
