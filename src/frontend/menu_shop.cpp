/*
 * Turns coins in the bag into goods: a press on a grid cell stores its offer in the controller and
 * opens the pop-up, whose Buy button exchanges coins for that item. Trades are tried on a copy of
 * the panels and written back once everything has fitted, so a refused one costs nothing. The
 * pop-up recounts the coins on each call, because a trade can change their cell. playMenuPop and
 * at decide which layer listens: the grid answers while both are 0, the pop-up's buttons while
 * playMenuPop is 1.
 */
#include "frontend/menu_shop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/services.h"
#include "frontend/menu_play.h"
#include "frontend/o_menu.h"
#include "frontend/play_art.h"
#include "frontend/settings_widgets.h"
#include "frontend/shop_art.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "screens/screen_art.h"

// The index is row * 5 + column, and the line breaks here do not follow the grid's rows: index 7,
// the 500-coin weapon, stands in the second row, third column. Inserting an offer shifts all the
// later ones.
const std::array<ShopOffer, kShopColumns * kShopRows - 1> kShopOffers = {{
    {kSheetWeapons, 5, 100}, {kSheetWeapons, 6, 150}, {kSheetWeapons, 7, 600}, {kSheetWeapons, 8, 800},
    {kSheetArrows, 6, 3},    {kSheetWeapons, 14, 200}, {kSheetWeapons, 15, 250}, {kSheetWeapons, 16, 500},
    {kSheetWeapons, 17, 900}, {kSheetArrows, 7, 7},    {kSheetWeapons, 23, 400}, {kSheetWeapons, 24, 500},
    {kSheetWeapons, 25, 700}, {kSheetWeapons, 26, 1000}, {kSheetArrows, 8, 10},  {kSheetArmor, 6, 300},
    {kSheetArmor, 7, 350},   {kSheetArmor, 8, 800},    {kSheetArmor, 16, 800},  {kSheetArmor, 17, 1000},
    {kSheetArmor, 24, 400},  {kSheetArmor, 25, 700},   {kSheetArmor, 26, 900},  {kSheetArmor, 35, 600},
}};

namespace {

// Design units from the panel's middle; the grid's rows spread by the Shop weight.
constexpr std::array<double, kShopColumns> kGridX = {-80, 10, 100, 190, 280};
// Multiplied by the tab's weight: at weight 0.5 the top row stands at -90, at 0 all rows meet in
// the middle.
constexpr std::array<double, kShopRows> kGridY = {-180, -90, 0, 90, 180};
constexpr double kCellHalf = 44, kCellFrameScale = 2.6, kCellIconScale = 1.1;

// The pop-up, from its middle.
constexpr double kPopSlide = 100;
constexpr double kCoinRowY = -110, kNeedX = -100, kNeedY = -50, kItemX = 100, kItemY = -60;
constexpr double kButtonY = 95, kBuyX = 100, kAdvertX = -100, kButtonScale = 2.6;
// With centres at -100 and 100, the hit areas end 22 units short of the middle on each side, so
// one press cannot hit both buttons.
constexpr double kButtonHalfW = 78, kButtonHalfH = 39;
// OMenu::step takes 0.05 off timewait, so a wait of 30 needs about 590 steps to fall below 0.5.
constexpr double kAdvertWait = 0.5, kRewardBonus = 10, kRewardWait = 30;
constexpr double kLive = 0.4;

constexpr eng::Colour kDark = eng::rgb(40, 40, 40);
constexpr eng::Colour kGold = eng::rgb(255, 220, 90);

void almaz() { eng::play(kSndAlmaz, 2, false); }

// Saturates rather than wraps: a stack larger than an int holds still counts as INT_MAX coins.
int clamp_int(ItemCount n) { return int(std::clamp<ItemCount>(n, INT_MIN, INT_MAX)); }

void coin_icon(double x, double y, double scale, double alpha) {
  draw_icon(kGoldCoin.spr, kGoldCoin.img, x, y, scale, eng::kWhite, alpha);
}

// A small button body with its label; dark text on the light body.
void pop_button(double x, double y, const std::string& label, double alpha, double label_dy = 0) {
  const double d = global.dScale;
  eng::gfx().draw_sprite_ext(kSprPopCraftMini, 0, x, y, kButtonScale * d, kButtonScale * d, 0, eng::kWhite, alpha);
  draw_shadow_text(x, y + label_dy * d, label, 1.3 * d, kDark, alpha, eng::kWhite, 1);
}

}  // namespace

