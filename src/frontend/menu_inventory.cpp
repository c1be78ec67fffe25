/*
 * Runs the inventory screen of the menu: it places the shared item widgets around the screen
 * centre and adds a close button and a sell button. MenuPlayInventory first sets the context the
 * widgets read, then draws and answers everything in one pass while atm is above zero. The sell
 * button shows what sale_price returns and hands a press to sell_selected, which asks for the
 * price again and passes the whole exchange to bag_trade. Closing just sets at to 0; the screen
 * then fades as atm follows.
 */
#include "frontend/menu_inventory.h"

#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "frontend/menu_play.h"
#include "frontend/menu_shop.h"
#include "frontend/o_menu.h"
#include "frontend/settings_widgets.h"
#include "frontend/shop_art.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_moves.h"
#include "items/inventory_widgets.h"
#include "screens/screen_art.h"

namespace {

// Thousandths of the window width from the screen centre.
struct Place {
  double dx, dy;
};
constexpr int kBagRows = 4, kBagColumns = 8;
constexpr double kBagLeft = -180, kBagTop = -210, kBagPitch = 60;
constexpr Place kQuiverMove{315, -210}, kQuiver{390, -210};
constexpr Place kWearMoves[] = {{315, -90}, {315, -30}};                          // TexDrawMoveHero 0, 1
constexpr Place kArmourSlots[] = {{390, -90}, {390, -30}, {390, 30}, {390, 90}};  // TexDrawHero 0-3
constexpr Place kPanelMoves[] = {{-64, 45}, {64, 45}};                            // TexDrawMove 2, 3
constexpr int kFirstPanelMove = 2;
constexpr Place kItemName{220, 15}, kSell{220, 140}, kClose{-400, 140};
constexpr double kSellHalf = 40, kCloseHalf = 54;
// The hotbar, in design units from the bottom centre.
constexpr double kHotbarPitch = 96, kHotbarUp = 70, kHotbarDrop = 120;

constexpr eng::Colour kRedCoin = eng::rgb(255, 90, 80);
constexpr eng::Colour kGold = eng::rgb(255, 220, 90);

bool one_item(const BagCells& bag) { return bag.cellMode == 1; }

}  // namespace

ItemCount sale_price(const BagCells& bag, const ItemTables& tables) {
  if (bag.cCell < 0 || bag.cCell >= kBagUsed) return -1;
  const size_t i = size_t(bag.cCell);
  if (bag.cCnt[i] < 1) return -1;
  const ItemCount each = tables.oPrice(bag.cSpr[i], bag.cImg[i]);
  if (each == kNotForSale || each < 0) return -1;
  if (one_item(bag)) return each;
  // A zero price is split off first because it would divide by zero. The count is then capped so
  // that the product cannot pass INT64_MAX: 64 items at 5 give 320, while an enormous stack sells
  // for the largest multiple of the price that fits.
  return each == 0 ? 0 : std::min(bag.cCnt[i], INT64_MAX / each) * each;
}

bool sell_selected(InventoryPanels& panels, const ItemTables& tables) {
  const ItemCount price = sale_price(panels, tables);
  // Only a negative price stops the sale here; a price of 0 still goes on to bag_trade.
  if (price < 0) return false;
  const int from = panels.cCell;
  const ItemCount take = one_item(panels) ? 1 : panels.cCnt[size_t(from)];
  return bag_trade(panels, from, take, kGoldCoin.spr, kGoldCoin.img, price);
}

void MenuPlayInventoryClose(OMenu& m, double dx, double dy) {
  const double w = m.scr_scale, a = m.atm;
  const double x = m.screenw / 2 + dx, y = m.screenh / 2 + dy;
  const GuiPointer p = gui_pointer();
  const bool inside = in_box(p, x, y, kCloseHalf * w);
  eng::gfx().draw_sprite_ext(kSprShopButtons, kShopButtonClose, x, y, 1.3 * w, 1.3 * w, 0, eng::kWhite,
                             inside && p.held ? a / 2 : a);
  // Closing acts on release, so the button can dim while held. The test of at ignores a release
  // that comes while the screen is already fading out.
  if (p.released && inside && m.playMenuMode == 3 && m.at == 1) {
    take_tap();
    count_coins(m);
    menu_click();
    m.at = 0;
  }
}

