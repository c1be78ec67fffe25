/*
 * Stores, finds, adds and packs items in the inventory panels. Each operation works on a PanelRef,
 * so one set of routines serves the bag, the hotbar and the fixed slots. A pick-up tries the
 * hotbar, then the bag, each time an existing stack before a new cell. Packed panels rely on their
 * fill count, so code that empties a cell must pack afterwards.
 */
#include "items/inventory.h"

#include <algorithm>
#include <limits>

#include "global.h"
#include "items/item_ref.h"
#include "player/saves.h"

namespace {

constexpr ItemCount kMaxCount = std::numeric_limits<ItemCount>::max();

// The pick-ups that count toward an achievement: (sheet, image) -> counter.
struct AchieveItem {
  int spr, img, id;
};
constexpr AchieveItem kAchieveItems[] = {
    {kSheetBlocks, 16, 0}, {kSheetBlocks, 17, 0}, {kSheetBlocks, 18, 0},  // the three woods
    {kSheetBlocks, 2, 1},                                                 // Iron
    {kSheetBlocks, 3, 2},                                                 // Gold
    {kSheetBlocks, 6, 3},                                                 // Ruby
    {kSheetBlocks, 7, 4},                                                 // Diamond
    {kSheetBlocks, 9, 5},                                                 // Obsidian
};

// Last index a scan of a packed panel reaches: its fill count, kept inside the arrays.
int scan_end(const PanelRef& p) {
  if (!p.packed) return p.used - 1;
  // The cell at the fill count is scanned too, but a full bag has fill 32 and must stop at cell
  // 31.
  return std::clamp(*p.fill, 0, p.used - 1);
}

// Puts cnt of (spr, img) onto a stack of the packed panel or into a new cell; false when neither fits.
bool add_to_packed(const PanelRef& p, int spr, int img, ItemCount cnt) {
  const int at = find_stack(p, spr, img);
  if (at >= 0) {
    p.cnt[at] = add_counts(p.cnt[at], cnt);
    return true;
  }
  const int n = open_cell(p, spr, img);
  if (n < 0) return false;
  // open_cell leaves the count at 0, and packing would drop such a cell, so the count is set at
  // once.
  p.cnt[n] = cnt;
  return true;
}

void check_cells(const PanelRef& p) {
  // Runs over all stored cells because packing never looks past those in use. Clearing comes
  // first, so that packing closes the gaps it leaves.
  for (int i = 0; i < p.stored; ++i) {
    if (i >= p.used || p.cnt[i] < 1 || !IsItem(p.spr[i], p.img[i])) clear_cell(p, i);
  }
  if (p.packed) pack_panel(p);
  *p.sel = 0;
  *p.mode = 0;
  *p.calc = 0;
}

}  // namespace

// A PanelRef points into its holder: writing through it changes the holder, and it must not
// outlive it.
PanelRef bag_panel(BagCells& b) {
  return {b.cSpr.data(), b.cImg.data(), b.cCnt.data(), kBagStored, kBagUsed, &b.cell, &b.cCell, &b.cellMode,
          &b.cellCalc, true};
}
PanelRef hotbar_panel(InventoryPanels& p) {
  return {p.uSpr.data(), p.uImg.data(), p.uCnt.data(), kHotbarStored, kHotbarUsed, &p.uell, &p.uCell, &p.uellMode,
          &p.uellCalc, true};
}
PanelRef armor_panel(InventoryPanels& p) {
  return {p.hSpr.data(), p.hImg.data(), p.hCnt.data(), kArmorStored, kArmorUsed, &p.hell, &p.hCell, &p.hellMode,
          &p.hellCalc, false};
}
PanelRef quiver_panel(InventoryPanels& p) {
  return {p.aSpr.data(), p.aImg.data(), p.aCnt.data(), kQuiverStored, kQuiverUsed, &p.aell, &p.aCell, &p.aellMode,
          &p.aellCalc, false};
}

bool cell_filled(const PanelRef& p, int i) { return i >= 0 && i < p.stored && p.cnt[i] > 0; }

