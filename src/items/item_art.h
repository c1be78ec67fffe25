#pragma once
// The item icons: the six item picture sheets (their numbers in items/item_ref.h), painted here by code at
// 32x32 with one dark outline; each sheet is registered under the sprite name item_sheet_name gives.
// A sheet number that is no item sheet gives no images, a pair that is no item an empty icon and no name
// "". Every icon is deterministic: the same call paints the same pixels.
#include <vector>

#include "engine/image.h"

inline constexpr int kItemIconSize = 32;

// Registers the six sheets as sprite generators (painted when eng::assets_run_generators() runs).
void register_item_sprites();
std::vector<eng::Image> item_sheet_images(int sheet);
eng::Image item_icon(int sheet, int image);
const char* item_sheet_name(int sheet);  // the sheet's sprite name
