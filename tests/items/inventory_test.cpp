// The inventory panels: packing, additions, pick-ups with their achievement counts, and the checks of
// panels read from a file.
#include "items/inventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "global.h"

namespace {

struct Cell {
  int spr, img;
  ItemCount cnt;
};

struct InventoryCells : ::testing::Test {
  InventoryPanels p;
  void SetUp() override { global.reset(); }

  // Fills the first cells of the bag (or hotbar) in order and sets the fill count.
  void bag(std::initializer_list<Cell> cells) {
    int i = 0;
    for (const Cell& c : cells) p.cSpr[i] = c.spr, p.cImg[i] = c.img, p.cCnt[i] = c.cnt, ++i;
    p.cell = i;
  }
  void hotbar(std::initializer_list<Cell> cells) {
    int i = 0;
    for (const Cell& c : cells) p.uSpr[i] = c.spr, p.uImg[i] = c.img, p.uCnt[i] = c.cnt, ++i;
    p.uell = i;
  }
  // A bag of n different blocks (126/0 ..), one each.
  void full_bag(int n = kBagUsed) {
    for (int i = 0; i < n; ++i) p.cSpr[i] = 126, p.cImg[i] = i, p.cCnt[i] = 1;
    p.cell = n;
  }
  void full_hotbar() {
    for (int i = 0; i < kHotbarUsed; ++i) p.uSpr[i] = 127, p.uImg[i] = 40 + i, p.uCnt[i] = 1;
    p.uell = kHotbarUsed;
  }
};

TEST_F(InventoryCells, PackingClosesTheGapAndKeepsTheSelection) {
  hotbar({{126, 1, 5}, {126, 2, 6}, {126, 3, 7}, {126, 4, 8}, {126, 5, 9}});
  p.uCell = 2;
  p.uCnt[2] = 0;
  pack_panel(hotbar_panel(p));
  EXPECT_EQ(p.uell, 4);
  EXPECT_EQ(p.uCell, 2);
  EXPECT_EQ(p.uImg[2], 4);
  EXPECT_EQ(p.uImg[3], 5);
  EXPECT_EQ(p.uCnt[3], 9);
  EXPECT_EQ(p.uCnt[4], 0);
  EXPECT_EQ(p.uSpr[4], 0);
  EXPECT_EQ(p.uImg[4], 0);
}

TEST_F(InventoryCells, FullBagPackedAfterItsLastCellEmpties) {
  full_bag();
  p.cCell = 31;
  p.cCnt[31] = 0;
  RecalculateInventory(p, 31);
  EXPECT_EQ(p.cell, 31);
  EXPECT_EQ(p.cCell, 31);  // the selection rests on the empty cell after the last item
  EXPECT_EQ(p.cCnt[31], 0);
  EXPECT_EQ(p.cCnt[32], 0);
  EXPECT_EQ(p.cCnt[33], 0);
}

TEST_F(InventoryCells, RecalculateTouchesOnlyAnEmptiedCell) {
  bag({{127, 1, 3}, {127, 2, 4}, {127, 3, 5}});
  RecalculateInventory(p, 1);  // still holds items
  EXPECT_EQ(p.cell, 3);
  EXPECT_EQ(p.cImg[1], 2);

  p.cCnt[1] = 0;
  RecalculateInventory(p, 1);
  EXPECT_EQ(p.cell, 2);
  EXPECT_EQ(p.cImg[1], 3);

  // A cell past the filled ones is already empty: the fill count stays right, so the next addition
  // cannot land on an item.
  RecalculateInventory(p, 10);
  EXPECT_EQ(p.cell, 2);
  RecalculateInventory(p, -1);
  RecalculateInventory(p, 99);
  EXPECT_EQ(p.cell, 2);
}

TEST_F(InventoryCells, TwoEmptiedCellsBothClose) {
  bag({{127, 1, 3}, {127, 2, 4}, {127, 3, 5}, {127, 4, 6}});
  p.cCnt[1] = 0;
  p.cCnt[2] = 0;
  RecalculateInventory(p, 1);
  RecalculateInventory(p, 2);
  EXPECT_EQ(p.cell, 2);
  EXPECT_EQ(p.cImg[0], 1);
  EXPECT_EQ(p.cImg[1], 4);
  EXPECT_EQ(p.cCnt[2], 0);
}

TEST_F(InventoryCells, AddStacksOntoTheFirstCellOfTheItem) {
  bag({{126, 0, 1}, {126, 1, 1}, {126, 2, 1}, {126, 3, 1}, {126, 4, 1}, {127, 9, 40}});
  p.cCell = 3;
  AddToInventory(p, 127, 9, 10);
  EXPECT_EQ(p.cCnt[5], 50);
  EXPECT_EQ(p.cell, 6);
  EXPECT_EQ(p.cCell, 3);

  AddToInventory(p, 115, 9, 150);
  EXPECT_EQ(p.cell, 7);
  EXPECT_EQ(p.cSpr[6], 115);
  EXPECT_EQ(p.cImg[6], 9);
  EXPECT_EQ(p.cCnt[6], 150);
  EXPECT_EQ(p.norecalc, 0);
}

TEST_F(InventoryCells, AddToAFullBagLosesTheItems) {
  full_bag();
  AddToInventory(p, 127, 9, 10);
  EXPECT_EQ(p.cell, 32);
  EXPECT_EQ(p.norecalc, 1);
  EXPECT_EQ(p.cCnt[32], 0);
  // A stack of the item still takes more.
  p.norecalc = 0;
  AddToInventory(p, 126, 31, 4);
  EXPECT_EQ(p.cCnt[31], 5);
  EXPECT_EQ(p.norecalc, 0);
}

TEST_F(InventoryCells, CountBelowOneAddsNothing) {
  bag({{127, 9, 5}});
  for (ItemCount n : {ItemCount{0}, ItemCount{-3}}) {
    AddToInventory(p, 127, 9, n);
    AddToInventory(p, 127, 1, n);
    AddToInventoryUseful(p, 127, 1, n);
  }
  EXPECT_EQ(p.cCnt[0], 5);
  EXPECT_EQ(p.cell, 1);
  EXPECT_EQ(p.uell, 0);
  EXPECT_EQ(p.norecalc, 0);
}

TEST_F(InventoryCells, CountsNeverOverflow) {
  const ItemCount big = std::numeric_limits<ItemCount>::max() - 1;
  bag({{127, 9, big}});
  AddToInventory(p, 127, 9, 10);
  EXPECT_EQ(p.cCnt[0], std::numeric_limits<ItemCount>::max());
  EXPECT_EQ(add_counts(2, 3), 5);
  EXPECT_EQ(add_counts(std::numeric_limits<ItemCount>::min(), -1), std::numeric_limits<ItemCount>::min());
}

TEST_F(InventoryCells, PickUpGoesToTheHotbarFirst) {
  bag({{126, 1, 20}});
  AddToInventoryUseful(p, 126, 1, 3);  // a new hotbar cell, though the bag holds a stack
  EXPECT_EQ(p.uell, 1);
  EXPECT_EQ(p.uCnt[0], 3);
  EXPECT_EQ(p.cCnt[0], 20);
  AddToInventoryUseful(p, 126, 1, 2);
  EXPECT_EQ(p.uCnt[0], 5);

  full_hotbar();
  AddToInventoryUseful(p, 126, 1, 4);  // the hotbar is full: the bag's stack grows
  EXPECT_EQ(p.cCnt[0], 24);
  AddToInventoryUseful(p, 127, 42, 1);  // a hotbar stack still takes more
  EXPECT_EQ(p.uCnt[2], 2);
}

TEST_F(InventoryCells, PickUpWithNoRoomCountsTheAchievementAndLosesTheItems) {
  full_bag();
  full_hotbar();
  p.cImg[2] = 40;  // no cell holds Iron
  AddToInventoryUseful(p, 126, 2, 3);
  EXPECT_EQ(global.eqoint[1], 3);
  EXPECT_EQ(p.cell, 32);
  EXPECT_EQ(p.uell, 6);
  EXPECT_EQ(p.norecalc, 1);
}

TEST_F(InventoryCells, AchievementCountersOfPickUps) {
  struct Case {
    int spr, img, id;
  };
  const Case cases[] = {{126, 16, 0}, {126, 17, 0}, {126, 18, 0}, {126, 2, 1},  {126, 3, 2}, {126, 6, 3},
                        {126, 7, 4},  {126, 9, 5},  {126, 1, -1}, {127, 2, -1}, {127, 72, -1}};
  for (const Case& c : cases) {
    global.reset();
    InventoryPanels q;
    AddToInventoryUseful(q, c.spr, c.img, 4);
    for (int id = 0; id < 10; ++id)
      EXPECT_EQ(global.eqoint[id], id == c.id ? 4 : 0) << c.spr << "/" << c.img << " counter " << id;
  }
  SetAchieve(-1, 5);
  SetAchieve(10, 5);
  SetAchieve(8, 1);
  EXPECT_EQ(global.eqoint[8], 1);
}

TEST_F(InventoryCells, CheckOfLoadedPanelsMendsBadCells) {
  // Bag: an unknown item, a count of 0, a negative count and a cell past those in use, among good cells.
  bag({{127, 9, 7}, {127, 99, 3}, {126, 5, 0}, {116, 4, 2}, {126, 3, -4}, {115, 1, 9}});
  p.cSpr[33] = 127, p.cImg[33] = 1, p.cCnt[33] = 5;
  p.cell = 1000;
  p.cCell = 5, p.cellMode = 1, p.cellCalc = 40;
  // Hotbar: a gap and an item in a stored cell past those in use.
  hotbar({{113, 0, 1}, {0, 0, 0}, {126, 16, 4}});
  p.uSpr[7] = 126, p.uImg[7] = 2, p.uCnt[7] = 1;
  p.uell = -4;
  // Armour: a gap stays a gap; slot 4 is past those in use.
  p.hSpr[1] = 116, p.hImg[1] = 10, p.hCnt[1] = 1;
  p.hSpr[3] = 117, p.hImg[3] = 99, p.hCnt[3] = 1;
  p.hSpr[4] = 116, p.hImg[4] = 30, p.hCnt[4] = 1;
  p.hell = 17, p.aell = 3;
  p.aSpr[1] = 115, p.aImg[1] = 2, p.aCnt[1] = 8;

  CheckLoadedPanels(p);

  EXPECT_EQ(p.cell, 3);
  const Cell want_bag[] = {{127, 9, 7}, {116, 4, 2}, {115, 1, 9}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.cSpr[i], want_bag[i].spr) << i;
    EXPECT_EQ(p.cImg[i], want_bag[i].img) << i;
    EXPECT_EQ(p.cCnt[i], want_bag[i].cnt) << i;
  }
  for (int i = 3; i < kBagStored; ++i) EXPECT_EQ(p.cCnt[i], 0) << i;
  EXPECT_EQ(p.cSpr[33], 0);
  EXPECT_EQ(p.cCell, 0);
  EXPECT_EQ(p.cellMode, 0);
  EXPECT_EQ(p.cellCalc, 0);

