#pragma once
// Items lying in the world: the loose item that flies to the player, the dropped item that waits
// until the player has stepped away once, the quest pick-ups that hover in place, the debris of a
// mined block, and the developer's note marker.
//
// Loose and dropped items are updated and drawn by their user event 0, which the player fires once a
// frame for those inside the view circle; an item outside it is left exactly as it is. The quest
// pick-ups' user event 0 is fired every frame by the world pass, wherever they are. The debris runs
// in its own draw event (also while paused) and lasts 21 frames.
//
// A quest pick-up that hands over an item is taken only when the inventory has room for it (a stack
// of the item, or a free hotbar or bag cell); otherwise it stays and the toast reads "Inventory full".
// Loose and dropped items are always taken, and what does not fit is lost.

#include <optional>
#include <span>
#include <string>

#include "engine/gfx_renderer.h"
#include "items/inventory_moves.h"
#include "items/item_tables.h"
#include "kinds.h"
#include "screens/hud_toast.h"
#include "world/world_object.h"

// The player as the items meet it: where it stands and looks (billboards face its view), its panels
// and item names, the HUD toast, the blue flash of a quest pick-up and the slot its story flags go to.
struct ItemTaker {
  const GameObject& body;
  const WorldCameraFields& view;
  InventoryPanels& panels;
  const ItemTables& names;
  HudToast& hud;
  double& blueA;
  int saveSlot;
};
// The room's player as an ItemTaker, none without one (provided by the player, player/obj_player.cpp).
std::optional<ItemTaker> item_taker();

// The developer's note marker. Not in the game's kind table: nothing in play creates it.
inline constexpr int infoMarker = 79;

// Distances of the pick-up rules, in world units.
inline constexpr double kItemFlyRange = 40;
inline constexpr double kItemTakeRange = 15;
inline constexpr double kItemLoseRange = 600;
inline constexpr double kMarkerRange = 20;

struct LooseItem : GameObject {
  int spr = 0;
  int img = 0;
  ItemCount cnt = 0;
  double l = 0;
  void user_event(int n) override;
};

struct DroppedItem : BlockItemDrop {
  double l = 0;
  int a = 0;
  void user_event(int n) override;
};

struct QuestPickupEntry {
  int kind;
  int image;       // of sheet 127; -1 gives nothing
  int story_flag;  // global.levCont<k> and slot key "anim<k>", -1 none
  const char* toast;
  int sound;
  int achievement;  // counted on pick-up, -1 none
};
const QuestPickupEntry* quest_pickup_entry(int kind);
std::span<const QuestPickupEntry> quest_pickup_table();

struct QuestPickup : GameObject {
  double l = 0;
  void create() override;
  void user_event(int n) override;
};

struct BlockDebris : GameObject {
  double r = 0, rz = 0, scl = 1, alp = 1;
  eng::UniqueModel model, modelz2, modelx1, modelx2, modelx3, modelx4, modely1, modely2, modely3, modely4;
  void draw() override;
};

struct InfoMarker : GameObject {
  std::string t;
  void step() override;
};

// "Coal" for one, "Coal 4" for more.
std::string item_toast(const ItemTables& names, int spr, int img, ItemCount cnt);
// Takes the item: toast "Coal" or "Coal 4", AddToInventoryUseful, the cloth sound.
void take_world_item(const ItemTaker& p, int spr, int img, ItemCount cnt);
// Whether AddToInventoryUseful would keep the item.
bool inventory_has_room(InventoryPanels& panels, int spr, int img);
// z above 20 and the cell one level below the item's is air.
bool item_falls(double x, double y, double z);
// The burst of a mined block of `kind` at cell (cx, cy, level).
BlockDebris* spawn_block_debris(int cx, int cy, int level, int kind);

// Every kind above, then the art and sounds.
void register_world_items();