// Goes on after a match, so the last stack wins, and passes over stacks with a count of 0.
int coin_cell(const BagCells& bag) {
  int found = -1;
  const int last = std::clamp(bag.cell, 0, kBagUsed);
  for (int i = 0; i <= last; ++i)
    if (bag.cSpr[size_t(i)] == kGoldCoin.spr && bag.cImg[size_t(i)] == kGoldCoin.img && bag.cCnt[size_t(i)] > 0)
      found = i;
  return found;
}

// Takes before it adds, so that a cell emptied by the payment can receive the goods. For a
// controller, the write-back replaces just its InventoryPanels part.
bool bag_trade(InventoryPanels& panels, int from, ItemCount take, int spr, int img, ItemCount cnt) {
  // The index is tested before it is used. A negative take would increase the stack, so it is
  // refused as well.
  if (from < 0 || from >= kBagUsed || take < 0 || panels.cCnt[size_t(from)] < take) return false;
  InventoryPanels trial = panels;
  // A nonzero norecalc after the addition means that it did not fit. It is zeroed first so that an
  // older value cannot be mistaken for this result, and the caller's value is put back on success.
  trial.norecalc = 0;
  trial.cCnt[size_t(from)] -= take;
  if (trial.cCnt[size_t(from)] < 1) {
    clear_cell(bag_panel(trial), from);
    RecalculateInventory(trial, from);
  }
  AddToInventory(trial, spr, img, cnt);
  if (trial.norecalc != 0) return false;
  trial.norecalc = panels.norecalc;
  panels = trial;
  return true;
}

// The items share one trial copy, so each finds the room left by those before it. The flag is read
// once, after the whole list; an empty list succeeds.
bool add_all_or_nothing(InventoryPanels& panels, std::initializer_list<ItemStack> items) {
  InventoryPanels trial = panels;
  trial.norecalc = 0;
  for (const ItemStack& s : items) AddToInventory(trial, s.spr, s.img, s.cnt);
  if (trial.norecalc != 0) return false;
  trial.norecalc = panels.norecalc;
  panels = trial;
  return true;
}

// Each match overwrites the one before: stacks of 40 and then 70 coins give Coin 70, not 110. pI
// stays 0 without coins, so by itself it does not tell an empty purse from coins in cell 0.
void count_coins(OMenu& m) {
  global.Coin = 0;
  m.pI = 0;
  m.pCnt = 0;
  const int last = std::clamp(m.cell, 0, kBagUsed);
  for (int i = 0; i <= last; ++i) {
    if (m.cSpr[size_t(i)] == kGoldCoin.spr && m.cImg[size_t(i)] == kGoldCoin.img) {
      global.Coin = clamp_int(m.cCnt[size_t(i)]);
      m.pI = i;
    }
    if (m.cSpr[size_t(i)] == m.eSpr && m.cImg[size_t(i)] == m.eImg) m.pCnt = m.cCnt[size_t(i)];
  }
}

