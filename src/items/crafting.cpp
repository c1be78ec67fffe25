/*
 * Draws the craft pop-up over the open screen and carries out the craft. Each frame turns the
 * holder's CraftFields into a Recipe, looks up its items in the bag, reads the pointer, draws, and
 * then changes the bag, so new counts show from the next frame. Survival checks and takes the
 * ingredients, while creative hands out the product alone. Both share craft_box, which places the
 * drawing and the hit areas alike, and add_product, whose result decides whether survival takes
 * the ingredients.
 */
#include "items/crafting.h"

#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "global.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/saves.h"

namespace {

// Compared with the fade, not the open flag, so a closed dialog goes on being drawn until it has
// nearly vanished.
constexpr double kShownAbove = 0.1;
constexpr double kSlide = 100;
constexpr ItemCount kBulk = 100;               // the developer's Shift
constexpr int kMagmaStoryFlag = 8;             // "anim8"
constexpr ItemStack kArrowMagma{kSheetArrows, 9, 1};

// Offsets of the dialog's contents in units of scr_scale from its centre.
constexpr double kHalfW = 200, kHalfH = 150;
constexpr double kButtonX = 120, kButtonY = 75, kButtonHalf = 44;
constexpr double kHaveX = -150, kNeedX = -80, kCaptionY = -132;
constexpr double kRowY[kRecipeIngredients] = {-82, -26, 30, 86};
constexpr double kCellScale = 1.3, kIconScale = 0.62, kCountScale = 0.5, kCaptionScale = 0.5;
// 308 units from the left edge of a 400-unit dialog, less the half width of 200, gives 108 right
// of the centre.
constexpr double kProductX = 308 - 200, kProductY = -22, kProductIconScale = 1.25;

// What the bag holds of each ingredient and of the product.
struct Scan {
  std::array<int, kRecipeIngredients> at{};  // bag cell, -1 when absent
  std::array<ItemCount, kRecipeIngredients> have{};
  ItemCount product = 0;
};

// Turns the -1 of a failed lookup into a count of 0, so callers need not test for it.
ItemCount count_at(BagCells& bag, int at) { return at < 0 ? 0 : bag.cCnt[static_cast<size_t>(at)]; }

Scan scan_bag(BagCells& bag, const Recipe& r) {
  const PanelRef p = bag_panel(bag);
  Scan s;
  for (int i = 0; i < kRecipeIngredients; ++i) {
    const ItemStack& in = r.in[static_cast<size_t>(i)];
    // An empty ingredient is not looked up and stays at -1 with a count of 0.
    s.at[static_cast<size_t>(i)] = in.cnt > 0 ? find_stack(p, in.spr, in.img) : -1;
    s.have[static_cast<size_t>(i)] = count_at(bag, s.at[static_cast<size_t>(i)]);
  }
  s.product = count_at(bag, find_stack(p, r.out.spr, r.out.img));
  return s;
}

// Empty ingredients are passed over, and an exact match is enough: a need of 3 is met by 3 but not
// by 2.
bool all_present(const Recipe& r, const Scan& s) {
  for (int i = 0; i < kRecipeIngredients; ++i) {
    const ItemCount need = r.in[static_cast<size_t>(i)].cnt;
    if (need > 0 && s.have[static_cast<size_t>(i)] < need) return false;
  }
  return true;
}

// Filled on the first call and kept, so the name tables are not rebuilt for every frame the dialog
// is drawn.
const ItemTables& game_names() {
  static const ItemTables names = [] {
    ItemTables t;
    SetNames(t);
    return t;
  }();
  return names;
}

// The frame's drawing context: the slid centre, the scale and the opacity.
struct Painter {
  double cx, cy, s, a;

