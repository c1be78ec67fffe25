#include "screens/gui_pass.h"

#include <algorithm>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/screen_frame.h"

namespace k = eng::key;

namespace {

constexpr double kHeavenFloor = 28, kHeavenReturn = 600;

bool in_heaven() { return global.bossLoc == 0 && global.winiLoc[global.slot()] == 2; }

}  // namespace

void ease_screen_fields(ObjPlayer& p) {
  const bool paused = p.pause == 1;
  const double range = paused ? p.max_rangeMAX / 5 : p.max_rangeMAX;
  p.max_range += (range - p.max_range) / 5;
  p.deactW += ((paused ? 100 : 400) - p.deactW) / 5;
  p.pauseA += ((paused ? 1 : 0) - p.pauseA) / 5;
}

void heaven_fall(ObjPlayer& p) {
  if (p.z <= kHeavenFloor && in_heaven()) {
    p.z = kHeavenReturn;
    p.zspeed = 0;
  }
}

void hotbar_keys(ObjPlayer& p) {
  for (int i = 0; i < kHotbarUsed; ++i)
    if (eng::input().key_pressed(k::digit(i + 1))) p.uCell = i;
}

void gui_pass(ObjPlayer& p) {
  eng::Gfx& g = eng::gfx();
  ease_screen_fields(p);
  hotbar_keys(p);
  heaven_fall(p);

  // Creative play keeps the body whole.
  if (p.showGUI == 1 && global.Survival == 0) {
    global.Health = global.HealthMax;
    global.Endurance = 100;
  }
  p.bloomA -= p.bloomA / 5;
  p.blueA -= p.blueA / 5;

  // The fade from black at room start, and to black after death.
  if (p.camHeight > 0.1) {
    p.alBlack -= p.alBlack / 10;
  } else {
    p.alBlack += (2 - p.alBlack) / 40;
    if (p.alBlack > 1.7) death_exit();
  }

  draw_toast(p, p.center_x, 80 * global.dScale);
  if (p.popLevel == 1 && p.txtA <= 0) p.popLevel = 0;

  work_screens(p);

  if (p.alBlack > 0.01) {
    g.set_colour(eng::kBlack);
    g.set_alpha(std::min(1.0, p.alBlack));
    g.draw_rect(0, 0, p.screenw, p.screenh);
  }
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}
