/*
 * Picks the screen for the player's workMode and supplies the arithmetic the screens share:
 * opening fade, page sliding and fading, backdrop and pop-up. A screen calls screen_open_step
 * first and stops when it returns false, then places its widgets with screen_point and the page
 * functions, and ends with screen_pop_up_step so that the pop-up lies on top. The fades live in
 * the player, so they carry over from frame to frame.
 */
#include "screens/screen_frame.h"

#include "engine/gfx_renderer.h"
#include "items/craft_fields.h"
#include "player/obj_player.h"
#include "screens/chest_screen.h"
#include "screens/furniture_screens.h"
#include "screens/inventory_screen.h"
#include "screens/oven_screen.h"
#include "screens/trade_screen.h"
#include "screens/screen_buttons.h"
#include "screens/travel_screen.h"
#include "screens/work_modes.h"
#include "screens/workbench_screen.h"

namespace {

constexpr double kShownAbove = 0.1;  // alTelect and alTelectPopA draw above this
constexpr double kBackdrop = 0.85;   // black over the world, times alTelect
constexpr double kPageSlide = 150;   // pixels per page
constexpr double kFadeRate = 5, kPageRate = 3, kPopRate = 3;

// The screens of block 8, by workMode; workModes 5, 13 and 14 have none.
struct ScreenEntry {
  int workMode;
  void (*run)(ObjPlayer&);
};
constexpr ScreenEntry kScreens[] = {
    {kScreenInventory, inventory_screen},
    {kScreenWorkbench, workbench_screen},
    {kScreenOven, oven_screen},
    {kScreenMagicBench, magicbench_screen},
    {kScreenTravel, travel_screen},
    {kScreenTable, furniture_screen},
    {kScreenChair, furniture_screen},
    {kScreenBedPart, furniture_screen},
    {kScreenBed, furniture_screen},
    {kScreenFence, furniture_screen},
    {kScreenTrap, furniture_screen},
    {kScreenBarter, trade_screen},
    {kScreenChest, chest_screen},
    {kScreenCauldron, cauldron_screen},
};

// The thresholds of each page: drawn while lo < m < hi.
struct PageWindow {
  double lo, hi, home;  // home: the m at which the page stands unshifted
};
// Neighbouring windows overlap, so both pages show during a change: at m = 0.5 pages 0 and 1 are
// drawn, at m = 0.05 page 0 alone.
constexpr PageWindow kPages[] = {{-1e9, 0.9, 0}, {0.1, 1.9, 1}, {1.1, 1e9, 2}};

const PageWindow* page_window(int page) { return page >= 0 && page < 3 ? &kPages[page] : nullptr; }

}  // namespace

ScreenPoint screen_point(double dx, double dy) {
  const eng::Gfx& g = eng::gfx();
  return {g.gui_width() / 2.0 + dx, g.gui_height() / 2.0 + dy};
}

bool page_shown(double m, int page) {
  const PageWindow* w = page_window(page);
  return w && m > w->lo && m < w->hi;
}

double page_shift(double m, int page) {
  const PageWindow* w = page_window(page);
  return w ? (m - w->home) * kPageSlide : 0;
}

double page_alpha(double alTelect, double m, int page) {
  switch (page) {
    case 0:
      return alTelect - m;
    case 1:
      // With alTelect at 1 this is m(2 - m): 0.75 at m = 0.5, 1 at m = 1 and 0.75 again at 1.5, so
      // page 1 fades on both sides of its home.
      return (alTelect - (1 - m)) * (2 - m);
    case 2:
      return alTelect - (2 - m);
    default:
      return 0;
  }
}

void draw_backdrop(double opacity) {
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(opacity);
  g.draw_rect(0, 0, g.gui_width(), g.gui_height());
  // Colour and alpha are shared drawing state; left black and faint they would tint what is drawn
  // next.
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}

bool screen_open_step(ObjPlayer& p) {
  // Opening from 0 gives 0.2, then 0.36, so the screen shows on the first frame; closing from 1
  // multiplies by 0.8 a frame and drops below 0.1 on the eleventh.
  p.alTelect += ((p.Telect == 1 ? 1 : 0) - p.alTelect) / kFadeRate;
  if (p.alTelect <= kShownAbove) return false;
  draw_backdrop(kBackdrop * p.alTelect);
  p.alTelectModeAlpha += (p.alTelectMode - p.alTelectModeAlpha) / kPageRate;
  return true;
}

void screen_pop_up_step(ObjPlayer& p) {
  p.alTelectPopA += ((p.alTelectPop == 1 ? 1 : 0) - p.alTelectPopA) / kPopRate;
  if (p.alTelectPopA > kShownAbove) TexDrawPopMenu(p, p);
}

void work_screens(ObjPlayer& p) {
  for (const ScreenEntry& s : kScreens)
    if (s.workMode == p.workMode) {
      // Screen texts are centred on their point; the pass gets its own state back.
      eng::Gfx& g = eng::gfx();
      const eng::RenderState saved = g.state();
      g.set_halign(eng::HAlign::Centre);
      g.set_valign(eng::VAlign::Middle);
      s.run(p);
      g.set_state(saved);
      return;
    }
}