  double x(double u) const { return cx + u * s; }
  double y(double v) const { return cy + v * s; }
  void sprite(int spr, int sub, double u, double v, double scale) const {
    eng::gfx().draw_sprite_ext(spr, sub, x(u), y(v), scale * s, scale * s, 0, eng::kWhite, a);
  }
  void text(double u, double v, const std::string& t, double scale, eng::Colour c, double alpha) const {
    eng::gfx().draw_text_colour(x(u), y(v), t, scale * s, scale * s, c, c, c, c, alpha);
  }
  // A count over its dark drop shadow, right-aligned at (u, v).
  void count(double u, double v, ItemCount n) const {
    eng::Gfx& g = eng::gfx();
    g.set_halign(eng::HAlign::Right);
    const std::string t = std::to_string(n);
    text(u + 1.5, v + 1.5, t, kCountScale, eng::kBlack, a * 0.85);
    text(u, v, t, kCountScale, eng::kWhite, a);
    // Goes back to centred rather than to the earlier setting, so callers must be drawing centred
    // text, as DrawingState arranges.
    g.set_halign(eng::HAlign::Centre);
  }
  void cell(double u, double v, const ItemStack& item) const {
    sprite(kSprCrafting, 0, u, v, kCellScale);
    // The empty frame is still drawn when the sheet and image name no item.
    if (IsItem(item.spr, item.img)) draw_icon(item.spr, item.img, x(u), y(v), kIconScale * s, eng::kWhite, a);
  }
};

Painter painter(const PanelScreenFields& self, const CraftFields& craft) {
  const CraftBox b = craft_box(self, craft);
  return {b.cx, b.cy, self.scr_scale, craft.alTelectPopA};
}

// The product's caption, double cell, icon and bag count.
void draw_product(const Painter& p, const ItemTables& names, const Recipe& r, ItemCount in_bag) {
  eng::Gfx& g = eng::gfx();
  p.sprite(kSprCraftCell, 0, kProductX, kProductY, kCellScale);
  if (IsItem(r.out.spr, r.out.img))
    draw_icon(r.out.spr, r.out.img, p.x(kProductX), p.y(kProductY), kProductIconScale * p.s, eng::kWhite, p.a);
  // Anchored at the bottom, the caption grows upward and away from the cell, however tall it is.
  // The count below needs the top alignment set again afterwards.
  g.set_valign(eng::VAlign::Bottom);
  p.text(kProductX, kProductY - 54, names.oName(r.out.spr, r.out.img) + "#+" + std::to_string(r.out.cnt),
         kCaptionScale, eng::kWhite, p.a);
  g.set_valign(eng::VAlign::Top);
  if (in_bag > 0) p.count(kProductX + 42, kProductY + 14, in_bag);
}

void draw_button(const Painter& p, bool enabled, bool pressed) {
  eng::Gfx& g = eng::gfx();
  // Disabled wins over pressed, so a press cannot make a greyed button look pushed.
  const int look = !enabled ? 2 : pressed ? 1 : 0;
  p.sprite(kSprCraftButton, look, kButtonX, kButtonY, 1);
  g.set_valign(eng::VAlign::Middle);
  const eng::Colour ink = eng::rgb(24, 40, 12);
  // The label moves down 2 units with the pressed look, and halves its opacity when disabled.
  p.text(kButtonX, kButtonY - 4 + (pressed ? 2 : 0), "CRAFT", 0.62, ink, enabled ? p.a : p.a / 2);
  g.set_valign(eng::VAlign::Top);
}

void draw_survival(const Painter& p, const ItemTables& names, const Recipe& r, const Scan& s, bool enabled,
                   bool pressed) {
  eng::Gfx& g = eng::gfx();
  p.sprite(kSprCraftMenu, 0, 0, 0, 1);
  g.set_valign(eng::VAlign::Top);
  p.text(kHaveX, kCaptionY, "Inventory", 0.42, eng::rgb(200, 206, 228), p.a);
  p.text(kNeedX, kCaptionY, "Recipe", 0.42, eng::rgb(200, 206, 228), p.a);
  // 18 * 1.3 = 23.4 units from a cell's centre to its side. Counts end 2 units inside that, at
  // -128.6 for the inventory column.
  const double cell_half = 18 * kCellScale;
  for (int i = 0; i < kRecipeIngredients; ++i) {
    const ItemStack& in = r.in[static_cast<size_t>(i)];
    if (in.cnt <= 0) continue;
    const double v = kRowY[i];
    // Tells whether the item was found, not whether there is enough: a stack that is too small
    // still shows its icon and count.
    if (s.at[static_cast<size_t>(i)] >= 0) {
      p.cell(kHaveX, v, in);
      p.count(kHaveX + cell_half - 2, v + 4, s.have[static_cast<size_t>(i)]);
    } else {
      p.sprite(kSprCrafting, 0, kHaveX, v, kCellScale);
      p.sprite(kSprCraftNone, 0, kHaveX, v, 0.9);
    }
    p.cell(kNeedX, v, in);
    p.count(kNeedX + cell_half - 2, v + 4, in.cnt);
    // The arrowed line from the recipe row to the product, over a dark twin.
    const double x0 = p.x(kNeedX + cell_half + 4), y0 = p.y(v);
    // The four lines end at -18, -6, 6 and 18 units around the product's centre, so their tips fan
    // out instead of meeting in one point.
    const double x1 = p.x(kProductX - 50), y1 = p.y(kProductY + (i - 1.5) * 12);
    g.set_colour(eng::kBlack);
    g.set_alpha(p.a * 0.6);
    // The dark twin goes first so that the bright line covers it, leaving a shadow offset by 1.5
    // pixels.
    g.draw_arrow(x0 + 1.5, y0 + 1.5, x1 + 1.5, y1 + 1.5, 10 * p.s, 3 * p.s);
    g.set_colour(eng::rgb(236, 214, 140));
    g.set_alpha(p.a);
    g.draw_arrow(x0, y0, x1, y1, 10 * p.s, 2 * p.s);
  }
  draw_product(p, names, r, s.product);
  draw_button(p, enabled, pressed);
}

void draw_creative(const Painter& p, const ItemTables& names, const Recipe& r, ItemCount in_bag, bool pressed) {
  eng::Gfx& g = eng::gfx();
  p.sprite(kSprCraftMenu, 1, 0, 0, 1);
  g.set_valign(eng::VAlign::Middle);
  p.text(-95, -20, "CRAFTING MENU##Creative Mode##Open All", 0.5, eng::kWhite, p.a / 2);
  g.set_valign(eng::VAlign::Top);
  draw_product(p, names, r, in_bag);
  draw_button(p, true, pressed);
}

// The dialog draws centred text in its own colours and leaves the drawing state as it found it.
class DrawingState {
 public:
  // The state is saved in the initialiser, before the alignment changes; the other way round, the
  // centred setting would be restored as if it were the host's.
  DrawingState() : saved_(eng::gfx().state()) { eng::gfx().set_halign(eng::HAlign::Centre); }
  ~DrawingState() { eng::gfx().set_state(saved_); }
  DrawingState(const DrawingState&) = delete;
  DrawingState& operator=(const DrawingState&) = delete;

