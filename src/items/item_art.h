#pragma once
// The item icons: the six item picture sheets, painted here by code at 32x32 with one dark outline.
//
// Public API
//   void register_item_sprites()          registers the six sheets as sprite generators (painted when
//                                         eng::assets_run_generators() runs): 113 "spr_weapons", 115 "spr_arrows",
//                                         116 "spr_armor", 117 "spr_armor_lite", 126 "blocks", 127 "items"
//   std::vector<eng::Image> item_sheet_images(sheet)   every image of one item sheet (empty for any other number)
//   eng::Image item_icon(sheet, image)    one icon (empty when the pair is no item)
//   const char* item_sheet_name(sheet)    the sprite name of an item sheet ("" for any other number)
// Every icon is deterministic: the same call paints the same pixels.
#include <vector>

#include "engine/image.h"

inline constexpr int kItemIconSize = 32;

void register_item_sprites();
std::vector<eng::Image> item_sheet_images(int sheet);
eng::Image item_icon(int sheet, int image);
const char* item_sheet_name(int sheet);
