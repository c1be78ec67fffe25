// The shop's trades on bag fixtures, and the Shop tab, the buy pop-up and the menu inventory driven
// by scripted taps at their places at rest.
#include "frontend/menu_shop.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frontend/menu_inventory.h"
#include "global.h"
#include "menu_fixture.h"

namespace {

using menu_test::H;
using menu_test::W;

// Sheet, picture and count. Offers and count_of go by sheet and picture alone, so the count of one
// matters just where a constant is put into a bag.
constexpr ItemStack kWood{kSheetBlocks, 18, 1};
constexpr ItemStack kGrass{kSheetBlocks, 0, 1};
constexpr ItemStack kSoul{kSheetItems, 54, 1};
constexpr ItemStack kArrowRuby{kSheetArrows, 6, 1};
constexpr ItemStack kPickRuby{kSheetWeapons, 6, 1};
constexpr ItemStack kFiller{kSheetBlocks, 1, 1};  // Stone

// A bag of these cells in order (the rest empty), the hotbar holding `hotbar`.
struct Bag {
  std::vector<ItemStack> cells;
  std::vector<ItemStack> hotbar = {};
};
// The assignment through the base class resets the inventory part alone, so the menu's price
// tables and other state stay. Cells are packed from 0 without gaps, and m.cell and m.uell end up
// as the numbers of cells in use.
void fill(OMenu& m, const Bag& b) {
  static_cast<InventoryPanels&>(m) = InventoryPanels{};
  for (const ItemStack& s : b.cells) {
    const size_t i = size_t(m.cell++);
    m.cSpr[i] = s.spr, m.cImg[i] = s.img, m.cCnt[i] = s.cnt;
  }
  for (const ItemStack& s : b.hotbar) {
    const size_t i = size_t(m.uell++);
    m.uSpr[i] = s.spr, m.uImg[i] = s.img, m.uCnt[i] = s.cnt;
  }
}
// Stacks of five Stone come first, so a single stack passed in lands in cell kBagUsed - 1, which
// the selling cases select. `last` must not be longer than kBagUsed, or the unsigned subtraction
// wraps.
std::vector<ItemStack> full_bag_with(std::vector<ItemStack> last) {
  std::vector<ItemStack> cells(size_t(kBagUsed) - last.size(), ItemStack{kFiller.spr, kFiller.img, 5});
  cells.insert(cells.end(), last.begin(), last.end());
  return cells;
}
// Adds up the bag's cells over its whole length, not just the first m.cell; the hotbar is left
// out.
ItemCount count_of(const OMenu& m, const ItemStack& s) {
  ItemCount n = 0;
  for (int i = 0; i < kBagUsed; ++i)
    if (m.cSpr[size_t(i)] == s.spr && m.cImg[size_t(i)] == s.img) n += m.cCnt[size_t(i)];
  return n;
}
ItemStack coins(ItemCount n) { return {kGoldCoin.spr, kGoldCoin.img, n}; }

class Trades : public ::testing::Test {
 protected:
  // Selling reads its amounts from these tables, so they are filled before any trade. The menu is
  // a bare object here, with no room running.
  void SetUp() override {
    SetNames(m.tables);
    SetPrices(m.tables);
  }
  OMenu m;
};

// Buying one item of `offer` from the bag, and selling the selected cell.
struct BuyCase {
  const char* name;
  Bag bag;
  ItemStack offer;
  ItemCount price;
  bool bought;
  ItemCount coins_after, item_after;
  int cells_after;
};

TEST_F(Trades, BuyingTakesTheLastCoinStackAndAddsOneItemWhenItFits) {
  // An exact payment empties the coin cell, and the item moves into it even in a full bag. With
  // 200 coins, 50 would stay in that cell and leave no room, so the purchase is refused and
  // nothing is taken. In the fifth case the 3 coins at the end pay and the 1000 stay whole. In the
  // last, 4 arrows become 5 in their own cell and 10 coins become 7.
  const BuyCase cases[] = {
      {"exact payment into a full bag", {full_bag_with({coins(150)})}, kPickRuby, 150, true, 0, 1, kBagUsed},
      {"a full bag with coins left", {full_bag_with({coins(200)})}, kPickRuby, 150, false, 200, 0, kBagUsed},
      {"coins only in the hotbar", {{kWood}, {coins(500)}}, kPickRuby, 150, false, 0, 0, 1},
      {"one short", {{coins(149)}}, kPickRuby, 150, false, 149, 0, 1},
      {"the last coin stack pays", {{coins(1000), kWood, coins(3)}}, kArrowRuby, 3, true, 1000, 1, 3},
      {"arrows stack", {{ItemStack{kArrowRuby.spr, kArrowRuby.img, 4}, coins(10)}}, kArrowRuby, 3, true, 7, 5, 2},
  };
  for (const BuyCase& c : cases) {
    fill(m, c.bag);
    m.eSpr = c.offer.spr, m.eImg = c.offer.img, m.ePrice = c.price;
    EXPECT_EQ(shop_buy(m), c.bought) << c.name;
    // global.Coin is a stored total, so it has to be counted afresh from the bag before it is
    // compared.
    count_coins(m);
    EXPECT_EQ(global.Coin, c.coins_after) << c.name;
    EXPECT_EQ(count_of(m, c.offer), c.item_after) << c.name;
    EXPECT_EQ(m.cell, c.cells_after) << c.name;
  }
}

TEST_F(Trades, HotbarCoinsDoNotCount) {
  fill(m, {{kWood}, {coins(500)}});
  count_coins(m);
  EXPECT_EQ(global.Coin, 0);
  EXPECT_EQ(m.pI, 0);
}

// Mode 0 sells the whole selected stack and mode 1 a single item. A price of 0 is still a sale,
// unlike -1.
struct SellCase {
  const char* name;
  Bag bag;
  int selected, mode;
  ItemCount price;  // -1: not for sale
  bool sold;
  ItemCount coins_after;
  int cells_after;
};

TEST_F(Trades, SellingPaysTheStackOrOneItemWhenTheCoinsFit) {
  // The price comes from the table so that the cases hold for any amount above zero; at zero, no
  // coins would need a place and the full-bag refusal would test nothing.
  const ItemCount wood_each = m.tables.oPrice(kWood.spr, kWood.img);
  ASSERT_GT(wood_each, 0);
  // Five Wood sold by one leave four and a new coin stack, so two cells. In a full bag a lone Wood
  // frees its cell for the coins, but one taken from three leaves two behind, and the coins have
  // neither a free cell nor a stack to join: the sale is refused.
  const SellCase cases[] = {
      {"the coin stack", {{coins(50), ItemStack{kWood.spr, kWood.img, 2}}}, 0, 0, 50, true, 50, 2},
      {"grass gives nothing, yet goes", {{ItemStack{kGrass.spr, kGrass.img, 9}}}, 0, 0, 0, true, 0, 0},
      {"a soul", {{kSoul}}, 0, 0, -1, false, 0, 1},
      {"one item after a hold", {{ItemStack{kWood.spr, kWood.img, 5}}}, 0, 1, wood_each, true, wood_each, 2},
      {"an empty cell", {{coins(5)}}, 3, 0, -1, false, 5, 1},
      {"a full bag, the sold cell empties", {full_bag_with({kWood})}, kBagUsed - 1, 0, wood_each, true, wood_each,
       kBagUsed},
      {"a full bag, one of a stack", {full_bag_with({ItemStack{kWood.spr, kWood.img, 3}})}, kBagUsed - 1, 1, wood_each,
       false, 0, kBagUsed},
  };
  for (const SellCase& c : cases) {
    fill(m, c.bag);
    m.cCell = c.selected, m.cellMode = c.mode;
    // Asked before the sale, because selling changes the very stack that is being priced.
    EXPECT_EQ(sale_price(m, m.tables), c.price) << c.name;
    EXPECT_EQ(sell_selected(m, m.tables), c.sold) << c.name;
    count_coins(m);
    EXPECT_EQ(global.Coin, c.coins_after) << c.name;
    EXPECT_EQ(m.cell, c.cells_after) << c.name;
    EXPECT_EQ(m.cCell, c.selected) << c.name;  // the selection stays
    // A stack sold out must not stay behind as an empty cell among those counted by m.cell.
    for (int i = 0; i < m.cell; ++i) EXPECT_GT(m.cCnt[size_t(i)], 0) << c.name << " cell " << i;
  }
}

TEST(ShopTable, OffersTheTwentyFourItemsAtTheirPrices) {
  ItemTables t;
  SetNames(t);
  ASSERT_EQ(kShopOffers.size(), 24u);
  EXPECT_EQ(t.oName(kShopOffers[1].spr, kShopOffers[1].img), "Pickaxe Ruby");
  EXPECT_EQ(kShopOffers[1].price, 150);
  EXPECT_EQ(t.oName(kShopOffers[14].spr, kShopOffers[14].img), "Arrow Obsidian");
  EXPECT_EQ(t.oName(kShopOffers[23].spr, kShopOffers[23].img), "Boots Obsidian");
  EXPECT_EQ(kShopOffers[23].price, 600);
}

// The shop on the play panel at rest.
class Shop : public menu_test::Menu {
 protected:
  static constexpr double kShopTabY = H / 2 + 70;
  // Five by five gives 25 places; the last, column 4 in row 4, is the inventory button, which
  // leaves 24 for the offers.
  static double cell_x(int c) { return W / 2 + std::array<double, 5>{-80, 10, 100, 190, 280}[size_t(c)]; }
  static double cell_y(int r) { return H / 2 + std::array<double, 5>{-180, -90, 0, 90, 180}[size_t(r)]; }
  static constexpr double kBuyX = W / 2 + 100, kAdvertX = W / 2 - 100, kButtonY = H / 2 + 95;
  // The menu inventory at rest (thousandths of the width, 1.28 pixels each).
  static constexpr double kSellX = W / 2 + 220 * 1.28, kSellY = H / 2 + 140 * 1.28;
  static constexpr double kCloseX = W / 2 - 400 * 1.28, kCloseY = H / 2 + 140 * 1.28;
  // Cells lie 60 thousandths or 76.8 pixels apart; column 1 in row 0 comes to 486.4 by 91.2.
  static double bag_x(int c) { return W / 2 + (-180 + 60 * c) * 1.28; }
  static double bag_y(int r) { return H / 2 + (-210 + 60 * r) * 1.28; }

