#pragma once
// The inventory's own pictures and sounds, all made here by code.
//
// Public API
//   sprite numbers (origins at the centre of each image):
//     kSprCrafting 200 "spr_crafting"      36x36: 0 the cell frame, 2 the selection frame of whole-stack
//                                          mode, 7 that of one-item mode (1, 3-6 are plain frames for now)
//     kSprArmorCell 201 "spr_armor_cell"   40x40: 0-3 the silhouettes of helmet, body, pants and boots
//                                          (image 1 is also the armour badge), 4 the quiver's arrow
//     kSprButtonMove 202 "spr_button_move" 36x36: move buttons, arrow 0 right, 1 left, 2 up, 3 down
//     kSprPopCraft 203 "spr_pop_craft"     48x24: 0 the Eat and Drop button
//   sound numbers: kSndClick 200 "sfx_click", kSndDrink 201 "sfxDrink"
//   std::vector<eng::Image> crafting_frames() / armor_cell_frames() / button_move_frames() / pop_craft_frames()
//   eng::Recipe click_sound() / drink_sound()
//   void register_gui_art()   the four sprites as asset generators and the two sounds
//   void draw_icon(spr, sub, x, y, scale, colour, alpha)
//                             draws an item icon centred on (x, y), whatever the sprite's origin, at
//                             `scale` times a 48-pixel icon (item icons are 32 pixels, so they are
//                             drawn 1.5 times larger), without smoothing
// Every picture is deterministic.
#include <vector>

#include "engine/gfx_types.h"
#include "engine/image.h"
#include "engine/synth.h"

inline constexpr int kSprCrafting = 200;
inline constexpr int kSprArmorCell = 201;
inline constexpr int kSprButtonMove = 202;
inline constexpr int kSprPopCraft = 203;

inline constexpr int kSndClick = 200;
inline constexpr int kSndDrink = 201;

inline constexpr int kCraftingFrames = 8;
inline constexpr int kArmorCellFrames = 5;
inline constexpr int kButtonMoveFrames = 4;

// The icon size the widget scales are given for.
inline constexpr double kIconNominal = 48;

std::vector<eng::Image> crafting_frames();
std::vector<eng::Image> armor_cell_frames();
std::vector<eng::Image> button_move_frames();
std::vector<eng::Image> pop_craft_frames();

eng::Recipe click_sound();
eng::Recipe drink_sound();

void register_gui_art();

void draw_icon(int spr, double sub, double x, double y, double scale, eng::Colour colour, double alpha);
