/*
 * Builds a room holding a single controller that shows a filled inventory page. On creation the
 * controller loads the item tables and gives itself sample stacks, a selection and an armour
 * value; on every GUI pass it sets the scales and then runs the cell widgets and buttons with
 * itself as their owner. Taps therefore change its own panels, and the next pass draws the result.
 * Registration has to run before the room is entered.
 */
#include "items/inventory_room.h"

#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_moves.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "items/item_tables.h"
#include "kinds.h"

namespace {

constexpr int kRoomKind = 9110;  // a viewer of our own, outside the game's kind table

struct Stack {
  int spr, img;
  ItemCount cnt;
};

// A bag of every kind of item: blocks, materials, food, tools, arrows, armour, souls.
constexpr Stack kBag[kBagUsed] = {
    {kSheetBlocks, 0, 64}, {kSheetBlocks, 1, 37}, {kSheetBlocks, 2, 12}, {kSheetBlocks, 16, 120},
    {kSheetBlocks, 8, 9}, {kSheetBlocks, 6, 3}, {kSheetBlocks, 7, 2}, {kSheetBlocks, 41, 1}, {kSheetItems, 9, 2500},
    {kSheetItems, 23, 6}, {kSheetItems, 22, 14}, {kSheetItems, 34, 1}, {kSheetItems, 1, 18}, {kSheetItems, 2, 7},
    {kSheetItems, 0, 33}, {kSheetItems, 29, 1}, {kSheetWeapons, 2, 1}, {kSheetWeapons, 13, 1}, {kSheetWeapons, 25, 1},
    {kSheetWeapons, 28, 1}, {kSheetArrows, 9, 150}, {kSheetArrows, 0, 64}, {kSheetArmor, 8, 1}, {kSheetArmor, 14, 1},
    {kSheetArmor, 23, 1}, {kSheetArmorLite, 5, 2}, {kSheetItems, 54, 1}, {kSheetItems, 66, 1}, {kSheetItems, 36, 40},
    {kSheetItems, 37, 5}, {kSheetItems, 58, 3}, {kSheetBlocks, 13, 11},
};
constexpr Stack kHotbar[kHotbarUsed] = {
    {kSheetWeapons, 22, 1}, {kSheetWeapons, 7, 1}, {kSheetBlocks, 16, 64}, {kSheetBlocks, 10, 250},
    {kSheetItems, 25, 4}, {kSheetWeapons, 27, 1},
};

// Being both a game object and an inventory owner, it can be passed to the widgets as the panels'
// owner and to the Drop button as the player whose position is used.
class InventoryDemo : public GameObject, public InventoryOwner {
 public:
  void create() override {
    SetNames(tables_);
    SetPrices(tables_);
    for (const Stack& s : kBag) AddToInventory(*this, s.spr, s.img, s.cnt);
    for (int i = 0; i < kHotbarUsed; ++i) {
      uSpr[i] = kHotbar[i].spr, uImg[i] = kHotbar[i].img, uCnt[i] = kHotbar[i].cnt;
    }
    uell = kHotbarUsed;
    // Pants left empty.
    const Stack armour[] = {{kSheetArmor, 5, 1}, {kSheetArmor, 16, 1}, {0, 0, 0}, {kSheetArmorLite, 28, 1}};
    // The third entry has a count of 0, so slot 2 stays empty and the widget draws its silhouette
    // there.
    for (int i = 0; i < kArmorUsed; ++i) hSpr[i] = armour[i].spr, hImg[i] = armour[i].img, hCnt[i] = armour[i].cnt;
    aSpr[0] = kSheetArrows, aImg[0] = 2, aCnt[0] = 48;
    // Entry 9 of kBag is six Fried Beef, which is in the food table, so Eat is ready from the
    // start if the bag fills in table order.
    cCell = 9;
    uCell = 2;
    // Fully slid in, and above the 0.5 that the widgets require before they accept a tap.
    alTelect = 1;
    z = 100;
    // The badge rounds to a whole number, so this shows as 38.
    global.Armor = 37.6;
  }