void MenuPlayInventorySell(OMenu& m, double dx, double dy) {
  eng::Gfx& g = eng::gfx();
  const double w = m.scr_scale, a = m.atm;
  const double x = m.screenw / 2 + dx, y = m.screenh / 2 + dy;
  draw_shadow_text(x, y - 60 * w, "Sell", 1.2 * w, eng::kWhite, a);
  const ItemCount price = sale_price(m, m.tables);
  // sale_price gives -1 both for an empty cell and for an item that cannot be sold, so emptiness
  // is tested separately: the first shows a faded 0, the second a red coin.
  const bool empty = m.cCell < 0 || m.cCell >= kBagUsed || m.cCnt[size_t(m.cCell)] < 1;
  g.draw_sprite_ext(kSprShopButtons, kShopButtonSell, x, y, 1.6 * w, 1.6 * w, 0, eng::kWhite, price < 0 ? a / 2 : a);
  const double tx = x + 90 * w;
  if (empty) {
    draw_shadow_text(tx, y, "0", 1.2 * w, eng::kWhite, a / 2);
    draw_icon(kGoldCoin.spr, kGoldCoin.img, tx + 45 * w, y, 0.6 * w, eng::kWhite, a / 2);
  } else if (price < 0) {
    draw_icon(kGoldCoin.spr, kGoldCoin.img, tx, y, 0.6 * w, kRedCoin, a / 2);
  } else {
    const std::string text = "+ " + std::to_string(price);
    draw_shadow_text(tx, y, text, 1.2 * w, kGold, a);
    // The coin is moved right by the length of the text: "+ 320" has 5 characters, which puts it
    // 70 units after tx.
    draw_icon(kGoldCoin.spr, kGoldCoin.img, tx + (20 + 10 * double(text.size())) * w, y, 0.6 * w, eng::kWhite, a);
  }
  if (price < 0 || m.at != 1) return;
  const GuiPointer p = gui_pointer();
  if (!p.pressed || !in_box(p, x, y, kSellHalf * w)) return;
  take_tap();
  // The tap is used up even when the trade is refused, but the sounds play only after a sale.
  if (!sell_selected(m, m.tables)) return;
  eng::play(kSndAlmaz, 2, false);
  menu_click();
}

void MenuPlayInventory(OMenu& m) {
  const double W = m.screenw, H = m.screenh, d = global.dScale;
  // Set before the opacity test below, so the widgets' context is current even on frames that draw
  // nothing.
  m.mapShow = 0;
  m.alTelect = m.atm;
  m.alTelectModeAlpha = 1 - m.atm;
  m.scr_scale = W / 1000;
  global.Armor = 0;
  if (m.atm < 0.001) return;
  const double w = m.scr_scale;
  menu_darken(0.9 * m.atm);

  MenuPlayInventoryClose(m, kClose.dx * w, kClose.dy * w);
  // Cells are numbered row by row: row 2, column 3 is cell 19, at -180 + 3 * 60 = 0 across and
  // -210 + 2 * 60 = -90 down.
  for (int r = 0; r < kBagRows; ++r)
    for (int c = 0; c < kBagColumns; ++c)
      TexDraw(m, (kBagLeft + kBagPitch * c) * w, (kBagTop + kBagPitch * r) * w, kBagColumns * r + c);
  TexDrawMoveArrows(m, kQuiverMove.dx * w, kQuiverMove.dy * w);
  TexDrawArrows(m, kQuiver.dx * w, kQuiver.dy * w, 0);
  for (int k = 0; k < 2; ++k) TexDrawMoveHero(m, kWearMoves[k].dx * w, kWearMoves[k].dy * w, k);
  for (int s = 0; s < kArmorUsed; ++s) TexDrawHero(m, kArmourSlots[s].dx * w, kArmourSlots[s].dy * w, s);
  for (int k = 0; k < 2; ++k) TexDrawMove(m, kPanelMoves[k].dx * w, kPanelMoves[k].dy * w, kFirstPanelMove + k);
  // The row is centred by taking half its total width off each place. It rises with atm, from 50
  // units below the bottom edge at 0 to 70 above it at 1.
  for (int k = 0; k < kHotbarUsed; ++k)
    TexDrawUsefull(m, m.tables, (kHotbarPitch * k - kHotbarPitch * (kHotbarUsed - 1) / 2) * d,
                   (-kHotbarUp + kHotbarDrop * (1 - m.atm)) * d, k);

  // Read after the widgets have run, so a selection they change this frame is the one named and
  // priced below.
  const int sel = m.cCell;
  if (sel >= 0 && sel < kBagUsed && m.cCnt[size_t(sel)] > 0)
    draw_shadow_text(W / 2 + kItemName.dx * w - (1 - m.atm) * 100, H / 2 + kItemName.dy * w,
                     m.tables.oName(m.cSpr[size_t(sel)], m.cImg[size_t(sel)]), w, eng::kWhite, m.atm);
  MenuPlayInventorySell(m, kSell.dx * w, kSell.dy * w);
}
