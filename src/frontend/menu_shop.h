#pragma once
// The Shop tab of the play panel, its buy pop-up with the advert reward, and the bag trades the shop
// and the menu inventory share, all in the menu controller's context.
//
// The only currency is the Gold Coin in the bag: Coin is the count of the last bag cell (0 to `cell`)
// holding it, 0 when none does; coins in the hotbar, armour or quiver do not count. A trade takes
// from one bag cell and adds to the bag, and happens only when what it adds fits (onto a stack, into
// a free cell or into the cell the taking emptied); otherwise nothing changes. An emptied cell is
// cleared and the bag closed up, the selected cell kept. The advert reward is live only while the
// advert service reports "Ready" (an advert can be shown), `adsCount` is above 0 and `timewait`
// below 0.5.
#include <array>

#include "items/inventory.h"
#include "items/item_ref.h"
#include "items/recipes.h"

class OMenu;

inline constexpr ItemStack kGoldCoin{kSheetItems, 9, 1};

struct ShopOffer {
  int spr, img;
  ItemCount price;
};
inline constexpr int kShopColumns = 5, kShopRows = 5;
// Row by row; the last place holds the inventory button.
extern const std::array<ShopOffer, kShopColumns * kShopRows - 1> kShopOffers;

// The last bag cell (0 to `cell`) holding Gold Coins, or -1.
int coin_cell(const BagCells& bag);
// Takes `take` items from bag cell `from` and adds `cnt` of (spr, img); false and nothing changed when
// the cell holds fewer than `take` or the addition would not fit.
bool bag_trade(InventoryPanels& panels, int from, ItemCount take, int spr, int img, ItemCount cnt);
// Adds the items in order when all of them fit; false and nothing changed otherwise.
bool add_all_or_nothing(InventoryPanels& panels, std::initializer_list<ItemStack> items);

// Coin, pI and pCnt from the bag and the chosen item.
void count_coins(OMenu& m);
// The grid and the inventory button, at the panel's middle (cx, cy) with the Shop weight w.
void menu_shop_tab(OMenu& m, double cx, double cy, double w);
void MenuShopButton(OMenu& m, double x, double y, int spr, int img, ItemCount price);
// One purchase of the chosen item; false when the coins are short or it does not fit.
bool shop_buy(OMenu& m);
// The advert reward; false while the button is not live.
bool advert_reward(OMenu& m);
void MenuPlayPop(OMenu& m);