// Takes x and y in screen pixels, already scaled. Opening the pop-up makes `live` false for the
// cells handled later in the same pass, so one press chooses one offer. The price is not compared
// with the coins here; shop_buy does that.
void MenuShopButton(OMenu& m, double x, double y, int spr, int img, ItemCount price) {
  const double d = global.dScale, alpha = std::clamp(m.initMenuModeA * tab_weights(m.playMenuModeA).shop, 0.0, 1.0);
  const bool live = m.skinMode == 0 && m.initMenuModeA > kLive && m.playMenuModeA > kLive && m.playMenuMode == 3 &&
                    m.playMenuPop == 0 && m.at == 0;
  bool chosen = false;
  if (live && menu_press(x, y, kCellHalf * d, kCellHalf * d)) {
    m.eSpr = spr;
    m.eImg = img;
    m.ePrice = price;
    m.playMenuPop = 1;
    menu_click();
    chosen = true;
  }
  if (alpha <= 0) return;
  eng::Gfx& g = eng::gfx();
  // `chosen` is local to the call, so the frame is turned over just for the frame of the press.
  g.draw_sprite_ext(kSprCrafting, 0, x, y, kCellFrameScale * d, kCellFrameScale * d, chosen ? 180 : 0, eng::kWhite,
                    alpha);
  draw_icon(spr, img, x, y, kCellIconScale * d, eng::kWhite, alpha);
}

void menu_shop_tab(OMenu& m, double cx, double cy, double w) {
  const double d = global.dScale;
  for (int r = 0; r < kShopRows; ++r)
    for (int c = 0; c < kShopColumns; ++c) {
      // The last place gives 4 * 5 + 4 = 24, one past the offers, and so falls through to the
      // inventory button.
      const size_t k = size_t(r * kShopColumns + c);
      const double x = cx + kGridX[size_t(c)] * d, y = cy + kGridY[size_t(r)] * w * d;
      if (k < kShopOffers.size()) {
        MenuShopButton(m, x, y, kShopOffers[k].spr, kShopOffers[k].img, kShopOffers[k].price);
        continue;
      }
      // The inventory button in the last place.
      const double alpha = std::clamp(m.initMenuModeA * w, 0.0, 1.0);
      if (alpha > 0) {
        eng::gfx().draw_sprite_ext(kSprShopButtons, kShopButtonInventory, x, y, 1.3 * d, 1.3 * d, 0, eng::kWhite,
                                   alpha);
      }
      if (m.skinMode == 0 && m.at == 0 && m.loadPop == 0 && m.playMenuPop == 0 && m.initMenuMode > 0 &&
          m.playMenuMode == 3 && menu_press(x, y, kCellHalf * d, kCellHalf * d)) {
        menu_click();
        m.at = 1;
      }
    }
}

// Pays from a single stack. With a full bag and no stack to join, exactly 600 coins buy a 600-coin
// item, because the coin cell is freed; 650 coins are refused, because 50 stay in it.
bool shop_buy(OMenu& m) {
  count_coins(m);
  const int from = coin_cell(m);
  if (from < 0 || m.ePrice < 1 || global.Coin < m.ePrice) return false;
  if (!bag_trade(m, from, m.ePrice, m.eSpr, m.eImg, 1)) return false;
  almaz();
  count_coins(m);
  return true;
}

bool advert_reward(OMenu& m) {
  if (m.adsCount <= 0 || m.timewait >= kAdvertWait || eng::services().ad_status() != "Ready") return false;
  eng::services().ad_show();
  // The bonus is clamped before rounding, so the conversion stays in range and a negative bonus
  // adds no coins.
  AddToInventory(m, kGoldCoin.spr, kGoldCoin.img, ItemCount(std::llround(std::clamp(m.timebonus, 0.0, 1e15))));
  m.timebonus = kRewardBonus;
  m.timewait = kRewardWait;
  menu_click();
  almaz();
  count_coins(m);
  return true;
}

