// Moves between the panels, Eat and Drop.
#include "items/inventory_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "items/gui_art.h"
#include "kinds.h"

namespace {

// One stack as a test writes it: sprite, image and count, so {127, 9, 4} is four of item 127/9.
struct Cell {
  int spr, img;
  ItemCount cnt;
};

// Writes the listed cells from index 0 up and sets the fill count to their number. Cells past the
// list keep what they held, and {} only sets the count to 0. The list must not be longer than N,
// as the index is not checked.
template <size_t N>
void put(std::array<int, N>& spr, std::array<int, N>& img, std::array<ItemCount, N>& cnt, int& fill,
         std::initializer_list<Cell> cells) {
  int i = 0;
  for (const Cell& c : cells) spr[i] = c.spr, img[i] = c.img, cnt[i] = c.cnt, ++i;
  fill = i;
}

struct InventoryMoves : test_game::HeadlessGame {
  InventoryPanels p;
  InventoryMoves() : HeadlessGame(1) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    register_gui_art();
  }

  void bag(std::initializer_list<Cell> c) { put(p.cSpr, p.cImg, p.cCnt, p.cell, c); }
  void hotbar(std::initializer_list<Cell> c) { put(p.uSpr, p.uImg, p.uCnt, p.uell, c); }
  // Fills the usable cells with the different items 126/0, 126/1 and so on, one each. An item with
  // sprite 127 therefore finds neither a stack to join nor a free cell.
  void full_bag() {
    for (int i = 0; i < kBagUsed; ++i) p.cSpr[i] = 126, p.cImg[i] = i, p.cCnt[i] = 1;
    p.cell = kBagUsed;
  }
  // The images run from 40 up, so cell 3 holds 127/43; the full hotbar test relies on that match.
  void full_hotbar() {
    for (int i = 0; i < kHotbarUsed; ++i) p.uSpr[i] = 127, p.uImg[i] = 40 + i, p.uCnt[i] = 1;
    p.uell = kHotbarUsed;
  }
};

// The four items 127/9 would need a new bag cell, and the bag has none. A refused move must leave
// the source count alone, or the items would be lost.
TEST_F(InventoryMoves, HotbarToAFullBagMovesNothing) {
  full_bag();
  hotbar({{127, 9, 4}});
  MoveHotbarToBag(p);
  EXPECT_EQ(p.uCnt[0], 4);
  EXPECT_EQ(p.cell, 32);
}

// Cell 2 holds a single item, so the move empties it. The items of cells 3 and 4 slide down to 2
// and 3, and the selection stays at index 2, which now names 126/4.
TEST_F(InventoryMoves, MovingTheLastItemOfAHotbarCellClosesTheGap) {
  hotbar({{126, 1, 5}, {126, 2, 6}, {126, 3, 1}, {126, 4, 8}, {126, 5, 9}});
  p.uCell = 2;
  MoveHotbarToBag(p);
  EXPECT_EQ(p.uell, 4);
  EXPECT_EQ(p.uCell, 2);
  EXPECT_EQ(p.uImg[2], 4);
  EXPECT_EQ(p.uImg[3], 5);
  EXPECT_EQ(p.cell, 1);
  EXPECT_EQ(p.cImg[0], 3);
}

TEST_F(InventoryMoves, WholeStackOrOneItemByTheSourceMode) {
  bag({{127, 9, 10}, {126, 1, 3}});
  p.cCell = 1;
  MoveBagToHotbar(p);  // mode 0: the whole stack opens a hotbar cell
  EXPECT_EQ(p.uCnt[0], 3);
  EXPECT_EQ(p.cell, 1);
  EXPECT_EQ(p.cCell, 1);  // rests on the empty cell after the last item

  // The hotbar holds 126/1 in cell 0, so the first 127/9 opens cell 1 and the second joins it. Of
  // the ten in the bag, 10 - 2 = 8 remain.
  p.cCell = 0;
  p.cellMode = 1;
  MoveBagToHotbar(p);  // one item opens a cell with count 1
  MoveBagToHotbar(p);  // and stacks onto it
  EXPECT_EQ(p.uell, 2);
  EXPECT_EQ(p.uCnt[1], 2);
  EXPECT_EQ(p.cCnt[0], 8);
}

