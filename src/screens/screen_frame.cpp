#include "screens/screen_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "items/gui_art.h"
#include "player/obj_player.h"

namespace {

constexpr int kCloseAlarm = 11;

void click() { eng::play(kSndClick, 5, false); }

}  // namespace

ScreenBox journal_close_box(const ObjPlayer& p) {
  return {p.center_x - 350 * p.scr_scale, p.center_y + 180 * p.scr_scale, 54 * p.scr_scale};
}

bool journal_close_released(ObjPlayer& p, double x, double y) {
  if (p.mapShow != 1) return false;
  const ScreenBox b = journal_close_box(p);
  if (std::fabs(x - b.cx) > b.half || std::fabs(y - b.cy) > b.half) return false;
  click();
  p.portalMode = 0;
  p.mapShow = 0;
  p.alarm_set(kCloseAlarm, 2);
  return true;
}

void work_screens(ObjPlayer& p) {
  // The journal and its close button.
  if (p.mapShow != 1 || p.Telect != 1) return;
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(0.6);
  g.draw_rect(0, 0, p.screenw, p.screenh);
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
  g.set_halign(eng::HAlign::Centre);
  std::string text = p.infoM[static_cast<size_t>(std::clamp(p.infoMac, 0, 3))];
  std::replace(text.begin(), text.end(), '#', '\n');
  g.draw_text(p.center_x, p.center_y - 200 * p.scr_scale, text);
  g.set_halign(eng::HAlign::Left);
  const ScreenBox b = journal_close_box(p);
  g.draw_rect(b.cx - b.half, b.cy - b.half, b.cx + b.half, b.cy + b.half, true);
  g.set_halign(eng::HAlign::Centre);
  g.draw_text(b.cx, b.cy - 8, "X");
  g.set_halign(eng::HAlign::Left);
  eng::Input& in = eng::input();
  for (int d = 0; d < eng::Input::kDevices; ++d)
    if (in.device_released(d) && journal_close_released(p, in.device_x(d), in.device_y(d))) break;
}
