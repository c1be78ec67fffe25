#pragma once
// Painters of the six item sheets, one per sheet, and the material colours they share.
#include <array>

#include "engine/image.h"
#include "items/item_art_paint.h"
#include "items/item_ref.h"

namespace item_art {

// Tier colours in tier order: Wood, Stone, Iron, Gold, Lapis, Emerald, Ruby, Diamond, Obsidian.
extern const std::array<Ramp, kTierCount> kTierRamps;
// The wooden handle of tools and the shaft of arrows.
extern const Ramp kHandle;
// Bone and ivory: bones, tusks, horns, claws.
extern const Ramp kIvory;

eng::Image paint_block_icon(int image);  // sheet 126
eng::Image paint_item(int image);        // sheet 127
eng::Image paint_weapon(int image);      // sheet 113
eng::Image paint_arrow(int image);       // sheet 115
eng::Image paint_armor(int image);       // sheet 116
eng::Image paint_armor_lite(int image);  // sheet 117

}  // namespace item_art
