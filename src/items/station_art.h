#pragma once
// Pictures and sounds of the stations, portals, cauldron and chests, all made here by code and
// deterministic: the prompt plate and the NPC prompt's disc (tap_prompt.h), the cauldron (152: 0 iron
// sides, 1 bottom, 2 top), the chests (150: 0 oak body and lid, 1 the front with its lock; 151 the
// gold-banded bonus chest, same layout), the chest lid's creak and the magic sound of the ring and the
// Froster's shield.
inline constexpr int kSprChest = 150, kSprChestBonus = 151;
inline constexpr int kChestBody = 0, kChestFront = 1;
inline constexpr int kSndChestOpen = 296;  // "sfxChestOpen"
inline constexpr int kSndMagic = 297;      // "sfxMagic1_2"

void register_station_art();