  void draw_gui() override {
    eng::Gfx& g = eng::gfx();
    const double W = g.gui_width(), H = g.gui_height();
    // Both scales must be set before any widget runs, since sizes and hit boxes are computed from
    // them. A width of 1280 gives 1.28 here and 1 for dScale.
    scr_scale = W / 1000;
    global.dScale = W / 1280;
    g.draw_rect_colour(0, 0, W, H, eng::rgb(58, 74, 96), eng::rgb(58, 74, 96), eng::rgb(24, 28, 40),
                       eng::rgb(24, 28, 40));
    g.set_colour(eng::kBlack);
    g.set_alpha(0.35);
    const double s = scr_scale;
    g.draw_roundrect(W / 2 - 230 * s, H / 2 - 260 * s, W / 2 + 440 * s, H / 2 + 240 * s, 8 * s);
    // Alpha and colour are put back after the translucent backing panel, so that its 0.35 does not
    // carry over into later drawing.
    g.set_alpha(1);
    g.set_colour(eng::kWhite);
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Middle);

    // Shifts the page right as alTelectModeAlpha grows, while the same value fades the widgets.
    // The hotbar row is left out of the shift.
    const double tab = 150 * alTelectModeAlpha;
    // Eight cells to a row, four rows, 60 units apart. Cell 9 is column 1, row 1, at (-120, -150)
    // before scaling.
    for (int n = 0; n < kBagUsed; ++n)
      TexDraw(*this, (-180 + 60 * (n % 8) + tab) * s, (-210 + 60 * (n / 8)) * s, n);
    TexDrawMoveHero(*this, (315 + tab) * s, -90 * s, 0);
    TexDrawMoveHero(*this, (315 + tab) * s, -30 * s, 1);
    for (int n = 0; n < kArmorUsed; ++n) TexDrawHero(*this, (390 + tab) * s, (-90 + 60 * n) * s, n);
    TexDrawMove(*this, (-64 + tab) * s, 45 * s, 2);
    TexDrawMove(*this, (64 + tab) * s, 45 * s, 3);
    const double d = global.dScale;
    // k from -2 to 3 gives cells 0 to 5, with offsets from -240 to 240 in steps of 96, so the row
    // is centred on the screen.
    for (int k = -2; k <= 3; ++k)
      TexDrawUsefull(*this, tables_, (96 * k - 48) * d, -184 * d + 120 * d * (1 - alTelect), k + 2);
    TexDrawMoveArrows(*this, (315 + tab) * s, -210 * s);
    TexDrawArrows(*this, (390 + tab) * s, -210 * s, 0);
    // The selection is checked again because a button earlier in this pass may have just emptied
    // the cell.
    if (cCell >= 0 && cCell < kBagUsed && cCnt[cCell] > 0)
      g.draw_text_colour(W / 2 + (220 + tab) * s, H / 2 + 45 * s, tables_.oName(cSpr[cCell], cImg[cCell]), s, s,
                         eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite, alTelect);
    TexDrawUseDrop(*this, *this, (280 + tab) * s, 200 * s, 0);
    TexDrawUseDrop(*this, *this, (400 + tab) * s, 200 * s, 1);
    // The widgets rely on the centred alignment set above; it is returned to left and top for
    // whatever draws next.
    g.set_halign(eng::HAlign::Left);
    g.set_valign(eng::VAlign::Top);
  }

 private:
  ItemTables tables_;
};

}  // namespace

void register_inventory_room() {
  // The game registers the panel art and the drop kind itself; a test calling this alone gets them too.
  if (!eng::sprite_exists(kSprCrafting)) register_gui_art();
  if (!eng::kind_exists(o_blockitem_drop)) register_blockitem_drop();
  // The kind is registered ahead of the room, whose only instance refers to it by number.
  if (!eng::kind_exists(kRoomKind)) eng::register_kind<InventoryDemo>(kRoomKind, "inventory_demo_viewer");
  eng::register_room("inventory_demo", {{kRoomKind, 0, 0}});
}
