#pragma once
// The recipe slots of the crafting screens: one widget per crafting place, each with its place's
// recipe table (items/recipes.h). Immediate-mode, run once per GUI frame by the screen for each place
// of the shown page, as the screen's holder.
//
// (dx, dy) is the slot's offset in GUI pixels from the GUI centre, the page's slide already added to
// dx. The frame (spr_crafting image 0) and the product's icon stand at (cx + dx - (1 - alTelect) 100,
// cy + dy); the hit box stays at (cx + dx, cy + dy). Small slots (workbench pages, oven, magic bench):
// frame 1.5 s, box 27 s to each side, icon 0.75 s; large slots (pocket, table, cauldron): 3 s, 54 s,
// 1.5 s, with s = scr_scale. Opacity follows the slot's page from alTelect and alTelectModeAlpha m:
// page 0 alTelect - m, page 1 (alTelect - (1 - m)) (2 - m), page 2 alTelect - (2 - m); the table and
// cauldron slots alTelect.
//
// A release of the primary pointer strictly inside the box, while mapShow is 0, the dialog is closed
// (alTelectPop 0) and its fade alTelectPopA is below 0.2, takes the tap, plays sfxWeapon, loads the
// key's recipe into the craft record (a key without a recipe keeps the record) and opens the dialog
// (alTelectPop 1); the table and cauldron slots also set the screen's open flag `telect` to 1.
#include "items/craft_fields.h"
#include "items/inventory.h"

void TexDrawWorkbenchSelf(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n);
void TexDrawWorkbench(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n);
// Icon spr_weapons (rows 0 to 3) or spr_arrows (row 4) at `image`, whether or not the key has a recipe.
void TexDrawWorkbenchWeapon(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int row,
                            int image);
// Icon 116/n below 36, else 117/(n - 36).
void TexDrawWorkbenchArmor(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n);
void TexDrawOven(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n);
void TexDrawMagicbench(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n);
// Key 2 shows the Planks icon and has no recipe.
void TexDrawTableFood(const PanelScreenFields& screen, CraftFields& craft, int& telect, double dx, double dy, int n);
void TexDrawCauldronWeapon(const PanelScreenFields& screen, CraftFields& craft, int& telect, double dx, double dy,
                           int n);
