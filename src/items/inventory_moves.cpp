/*
 * Carries item stacks between the hotbar, bag, chest, armour and quiver panels, and eats or drops
 * the selected bag item. A button function runs in the GUI pass, works out whether its source has
 * something to move, draws itself, and on a tap calls the matching plain operation. The moves all
 * funnel into transfer(), which reads the source panel's own selection and mode through a PanelRef
 * and changes nothing until a target cell is found. Eat and Drop bypass it and remove items with
 * take_from_bag(). The operations check their source again themselves, so they can also be called
 * without the buttons.
 */
#include "items/inventory_moves.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"

namespace {

// Matched by sheet and image together, so row order does not matter while each pair occurs once.
// Cooking pays: Raw Beef gives 3 health and 20 hunger, Fried Beef 10 and 60.
constexpr FoodGain kFoods[] = {
    {kSheetItems, 22, 3, 20},    // Raw Beef
    {kSheetItems, 23, 10, 60},   // Fried Beef
    {kSheetItems, 24, 2, 15},    // Raw Pork
    {kSheetItems, 25, 6, 35},    // Fried Pork
    {kSheetItems, 34, 20, 100},  // Tasty Beef
    {kSheetItems, 35, 13, 80},   // Tasty Pork
};

constexpr int kPacked = -1;  // the target of a transfer is a packed panel, not one fixed cell

// Takes the whole stack (mode 0) or one item (mode 1) of source cell s into the target: a packed
// target stacks onto the item's first cell or opens a new one; a fixed target only uses cell `slot`,
// when it is empty or holds the same item. Returns the amount moved.
ItemCount transfer(const PanelRef& from, int s, const PanelRef& to, int slot) {
  // The range test comes first so that cell_filled() is not asked about an index outside the
  // panel.
  if (s < 0 || s >= from.used || !cell_filled(from, s)) return 0;
  const int spr = from.spr[s], img = from.img[s];
  // The mode belongs to the source panel. A stack of 64 moves all 64 in mode 0; in mode 1 one item
  // moves and 63 stay.
  const ItemCount amount = *from.mode == 1 ? 1 : from.cnt[s];
  int at = -1;
  if (slot == kPacked) {
    // Stacking is tried before opening a cell, so an item already in a full target can still move
    // there.
    at = find_stack(to, spr, img);
    if (at < 0) at = open_cell(to, spr, img);
  } else if (slot >= 0 && slot < to.used) {
    // An empty fixed cell takes on the item's identity with a count of 0, so the shared addition
    // below works for new and existing stacks alike.
    if (!cell_filled(to, slot)) {
      to.spr[slot] = spr;
      to.img[slot] = img;
      to.cnt[slot] = 0;
      at = slot;
    } else if (to.spr[slot] == spr && to.img[slot] == img) {
      at = slot;
    }
  }
  // Still -1 when a packed target has no room or a fixed cell holds another item. Nothing has been
  // taken from the source yet, so leaving here loses no items, and different items are never
  // swapped.
  if (at < 0) return 0;
  to.cnt[at] = add_counts(to.cnt[at], amount);
  from.cnt[s] -= amount;
  if (from.cnt[s] < 1) {
    clear_cell(from, s);
    pack_panel(from);  // fixed panels are only cleared
  }
  return amount;
}

bool is_armor(int spr) { return spr == kSheetArmor || spr == kSheetArmorLite; }

bool selected_filled(const PanelRef& p) { return cell_filled(p, *p.sel) && *p.sel < p.used; }

// The selected bag cell, when it holds items.
bool bag_selected(const InventoryPanels& self, int& spr, int& img) {
  // spr and img are written only on success; callers must not use them after a false result.
  const int s = self.cCell;
  if (s < 0 || s >= kBagUsed || self.cCnt[static_cast<size_t>(s)] < 1) return false;
  spr = self.cSpr[static_cast<size_t>(s)];
  img = self.cImg[static_cast<size_t>(s)];
  return true;
}

// Takes n items from the selected bag cell, clearing and packing it when it runs out.
void take_from_bag(InventoryPanels& self, ItemCount n) {
  // Does no checks of its own: call it only after bag_selected() succeeded, with n no larger than
  // the cell's count. The PanelRef refers to the bag's own cells, so the subtraction changes self
  // directly.
  const PanelRef bag = bag_panel(self);
  const int s = self.cCell;
  bag.cnt[s] -= n;
  if (bag.cnt[s] < 1) {
    clear_cell(bag, s);
    pack_panel(bag);
  }
}

void click() { eng::play(kSndClick, 5, false); }

// The common part of the move buttons: draw, then run `move` on a release over the button.
template <class Move>
void move_button(InventoryOwner& self, double dx, double dy, int image, bool ready, Move&& move) {
  eng::Gfx& g = eng::gfx();
  const double s = self.scr_scale;
  const double hx = g.gui_width() / 2.0 + dx, hy = g.gui_height() / 2.0 + dy;
  const double a = self.alTelect - self.alTelectModeAlpha;
  // Only the drawing slides, by up to 100 GUI pixels: at alTelect 0.75 it sits 25 pixels left of
  // hx. The hit test below uses hx itself, so the tap area stays put.
  g.draw_sprite_ext(kSprButtonMove, image, hx - (1 - self.alTelect) * 100, hy, 1.5 * s, 1.5 * s, 0,
                    ready ? eng::kWhite : eng::rgb(255, 0, 0), ready ? a : a / 2);
  const GuiPointer ptr = gui_pointer();
  if (ptr.released && in_box(ptr, hx, hy, 27 * s) && self.mapShow == 0 && self.alTelect > 0.5) {
    // The tap is used up before the move runs, so a widget later in the same pass cannot act on
    // the same release and move the items again.
    take_tap();
    click();
    move();
  }
}

}  // namespace

