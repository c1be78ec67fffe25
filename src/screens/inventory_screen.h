#pragma once
// workMode 0, the player's own screen: the button column (bag and crafting tabs, the save tab outside
// the Hell arena, close), page 0 with the bag, armour, quiver, move buttons, hotbar, attack and
// armour values, the selected item's name and Eat and Drop, page 1 the pocket recipes, page 2 the
// save rows (save_tab.h), then the pop-up step and the map overlay (map_overlay.h), in that order.
// Places are in units of w from the screen centre (the hotbar and values in units of d from the
// bottom centre); page 0's x gets + 150m pixels.
struct ObjPlayer;

void inventory_screen(ObjPlayer& p);
// Page 1: the pocket recipes at pocket_places (items/recipes.h), as a recipe page (workbench_screen.h).
void pocket_recipes_page(ObjPlayer& p);
// Page 0 alone, as the screen draws it while m < 0.9.
void bag_page(ObjPlayer& p);
