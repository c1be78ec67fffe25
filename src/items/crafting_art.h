#pragma once
// The craft dialog's pictures, made here by code and deterministic (origins at the centre of each
// image). register_crafting_art() registers them; the game calls it right after register_gui_art(),
// which registers the recipe slots' sound.
#include <vector>

#include "engine/image.h"
#include "engine/synth.h"

// "spr_craft_menu", 400 x 300, drawn at scr_scale: 0 the survival panel (the "Inventory" and "Recipe"
// wells on the left), 1 the creative panel.
inline constexpr int kSprCraftMenu = 204;
// "spr_craft_none", 32 x 32: the mark of an ingredient the bag lacks.
inline constexpr int kSprCraftNone = 205;
// "spr_craft_cell", 72 x 72: the double-size product cell.
inline constexpr int kSprCraftCell = 206;
// "spr_craft_button", 88 x 56: CRAFT 0 normal, 1 pressed, 2 greyed.
inline constexpr int kSprCraftButton = 207;

inline constexpr int kCraftMenuW = 400, kCraftMenuH = 300;
inline constexpr int kCraftCellSize = 72;
inline constexpr int kCraftButtonW = 88, kCraftButtonH = 56;

std::vector<eng::Image> craft_menu_frames();
std::vector<eng::Image> craft_button_frames();
eng::Image craft_none_mark();
eng::Image craft_cell();

void register_crafting_art();
