/*
 * Puts one alpha rule in front of the renderer: a draw at or below the floor returns before it
 * touches any renderer state, and the rest are capped at 1. The text and box helpers set the
 * renderer's colour and alpha and leave them set, so later code that relies on either must set its
 * own.
 */
#include "screens/hud_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"

namespace {
double clamp_alpha(double a) { return std::min(1.0, a); }
}  // namespace

void hud_sprite(int spr, double sub, double x, double y, double xs, double ys, double rot, eng::Colour c, double alpha) {
  if (!hud_shown(alpha)) return;
  eng::gfx().draw_sprite_ext(spr, sub, x, y, xs, ys, rot, c, clamp_alpha(alpha));
}

void hud_sprite_at(int spr, double sub, double x, double y, double fx, double fy, double xs, double ys, double rot,
                   eng::Colour c, double alpha) {
  if (!hud_shown(alpha)) return;
  // Offset from the sprite's origin to the wanted point, in scaled pixels: width 40, origin 0, fx
  // 0.5 and xs 2 give 40.
  const double dx = (fx * eng::sprite_width(spr) - eng::sprite_xorigin(spr)) * xs;
  const double dy = (fy * eng::sprite_height(spr) - eng::sprite_yorigin(spr)) * ys;
  // Turns run counterclockwise on the screen (y down).
  const double r = rot * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
  // At 90 degrees an offset of (10, 0) becomes (0, -10), which is above the origin. Subtracting it
  // puts the chosen point on (x, y).
  const double rx = dx * cs + dy * sn, ry = -dx * sn + dy * cs;
  eng::gfx().draw_sprite_ext(spr, sub, x - rx, y - ry, xs, ys, rot, c, clamp_alpha(alpha));
}

void hud_text(double x, double y, std::string_view s, double scale, eng::Colour c, double alpha) {
  if (!hud_shown(alpha)) return;
  eng::Gfx& g = eng::gfx();
  g.set_colour(c);
  g.set_alpha(clamp_alpha(alpha));
  g.draw_text(x, y, s, scale, scale);
}

void hud_text_shadow(double x, double y, double sx, double sy, std::string_view s, double scale, eng::Colour c,
                     double alpha) {
  hud_text(x + sx, y + sy, s, scale, eng::kBlack, alpha);
  hud_text(x, y, s, scale, c, alpha);
}

void hud_text_box(double cx, double cy, std::string_view s, double d, double alpha) {
  if (!hud_shown(alpha)) return;
  // A text width of 100 gives a box 240d wide.
  const double hw = (eng::text_width(s) + 20) * d, hh = (eng::text_height(s) + 10) * d;
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(clamp_alpha(alpha));
  g.draw_roundrect(cx - hw, cy - hh, cx + hw, cy + hh);
}
