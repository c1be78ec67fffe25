#pragma once
// The inventory's own pictures and sounds, all made here by code; every picture is deterministic.
// register_gui_art() registers the four sprites as asset generators (origins at the centre of each
// image) and the three sounds.
#include <vector>

#include "engine/gfx_types.h"
#include "engine/image.h"
#include "engine/synth.h"

// "spr_crafting", 36x36: 0 the cell or recipe frame, 1 the pause menu's large tile, 2 the selection
// frame of whole-stack mode, 3 a button frame, 4 a selected button frame, 6 the HUD's hotbar cell, 7
// the selection frame of one-item mode, 10 the HUD's inventory button (5, 8, 9 plain frames).
inline constexpr int kSprCrafting = 200;
// "spr_armor_cell", 40x40: 0-3 the silhouettes of helmet, body, pants and boots (image 1 is also the
// armour badge), 4 the quiver's arrow.
inline constexpr int kSprArmorCell = 201;
// "spr_button_move", 36x36: move buttons, arrow 0 right, 1 left, 2 up, 3 down.
inline constexpr int kSprButtonMove = 202;
// "spr_pop_craft", 40x40: 0 the Eat and Drop button (and the body of the menu's big buttons).
inline constexpr int kSprPopCraft = 203;

inline constexpr int kSndClick = 200;  // "sfx_click"
inline constexpr int kSndDrink = 201;  // "sfxDrink"
inline constexpr int kSndWeapon = 202; // "sfxWeapon": recipe buttons and the save rows

inline constexpr int kCraftingFrames = 11;
inline constexpr int kArmorCellFrames = 5;
inline constexpr int kButtonMoveFrames = 4;

// The icon size the widget scales are given for.
inline constexpr double kIconNominal = 48;

std::vector<eng::Image> crafting_frames();
std::vector<eng::Image> armor_cell_frames();
std::vector<eng::Image> button_move_frames();
std::vector<eng::Image> pop_craft_frames();

// The bag of the inventory button and the bag tab, a 32-px icon in the item style.
eng::Image bag_icon();

eng::Recipe click_sound();
eng::Recipe drink_sound();
eng::Recipe weapon_sound();  // a short metallic swish and clink

void register_gui_art();

// Draws an item icon centred on (x, y), whatever the sprite's origin, at `scale` times a kIconNominal
// icon (item icons are 32 pixels, so they are drawn 1.5 times larger), without smoothing.
void draw_icon(int spr, double sub, double x, double y, double scale, eng::Colour colour, double alpha);
