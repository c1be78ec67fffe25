/*
 * Runs and draws the inventory screen for one frame. inventory_screen() first advances the opening
 * step and stops if that returns false, then draws the tab column and the pages that page_shown()
 * accepts for alTelectModeAlpha. bag_page() lays out the slots, hotbar and values,
 * pocket_recipes_page() hands its slots to recipe_page(), and page 2 is the save list. The pop-up
 * step and the map overlay come last, after the pages. Layout offsets are kept in units of w or d
 * and scaled at the call.
 */
#include "screens/inventory_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx_renderer.h"
#include "global.h"
#include "items/inventory_moves.h"
#include "items/inventory_widgets.h"
#include "items/recipe_slots.h"
#include "player/obj_player.h"
#include "screens/map_overlay.h"
#include "screens/save_tab.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/workbench_screen.h"

namespace {

constexpr int kBagTab = 0, kCraftTab = 1;

// Page 0, in units of w.
constexpr int kBagRows = 4, kBagColumns = 8;
// Columns run from -180 to 240 and rows from -210 to -30, in steps of 60.
constexpr double kBagLeft = -180, kBagTop = -210, kBagPitch = 60;
struct Place {
  double dx, dy;
};
constexpr Place kWearMoves[] = {{315, -90}, {315, -30}};                          // TexDrawMoveHero 0, 1
constexpr Place kArmourSlots[] = {{390, -90}, {390, -30}, {390, 30}, {390, 90}};  // TexDrawHero 0-3
// These two continue the numbering of the move buttons, so their loop adds kFirstPanelMove to
// reach 2 and 3.
constexpr Place kPanelMoves[] = {{-64, 45}, {64, 45}};                            // TexDrawMove 2, 3
constexpr int kFirstPanelMove = 2;
constexpr Place kQuiverMove{315, -210}, kQuiver{390, -210};
constexpr Place kItemName{220, 45};
constexpr Place kUseDrop[] = {{280, 200}, {400, 200}};  // Eat, Drop

// The hotbar and the values, in units of d from the bottom centre.
constexpr double kHotbarPitch = 96, kHotbarFirst = -240, kHotbarRise = 120, kHotbarUp = 184;
// Distances from the bottom centre. The attack value uses the X offsets negated, which places it
// left of the middle, and the armour value has its own text offsets on the right.
constexpr double kValueIconX = 70, kValueY = 42, kValueTextX = 36, kValueShadeX = 32, kValueShadeY = 44;
constexpr double kArmourTextX = 104, kArmourShadeX = 106;
constexpr int kIcoArmour = 0, kIcoAttack = 1;  // of spr_stat_ico

std::string rounded(double v) {
  // Non-finite input becomes 0 before the clamp, which would let a NaN through. The limit of 1e15
  // keeps the result within what llround() can return. Halves round away from zero, so 2.5 reads
  // "3".
  if (!std::isfinite(v)) v = 0;
  return std::to_string(std::llround(std::clamp(v, -1e15, 1e15)));
}

// An attack or armour value: its icon, the number in black, then shaded from silver to white.
void value(int icon, double icon_x, double text_x, double shade_x, double v, double alpha, double w) {
  eng::Gfx& g = eng::gfx();
  const double d = global.dScale;
  const double cx = g.gui_width() / 2.0, bottom = g.gui_height();
  g.draw_sprite_ext(kSprStatIco, icon, cx + icon_x * d, bottom - kValueY * d, d / 2, d / 2, 0, eng::kWhite, alpha);
  const std::string text = rounded(v);
  g.draw_text_colour(cx + text_x * d, bottom - kValueY * d, text, w, w, eng::kBlack, eng::kBlack, eng::kBlack,
                     eng::kBlack, alpha);
  const eng::Colour silver = eng::rgb(192, 192, 192);
  // The shaded copy lies 2d higher than the black one. Its x is passed separately because the
  // sideways step differs: 4d for attack, 2d for armour.
  g.draw_text_colour(cx + shade_x * d, bottom - kValueShadeY * d, text, w, w, silver, eng::kWhite, eng::kWhite,
                     eng::kWhite, alpha);
}

}  // namespace

