#pragma once
// The inventory panels: the bag, the hotbar, the armour slots and the quiver of the player (and of the
// menu controller, which keeps its own copy), and the bag of a chest.
//
// Each panel is three parallel arrays (sheet, image, count) with a fill count, a selected cell, a mode
// (0 a move takes the whole stack, 1 one item) and a hold counter. An empty cell holds (0, 0) with
// count 0. Counts have no upper limit; only cells are limited. The bag, the hotbar and a chest bag stay
// packed: cells 0 to fill - 1 hold items and every cell from the fill count on is empty. The armour
// slots (0 helmet, 1 body, 2 pants, 3 boots) and the quiver's one cell are fixed and never packed.
//
// Holders inherit the structs below so that every holder has the same field names:
//   BagCells          a chest (its bag only)
//   InventoryPanels   the four panels, plus `norecalc`
//   PanelScreenFields what the screen that shows the panels sets before it calls the widgets
//   InventoryOwner    InventoryPanels + PanelScreenFields: obj_player and o_menu
// Every script takes the holder it runs as for its first parameter.
#include <array>
#include <cstdint>

#include "engine/runtime.h"

using ItemCount = std::int64_t;

// Stored cells and cells in use of each panel. The stored cells past those in use stay empty; the
// packing pass reads one cell past the fill count, which they cover.
inline constexpr int kBagStored = 34, kBagUsed = 32;
inline constexpr int kHotbarStored = 8, kHotbarUsed = 6;
inline constexpr int kArmorStored = 6, kArmorUsed = 4;
inline constexpr int kQuiverStored = 3, kQuiverUsed = 1;

// Frames the pointer must be held on a filled cell before its panel turns to one-item mode: the
// mode changes when the counter exceeds this.
inline constexpr int kHoldFrames = 10;

// A chest's bag, and the player's.
struct BagCells {
  std::array<int, kBagStored> cSpr{};
  std::array<int, kBagStored> cImg{};
  std::array<ItemCount, kBagStored> cCnt{};
  int cell = 0;      // fill count, 0-32
  int cCell = 0;     // selected cell
  int cellMode = 0;  // 0 whole stack, 1 one item
  int cellCalc = 0;  // frames held over a filled cell
};

struct InventoryPanels : BagCells {
  // Hotbar; the selected cell is also the item in the player's hand.
  std::array<int, kHotbarStored> uSpr{};
  std::array<int, kHotbarStored> uImg{};
  std::array<ItemCount, kHotbarStored> uCnt{};
  int uell = 0, uCell = 0, uellMode = 0, uellCalc = 0;
  // Armour slots, one per part. `hell` is stored with the panels; nothing reads or changes it.
  std::array<int, kArmorStored> hSpr{};
  std::array<int, kArmorStored> hImg{};
  std::array<ItemCount, kArmorStored> hCnt{};
  int hell = 0, hCell = 0, hellMode = 0, hellCalc = 0;
  // Quiver: cell 0 only. `aell` as `hell`.
  std::array<int, kQuiverStored> aSpr{};
  std::array<int, kQuiverStored> aImg{};
  std::array<ItemCount, kQuiverStored> aCnt{};
  int aell = 0, aCell = 0, aellMode = 0, aellCalc = 0;
  // Set to 1 by AddToInventory when the bag had no room and the items were lost.
  int norecalc = 0;
};

// Set by the screen before it calls the widgets and move buttons each GUI frame.
struct PanelScreenFields {
  double alTelect = 0;           // fade of the open panel, 0 to 1; taps count only above 0.5
  double alTelectModeAlpha = 0;  // tab position of the screen, 0 to 2, taken off most alphas
  int mapShow = 0;               // 1 while the map overlay is up: no selection, no moves
  double scr_scale = 1;          // the window width / 1000
  eng::Handle objRotate = eng::kNoHandle;  // the object whose screen is open (a chest on the chest screen)
};

struct InventoryOwner : InventoryPanels, PanelScreenFields {};

// Index of the selected hotbar cell (the item in hand), kept inside the stored cells.
inline std::size_t selected_hotbar_cell(const InventoryPanels& p) {
  return static_cast<std::size_t>(p.uCell < 0 ? 0 : p.uCell >= kHotbarStored ? kHotbarStored - 1 : p.uCell);
}

// One panel seen through its arrays and bookkeeping fields.
struct PanelRef {
  int* spr;
  int* img;
  ItemCount* cnt;
  int stored;  // length of the arrays
  int used;    // cells in use
  int* fill;
  int* sel;
  int* mode;
  int* calc;
  bool packed;
};

PanelRef bag_panel(BagCells& b);
PanelRef hotbar_panel(InventoryPanels& p);
PanelRef armor_panel(InventoryPanels& p);
PanelRef quiver_panel(InventoryPanels& p);

// Whether cell i exists and holds items.
bool cell_filled(const PanelRef& p, int i);
// Empties cell i: sheet, image and count 0. An index outside the panel is ignored.
void clear_cell(const PanelRef& p, int i);
// Closes the gaps of a packed panel: the filled cells in use move down in their order, the fill count
// becomes their number, the selected index stays. A single gap after an emptied cell is closed exactly
// as one pass over the cells would. Fixed panels are left alone.
void pack_panel(const PanelRef& p);
// The first cell from 0 up to and including the fill count (a fixed panel: every cell in use) that
// holds (spr, img) with a count above 0, or -1.
int find_stack(const PanelRef& p, int spr, int img);
// Opens cell `fill` of a packed panel for (spr, img) with count 0 and raises the fill count; -1 when all
// the cells in use are filled. A fill count that does not match the cells is mended by packing first,
// so a new cell never lands on items.
int open_cell(const PanelRef& p, int spr, int img);
// a + b without overflow (clamped to the largest count).
ItemCount add_counts(ItemCount a, ItemCount b);

// Packs the bag when cell n is empty (the caller has lowered it); a cell with items left is not touched.
void RecalculateInventory(BagCells& self, int n);
// Into the bag: onto the first stack of the item, else into a new cell while fewer than 32 are filled,
// else the items are lost and `norecalc` becomes 1. A count below 1 adds nothing.
void AddToInventory(InventoryPanels& self, int spr, int img, ItemCount cnt);
// A pick-up: raises the achievement counter of the item by cnt, then adds onto a hotbar stack, else a
// new hotbar cell while fewer than 6 are filled, else AddToInventory.
void AddToInventoryUseful(InventoryPanels& self, int spr, int img, ItemCount cnt);

// The achievement counter a picked-up item raises, or -1.
int achievement_of(int spr, int img);
// Adds n to global.eqoint[id] (ids 0 to 9; others are ignored).
void SetAchieve(int id, ItemCount n);

// Checks panels read from a file: a cell with an unknown item or a count below 1 is cleared, and so is
// every stored cell past those in use; the bag, the hotbar (and a chest bag) are packed and their fill
// counts set to their filled cells. The armour slots and the quiver are not packed; `hell` and `aell`
// stay as read. Every selected cell, mode and hold counter starts at 0, as for freshly loaded panels.
// Call after reading panels from a file (the profile, a chest file).
void CheckLoadedBag(BagCells& self);
void CheckLoadedPanels(InventoryPanels& self);
