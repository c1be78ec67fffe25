#pragma once
// The crafting engine: the craft record's writer and the craft dialog, a pop-up over the open screen.
//
// The dialog runs as the screen's holder once a GUI frame while craft.alTelectPopA is above 0.1 (the
// host screen eases the fade toward alTelectPop and calls it after its own widgets). It stands in a
// box 400 s by 300 s (s = scr_scale) around the GUI centre slid (1 - alTelectPopA) 100 pixels left,
// at opacity alTelectPopA; a press of the primary pointer outside the box (edges in) closes it
// (alTelectPop 0). Only the bag counts, is debited and receives.
//
// Survival (global.Survival not 0): CRAFT (at (120 s, 75 s), hit strictly within 44 s) is enabled
// when the bag holds every present ingredient (count above 0) in its count. A press on it: norecalc 0,
// sfx_click, the product added with AddToInventory, and only if it fitted the ingredients taken in
// record order, the bag packed and scanned again after each. One craft per press; the dialog stays
// open. Crafting Arrow Magma sets story flag 8 once the arrows fitted. A product count below 1 crafts
// nothing and takes nothing. Creative (global.Survival 0): the product alone, CRAFT always enabled,
// nothing taken, no flag. With --developer, Shift adds 100 of the product in either mode.
//
// Presses the dialog acts on (a craft, a close) are taken from the frame's tap (take_tap()).
#include "items/craft_fields.h"
#include "items/item_tables.h"
#include "items/recipes.h"

// Overwrites the whole record.
void SetCraft(CraftFields& self, int s1, int i1, ItemCount c1, int s2, int i2, ItemCount c2, int s3, int i3,
              ItemCount c3, int s4, int i4, ItemCount c4, int eS, int eI, ItemCount eC);
void SetCraft(CraftFields& self, const Recipe& r);
// The record as a recipe.
Recipe craft_record(const CraftFields& self);

// The dialog with the names of `names` (the two-argument form in craft_fields.h uses the game's names).
void TexDrawPopMenu(InventoryOwner& self, const ItemTables& names, CraftFields& craft);
void TexDrawPopMenuCreative(InventoryOwner& self, const ItemTables& names, CraftFields& craft);

// The dialog's box, around its slid centre.
struct CraftBox {
  double cx, cy, half_w, half_h;
  double button_x, button_y, button_half;
};
CraftBox craft_box(const PanelScreenFields& self, const CraftFields& craft);