// A full hotbar refuses only items that would need a new cell; a matching stack still grows.
TEST_F(InventoryMoves, OneItemModeIntoAFullHotbar) {
  full_hotbar();
  bag({{127, 9, 10}, {127, 43, 5}});
  p.cellMode = 1;
  MoveBagToHotbar(p);  // no stack of coins on the hotbar and no free cell
  EXPECT_EQ(p.cCnt[0], 10);
  p.cCell = 1;
  MoveBagToHotbar(p);  // the hotbar's stack of 127/43 grows by one
  EXPECT_EQ(p.uCnt[3], 2);
  EXPECT_EQ(p.cCnt[1], 4);
}

TEST_F(InventoryMoves, BetweenTheBagAndAChest) {
  BagCells chest;
  put(chest.cSpr, chest.cImg, chest.cCnt, chest.cell, {{126, 41, 2}, {127, 9, 30}});
  bag({{127, 9, 5}});
  // Each side has its own selection: the chest's cell 1 gives its 30, which join the bag's 5 to
  // make 35.
  chest.cCell = 1;
  p.cCell = 0;
  MoveChestToBag(p, chest);
  EXPECT_EQ(p.cCnt[0], 35);
  EXPECT_EQ(chest.cell, 1);
  EXPECT_EQ(p.cCell, 0);  // the chest's selection is its own

  // The whole stack of 35 goes back. The chest kept only 126/41 in cell 0, so the stack opens cell
  // 1, and the bag ends empty.
  MoveBagToChest(p, chest);
  EXPECT_EQ(chest.cell, 2);
  EXPECT_EQ(chest.cImg[1], 9);
  EXPECT_EQ(chest.cCnt[1], 35);
  EXPECT_EQ(p.cell, 0);
}

// The item decides the slot. A slot that holds another item refuses the piece, even when both have
// the same image number: 116/5 and 117/5 are different items.
TEST_F(InventoryMoves, ArmourGoesToTheSlotOfItsPart) {
  struct Case {
    const char* what;
    Cell slot0;       // what armour slot 0 holds before
    Cell offered;     // the selected bag cell
    int slot;         // where it should land, -1 nowhere
    ItemCount after;  // that slot's count afterwards
  };
  const Case cases[] = {
      {"fox helmet over emerald", {116, 5, 1}, {117, 5, 1}, -1, 0},
      {"second emerald helmet stacks", {116, 5, 1}, {116, 5, 1}, 0, 2},
      {"body piece lands in slot 1", {0, 0, 0}, {116, 12, 1}, 1, 1},
      {"boots in slot 3", {0, 0, 0}, {117, 30, 1}, 3, 1},
      {"a block is no armour", {0, 0, 0}, {126, 5, 1}, -1, 0},
      {"a material is no armour", {0, 0, 0}, {127, 26, 1}, -1, 0},
  };
  for (const Case& c : cases) {
    // Fresh panels for each case, so that a piece placed by an earlier case cannot fill a slot or
    // a bag cell here.
    p = InventoryPanels{};
    p.hSpr[0] = c.slot0.spr, p.hImg[0] = c.slot0.img, p.hCnt[0] = c.slot0.cnt;
    bag({c.offered});
    p.hCell = 2;  // the selected slot plays no part
    MoveBagToArmor(p);
    // A refused piece must leave both sides as they were: the bag count, and the item and count in
    // slot 0.
    if (c.slot < 0) {
      EXPECT_EQ(p.cCnt[0], c.offered.cnt) << c.what;
      EXPECT_EQ(p.hCnt[0], c.slot0.cnt) << c.what;
      EXPECT_EQ(p.hImg[0], c.slot0.img) << c.what;
    } else {
      EXPECT_EQ(p.hCnt[c.slot], c.after) << c.what;
      EXPECT_EQ(p.hImg[c.slot], c.offered.img) << c.what;
      EXPECT_EQ(p.cell, 0) << c.what;
    }
  }
}