void pocket_recipes_page(ObjPlayer& p) {
  // The 1 is this page's number, the same one inventory_screen() tests. The callback passes the
  // player twice, and at.slot tells the drawing call which recipe slot it is placing.
  recipe_page(p, {1, pocket_places, [](ObjPlayer& o, const SlotPlace& at, double dx, double dy) {
                    TexDrawWorkbenchSelf(o, o, dx, dy, at.slot);
                  }});
}

void bag_page(ObjPlayer& p) {
  const double w = p.scr_scale, m = p.alTelectModeAlpha, d = global.dScale;
  // Added to the x of everything that belongs to page 0. The hotbar and the two values go without
  // it, so they stay in place while the pages change.
  const double shift = page_shift(m, 0);
  // Cells are numbered row by row: row 2, column 3 is cell 8 * 2 + 3 = 19.
  for (int r = 0; r < kBagRows; ++r)
    for (int c = 0; c < kBagColumns; ++c)
      TexDraw(p, (kBagLeft + kBagPitch * c) * w + shift, (kBagTop + kBagPitch * r) * w, kBagColumns * r + c);
  for (int k = 0; k < 2; ++k) TexDrawMoveHero(p, kWearMoves[k].dx * w + shift, kWearMoves[k].dy * w, k);
  for (int s = 0; s < kArmorUsed; ++s) TexDrawHero(p, kArmourSlots[s].dx * w + shift, kArmourSlots[s].dy * w, s);
  for (int k = 0; k < 2; ++k) TexDrawMove(p, kPanelMoves[k].dx * w + shift, kPanelMoves[k].dy * w, kFirstPanelMove + k);

  // The hotbar rises into place as the screen fades in; it and the values keep alTelect.
  for (int k = 0; k < kHotbarUsed; ++k)
    TexDrawUsefull(p, p, (kHotbarPitch * k + kHotbarFirst) * d, -kHotbarUp * d + kHotbarRise * d * (1 - p.alTelect), k);
  value(kIcoAttack, -kValueIconX, -kValueTextX, -kValueShadeX, global.Exp, p.alTelect, w);
  value(kIcoArmour, kValueIconX, kArmourTextX, kArmourShadeX, global.Armor, p.alTelect, w);

  TexDrawMoveArrows(p, kQuiverMove.dx * w + shift, kQuiverMove.dy * w);
  TexDrawArrows(p, kQuiver.dx * w + shift, kQuiver.dy * w, 0);

  const int sel = p.cCell;
  // The range test must come before the casts to size_t, which would turn a negative index into a
  // huge one. An empty cell shows no name.
  if (sel >= 0 && sel < kBagUsed && p.cCnt[static_cast<size_t>(sel)] > 0) {
    const ScreenPoint at = screen_point(kItemName.dx * w, kItemName.dy * w);
    const std::string& name = p.oName(p.cSpr[static_cast<size_t>(sel)], p.cImg[static_cast<size_t>(sel)]);
    // The name is drawn directly, so it has to apply the opening slide, the page shift and the
    // page alpha itself to move and fade with the page.
    eng::gfx().draw_text_colour(at.x - screen_slide(p.alTelect) + shift, at.y, name, w, w, eng::kWhite, eng::kWhite,
                                eng::kWhite, eng::kWhite, page_alpha(p.alTelect, m, 0));
  }
  for (int k = 0; k < 2; ++k) TexDrawUseDrop(p, p, kUseDrop[k].dx * w + shift, kUseDrop[k].dy * w, k);
}

void inventory_screen(ObjPlayer& p) {
  if (!screen_open_step(p)) return;
  const double w = p.scr_scale, m = p.alTelectModeAlpha;
  TexDraw0(p, kColumnX * w, kColumnY[0] * w, kBagTab, kSprTabIcons, kTabIconBag);
  TexDraw0(p, kColumnX * w, kColumnY[1] * w, kCraftTab, kSprTabIcons, kTabIconBlocks);
  // The tab that leads to the save page is offered only while bossLoc is 0.
  if (global.bossLoc == 0) TexDrawSave(p, kColumnX * w, kColumnY[2] * w);
  TexDrawClose(p, kColumnX * w, kCloseY * w);
  // The page tests are independent, not an else chain, so nothing here limits a frame to one page.
  if (page_shown(m, 0)) bag_page(p);
  if (page_shown(m, 1)) pocket_recipes_page(p);
  if (page_shown(m, 2)) save_slot_list(p);
  screen_pop_up_step(p);
  // Drawn last so that the map lies over the pages and the tab column.
  map_overlay(p);
}
