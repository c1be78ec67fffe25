#pragma once
// The pictures of the coin shop and the menu inventory, made here by code; the one table of their
// numbers. register_shop_art() registers them. Origins at the centre of each image. The shop cell's
// frame is spr_crafting 0 and the coin icon the Gold Coin of the item sheets.
#include <vector>

#include "engine/image.h"

inline constexpr int kSprShopPop = 370;      // "spr_shop_pop": 0 the buy pop-up's frame (400 x 300)
inline constexpr int kSprShopButtons = 371;  // "spr_shop_buttons" (64 x 64): 0 the inventory button, 1 Sell,
                                             // 2 the menu inventory's close button
inline constexpr int kShopPopW = 400, kShopPopH = 300;
inline constexpr int kShopButtonInventory = 0, kShopButtonSell = 1, kShopButtonClose = 2;

eng::Image shop_pop_picture();
std::vector<eng::Image> shop_button_frames();

void register_shop_art();