// Armour slots are not packed, because the index of a slot stands for a part of the body. Closing
// the gap would put the piece of slot 2 into slot 1.
TEST_F(InventoryMoves, ArmourBackToTheBagClearsTheSlotInPlace) {
  p.hSpr[1] = 116, p.hImg[1] = 13, p.hCnt[1] = 1;
  p.hSpr[2] = 116, p.hImg[2] = 20, p.hCnt[2] = 1;
  p.hCell = 1;
  MoveArmorToBag(p);
  EXPECT_EQ(p.hCnt[1], 0);
  EXPECT_EQ(p.hSpr[1], 0);
  EXPECT_EQ(p.hCnt[2], 1);  // nothing slides into the slot
  EXPECT_EQ(p.cImg[0], 13);
}

// One button works both ways: a loaded quiver is emptied into the bag first, whatever is selected,
// and only the next call loads the selected arrows.
TEST_F(InventoryMoves, QuiverTakesArrowsOnlyWhenEmpty) {
  bag({{115, 3, 20}, {127, 0, 5}});
  p.aSpr[0] = 115, p.aImg[0] = 2, p.aCnt[0] = 12;  // Arrow Iron loaded
  p.cCell = 0;                                     // Arrow Gold selected
  MoveArrows(p);                                   // takes the loaded arrows back
  EXPECT_EQ(p.aCnt[0], 0);
  EXPECT_EQ(p.cell, 3);
  EXPECT_EQ(p.cImg[2], 2);
  MoveArrows(p);  // now Arrow Gold goes in
  EXPECT_EQ(p.aImg[0], 3);
  EXPECT_EQ(p.aCnt[0], 20);
  EXPECT_EQ(p.cImg[0], 0);  // the bag closed up under the selection

  // The quiver is emptied by hand, so the call has to judge the selected cell, which now holds
  // 127/0.
  p.cCell = 0;  // Stick: no arrow
  p.aCnt[0] = 0;
  MoveArrows(p);
  EXPECT_EQ(p.aCnt[0], 0);
}

// The arrow taken out joins the four left in the bag instead of opening a cell, so the count goes
// 5, 4, 5.
TEST_F(InventoryMoves, OneArrowInThenOut) {
  bag({{115, 9, 5}});
  p.cellMode = 1;
  p.aellMode = 1;
  MoveArrows(p);
  EXPECT_EQ(p.aCnt[0], 1);
  EXPECT_EQ(p.cCnt[0], 4);
  MoveArrows(p);
  EXPECT_EQ(p.aCnt[0], 0);
  EXPECT_EQ(p.cCnt[0], 5);
}

TEST_F(InventoryMoves, AnEmptySelectedCellMovesNothing) {
  bag({{127, 9, 5}});
  p.cCell = 1;  // the craft dialog used up the last cell
  hotbar({});
  MoveBagToHotbar(p);
  MoveBagToArmor(p);
  MoveArrows(p);
  BagCells chest;
  MoveBagToChest(p, chest);
  EXPECT_EQ(p.uell, 0);
  EXPECT_EQ(chest.cell, 0);
  EXPECT_EQ(p.cCnt[0], 5);
  // Selections outside the arrays' used range, below and above, must be caught before they serve
  // as an index.
  p.cCell = -3;
  p.uCell = 40;
  MoveBagToHotbar(p);
  MoveHotbarToBag(p);
  EXPECT_EQ(p.cell, 1);
}