// Counts before the early return, so Coin, pI and pCnt are refreshed even while the pop-up is
// closed.
void MenuPlayPop(OMenu& m) {
  count_coins(m);
  const double al = m.playMenuPopA;
  if (al < 0.001) return;
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale;
  // Slides in from the left as it fades in: at al 0.5 it stands 50 pixels short of the middle.
  const double cx = W / 2 - kPopSlide * (1 - al), cy = H / 2;
  // Testing playMenuPop as well as the opacity stops the buttons as soon as closing begins, while
  // the pop-up is still fading.
  const bool live = al > kLive && m.playMenuPop == 1 && m.at == 0;

  menu_darken(0.85 * al);
  g.draw_sprite_ext(kSprShopPop, 0, cx, cy, d, d, 0, eng::kWhite, al);

  coin_icon(cx - 30 * d, cy + kCoinRowY * d, d, al);
  draw_shadow_text(cx + 30 * d, cy + kCoinRowY * d, std::to_string(global.Coin), 1.6 * d, kGold, al);
  draw_shadow_text(cx + kNeedX * d, cy + kNeedY * d, "Need", 1.4 * d, eng::kWhite, al);
  coin_icon(cx + (kNeedX - 30) * d, cy + (kNeedY + 55) * d, d, al);
  draw_shadow_text(cx + (kNeedX + 25) * d, cy + (kNeedY + 55) * d, std::to_string(m.ePrice), 1.4 * d, eng::kWhite, al);
  // An eSpr of 0 is the controller's starting value, with no item chosen yet.
  if (m.eSpr != 0) {
    draw_shadow_text(cx + kItemX * d, cy + kItemY * d, m.tables.oName(m.eSpr, m.eImg), 1.1 * d, eng::kWhite, al);
    const double iy = cy + (kItemY + 60) * d;
    g.draw_sprite_ext(kSprCrafting, 0, cx + kItemX * d, iy, 2 * d, 2 * d, 0, eng::kWhite, al);
    draw_icon(m.eSpr, m.eImg, cx + kItemX * d, iy, d, eng::kWhite, al);
    if (m.pCnt > 0) draw_shadow_text(cx + (kItemX + 22) * d, iy + 22 * d, std::to_string(m.pCnt), d, eng::kWhite, al);
  }

  // Buy.
  const double bx = cx + kBuyX * d, by = cy + kButtonY * d;
  const bool can_buy = global.Coin >= m.ePrice && m.ePrice > 0;
  pop_button(bx, by, "Buy", can_buy ? al : al / 2);
  if (live && can_buy && menu_press(bx, by, kButtonHalfW * d, kButtonHalfH * d)) shop_buy(m);

  // The advert reward.
  const double ax = cx + kAdvertX * d;
  // Three looks: a dimmed countdown while waiting, a dimmed offer while no advert is ready, and
  // the full offer when a press would count.
  const bool waiting = m.adsCount <= 0 || m.timewait >= kAdvertWait;
  const bool ad_live = !waiting && eng::services().ad_status() == "Ready";
  if (waiting) {
    std::string wait = "Wait#";
    wait += std::to_string(std::llround(std::clamp(m.timewait, -1e9, 1e9)));
    pop_button(ax, by, wait, al / 2);
  } else {
    pop_button(ax, by, "See ADS", ad_live ? al : al / 2, -12);
    std::string bonus = "+";
    bonus += std::to_string(std::llround(std::clamp(m.timebonus, -1e9, 1e9)));
    draw_shadow_text(ax - 10 * d, by + 20 * d, bonus, d, kDark, ad_live ? al : al / 2, eng::kWhite, 1);
    coin_icon(ax + 25 * d, by + 20 * d, 0.4 * d, ad_live ? al : al / 2);
  }
  if (live && ad_live && menu_press(ax, by, kButtonHalfW * d, kButtonHalfH * d)) advert_reward(m);

  const GuiPointer p = gui_pointer();
  // A press on the very edge counts as outside. The opacity test keeps the press that opened the
  // pop-up from closing it again, since the fade has barely begun then.
  if (p.pressed && al > kLive &&
      (std::abs(p.x - cx) >= kShopPopW / 2.0 * d || std::abs(p.y - cy) >= kShopPopH / 2.0 * d)) {
    take_tap();
    m.playMenuPop = 0;
  }
}
