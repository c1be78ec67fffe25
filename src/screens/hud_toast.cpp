#include "screens/hud_toast.h"

#include <algorithm>

#include "engine/gfx_renderer.h"

void draw_toast(HudToast& t, double x, double y) {
  if (t.txtA <= 0) return;
  eng::Gfx& g = eng::gfx();
  g.set_halign(eng::HAlign::Centre);
  g.set_colour(eng::kWhite);
  g.set_alpha(std::min(1.0, t.txtA));
  g.draw_text(x, y, t.txtT);
  g.set_halign(eng::HAlign::Left);
  t.txtA = std::max(0.0, t.txtA - 1.0 / 20);
}