  // The bag is filled after the room is entered, since menu() needs the object that the room
  // creates.
  void open_shop(const Bag& b) {
    enter("room_menu");
    fill(menu(), b);
    frames(60);
    tap(W / 2, H / 2);
    frames(60);
    tap(kTabX, kShopTabY);
    frames(20);
  }
};

TEST_F(Shop, ACellOpensThePopUpAndBuyPaysUntilTheCoinsRunOut) {
  open_shop({{coins(320)}});
  tap(cell_x(1), cell_y(0));  // Pickaxe Ruby
  EXPECT_EQ(menu().playMenuPop, 1);
  EXPECT_EQ(menu().ePrice, 150);
  frames(20);
  // 320 - 150 - 150 leaves 20, so the first two presses buy and the third can't.
  tap(kBuyX, kButtonY);
  tap(kBuyX, kButtonY);
  tap(kBuyX, kButtonY);  // 20 coins left: dimmed, nothing
  count_coins(menu());
  EXPECT_EQ(global.Coin, 20);
  EXPECT_EQ(menu().pCnt, 2);
  EXPECT_EQ(count_of(menu(), kPickRuby), 2);
  EXPECT_EQ(menu().playMenuPop, 1);  // stays open across purchases
  // A press beside the pop-up on a tab only closes it.
  tap(kTabX, kNewTabY);
  EXPECT_EQ(menu().playMenuPop, 0);
  // Still the Shop tab: the press was used up by closing the pop-up and did not reach New.
  EXPECT_EQ(menu().playMenuMode, 3);
}

TEST_F(Shop, TheAdvertButtonPaysOnlyAfterAnAdvertCouldShow) {
  open_shop({{coins(1)}});
  tap(cell_x(0), cell_y(0));
  frames(20);
  tap(kAdvertX, kButtonY);  // desktop: "Not Ready", dimmed
  count_coins(menu());
  EXPECT_EQ(global.Coin, 1);
  eng::services().script_ad_status("Ready");
  tap(kAdvertX, kButtonY);
  count_coins(menu());
  EXPECT_EQ(global.Coin, 6);  // the first reward of a visit is 5
  EXPECT_EQ(menu().timebonus, 10);
  // Back about 590 steps later ("Wait#" meanwhile).
  frames(578);
  // Counted from the press that paid, this press comes 580 frames later and is refused; the next
  // one comes at 594 and pays 10, which takes 6 to 16.
  tap(kAdvertX, kButtonY);
  count_coins(menu());
  EXPECT_EQ(global.Coin, 6);
  frames(12);
  tap(kAdvertX, kButtonY);
  count_coins(menu());
  EXPECT_EQ(global.Coin, 16);
}

TEST_F(Shop, TheMenuInventorySellsTheSelectionAndClosesOnRelease) {
  open_shop({{coins(50), ItemStack{kWood.spr, kWood.img, 4}}});
  tap(cell_x(4), cell_y(4));  // the inventory button
  EXPECT_EQ(menu().at, 1);
  frames(20);
  tap(cell_x(0), cell_y(0));  // the shop cells ignore presses while it is open
  EXPECT_EQ(menu().playMenuPop, 0);
  // A hold on the Wood selects one.
  eng::input().feed_pointer_down(0, bag_x(1), bag_y(0));
  // Twelve frames are long enough to count as a hold, which sets cellMode to 1 so that the sale
  // takes one Wood and leaves three.
  frames(12);
  eng::input().feed_pointer_up(0, bag_x(1), bag_y(0));
  frame();
  EXPECT_EQ(menu().cellMode, 1);
  tap(kSellX, kSellY);
  EXPECT_EQ(count_of(menu(), kWood), 3);
  EXPECT_EQ(count_of(menu(), kGoldCoin), 50 + menu().tables.oPrice(kWood.spr, kWood.img));
  tap(kCloseX, kCloseY);
  EXPECT_EQ(menu().at, 0);
  // Read without calling count_coins first: by the time the inventory has closed, the menu has
  // brought the total up to date itself.
  EXPECT_EQ(global.Coin, 50 + menu().tables.oPrice(kWood.spr, kWood.img));
}

}  // namespace