 private:
  eng::RenderState saved_;
};

bool outside_box(const GuiPointer& ptr, const CraftBox& b) {
  return ptr.x < b.cx - b.half_w || ptr.x > b.cx + b.half_w || ptr.y < b.cy - b.half_h || ptr.y > b.cy + b.half_h;
}

// The steps both dialogs share before they draw: close on a press outside, and whether CRAFT is
// pressed in this frame.
bool close_or_press(const PanelScreenFields& self, CraftFields& craft) {
  // Uses the same box as the painter, so the hit areas follow the dialog while it slides.
  const CraftBox b = craft_box(self, craft);
  const GuiPointer ptr = gui_pointer();
  if (!ptr.pressed) return false;
  if (outside_box(ptr, b)) {
    // Takes the tap so that the press that closes the dialog does not also work something under
    // it. A press inside the box is left alone here; add_product takes it if it crafts.
    take_tap();
    craft.alTelectPop = 0;
    return false;
  }
  return in_box(ptr, b.button_x, b.button_y, b.button_half);
}

void developer_bulk(InventoryPanels& self, const Recipe& r) {
  if (eng::platform().developer() && eng::input().key_pressed(eng::key::Shift))
    AddToInventory(self, r.out.spr, r.out.img, kBulk);
}

// The product into the bag; whether it fitted. A count below 1 makes nothing.
bool add_product(InventoryPanels& self, const Recipe& r) {
  take_tap();
  // A product that does not fit shows as a nonzero norecalc after AddToInventory. Clearing it
  // first keeps an earlier add, such as the developer's bulk, from making this one look refused.
  self.norecalc = 0;
  eng::play(kSndClick, 5, false);
  // The tap is already taken and the click played by now, so a recipe that makes nothing still
  // answers the press.
  if (r.out.cnt < 1) return false;
  AddToInventory(self, r.out.spr, r.out.img, r.out.cnt);
  return self.norecalc == 0;
}

// Runs after the product went in, which may have moved stacks, so it does not rely on the cells
// found by scan_bag.
void take_ingredients(BagCells& bag, const Recipe& r) {
  for (const ItemStack& in : r.in) {
    if (in.cnt <= 0) continue;
    // The bag is packed after every take, so each ingredient is looked up afresh.
    const int at = find_stack(bag_panel(bag), in.spr, in.img);
    if (at < 0) continue;
    bag.cCnt[static_cast<size_t>(at)] -= in.cnt;
    RecalculateInventory(bag, at);
  }
}

bool shown(const CraftFields& craft) { return craft.alTelectPopA > kShownAbove; }

}  // namespace

