#pragma once
// The pictures of the play panel and the look screen, all made here by code. This is the one table of
// their numbers; register_play_art() registers them (and the icon sheets of the look, painted from the
// same palettes as the layer textures, models/humanoid_art.h). Origins at the centre of each image.
#include <array>
#include <vector>

#include "engine/image.h"

inline constexpr int kSprIconPants = 5;     // icon sheets of the look screen: 5 pants, 6 shirts,
inline constexpr int kSprIconShirt = 6;     // 7 shoes, 8 hats (16 each), 9 body (0-7 sizes,
inline constexpr int kSprIconShoes = 7;     // 8-15 skin tones), 10 hair and 11 faces (8 each);
inline constexpr int kSprIconHat = 8;       // the tattoo and wing sheets (85, 86) are their own icons
inline constexpr int kSprIconBody = 9;
inline constexpr int kSprIconHair = 10;
inline constexpr int kSprIconFace = 11;
inline constexpr int kLookIconSize = 44;

inline constexpr int kSprPlayTitle = 360;      // "spr_play_title": the panel's picture while no tab is open
inline constexpr int kSprPlayTab = 361;        // "spr_play_tab": 0 a tab button, 1 pressed
inline constexpr int kSprPlayRadio = 362;      // "spr_play_radio": 0 off, 1 on, 2 greyed
inline constexpr int kSprPlayToggle = 363;     // "spr_play_toggle": 0 off, 1 on
inline constexpr int kSprPlaySlot = 364;       // "spr_play_slot": 0 an empty slot row, 1 a filled one
inline constexpr int kSprPopCraftMini = 365;   // "spr_pop_craft_mini": 0 a small button body, 60 x 30
inline constexpr int kSprPlayerBody = 366;     // "spr_player_body": BODY tabs, 2k face, 2k + 1 chosen
inline constexpr int kSprPlayerCloth = 367;    // "spr_player_cloth": CLOTH tabs, the same
inline constexpr int kSprPopMenu = 368;        // "spr_pop_menu": 0 the slot pop-up's frame (800 x 600), 1 the
                                               // look screen's stage plate
inline constexpr int kSprStage = 369;          // "tex_stage": 0 the floor, 1 the wall; both tile

inline constexpr int kPopMenuW = 800, kPopMenuH = 600;
inline constexpr int kStageTex = 64;

std::vector<eng::Image> play_tab_frames();
std::vector<eng::Image> play_radio_frames();
std::vector<eng::Image> play_toggle_frames();
std::vector<eng::Image> play_slot_frames();
std::vector<eng::Image> look_tab_frames(bool cloth);
std::vector<eng::Image> pop_menu_frames();
std::vector<eng::Image> stage_frames();
eng::Image play_title_picture();
eng::Image pop_craft_mini_picture();

void register_play_art();
