/*
 * Runs one frame of the player's GUI as a fixed sequence, in which the blocks share the renderer's
 * smoothing and text alignment and the player's fields. The HUD runs before the easing and so uses
 * the previous frame's pauseA, while the screens and pause menu run after it.
 */
#include "screens/gui_pass.h"

#include <algorithm>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/death_overlay.h"
#include "screens/fps_overlay.h"
#include "screens/hud_buttons.h"
#include "screens/hud_draw.h"
#include "screens/hud_status.h"
#include "screens/move_stick.h"
#include "screens/pause_menu.h"
#include "screens/screen_frame.h"
#include "screens/survival_drain.h"
#include "screens/water_tint.h"

// The local static is built on first call, so hooks can be added even during static
// initialisation. A hook must not add others while the pass loops over the list, as growth can
// invalidate the iterators.
std::vector<GuiHook>& after_hud_hooks() {
  static std::vector<GuiHook> hooks;
  return hooks;
}

void ease_screen_fields(ObjPlayer& p) {
  const bool paused = p.pause == 1;
  const double range = paused ? p.max_rangeMAX / 5 : p.max_rangeMAX;
  p.max_range += (range - p.max_range) / 5;
  // Steps are per call, not per second: on pausing, 400 goes to 340, then 292.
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
  // Needed even after the HUD, since a hidden HUD leaves smoothing on.
  g.set_interpolation(false);                              // 7
  work_screens(p);                                         // 8
  pause_menu(p);                                           // 9
  frame_rate_overlay(p);                                   // 10
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Top);
}
