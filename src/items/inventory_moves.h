#pragma once
// Moves between the inventory panels, and the Eat and Drop buttons.
//
// A move takes from the selected cell of its source panel, the whole stack (the source panel's mode
// 0) or one item (mode 1). It stacks onto the first cell of the target holding the same item, else
// opens a new cell where the target has room (bag and chest bag below 32 filled cells, hotbar below
// 6; an armour piece the slot of its part when that is empty; arrows the quiver's cell 0 when that is
// empty), else nothing moves. An emptied source cell is cleared, and a packed source is packed with its
// selected index kept. A move that does not fit does nothing and shows no message.
//
// The buttons run once per GUI frame as the screen's controller, draw themselves at (dx, dy) from the
// screen's centre (sliding in from the left with alTelect) and act on a release of the primary pointer
// strictly within 27 x scr_scale of their unslid place while mapShow is 0 and alTelect > 0.5; then they
// play sfx_click whether or not anything moves. They are drawn red and half-faded while their source
// holds nothing to move; the look never gates the action.
#include "items/inventory.h"
#include "kinds.h"

// The health and hunger a food gives; food_gain gives null for no food.
struct FoodGain {
  int spr, img;
  double health, hunger;
};
const FoodGain* food_gain(int spr, int img);

// An item dropped from the bag. What it does in the world comes with the world items.
struct BlockItemDrop : GameObject {
  int spr = 0;
  int img = 0;
  ItemCount cnt = 0;
};
void register_blockitem_drop();  // o_blockitem_drop as BlockItemDrop

// The transfers the buttons run (no drawing, no sound).
void MoveHotbarToBag(InventoryPanels& self);
void MoveBagToHotbar(InventoryPanels& self);
void MoveChestToBag(InventoryPanels& self, BagCells& chest);
void MoveBagToChest(InventoryPanels& self, BagCells& chest);
void MoveBagToArmor(InventoryPanels& self);
void MoveArmorToBag(InventoryPanels& self);
void MoveArrows(InventoryPanels& self);

bool CanEat(const InventoryPanels& self);
// Eats one item of the selected food: sfxDrink, its gains to global.Health (capped at global.HealthMax)
// and global.Hunger (not capped here). Does nothing when the selected cell holds no food.
void Eat(InventoryPanels& self);
bool CanDrop(const InventoryPanels& self);
// Throws the selected bag item (the whole stack in mode 0, one item in mode 1) out as an
// o_blockitem_drop near (x, y, z): x and y each shifted by a random amount from -2 to 2, z raised by 6
// to 10. Plays sfx_click. Does nothing for an empty cell.
void Drop(InventoryPanels& self, double x, double y, double z);

// The buttons. kind 2 hotbar to bag, 3 bag to hotbar.
void TexDrawMove(InventoryOwner& self, double dx, double dy, int kind);
// kind 2 chest (self.objRotate) to bag, 3 bag to chest.
void TexDrawMoveChest(InventoryOwner& self, double dx, double dy, int kind);
// kind 0 bag to the armour slot of the piece's part, 1 slot to bag.
void TexDrawMoveHero(InventoryOwner& self, double dx, double dy, int kind);
// An empty quiver takes the bag's arrows; a filled one goes to the bag.
void TexDrawMoveArrows(InventoryOwner& self, double dx, double dy);
// kind 0 "Eat", 1 "Drop" the selected bag item; acts on a press within 33 x scr_scale (the map is not
// consulted). `player` is where a dropped item appears (obj_player itself).
void TexDrawUseDrop(InventoryOwner& self, const GameObject& player, double dx, double dy, int kind);
