#pragma once
// The one table of the creature skins' sprite numbers. Each skin is a sheet of 32 px sub-images in
// the order its model reads them; the picture generators (one file per group of bodies) and the
// models both take the numbers from here.

// Animals
inline constexpr int kSkinCow = 88;
inline constexpr int kSkinSheepWoolly = 89, kSkinSheepShorn = 90;
inline constexpr int kSkinPenguin = 91;
inline constexpr int kSkinHorse = 92;
inline constexpr int kSkinWolf = 94;
inline constexpr int kSkinFox = 95;
inline constexpr int kSkinDeer = 96;
inline constexpr int kSkinElephant = 97, kSkinElephantOld = 98;
inline constexpr int kSkinBear = 99, kSkinPhantomBear = 100, kSkinBearBrown = 101;
inline constexpr int kSkinSpider = 102, kSkinCrab = 103;
inline constexpr int kSkinTiger = 105, kSkinTigerWhite = 106;
inline constexpr int kSkinChicken = 107;
inline constexpr int kSkinPig = 108;

// Dinosaurs and dragons
inline constexpr int kSkinTriceratopsFirst = 169, kSkinTriceratopsCount = 3;  // 169 to 171
inline constexpr int kSkinPterodactyl = 174;
inline constexpr int kSkinStegosaurusFirst = 175, kSkinStegosaurusCount = 2;  // 175, 176
inline constexpr int kSkinBiped = 177;      // T-rex, raptor and the travel dragon
inline constexpr int kSkinBipedDark = 178;
inline constexpr int kSkinDragonFirst = 179, kSkinDragonCount = 3;            // 179 to 181

// Humanoids: 0 face on +x (also the map icon), 1 head sides, 2 back, 3 top, 4 torso, 5 thigh,
// 6 shin, 7 upper arm, 8 forearm, hand and band (the forester: 0 bark, 1 face panel, 2 leafy tops)
inline constexpr int kSkinDragontamer = 50;
inline constexpr int kSkinVillagerFirst = 51, kSkinVillagerCount = 6;         // 51 to 56, sailors too
inline constexpr int kSkinBanditFirst = 57, kSkinBanditCount = 2;             // 57 (the crossbowman), 58
inline constexpr int kSkinBanditBoss = 59;  // also Hephaestus
inline constexpr int kSkinZeus = 60;
inline constexpr int kSkinHades = 61;
inline constexpr int kSkinForester = 62;
inline constexpr int kSkinKing = 63;        // also the yeti
inline constexpr int kSkinGolem = 64, kSkinGolemBoss = 65;
inline constexpr int kSkinWitch = 66;
inline constexpr int kSkinPrincess = 67;
inline constexpr int kSkinUndeadFirst = 68, kSkinUndeadCount = 3;             // 68 to 70
inline constexpr int kSkinStalker = 109;

// The wound overlay: eleven stages, 0 empty.
inline constexpr int kSprWounds = 140, kWoundStages = 11;
