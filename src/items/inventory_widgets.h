#pragma once
// The cell widgets of the inventory and chest screens: immediate-mode operations run once per GUI frame
// for each visible cell. Each draws its cell at an offset (dx, dy) in GUI pixels from the screen's
// centre (the hotbar's from the middle of the bottom edge), tests the primary pointer (pointer device
// 0: the first touch or the left mouse button) against a square hit box and selects the cell.
//
// The widgets run as the screen's controller (obj_player, o_menu) and read its PanelScreenFields
// (alTelect, alTelectModeAlpha, mapShow, scr_scale, objRotate) and global.dScale / global.Armor. A
// press on a filled cell, while mapShow is 0 and alTelect > 0.5, plays sfx_click and selects it in
// whole-stack mode; while the pointer stays down over any filled cell of that panel its hold counter
// grows, and past 10 frames the panel turns to one-item mode. Empty cells take no press. The widgets
// leave the text alignment as the screen set it.
#include <string_view>

#include "items/inventory.h"
#include "items/item_tables.h"

struct GuiPointer {
  double x = 0, y = 0;
  bool pressed = false, held = false, released = false;
};

// The primary pointer of this frame.
GuiPointer gui_pointer();
// One tap, one control: a widget that acts on this frame's press or release of the primary pointer
// calls take_tap(); from then on, for the rest of the frame, gui_pointer() reports neither, so later
// widgets in the pass see no tap.
void take_tap();
// Strictly within `half` of (cx, cy) on both axes.
bool in_box(const GuiPointer& p, double cx, double cy, double half);
// The chest named by objRotate, or null.
BagCells* open_chest(const PanelScreenFields& self);

// Bag cell n.
void TexDraw(InventoryOwner& self, double dx, double dy, int n);
// Cell n of the chest named by self.objRotate (its own selection state); nothing while objRotate
// names no chest.
void TexDrawChest(InventoryOwner& self, double dx, double dy, int n);
// Hotbar cell n; the selected one also shows its name.
void TexDrawUsefull(InventoryOwner& self, const ItemTables& tables, double dx, double dy, int n);
// Armour slot n (0 to 3); slot 0 shows the armour badge.
void TexDrawHero(InventoryOwner& self, double dx, double dy, int n);
// Quiver cell n (the screens pass 0).
void TexDrawArrows(InventoryOwner& self, double dx, double dy, int n);
// A caption over a panel of the chest screen.
void TexDrawChestText(InventoryOwner& self, double dx, double dy, std::string_view text);