void clear_cell(const PanelRef& p, int i) {
  if (i < 0 || i >= p.stored) return;
  p.spr[i] = 0;
  p.img[i] = 0;
  p.cnt[i] = 0;
}

void pack_panel(const PanelRef& p) {
  if (!p.packed) return;
  int to = 0;
  for (int i = 0; i < p.used; ++i) {
    if (p.cnt[i] < 1) continue;
    // `to` never passes i, so no unread cell is overwritten. Counts 3, 0, 5 become 3, 5, 0 with
    // fill 2.
    if (i != to) {
      p.spr[to] = p.spr[i];
      p.img[to] = p.img[i];
      p.cnt[to] = p.cnt[i];
      clear_cell(p, i);
    }
    ++to;
  }
  for (int i = to; i < p.used; ++i)
    if (p.cnt[i] != 0) clear_cell(p, i);  // a negative count left by a caller is no item
  *p.fill = to;
}

int find_stack(const PanelRef& p, int spr, int img) {
  const int end = scan_end(p);
  for (int i = 0; i <= end; ++i)
    if (p.cnt[i] > 0 && p.spr[i] == spr && p.img[i] == img) return i;
  return -1;
}

int open_cell(const PanelRef& p, int spr, int img) {
  if (!p.packed) return -1;
  int n = *p.fill;
  // Signs of a wrong fill count: out of range, an item at the cell to be opened, or an empty cell
  // just before it, such as fill 3 with cell 2 empty.
  if (n < 0 || n > p.used || (n < p.used && cell_filled(p, n)) || (n > 0 && !cell_filled(p, n - 1))) {
    pack_panel(p);
    n = *p.fill;
  }
  if (n >= p.used) return -1;
  p.spr[n] = spr;
  p.img[n] = img;
  p.cnt[n] = 0;
  *p.fill = n + 1;
  return n;
}

ItemCount add_counts(ItemCount a, ItemCount b) {
  // Tested before adding, since signed overflow is undefined. With b = 5, any a above the maximum
  // less 5 gives the maximum; negative sums stop at the minimum likewise.
  if (b > 0 && a > kMaxCount - b) return kMaxCount;
  if (b < 0 && a < std::numeric_limits<ItemCount>::min() - b) return std::numeric_limits<ItemCount>::min();
  return a + b;
}

void RecalculateInventory(BagCells& self, int n) {
  const PanelRef bag = bag_panel(self);
  if (n < 0 || n >= bag.stored || bag.cnt[n] >= 1) return;
  // Packing leaves the sheet and image of a zero-count cell in place unless an item moves in, so
  // they are wiped here.
  clear_cell(bag, n);
  pack_panel(bag);
}

void AddToInventory(InventoryPanels& self, int spr, int img, ItemCount cnt) {
  if (cnt < 1) return;
  if (!add_to_packed(bag_panel(self), spr, img, cnt)) self.norecalc = 1;
}

void AddToInventoryUseful(InventoryPanels& self, int spr, int img, ItemCount cnt) {
  const int id = achievement_of(spr, img);
  // Counted before room is sought, so items lost to a full bag still count.
  if (id >= 0) SetAchieve(id, cnt);
  if (cnt < 1) return;
  if (add_to_packed(hotbar_panel(self), spr, img, cnt)) return;
  AddToInventory(self, spr, img, cnt);
}

int achievement_of(int spr, int img) {
  for (const AchieveItem& a : kAchieveItems)
    if (a.spr == spr && a.img == img) return a.id;
  return -1;
}

// Until the profile is written from here, an achievement only counts in memory.
void SetAchieve(int id, ItemCount n) {
  // Also bounds the id by the array's real size before it is used as an index.
  if (id < 0 || id >= static_cast<int>(global.eqoint.size())) return;
  auto& counter = global.eqoint[static_cast<size_t>(id)];
  counter = add_counts(counter, n);
  write_achievement(id);
}

void CheckLoadedBag(BagCells& self) { check_cells(bag_panel(self)); }

void CheckLoadedPanels(InventoryPanels& self) {
  CheckLoadedBag(self);
  check_cells(hotbar_panel(self));
  check_cells(armor_panel(self));
  check_cells(quiver_panel(self));
}
