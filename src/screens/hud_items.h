#pragma once
// Images of the item sheet (kSheetItems, items/item_ref.h) that the HUD and the player's step name.
inline constexpr int kImgStick = 0;
inline constexpr int kImgBucket = 21;
inline constexpr int kImgFireMatch = 58;
inline constexpr int kImgBucketWater = 59;
inline constexpr int kImgLevitationBoots = 72;