// Searches the table and returns a pointer into it, which stays valid for the whole run and must
// not be freed.
const FoodGain* food_gain(int spr, int img) {
  for (const FoodGain& f : kFoods)
    if (f.spr == spr && f.img == img) return &f;
  return nullptr;
}

void register_blockitem_drop() {
  eng::register_kind<BlockItemDrop>(o_blockitem_drop, kind_name_of(o_blockitem_drop), kind_parents(o_blockitem_drop));
}

void MoveHotbarToBag(InventoryPanels& self) {
  const PanelRef bar = hotbar_panel(self);
  transfer(bar, *bar.sel, bag_panel(self), kPacked);
}

void MoveBagToHotbar(InventoryPanels& self) {
  const PanelRef bag = bag_panel(self);
  transfer(bag, *bag.sel, hotbar_panel(self), kPacked);
}

void MoveChestToBag(InventoryPanels& self, BagCells& chest) {
  const PanelRef from = bag_panel(chest);
  transfer(from, *from.sel, bag_panel(self), kPacked);
}

void MoveBagToChest(InventoryPanels& self, BagCells& chest) {
  const PanelRef bag = bag_panel(self);
  transfer(bag, *bag.sel, bag_panel(chest), kPacked);
}

// The slot follows from the piece's image, so the armour test has to come before ArmorPart(). A
// slot already holding a different piece refuses the move; the worn piece has to go back to the
// bag first.
void MoveBagToArmor(InventoryPanels& self) {
  int spr = 0, img = 0;
  if (!bag_selected(self, spr, img) || !is_armor(spr)) return;
  transfer(bag_panel(self), self.cCell, armor_panel(self), ArmorPart(img));
}

void MoveArmorToBag(InventoryPanels& self) {
  const PanelRef armor = armor_panel(self);
  transfer(armor, *armor.sel, bag_panel(self), kPacked);
}

// The quiver's state picks the direction: while cell 0 is filled it is emptied towards the bag,
// even when arrows are selected there, so this cannot top up a loaded quiver.
void MoveArrows(InventoryPanels& self) {
  const PanelRef quiver = quiver_panel(self);
  if (cell_filled(quiver, 0)) {
    transfer(quiver, 0, bag_panel(self), kPacked);  // cell 0, by the quiver's own mode
    return;
  }
  int spr = 0, img = 0;
  if (!bag_selected(self, spr, img) || spr != kSheetArrows) return;
  transfer(bag_panel(self), self.cCell, quiver, 0);
}

bool CanEat(const InventoryPanels& self) {
  int spr = 0, img = 0;
  return bag_selected(self, spr, img) && food_gain(spr, img) != nullptr;
}

// Uses up one item whatever the bag's mode. With HealthMax 100, Fried Beef takes Health from 95 to
// 100, not 105, while Hunger gets the full 60.
void Eat(InventoryPanels& self) {
  int spr = 0, img = 0;
  if (!bag_selected(self, spr, img)) return;
  const FoodGain* food = food_gain(spr, img);
  if (!food) return;
  eng::play(kSndDrink, 5, false);
  global.Health = std::min(global.Health + food->health, global.HealthMax);
  global.Hunger += food->hunger;
  take_from_bag(self, 1);
}

bool CanDrop(const InventoryPanels& self) {
  int spr = 0, img = 0;
  return bag_selected(self, spr, img);
}

