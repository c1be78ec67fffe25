#pragma once
// The HUD toast: one short line at the top middle of the screen ("Game Saved", an item's name, a
// quest pick-up). Whoever has something to tell sets it with toast(); the player's GUI pass draws it
// and fades it out over twenty frames.
#include <string>

struct HudToast {
  std::string txtT;  // the text
  double txtA = 0;   // its alpha: 1 when shown, 0 once faded
};

// Shows `text` at full alpha.
inline void toast(HudToast& t, const std::string& text) {
  t.txtT = text;
  t.txtA = 1;
}

// Draws the toast centred at (x, y) in GUI pixels while it shows, and fades it by a twentieth.
void draw_toast(HudToast& t, double x, double y);