TEST_F(InventoryMoves, EatingAddsTheFoodsGains) {
  struct Case {
    int img;
    double health, hunger;
  };
  const Case foods[] = {{22, 3, 20}, {23, 10, 60}, {24, 2, 15}, {25, 6, 35}, {34, 20, 100}, {35, 13, 80}};
  for (const Case& f : foods) {
    const FoodGain* g = food_gain(127, f.img);
    // Ends the test on null, before the gains are read through the pointer.
    ASSERT_NE(g, nullptr) << f.img;
    EXPECT_EQ(g->health, f.health);
    EXPECT_EQ(g->hunger, f.hunger);
  }
  // Sprite and image both count: 126/22 shares its image number with the food 127/22 but is no
  // food.
  EXPECT_EQ(food_gain(127, 26), nullptr);
  EXPECT_EQ(food_gain(126, 22), nullptr);

  // 127/34 gives 20 health and 100 hunger. Health would reach 95 + 20 = 115 and is held at 100,
  // while hunger goes to 40 + 100 = 140 uncapped.
  global.Health = 95;
  global.Hunger = 40;
  bag({{127, 34, 2}});
  p.cellMode = 0;  // one item is eaten whatever the mode
  ASSERT_TRUE(CanEat(p));
  Eat(p);
  EXPECT_EQ(global.Health, 100);
  EXPECT_EQ(global.Hunger, 140);  // capped later by the survival drain
  EXPECT_EQ(p.cCnt[0], 1);
  EXPECT_TRUE(eng::audio().is_playing(kSndDrink));
  // Eating the last one closes the cell and clears its sprite, so nothing is left to eat.
  Eat(p);
  EXPECT_EQ(p.cell, 0);
  EXPECT_EQ(p.cSpr[0], 0);
  EXPECT_FALSE(CanEat(p));
}

// Eat makes the check itself, so a caller that skips CanEat uses up no item and gains no health.
TEST_F(InventoryMoves, NonFoodIsNotEaten) {
  bag({{127, 26, 2}});
  global.Health = 50;
  EXPECT_FALSE(CanEat(p));
  Eat(p);
  EXPECT_EQ(p.cCnt[0], 2);
  EXPECT_EQ(global.Health, 50);
}

TEST_F(InventoryMoves, DropThrowsOneItemAPressInOneItemMode) {
  register_blockitem_drop();
  bag({{127, 55, 3}, {126, 1, 7}});
  p.cellMode = 1;
  // Drops land at scattered points, so the test fixes the seed and checks ranges: x and y within 2
  // of the given point, z from 50 + 6 to 50 + 10.
  eng::seed(7);
  Drop(p, 100, 200, 50);
  Drop(p, 100, 200, 50);
  EXPECT_EQ(p.cCnt[0], 1);
  std::vector<BlockItemDrop*> drops;
  eng::for_each(o_blockitem_drop, [&](eng::Instance& in) { drops.push_back(dynamic_cast<BlockItemDrop*>(&in)); });
  ASSERT_EQ(drops.size(), 2u);
  for (BlockItemDrop* d : drops) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->spr, 127);
    EXPECT_EQ(d->img, 55);
    EXPECT_EQ(d->cnt, 1);
    EXPECT_GE(d->x, 98);
    EXPECT_LE(d->x, 102);
    EXPECT_GE(d->y, 198);
    EXPECT_LE(d->y, 202);
    EXPECT_GE(d->z, 56);
    EXPECT_LE(d->z, 60);
  }
  Drop(p, 100, 200, 50);  // the last one: the cell closes
  EXPECT_EQ(p.cell, 1);
  EXPECT_EQ(p.cImg[0], 1);

  p.cellMode = 0;
  // The seven items leave as one instance, so the total is three single drops plus one, 4.
  Drop(p, 0, 0, 0);  // the whole stack
  EXPECT_EQ(p.cell, 0);
  EXPECT_EQ(eng::count(o_blockitem_drop), 4);
}

// Items may leave the bag only once a drop exists to carry them; otherwise they would vanish.
TEST_F(InventoryMoves, DropKeepsTheItemsWhenThereIsNoDropKind) {
  bag({{127, 9, 3}});
  Drop(p, 0, 0, 0);  // nothing registered as o_blockitem_drop
  EXPECT_EQ(p.cCnt[0], 3);
}

}  // namespace
