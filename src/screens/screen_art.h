#pragma once
// The pictures and sounds of the HUD and the in-game screens, all made here by code and deterministic.
// This is the one table of their numbers: every other file names them through these constants.
// register_screen_art() registers the generators and the sounds; once the art is made, a later call does
// nothing. The painters live in a file per family (hud_art, hud_buttons_art, loading_art,
// screen_icons_art) and the preview tool tools/screen_art_preview writes them all to a contact sheet.
//
// Origins are at the centre of each image unless a line says otherwise. Pictures drawn with additive
// blending (the portals, the vignettes, spr_underwater) are light on black.

// Sprites with a number of their own (other files and saves name these numbers).
inline constexpr int kSprRingSegment = 12;    // one segment of the mining ring
inline constexpr int kSprTabIcons = 119;      // tab icons, 72 px: 0 bag, 1 blocks, 2 weapons, 3 armour, 4 oven, 5 magic bench
enum TabIcon : int { kTabIconBag, kTabIconBlocks, kTabIconWeapons, kTabIconArmour, kTabIconOven, kTabIconMagicBench };
inline constexpr int kSprPortalFirst = 143;   // the four animated portal textures, 143 to 146
inline constexpr int kPortalTextures = 4;    // 64 x 64, animated: violet, blue, green, orange swirls

// HUD sprites.
inline constexpr int kSprStatBlack = 240;     // "spr_statblack": the stat bar's dark band; origin (0, 0)
inline constexpr int kSprHeart = 241;         // "spr_heart": 0-2 health empty/half/full, 3-5 hunger, 6-8 endurance
inline constexpr int kSprBoss = 242;          // "spr_boss": 0 forest boss, 1 golem boss, 2 yeti, 3 witch; origin
                                              // on the left edge, the hit points follow on the right
inline constexpr int kSprCross = 243;         // "spr_cross": the crosshair
inline constexpr int kSprCraftCycle = 244;    // "spr_craft_cycle": the disc under the mining ring
inline constexpr int kSprBlood = 245;         // "txBlood": splashes 0-10
inline constexpr int kSprUnderwater = 246;    // "spr_underwater": 96 x 60, animated; origin (0, 0): drawn turned
                                              // 180 from the screen's bottom-right corner, its row 0 along the
                                              // bottom of the screen and the water's surface near its row 38
inline constexpr int kSprLoadbar = 247;       // "spr_loadbar": six 1024 x 576 loading pictures
inline constexpr int kSprPpButton = 248;      // "spr_pp_button": 0 pause, 1 map frame, 2 map glyph; origin at the
                                              // top of the right edge
inline constexpr int kSprButtonArrow = 249;   // "spr_button_arrow": 0 left, 1 right, 2 up, 3 down, 4 jump, 5 plain,
                                              // 6 fly off, 7 fly on, 8 use disc
inline constexpr int kSprButtonUse = 250;     // "spr_button_use": 0 hand, 1 axe, 2 sword, 3 bow

// Screen sprites.
inline constexpr int kSprPause = 251;         // "spr_pause": 0 a pause glyph, 1 the close glyph
inline constexpr int kSprFaces = 44;          // "spr_faces": 25 faces and glyphs; 1 travel, 13 turn, 14 take back, 15 sleep,
                                              // 16 colour, 18 unlocked, 19 locked, 20 cauldron, 21 barter, 22 talk,
                                              // 23 a dragon, 24 the mine spider
inline constexpr int kSprSave = 253;          // "spr_save": the save tab's icon
inline constexpr int kSprSaveSlot = 254;      // "spr_save_slot": 0 an empty row, 1 a used row (168 x 36)
inline constexpr int kSprStatIco = 255;       // "spr_stat_ico": 0 armour, 1 attack
inline constexpr int kSprMath = 270;          // "spr_math": the trade screen's 0 haggle (dice), 1 plus one

inline constexpr int kHeartImages = 9;
inline constexpr int kBossImages = 4;
inline constexpr int kBloodImages = 11;
inline constexpr int kLoadbarImages = 6;
inline constexpr int kFacesImages = 25;
inline constexpr int kUnderwaterImages = 32;
inline constexpr int kPortalImages = 16;
inline constexpr int kTabIconImages = 6;
inline constexpr int kPpButtonImages = 3;
inline constexpr int kButtonArrowImages = 12;  // 9 a plain disc, 10 and 11 the look screen's turntable and walk
inline constexpr int kButtonUseImages = 4;
inline constexpr int kPauseImages = 2;
inline constexpr int kSaveSlotImages = 2;
inline constexpr int kStatIcoImages = 2;
inline constexpr int kMathImages = 2;

// Backgrounds (full-screen vignettes, 48 x 32 with a clear centre).
inline constexpr int kBgVign = 46;            // "vign"
inline constexpr int kBgVignBlue = 47;        // "vign_blue"

// Sounds.
inline constexpr int kSndUnderwater = 240;    // "sfx_underwater", looped
inline constexpr int kSndAir = 241;           // "sfx_air"
inline constexpr int kSndAirLong = 242;       // "sfx_air_long"
inline constexpr int kSndSplash1 = 243;       // "sfxSplash1"
inline constexpr int kSndAlmaz = 249;         // "sfx_almaz": a bright chime, haggling (and the shop)
// "sfxWeapon" (recipe buttons and save rows) is kSndWeapon of items/gui_art.h.

void register_screen_art();

// The map, journal and travel screens (map_art.cpp).
inline constexpr int kSprMap = 260;           // "spr_map", 512 px: 0 the frame round a clear window of 488 px, 1 the
                                              // journal's paper page, 2 Heaven's sky under the map
inline constexpr int kSprMapIcon = 261;       // "spr_map_icon": 0 the map button, 1 the map tab, 2 the journal tab
inline constexpr int kSprMapArrow = 262;      // "spr_map_arrow", 32 px pointing down: 0 player, 1 animal, 2 enemy, 3 boss
inline constexpr int kSprMapColours = 263;    // "spr_map_colours": image k - 1, 2 x 2 px, the mean of kind k's top
                                              // tile; origin (0, 0)
inline constexpr int kTxWat = 264;            // "tx_wat": the sea frames at 64 px; origin (0, 0)
inline constexpr int kTxLava = 265;           // "tx_lava": the lava frames at 32 px; origin (0, 0)
inline constexpr int kTxWitch = 266;          // "tx_witch": the witch's map icon
inline constexpr int kSprMapTravel = 267;     // "spr_map_travel", 256 px: 0 Forest, 1 Frozenland, 2 Heaven, 3 Hell
inline constexpr int kSprDragonsLoad = 268;   // "spr_dragons_load": three flying dragons, 0 to 2
inline constexpr int kSndPortal = 260;        // "sfxPortal"
inline constexpr int kMapImages = 3, kMapIconImages = 3, kMapArrowImages = 4, kMapTravelImages = 4;
inline constexpr int kDragonsLoadImages = 3;