  EXPECT_EQ(p.uell, 2);
  EXPECT_EQ(p.uImg[1], 16);
  EXPECT_EQ(p.uCnt[7], 0);

  EXPECT_EQ(p.hCnt[0], 0);
  EXPECT_EQ(p.hCnt[1], 1);  // not packed: stays in its slot
  EXPECT_EQ(p.hCnt[3], 0);
  EXPECT_EQ(p.hCnt[4], 0);
  EXPECT_EQ(p.hell, 17);
  EXPECT_EQ(p.aell, 3);
  EXPECT_EQ(p.aCnt[1], 0);
}

TEST_F(InventoryCells, CheckOfALoadedChestBag) {
  BagCells chest;
  chest.cSpr[0] = 127, chest.cImg[0] = 200, chest.cCnt[0] = 1;
  chest.cSpr[4] = 126, chest.cImg[4] = 41, chest.cCnt[4] = 2;
  chest.cell = 33;
  CheckLoadedBag(chest);
  EXPECT_EQ(chest.cell, 1);
  EXPECT_EQ(chest.cImg[0], 41);
  EXPECT_EQ(chest.cCnt[0], 2);
  // A new cell after the check lands on the first free one.
  InventoryPanels holder;
  static_cast<BagCells&>(holder) = chest;
  AddToInventory(holder, 127, 9, 1);
  EXPECT_EQ(holder.cell, 2);
  EXPECT_EQ(holder.cCnt[0], 2);
  EXPECT_EQ(holder.cImg[1], 9);
}

TEST_F(InventoryCells, AFillCountThatLiesNeverOverwritesItems) {
  bag({{127, 1, 3}, {127, 2, 4}});
  p.cell = 0;  // damaged: says empty
  AddToInventory(p, 127, 9, 5);
  EXPECT_EQ(p.cCnt[0], 3);
  EXPECT_EQ(p.cCnt[1], 4);
  EXPECT_EQ(p.cImg[2], 9);
  EXPECT_EQ(p.cell, 3);
}

}  // namespace