void Drop(InventoryPanels& self, double x, double y, double z) {
  int spr = 0, img = 0;
  if (!bag_selected(self, spr, img)) return;
  click();
  const double ox = eng::random_range(-2, 2);
  const double oy = eng::random_range(-2, 2);
  const double oz = eng::random_range(6, 10);
  // Created before anything leaves the bag, so a failed creation costs the player nothing, though
  // the click has already sounded.
  BlockItemDrop* drop = eng::create_as<BlockItemDrop>(o_blockitem_drop, x + ox, y + oy);
  if (!drop) return;  // no drop kind to carry the items: keep them rather than lose them
  const ItemCount n = self.cellMode == 1 ? 1 : self.cCnt[static_cast<size_t>(self.cCell)];
  drop->z = z + oz;
  drop->spr = spr;
  drop->img = img;
  drop->cnt = n;
  // Comes last because it may clear and pack the selected cell; the drop already has its own copy
  // of the item and count.
  take_from_bag(self, n);
}

// kind also serves as the image index of the button sprite; a value other than 2 or 3 draws
// nothing.
void TexDrawMove(InventoryOwner& self, double dx, double dy, int kind) {
  if (kind == 2) {
    move_button(self, dx, dy, kind, selected_filled(hotbar_panel(self)), [&] { MoveHotbarToBag(self); });
  } else if (kind == 3) {
    move_button(self, dx, dy, kind, selected_filled(bag_panel(self)), [&] { MoveBagToHotbar(self); });
  }
}

void TexDrawMoveChest(InventoryOwner& self, double dx, double dy, int kind) {
  // Looked up afresh on each call, and may be null. The button is then drawn red and still clicks,
  // but its action does nothing.
  BagCells* chest = open_chest(self);
  if (kind == 2) {
    const bool ready = chest && selected_filled(bag_panel(*chest));
    move_button(self, dx, dy, kind, ready, [&] {
      if (chest) MoveChestToBag(self, *chest);
    });
  } else if (kind == 3) {
    move_button(self, dx, dy, kind, selected_filled(bag_panel(self)), [&] {
      if (chest) MoveBagToChest(self, *chest);
    });
  }
}

void TexDrawMoveHero(InventoryOwner& self, double dx, double dy, int kind) {
  if (kind == 0) {
    int spr = 0, img = 0;
    const bool ready = bag_selected(self, spr, img) && is_armor(spr);
    move_button(self, dx, dy, kind, ready, [&] { MoveBagToArmor(self); });
  } else if (kind == 1) {
    move_button(self, dx, dy, kind, selected_filled(armor_panel(self)), [&] { MoveArmorToBag(self); });
  }
}

void TexDrawMoveArrows(InventoryOwner& self, double dx, double dy) {
  // Picks the image and the look only; MoveArrows() decides the direction itself when the tap
  // lands.
  const bool loaded = self.aCnt[0] > 0;
  int spr = 0, img = 0;
  const bool ready = loaded || (bag_selected(self, spr, img) && spr == kSheetArrows);
  move_button(self, dx, dy, loaded ? 1 : 0, ready, [&] { MoveArrows(self); });
}

void TexDrawUseDrop(InventoryOwner& self, const GameObject& player, double dx, double dy, int kind) {
  if (kind != 0 && kind != 1) return;
  eng::Gfx& g = eng::gfx();
  const double s = self.scr_scale;
  const double hx = g.gui_width() / 2.0 + dx, hy = g.gui_height() / 2.0 + dy;
  const double px = hx - (1 - self.alTelect) * 100;
  const double a = self.alTelect - self.alTelectModeAlpha;
  const bool ready = kind == 0 ? CanEat(self) : CanDrop(self);
  const eng::Colour tint = ready ? eng::kWhite : eng::rgb(64, 64, 64);
  g.draw_sprite_ext(kSprPopCraft, 0, px, hy, 2 * s, 2 * s, 0, tint, a);
  g.draw_text_colour(px, hy, kind == 0 ? "Eat" : "Drop", s, s, eng::kBlack, eng::kBlack, eng::kBlack, eng::kBlack, a);
  const GuiPointer ptr = gui_pointer();
  // Here ready does gate the action, unlike in move_button(): a greyed button neither takes the
  // tap nor makes a sound.
  if (!ready || !ptr.pressed || !in_box(ptr, hx, hy, 33 * s) || self.alTelect <= 0.5) return;
  take_tap();
  // Draws the button again turned by 180 degrees, over the first drawing, to show the press in the
  // frame it lands.
  g.draw_sprite_ext(kSprPopCraft, 0, px, hy, 2 * s, 2 * s, 180, tint, a);
  if (kind == 0)
    Eat(self);
  else
    Drop(self, player.x, player.y, player.z);
}
