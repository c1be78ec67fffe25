#pragma once
// Drawing helpers the HUD's parts share. Every one of them skips a draw whose alpha is 0.01 or less
// (a vanished element costs nothing) and counts an alpha above 1 as 1. Text follows the caller's
// alignment; "#" breaks a line.
#include <string_view>

#include "engine/gfx_types.h"

inline constexpr double kHudAlphaFloor = 0.01;
inline bool hud_shown(double alpha) { return alpha > kHudAlphaFloor; }

void hud_sprite(int spr, double sub, double x, double y, double xs, double ys, double rot, eng::Colour c, double alpha);
// The sprite drawn so that the point (fx, fy) of its image, as fractions of its width and height,
// lands on (x, y) after scaling and a turn of `rot` degrees, whatever origin the sprite has.
void hud_sprite_at(int spr, double sub, double x, double y, double fx, double fy, double xs, double ys, double rot,
                   eng::Colour c, double alpha);
void hud_text(double x, double y, std::string_view s, double scale, eng::Colour c, double alpha);
// Black at (x + sx, y + sy) first, then in `c` at (x, y).
void hud_text_shadow(double x, double y, double sx, double sy, std::string_view s, double scale, eng::Colour c,
                     double alpha);
// A black rounded box around text centred at (cx, cy): half-width (text width + 20) x d, half-height
// (text height + 10) x d.
void hud_text_box(double cx, double cy, std::string_view s, double d, double alpha);
