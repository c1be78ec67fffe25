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
//
// Public API
//   void TexDraw(self, dx, dy, n)                 bag cell n
//   void TexDrawChest(self, dx, dy, n)            cell n of the chest named by self.objRotate (its own
//                                                 selection state); nothing while objRotate is no chest
//   void TexDrawUsefull(self, tables, dx, dy, n)  hotbar cell n; the selected one also shows its name
//   void TexDrawHero(self, dx, dy, n)             armour slot n (0-3); slot 0 shows the armour badge
//   void TexDrawArrows(self, dx, dy, n)           quiver cell n (the screens pass 0)
//   void TexDrawChestText(self, dx, dy, text)     a caption over a panel of the chest screen
//   GuiPointer gui_pointer()                      the primary pointer of this frame
//   bool in_box(ptr, cx, cy, half)                strictly within `half` of (cx, cy) on both axes
//   BagCells* open_chest(self)                    the chest named by objRotate, or null
#include <string_view>

#include "items/inventory.h"
#include "items/item_tables.h"

struct GuiPointer {
  double x = 0, y = 0;
  bool pressed = false, held = false, released = false;
};

GuiPointer gui_pointer();
bool in_box(const GuiPointer& p, double cx, double cy, double half);
BagCells* open_chest(const PanelScreenFields& self);

void TexDraw(InventoryOwner& self, double dx, double dy, int n);
void TexDrawChest(InventoryOwner& self, double dx, double dy, int n);
void TexDrawUsefull(InventoryOwner& self, const ItemTables& tables, double dx, double dy, int n);
void TexDrawHero(InventoryOwner& self, double dx, double dy, int n);
void TexDrawArrows(InventoryOwner& self, double dx, double dy, int n);
void TexDrawChestText(InventoryOwner& self, double dx, double dy, std::string_view text);