// The numbered fields are the flat form of Recipe; craft_record reads them back in the same order,
// so the two must change together.
void SetCraft(CraftFields& self, int s1, int i1, ItemCount c1, int s2, int i2, ItemCount c2, int s3, int i3,
              ItemCount c3, int s4, int i4, ItemCount c4, int eS, int eI, ItemCount eC) {
  self.pSpr1 = s1, self.pImg1 = i1, self.pCnt1 = c1;
  self.pSpr2 = s2, self.pImg2 = i2, self.pCnt2 = c2;
  self.pSpr3 = s3, self.pImg3 = i3, self.pCnt3 = c3;
  self.pSpr4 = s4, self.pImg4 = i4, self.pCnt4 = c4;
  self.eSpr = eS, self.eImg = eI, self.eCnt = eC;
}

void SetCraft(CraftFields& self, const Recipe& r) {
  const auto& in = r.in;
  SetCraft(self, in[0].spr, in[0].img, in[0].cnt, in[1].spr, in[1].img, in[1].cnt, in[2].spr, in[2].img, in[2].cnt,
           in[3].spr, in[3].img, in[3].cnt, r.out.spr, r.out.img, r.out.cnt);
}

Recipe craft_record(const CraftFields& c) {
  return {{{{c.pSpr1, c.pImg1, c.pCnt1}, {c.pSpr2, c.pImg2, c.pCnt2}, {c.pSpr3, c.pImg3, c.pCnt3},
            {c.pSpr4, c.pImg4, c.pCnt4}}},
          {c.eSpr, c.eImg, c.eCnt}};
}

// The slide is in GUI pixels and is not scaled. On a 1280 by 720 GUI with scale 1 and a fade of
// 0.5, the centre is at 640 - 50 = 590, and the button at (710, 435).
CraftBox craft_box(const PanelScreenFields& self, const CraftFields& craft) {
  const eng::Gfx& g = eng::gfx();
  const double s = self.scr_scale;
  const double cx = g.gui_width() / 2.0 - (1 - craft.alTelectPopA) * kSlide, cy = g.gui_height() / 2.0;
  return {cx, cy, kHalfW * s, kHalfH * s, cx + kButtonX * s, cy + kButtonY * s, kButtonHalf * s};
}

void TexDrawPopMenu(InventoryOwner& self, CraftFields& craft) { TexDrawPopMenu(self, game_names(), craft); }

void TexDrawPopMenu(InventoryOwner& self, const ItemTables& names, CraftFields& craft) {
  // Comes before the fade test, as the creative dialog makes that test itself.
  if (global.Survival == 0) {
    TexDrawPopMenuCreative(self, names, craft);
    return;
  }
  if (!shown(craft)) return;
  const Recipe r = craft_record(craft);
  // Scanned before the press is handled, so the button's look and the decision to craft rest on
  // the same counts.
  const Scan s = scan_bag(self, r);
  // A press that closes the dialog returns false, but this frame is still drawn; the fade takes
  // the dialog away later.
  const bool pressed = close_or_press(self, craft);
  const bool enabled = all_present(r, s);
  {
    const DrawingState keep;
    draw_survival(painter(self, craft), names, r, s, enabled, pressed && enabled);
  }
  developer_bulk(self, r);
  // The order matters: add_product changes the bag, so it must run last, after the press and the
  // ingredients are confirmed. If it fails, the function ends with the ingredients untouched.
  if (!pressed || !enabled || !add_product(self, r)) return;
  // Story flag 8 follows the Magma arrows into the bag, never a craft that made none.
  if (r.out.spr == kArrowMagma.spr && r.out.img == kArrowMagma.img) {
    // Slot 0 stands in when there is no item taker.
    const std::optional<ItemTaker> p = item_taker();
    set_story_flag(p ? p->saveSlot : 0, kMagmaStoryFlag, 1);
  }
  // Last, so that ingredients are spent only on a product that is already in the bag.
  take_ingredients(self, r);
}

void TexDrawPopMenuCreative(InventoryOwner& self, const ItemTables& names, CraftFields& craft) {
  if (!shown(craft)) return;
  const Recipe r = craft_record(craft);
  // For display alone; creative crafting does not depend on what the bag holds.
  const ItemCount in_bag = count_at(self, find_stack(bag_panel(self), r.out.spr, r.out.img));
  const bool pressed = close_or_press(self, craft);
  {
    const DrawingState keep;
    draw_creative(painter(self, craft), names, r, in_bag, pressed);
  }
  developer_bulk(self, r);
  // The result is ignored, as there are no ingredients to take after a success or to keep after a
  // failure.
  if (pressed) add_product(self, r);
}
