#include "screens/gui_pass.h"

#include <algorithm>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/death_overlay.h"
#include "screens/hud_buttons.h"
#include "screens/hud_draw.h"
#include "screens/hud_status.h"
#include "screens/move_stick.h"
#include "screens/screen_frame.h"
#include "screens/survival_drain.h"
#include "screens/water_tint.h"

namespace {

constexpr double kMenuDim = 0.5, kMenuTapReady = 0.5;

}  // namespace

std::vector<GuiHook>& after_hud_hooks() {
  static std::vector<GuiHook> hooks;
  return hooks;
}

void ease_screen_fields(ObjPlayer& p) {
  const bool paused = p.pause == 1;
  const double range = paused ? p.max_rangeMAX / 5 : p.max_rangeMAX;
  p.max_range += (range - p.max_range) / 5;
  p.deactW += ((paused ? 100 : 400) - p.deactW) / 5;
  p.pauseA += ((paused ? 1 : 0) - p.pauseA) / 5;
}

void hud_block(ObjPlayer& p) {
  eng::gfx().set_interpolation(false);
  hud_effects(p);
  survival_drain(p);
  hud_status(p);
  toast_frame(p, {p.screenw, p.screenh, p.scr_scale, global.dScale, p.pauseA});
  if (p.popLevel == 1 && p.txtT.empty()) p.popLevel = 0;
  hud_mining_ring(p);
  hud_buttons(p);
  death_overlay(p);
}

void pause_menu_standin(ObjPlayer& p) {
  p.menuAlpha += (p.menuShow - p.menuAlpha) / 5;
  p.settingsAlpha += (p.settingsA - p.settingsAlpha) / 5;
  p.playAlpha += (p.playA - p.playAlpha) / 5;
  if (p.menuAlpha <= 0.1) return;
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(std::min(1.0, kMenuDim * p.menuAlpha));
  g.draw_rect(0, 0, p.screenw, p.screenh);
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
  if (p.menuShow != 1 || p.menuAlpha <= kMenuTapReady || p.alarm_get(kCloseAlarm) > 0) return;
  for (int d = 0; d < eng::Input::kDevices; ++d)
    if (eng::input().device_pressed(d)) {
      p.alarm_set(kCloseAlarm, 2);
      break;
    }
}

void gui_pass(ObjPlayer& p) {
  eng::Gfx& g = eng::gfx();
  move_stick(p);                                           // 1
  g.set_interpolation(true);                               // 2
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
  water_tint(p);                                           // 3
  heaven_fall(p);                                          // 4
  if (p.showGUI == 1) hud_block(p);                        // 5
  for (GuiHook hook : after_hud_hooks()) hook(p);
  ease_screen_fields(p);                                   // 6
  g.set_interpolation(false);                              // 7
  work_screens(p);                                         // 8
  g.set_halign(eng::HAlign::Centre);                       // 9
  g.set_valign(eng::VAlign::Middle);
  pause_menu_standin(p);
  // 10: the frame-rate statistics and overlay come here.
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Top);
}
