/*
 * Runs a bench screen from a description: bench_screen draws the tabs, buttons and recipe pages
 * listed in a BenchScreen, and recipe_page hands each slot place to the page's widget. The small
 * slot functions here adapt the workbench's widgets to the common signature, so another bench
 * needs only its own tables.
 */
#include "screens/workbench_screen.h"

#include "items/recipe_slots.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"

namespace {

// The go-to and take-back buttons of the right side, in units of w.
constexpr double kRightX = 415, kGotoY = -180, kTakeBackY = 180;
constexpr int kGotoPage = 0;

void blocks_slot(ObjPlayer& p, const SlotPlace& at, double dx, double dy) { TexDrawWorkbench(p, p, dx, dy, at.slot); }
void weapons_slot(ObjPlayer& p, const SlotPlace& at, double dx, double dy) {
  TexDrawWorkbenchWeapon(p, p, dx, dy, at.row, at.slot);
}
void armour_slot(ObjPlayer& p, const SlotPlace& at, double dx, double dy) {
  TexDrawWorkbenchArmor(p, p, dx, dy, at.slot);
}

// Drawn armour first, as the button column has always been laid out.
constexpr BenchTab kWorkbenchTabs[] = {{2, 2, kTabIconArmour}, {0, 0, kTabIconBlocks}, {1, 1, kTabIconWeapons}};
constexpr RecipePage kWorkbenchPages[] = {
    {0, workbench_places, blocks_slot},
    {1, weapon_places, weapons_slot},
    {2, armor_places, armour_slot},
};
// BenchScreen holds spans, not copies, so the arrays behind it must live as long as it does; these
// are static.
constexpr BenchScreen kWorkbench{kWorkbenchTabs, kWorkbenchPages};

}  // namespace

void recipe_page(ObjPlayer& p, const RecipePage& page) {
  const double w = p.scr_scale, shift = page_shift(p.alTelectModeAlpha, page.page);
  // Places are in units of w while the shift is already in pixels, so only the place is scaled.
  // With w 2 and a shift of -30, x 100 lands at 170.
  for (const SlotPlace& at : page.places()) page.widget(p, at, at.x * w + shift, at.y * w);
}

void bench_screen(ObjPlayer& p, const BenchScreen& screen) {
  // When the open step returns false, neither buttons nor slots run, so they take no taps.
  if (!screen_open_step(p)) return;
  const double w = p.scr_scale;
  for (const BenchTab& t : screen.tabs) TexDraw0(p, kColumnX * w, kColumnY[t.row] * w, t.mode, kSprTabIcons, t.icon);
  TexDrawClose(p, kColumnX * w, kCloseY * w);
  TexDrawGoto(p, kRightX * w, kGotoY * w, kGotoPage, kSprTabIcons, kTabIconBag);
  TexDrawDestruct(p, kRightX * w, kTakeBackY * w);
  for (const RecipePage& page : screen.pages)
    if (page_shown(p.alTelectModeAlpha, page.page)) recipe_page(p, page);
  screen_pop_up_step(p);
}

void workbench_screen(ObjPlayer& p) { bench_screen(p, kWorkbench); }
